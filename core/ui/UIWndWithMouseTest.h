// Core::UIWndWithMouseTest ("wndMouse"): a container that keeps exactly the child under the
// mouse active and returns every other child to normal, for groups of buttons that the
// keyboard focus does not drive.
//
// Layout keys: the window's only.
#pragma once

#include "engine/ui/UIWnd.h"

namespace Core {

class UIWndWithMouseTest : public UIWnd {
public:
    UIWndWithMouseTest() = default;
    ~UIWndWithMouseTest() override = default;

    void Load(const char* file, const char* section) override; // UIWnd::LoadFromIni only
    // Focuses the child under the point (none: no focus), ends the press of a focused child
    // the point left, returns every active or pressed child the point is not on to normal,
    // then the focused child's OnMouseMove; 0.
    int OnMouseMove(int buttons, int point) override;
    int Draw() override; // hidden: 0; else UIWnd::Draw's answer
};

} // namespace Core

// Core::UIBoxLayout ("box"): places the windows it lists in a row or a column. It neither
// draws, updates nor passes input to them and never deletes them (see uiLayoutLinks.h).
//
// Layout keys: "orient" (0 a row, 1 a column), "layout" (0 the row centred on the box, 1 the
// row or column starting at the box's position), "step" (the gap between windows). Hidden
// windows take no place. The windows are placed again on AddChild, MoveBy and Restart only.
#pragma once

#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace Core {

class UIBoxLayout : public UIWnd {
public:
    UIBoxLayout(); // hidden, state 0
    ~UIBoxLayout() override;

    void Load(const char* file, const char* section) override; // window keys, step, orient, layout
    int OnPress(int code, int point) override;                 // 0: nothing is passed on
    int OnRelease(int code, int point) override;               // 0
    int OnMouseMove(int buttons, int point) override;          // 0
    int MoveBy(int dx, int dy) override; // only the box moves, then Arrange; 0
    int Update(int ms) override;         // 0: no local time, no children
    int Draw() override;                 // only the outline, under uiShowBounds; 0
    UIWnd* AddChild(UIWnd* child) override; // listed with its own font, then Arrange
    void Restart() override;                // Arrange

    // Layout 0 orient 0: the row centred on the box, each window's x and y set directly (its
    // own children stay). Layout 1 orient 0: a row from the box's x; layout 1 orient 1: a
    // column from its y, each window moved with its children (MoveBy). Otherwise nothing.
    void Arrange();
    // Orient 0: the sum of (xs + step) over the visible windows, minus one step; else 0.
    int GetContentWidth();

    int32_t m_orient = 0;
    int32_t m_layout = 0;
    int32_t m_step = 0;
};

} // namespace Core

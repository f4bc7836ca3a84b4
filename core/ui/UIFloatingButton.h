// Core::UIFloatingButton ("floatButton"): a button whose picture bobs to and fro while it is
// enabled (state not 0); disabled, the picture stands centred in the window.
//
// Layout keys: the three-piece button's, "period" (ms of one bob; negative runs it backwards),
// "delta" (amplitude in pixels; 0 reads as the difference between the state-0 sprite's size
// and the window's along the axis), "isDeltaX" (bobs horizontally). Without a state-0 sprite
// ("ignore") the picture does not bob. Only the picture (and the outline under uiShowBounds)
// is drawn: no side pieces, text or children.
#pragma once

#include "core/util/cTimedValue.h"
#include "engine/ui/UIWndButtonIE.h"

namespace Core {

class UIFloatingButton : public UIWndButtonIE {
public:
    UIFloatingButton() = default;
    ~UIFloatingButton() override = default;

    void Load(const char* file, const char* section) override;
    int Update(int ms) override; // the phase, then UIWnd::Update's answer
    int Draw() override;         // hidden: nothing; the picture, the outline; 0

    cTimedValue m_phase; // 0 to 6.28 over the period, looping; stopped without a state-0 sprite
    float m_delta = 0.0f;
    bool m_isDeltaX = false;
};

} // namespace Core

// Core::UIMenuWithFade: the base of every full screen. Loaded, it puts a full-screen black
// veil (a Core::UIFade named "Fade", child 0, so drawn over the screen's own windows) over
// itself and fades it away in 500 ms; Close fades the veil back in, and when that ramp has
// ended the screen's OnClosed opens the next screen.
//
// Screen states: 0 fading in (new), 1 shown (OnShown, after the fade-in reported), 2 fading
// out (Close). Screens are laid out for 1024 pixels; ShiftToScreen moves one into the middle of
// a wider game screen.
#pragma once

#include "engine/ui/UIWnd.h"

#include <cstdint>

namespace Core {

class UIMenuWithFade : public UIWnd {
public:
    ~UIMenuWithFade() override; // leaves the layout editor's list when there is an editor

    // UIWnd::Load, then the veil: x = -side offset, y = 0, the whole game screen, a 500 ms ramp
    // from black to clear that keeps its end.
    void Load(const char* file, const char* section) override;
    // The veil's report: in state 0 OnShown and then the report goes on to the parent; in
    // state 2 OnClosed, and it goes no further (1). Anything else: UIWnd::OnCommand.
    int OnCommand(UIWnd* sender) override;

    // ---- New virtual operations ----------------------------------------------------------------
    virtual void ShiftToScreen(); // MoveBy(side offset, 0)
    virtual void OnShown();       // screen state 1
    virtual void OnClosed();      // nothing; each screen opens its next screen here

    // The veil (when there is one) fades in over 500 ms and stays black; screen state 2.
    void Close();
    // The veil (when there is one) back over the whole game screen, from x 0 and y 0: for a
    // screen placed otherwise than by ShiftToScreen, whose moves took the veil along.
    void CoverScreenWithVeil();

    int32_t m_screenState = 0;
};

} // namespace Core

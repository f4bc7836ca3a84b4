// Menu::UILoadingMenu: the base of the loading screens. It fades in, runs one loading stage per
// update step while shown, then waits (the "waitPeriod" timer, or a key when the layout has a
// "PressAnyKey" child), fades out and opens the next screen.
//
// Phases: 0 loading, 1 loaded (waiting), 2 leaving (fading out).
#pragma once

#include "core/ui/UIMenuWithFade.h"
#include "core/util/cTimer.h"

#include <cstdint>

namespace Menu {

class UILoadingMenu : public Core::UIMenuWithFade {
public:
    // A press while loaded plays "menu_click" and leaves; every press then reaches the children.
    int OnPress(int code, int point) override;
    // The pointer tracked over the children, the move given to the focused child, then the base.
    int OnMouseMove(int buttons, int point) override;
    // "Fade" while leaving: OpenNextScreen, and no further; else the fading screens' protocol.
    int OnCommand(UIWnd* sender) override;
    // While shown: loading runs a stage (OnLoaded after the last), loaded advances the wait
    // timer (Leave when it fires). Then the windows.
    int Update(int ms) override;
    void OnClosed() override; // nothing

    // ---- New virtual operations ----------------------------------------------------------------
    // "PressAnyKey" shown when there is one (then a key leaves), else the wait timer starts.
    virtual void OnLoaded();
    virtual void Leave();          // the veil fades to black; phase 2, screen state 2
    virtual void OpenNextScreen(); // nothing here
    virtual bool RunStage();       // one stage; true once every stage ran. Here: true.

    int32_t phase = 0;
    int32_t stagesDone = 0;
    int32_t stageTotal = 0;
    Core::cTimer waitTimer; // stopped until loading ends; period "waitPeriod" (ms)

protected:
    void ReadWaitPeriod(const char* file, const char* section);
};

} // namespace Menu

// The loading screens' common run: stages, wait, fade-out, next screen.
#include "game/menu/UILoadingMenu.h"

#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/sound/sndApi.h"

namespace Menu {

namespace {

constexpr const char* kVeilName = "Fade";
constexpr const char* kPressAnyKey = "PressAnyKey";

} // namespace

void UILoadingMenu::ReadWaitPeriod(const char* file, const char* section)
{
    waitTimer.SetPeriod(iniGetInt(file, section, "waitPeriod", 0));
}

int UILoadingMenu::OnPress(int code, int point)
{
    // Only the waiting phase reacts, so a press cannot cut loading short, and a second press
    // during the fade-out does not leave twice.
    if (phase == 1) {
        sndPlay("menu_click", 0);
        Leave();
    }
    return Core::UIMenuWithFade::OnPress(code, point);
}

int UILoadingMenu::OnMouseMove(int buttons, int point)
{
    TrackMouse(point);
    if (UIWnd* focused = GetFocusedChild())
        focused->OnMouseMove(buttons, point);
    return Core::UIMenuWithFade::OnMouseMove(buttons, point);
}

int UILoadingMenu::OnCommand(UIWnd* sender)
{
    // The phase test separates the end of the fade-out from a "Fade" command sent in another
    // phase, which goes on to the base.
    if (sender && phase == 2 && strCompareNoCase(sender->GetName(), kVeilName) == 0) {
        OpenNextScreen();
        return 1;
    }
    return Core::UIMenuWithFade::OnCommand(sender);
}

int UILoadingMenu::Update(int ms)
{
    if (m_screenState == 1) {
        // At most one stage runs per call, so the screen can keep updating between stages. The
        // wait timer first advances on the call after loading ends, so the time spent in the last
        // stage is not counted against it.
        if (phase == 0) {
            if (RunStage())
                OnLoaded();
        } else if (phase == 1) {
            if (waitTimer.Update(ms))
                Leave();
        }
    }
    return Core::UIMenuWithFade::Update(ms);
}

void UILoadingMenu::OnClosed() {}

void UILoadingMenu::OnLoaded()
{
    if (UIWnd* prompt = FindChild(kPressAnyKey))
        prompt->SetHidden(false);
    else
        waitTimer.Restart();
    phase = 1;
}

void UILoadingMenu::Leave()
{
    Close();
    phase = 2;
}

void UILoadingMenu::OpenNextScreen() {}

bool UILoadingMenu::RunStage()
{
    return true;
}

} // namespace Menu

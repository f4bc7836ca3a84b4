// Core::UIMenuWithFade: screens that fade in and out through their veil.
#include "core/ui/UIMenuWithFade.h"

#include "core/ui/UIFade.h"
#include "core/ui/cWndManager.h"
#include "core/util/gameScreen.h"
#include "engine/base/strText.h"

namespace Core {

namespace {

constexpr const char* kVeilName = "Fade";
constexpr int kVeilPeriod = 500;

} // namespace

UIMenuWithFade::~UIMenuWithFade()
{
    if (gWndManager)
        gWndManager->RemoveWindow(this);
}

void UIMenuWithFade::Load(const char* file, const char* section)
{
    UIWnd::Load(file, section);
    AddChild(uiCreateScreenVeil(kVeilPeriod));
}

int UIMenuWithFade::OnCommand(UIWnd* sender)
{
    // The veil is known by its name, ignoring case. It reports at the end of either ramp with
    // nothing to tell them apart, so the screen state decides which one ended.
    if (sender && strCompareNoCase(sender->GetName(), kVeilName) == 0) {
        if (m_screenState == 0) {
            OnShown();
            return UIWnd::OnCommand(sender);
        }
        if (m_screenState == 2) {
            OnClosed();
            // Returns at once, because OnClosed may have switched to another screen and nothing of
            // this one should be touched afterwards.
            return 1;
        }
    }
    return UIWnd::OnCommand(sender);
}

void UIMenuWithFade::ShiftToScreen()
{
    MoveBy(gameSideOffset(), 0);
}

void UIMenuWithFade::OnShown()
{
    m_screenState = 1;
}

void UIMenuWithFade::OnClosed() {}

void UIMenuWithFade::Close()
{
    if (UIWnd* veil = FindChild(kVeilName))
        veil->Trigger(0, 1, 0);
    // Without state 2 the veil's next report would not reach OnClosed and the next screen would
    // not open.
    m_screenState = 2;
}

void UIMenuWithFade::CoverScreenWithVeil()
{
    if (UIWnd* veil = FindChild(kVeilName))
        veil->SetPos(0, 0);
}

} // namespace Core

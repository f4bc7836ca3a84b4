// The final screens.
#include "game/menu/UILast.h"

#include "core/ui/uiLoader.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/util/gameScreen.h"

namespace Menu {

namespace {

// Runs one final screen and leads on to the next. OnShown starts the show timer, its expiry or a
// press calls Close, OnClosed sets the leave flag, and the next Update acts on it. Variant 1 hands
// over to variant 0, and the others switch to no screen.
constexpr int kShowPeriod = 5000;
constexpr int kWideShift = 171; // laid out for 1366 pixels

} // namespace

UILast* UILast::Create(int variant)
{
    auto* screen = new UILast();
    screen->variant = variant;
    screen->Load(variant == 1 ? "data/menu/last2.ini" : "data/menu/last.ini", "Main");
    return screen;
}

void UILast::Load(const char* file, const char* section)
{
    Core::UIMenuWithFade::Load(file, section);
    UIWnd* corner = uiCreateChildFromIni(this, file, "Corner", false);
    uiCreateChildFromIni(this, file, "Back", false);
    showTimer.SetPeriod(kShowPeriod);
    if (gameSideOffset() == 0) {
        MoveBy(-kWideShift, 0);
        if (corner)
            corner->MoveBy(-kWideShift, 0);
    }
    CoverScreenWithVeil();
}

int UILast::OnPress(int code, int point)
{
    // Stopping the timer before Close keeps later presses and the timer in Update from closing a
    // second time.
    if (!showTimer.IsStopped()) {
        showTimer.Stop();
        Close();
    }
    return Core::UIMenuWithFade::OnPress(code, point);
}

void UILast::OnShown()
{
    m_screenState = 1;
    showTimer.Restart();
}

void UILast::OnClosed()
{
    leave = true;
}

int UILast::Update(int ms)
{
    UIWnd* back = FindChild("Back");
    // Without a first sprite on "Back" the screen leaves in this same update, without waiting for
    // timer or fade.
    if (!back || !back->m_sprites[0])
        leave = true;
    if (leave) {
        if (variant == 1)
            uiSwitchScreen(UILast::Create(0), false);
        else
            uiSwitchScreen(nullptr, true);
        return 1;
    }
    // The state is tested first, so the timer advances only while the screen is in state 1.
    if (m_screenState == 1 && showTimer.Update(ms))
        Close();
    return Core::UIMenuWithFade::Update(ms);
}

} // namespace Menu

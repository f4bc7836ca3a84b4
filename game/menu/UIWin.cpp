// The win screen.
#include "game/menu/UIWin.h"

#include "core/ui/uiLoader.h"
#include "core/util/gameScreen.h"
#include "engine/sound/sndApi.h"
#include "game/fx/cFireWorks.h"
#include "game/model/appFlow.h"

namespace Menu {

namespace {

// Runs the closing celebration: fireworks, three timed cheers and a period in which presses are
// ignored. OnShown starts the timers, Update drives them and the fireworks, and OnPress begins the
// fade-out once the lock has run out. OnClosed only sets a flag, which the next Update turns into
// the switch to the main menu.
constexpr int kWinLockPeriod = 10000;
constexpr int kWinJoyPeriod = 1000;
constexpr int kWinJoys = 3;
constexpr int kWinWideShift = 171; // laid out for 1366 pixels

} // namespace

void UIWin::Load(const char* file, const char* section)
{
    Core::UIMenuWithFade::Load(file, section);
    uiCreateChildFromIni(this, file, "Fire", true);
    uiCreateChildFromIni(this, file, "Back", false);
    lockTimer.SetPeriod(kWinLockPeriod);
    // Done after the children exist, so that those tied to the screen move with it.
    if (gameSideOffset() == 0)
        MoveBy(-kWinWideShift, 0);
    CoverScreenWithVeil();
}

void UIWin::OnShown()
{
    m_screenState = 1;
    lockTimer.Restart();
    joyTimer.SetPeriod(kWinJoyPeriod);
    joyTimer.Restart();
    if (FxManager::gFireWorks)
        FxManager::gFireWorks->Start();
}

int UIWin::OnPress(int, int)
{
    // Early presses are swallowed, as the answer 1 shows, and presses during the fades are too.
    if (m_screenState != 1 || !lockTimer.IsStopped())
        return 1;
    Close();
    if (FxManager::gFireWorks)
        FxManager::gFireWorks->Stop(true);
    return 1;
}

int UIWin::Update(int ms)
{
    // Checked first, so that after the switch nothing more of this screen is updated.
    if (closed) {
        OpenMainMenu(1);
        return 1;
    }
    lockTimer.Update(ms);
    if (FxManager::gFireWorks)
        FxManager::gFireWorks->Update(static_cast<float>(ms) / 1000.0f);
    if (joyTimer.Update(ms)) {
        sndPlay("WorkerJoy", 0);
        ++joyCount;
        // The timer is restarted after the first and second cheer but not after the third, which
        // ends the series.
        if (joyCount < kWinJoys)
            joyTimer.Restart();
    }
    return Core::UIMenuWithFade::Update(ms);
}

int UIWin::Draw()
{
    const int result = Core::UIMenuWithFade::Draw();
    if (FxManager::gFireWorks)
        FxManager::gFireWorks->Render();
    return result;
}

void UIWin::OnClosed()
{
    closed = 1;
}

} // namespace Menu

// The game screen size and the full-screen switch.
#include "game/model/gameMain.h"

#include "core/util/gameScreen.h"
#include "engine/app/appMain.h"

namespace {

// Derives the game's screen size from the desktop width, and holds a full-screen request until the
// drawing code takes it.
constexpr int kScreenHeight = 768;
constexpr int kNarrowWidth = 1024;
constexpr int kWideWidth = 1366;

bool g_switchPending = false;

} // namespace

int GameSetScreenSize()
{
    int desktopW = 0, desktopH = 0;
    appGetScreenSize(&desktopW, &desktopH);
    const int width = gameScreenWidthFor(desktopW);
    // A 1920 desktop gives width 1366 and offset 342 / 2 = 171; one of exactly 1366 still gives
    // 1024 and 0.
    gameSetScreenValues(width, kScreenHeight, (width - kNarrowWidth) / 2);
    return gameSideOffset();
}

int gameScreenWidthFor(int displayWidth)
{
    return displayWidth > kWideWidth ? kWideWidth : kNarrowWidth;
}

void GameRequestFullScreenSwitch()
{
    g_switchPending = true;
}

bool gameFullScreenSwitchPending()
{
    return g_switchPending;
}

int GameIsFullScreen()
{
    return appIsFullScreen();
}

// Carried out by GameDraw.
bool gameTakeFullScreenSwitch()
{
    const bool pending = g_switchPending;
    // Cleared as it is read, so several requests before one frame cause a single switch.
    g_switchPending = false;
    return pending;
}

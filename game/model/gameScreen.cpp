// The game screen size and the full-screen switch.
#include "game/model/gameMain.h"

#include "engine/app/appMain.h"

namespace {

constexpr int kScreenHeight = 768;
constexpr int kNarrowWidth = 1024;
constexpr int kWideWidth = 1366;

int g_width = kNarrowWidth;
int g_height = kScreenHeight;
int g_sideOffset = 0;
bool g_switchPending = false;

} // namespace

int GameSetScreenSize()
{
    int desktopW = 0, desktopH = 0;
    appGetScreenSize(&desktopW, &desktopH);
    g_height = kScreenHeight;
    g_width = gameScreenWidthFor(desktopW);
    g_sideOffset = (g_width - kNarrowWidth) / 2;
    return g_sideOffset;
}

int gameScreenWidthFor(int displayWidth)
{
    return displayWidth > kWideWidth ? kWideWidth : kNarrowWidth;
}

int gameScreenWidth()
{
    return g_width;
}

int gameScreenHeight()
{
    return g_height;
}

int gameSideOffset()
{
    return g_sideOffset;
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
    g_switchPending = false;
    return pending;
}

// Start-up and shut-down of the game.
#include "game/model/gameMain.h"

#include "engine/app/appGame.h"
#include "engine/app/appMain.h"
#include "engine/app/appVersion.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "game/model/debugSwitches.h"

namespace {

bool g_rootWindow = false;
int g_promo = 0;

} // namespace

void GameInit()
{
    appBraskEngineInit(BRASKENGINE_VERSION);
    appSetLoaderFlag(0);
    GameSetScreenSize();
    grInit(gameScreenWidth(), gameScreenHeight(), 32, appIsFullScreen(), -1, nullptr);
    gameReadDebugSwitches(nullptr);
    g_rootWindow = true;
    gameResetClock();
    g_promo = iniGetInt(".\\game.ini", "main", "promo", 0);
}

void GameDone()
{
    sndStopMusic(8);
    g_rootWindow = false;
    sndUnloadScript("data/snd/sounds.ini");
    sndUnloadScript("data/snd/music.ini");
    sndUnloadScript("data/sound.ini");
    sndDone();
    iniFreeAll();
    grDone(false);
}

int gameEmptyHook(int, int, int)
{
    return 0;
}

bool gameHasRootWindow()
{
    return g_rootWindow;
}

int gameGetPromo()
{
    return g_promo;
}

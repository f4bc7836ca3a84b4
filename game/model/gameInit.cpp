// Start-up and shut-down of the game.
#include "game/model/gameMain.h"

#include "core/ui/UILogo.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/util/Random.h"
#include "core/util/cBinaryStream.h"
#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "engine/app/appClock.h"
#include "engine/app/appCursor.h"
#include "engine/app/appGame.h"
#include "engine/app/appMain.h"
#include "engine/app/appVersion.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "engine/sound/sndApi.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "game/interface/interfaceWidgets.h"
#include "game/menu/levelMapPictures.h"
#include "game/menu/levelMapShown.h"
#include "game/menu/menuWidgets.h"
#include "game/interface/UIInterface.h"
#include "game/interface/cGameCursor.h"
#include "game/map/cMap.h"
#include "game/model/appFlow.h"
#include "game/model/cPlayerList.h"
#include "game/model/gameIcon.h"
#include "game/model/gameLevel.h"

namespace {

constexpr const char* kBorderImage = "data/interface/board_outborder.jpg";

UIWnd* g_rootWindow = nullptr;
int g_promo = 0;
CBaseSprite* g_border = nullptr;
bool g_noGraphics = false; // the start made no render device

// The game log is on while any of its switches is; "log_playback.txt" for logged playbacks.
void OpenGameLog()
{
    const bool playbackLog = gameDebugSwitch(DebugSwitch::Game_Log_On_Playback) != 0;
    if (!gameDebugSwitch(DebugSwitch::Game_Dump_Memory_Statistics) &&
        !gameDebugSwitch(DebugSwitch::Game_Dump_Animations) && !playbackLog)
        return;
    const bool playback = gameDebugSwitch(DebugSwitch::Game_Playback) != 0;
    dbgLogOpen(playbackLog && playback ? "log_playback.txt" : "log.txt");
    dbgLogEnable();
}

} // namespace

void GameInit()
{
    appBraskEngineInit(BRASKENGINE_VERSION);
    appSetLoaderFlag(0);
    appSetIcon(gameCreateIcon(), 1);
    GameSetScreenSize();
    // Without a window the frame never runs; with one but no device the first frame ends.
    g_noGraphics = grInit(gameScreenWidth(), gameScreenHeight(), 32, appIsFullScreen(), -1,
                          nullptr) == GR_INIT_NO_DEVICE &&
                   appHasWindow();
    g_border = grLoadSprite(kBorderImage);
    gameReadDebugSwitches(nullptr);
    OpenGameLog();
    g_rootWindow = new UIWnd();
    uiRootWnd = g_rootWindow;
    if (gameDebugSwitch(DebugSwitch::Game_Show_Menu_Bounds))
        uiShowBounds = true;
    Random::Init(static_cast<int32_t>(appGetTime()));
    gameResetClock();
    appShowCursor(false); // the game draws its own
    g_promo = iniGetInt(".\\game.ini", "main", "promo", 0);
    Interface::RegisterWidgets();
    Menu::RegisterWidgets();
    gameSetPlayerSelectedHook(Menu::levelMapForgetShown);
    UILogo::SetApplicationLoadingOpener(OpenApplicationLoading);
    if (gameDebugSwitch(DebugSwitch::Game_No_Menu)) {
        OnAppInit();
        StartSelectedLevel();
    } else {
        AppStart();
    }
}

void GameDone()
{
    sndStopMusic(SND_MUSIC_FADE_OUT);
    LeaveLevel();
    gameUnloadData();
    gameResetWorkersSkin();
    DestroyInterface();
    DestroyGameCursor();
    cMap::ReleaseFactoryAndFog();
    UIWnd* const root = gameRootWindow();
    g_rootWindow = nullptr;
    uiRootWnd = nullptr;
    delete root;
    uiDeleteRetiredWindows(); // a root taken away by the last screen too
    Menu::levelMapDropPictures();
    appStartupStream().Close(); // still open when the game ends before the start-up stages
    appReleaseTextFont();
    appForgetLoadingHints();
    gameReleaseProfileFont();
    sndUnloadScript("data/snd/sounds.ini");
    sndUnloadScript("data/snd/music.ini");
    sndUnloadScript("data/sound.ini");
    sndMusicReset();
    sndDone();
    grReleaseSprite(g_border);
    g_border = nullptr;
    iniFreeAll();
    grDone(false);
    dbgLogClose(); // the lines still held are written
}

int gameEmptyHook(int, int, int)
{
    return 0;
}

UIWnd* gameRootWindow()
{
    // A screen that ends the program takes the root away (uiSwitchScreen with destroyRoot); the
    // retired windows' deletion then deletes it.
    if (g_rootWindow && uiRootWnd != g_rootWindow)
        g_rootWindow = nullptr;
    return g_rootWindow;
}

CBaseSprite* gameGetBorder()
{
    return g_border;
}

bool gameHasRootWindow()
{
    return gameRootWindow() != nullptr;
}

bool gameHasGraphics()
{
    return !g_noGraphics;
}

int gameGetPromo()
{
    return g_promo;
}

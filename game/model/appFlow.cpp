// The application flow's start-up: the logo, the start-up stages one by one (the application
// loading screen) or all at once (the direct start).
#include "game/model/appFlow.h"

#include "core/anim/animFile.h"
#include "core/anim/cAnimationManager.h"
#include "core/anim/sndSettings.h"
#include "core/ui/UILogo.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/util/cBinaryStream.h"
#include "core/util/cProfiler.h"
#include "core/util/debugSwitches.h"
#include "core/util/memHeapReport.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/sound/sndApi.h"
#include "game/interface/UIInterface.h"
#include "game/map/cMap.h"
#include "game/menu/UIGameLoading.h"
#include "game/model/cPlayerList.h"
#include "game/model/cProfile.h"
#include "game/model/gameLevel.h"
#include "game/rules/gameModes.h"

namespace {

constexpr const char* kLogoSounds = "data/snd/logoSounds.ini";
constexpr const char* kProfileAppInit = "APPINIT";
constexpr const char* kApplicationLoadingFile = "data/menu/applicationLoading.ini";
constexpr const char* kFontsFile = "data/fonts/fonts.ini";
constexpr const char16_t kTestPlayer[] = u"Test";
constexpr int kLastTestLevel = 50;
// Stages after the animation stages: N + 1 nothing, N + 2..N + 4 game data, N + 5 and N + 6 the
// map's set-up, N + 7 the cursor and the interface.
constexpr int kStagesAfterAnimations = 7;

Core::cBinaryStream g_startupStream; // "data/animations.bin" during the start-up stages
int g_animationRecords = 0;
CGraphFont* g_textFont = nullptr;

bool appHeapReports()
{
    return gameDebugSwitch(DebugSwitch::Game_Dump_Memory_Statistics) != 0;
}

// Game_Test_Level when it names a level of 1..50; 0 otherwise.
int appTestLevel()
{
    const int level = gameDebugSwitch(DebugSwitch::Game_Test_Level);
    return level >= 1 && level <= kLastTestLevel ? level : 0;
}

void appReadAnimationCount()
{
    g_startupStream.Close();
    g_animationRecords = g_startupStream.Open(Core::kAnimFilePath) ? g_startupStream.ReadInt() : 0;
}

void appLoadTextFont()
{
    if (g_textFont)
        return;
    const char* name = iniGetString(kFontsFile, "TextFont", "name", "");
    g_textFont = fontLoad(name);
}

// Stage 0: the sound lists and volumes, the text font, the profile with its settings applied.
void appFirstStage()
{
    sndLoadSettings();
    if (appHeapReports())
        memDumpHeapStatistics("OnAppInit:Start", false);
    appLoadTextFont();
    cProfile::Instance()->ApplySettings();
}

// The player "Test", added and selected when missing; the test level and Multiclick.
void appTestPlayer()
{
    if (gPlayerList.FindPlayer(kTestPlayer) < 0 && gPlayerList.AddPlayer(kTestPlayer))
        gPlayerList.SelectByName(kTestPlayer);
    const int level = appTestLevel();
    if (!level)
        return;
    cProfile* profile = cProfile::Instance();
    profile->SetCurrentLevel(level, false);
    profile->SetMode(GameMode::Multiclick);
    profile->SetCurrentLevel(level, false);
    profile->SetLevelLabel(level, false); // the title names the level played (none above 50)
}

} // namespace

void AppStart()
{
    if (appHeapReports())
        memDumpHeapStatistics("[OnAppInit:Start]", false);
    appReadAnimationCount();
    gPlayerList.Load();
    cProfile* profile = cProfile::Instance();
    if (const int level = appTestLevel())
        profile->SetCurrentLevel(level, false);
    sndInit();
    sndLoadScript(kLogoSounds);
    uiSwitchScreen(UILogo::Create(0), false);
}

void OpenApplicationLoading()
{
    sndUnloadScript(kLogoSounds);
    Menu::UIGameLoading* screen = new Menu::UIGameLoading();
    screen->Load(kApplicationLoadingFile, "Main");
    uiSwitchScreen(screen, false);
}

void OnAppInitStage(int stage)
{
    const int n = appAnimationStageCount();
    if (stage == 0) {
        appFirstStage();
        return;
    }
    // With N 0 the one animation stage is stage 1 (N + 1).
    if (stage <= Core::animFileStageCount(g_animationRecords)) {
        Core::animLoadFileStage(g_startupStream, g_animationRecords, stage, Core::gAnimationManager);
        return;
    }
    switch (stage - n) {
    case 2:
    case 3:
    case 4:
        gameLoadData(stage - n - 2);
        break;
    case 5:
    case 6:
        cMap::Init(stage - n - 5);
        break;
    case kStagesAfterAnimations:
        CreateInterface();
        break;
    default:
        break;
    }
}

void OnAppInit()
{
    Core::cProfiler::Get()->Begin(kProfileAppInit);
    appReadAnimationCount();
    gPlayerList.Load(); // the players already made are kept beside "Test"
    sndInit();
    sndLoadScript(kLogoSounds);
    for (int stage = 0; stage < appStartupStageCount(); ++stage) {
        OnAppInitStage(stage);
        if (appHeapReports()) {
            char label[32];
            strPrintf(label, sizeof(label), "[OnAppInit:Stage%d", stage);
            memDumpHeapStatistics(label, true);
        }
    }
    appTestPlayer();
    if (gameDebugSwitch(DebugSwitch::Game_Dump_Animations))
        Core::gAnimationManager.Dump();
    profilerEnd();
}

Core::cBinaryStream& appStartupStream()
{
    return g_startupStream;
}

int appAnimationRecordCount()
{
    return g_animationRecords;
}

int appAnimationStageCount()
{
    return g_animationRecords > 0 ? g_animationRecords / Core::kAnimRecordsPerStage : 0;
}

int appStartupStageCount()
{
    return appAnimationStageCount() + kStagesAfterAnimations + 1;
}

CGraphFont* appTextFont()
{
    return g_textFont;
}

void appReleaseTextFont()
{
    fontRelease(g_textFont);
    g_textFont = nullptr;
}

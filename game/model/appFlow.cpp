// The application flow's first steps.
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
#include "engine/sound/sndApi.h"
#include "game/model/demoLayout.h"
#include "game/model/demoStartup.h"
#include "game/model/gameLevel.h"

namespace {

constexpr const char* kLogoSounds = "data/snd/logoSounds.ini";
constexpr const char* kProfileAppInit = "APPINIT";

Core::cBinaryStream g_startupStream; // "data/animations.bin" during the start-up stages
int g_animationRecords = 0;

bool HeapReports()
{
    return gameDebugSwitch(DebugSwitch::Game_Dump_Memory_Statistics) != 0;
}

// The report after each start-up stage: the change since the report before it.
void StageDone(int& stage)
{
    if (HeapReports()) {
        char label[32];
        strPrintf(label, sizeof(label), "[OnAppInit:Stage%d", stage);
        memDumpHeapStatistics(label, true);
    }
    ++stage;
}

// The start-up stages at once, inside the profiler section "APPINIT", with the start-up's heap
// reports under Game_Dump_Memory_Statistics ("OnAppInit:Start" before the first stage, a delta
// after each, "[OnAppInit:Fin]" at the end): the sound settings and the animation records
// (OnAppInitStage), the game data, then the demo's sprites and its music.
void RunStartupStages()
{
    Core::cProfiler::Get()->Begin(kProfileAppInit);
    if (HeapReports())
        memDumpHeapStatistics("OnAppInit:Start", false);
    int stage = 0;
    OnAppInitStage(0);
    StageDone(stage);
    for (int animations = 1; animations <= appAnimationStageCount(); ++animations) {
        const bool last = OnAppInitStage(animations);
        StageDone(stage);
        if (last)
            break;
    }
    for (int part = 0; part < 3; ++part) {
        gameLoadData(part);
        StageDone(stage);
    }
    if (gameDebugSwitch(DebugSwitch::Game_Dump_Animations))
        Core::gAnimationManager.Dump();
    demoStartupStage(kDemoStageScreen);
    StageDone(stage);
    demoStartupStage(kDemoStageMusic);
    StageDone(stage);
    if (HeapReports())
        memDumpHeapStatistics("[OnAppInit:Fin]", false);
    profilerEnd();
}

} // namespace

void AppStart()
{
    if (HeapReports())
        memDumpHeapStatistics("[OnAppInit:Start]", false);
    g_animationRecords = g_startupStream.Open(Core::kAnimFilePath) ? g_startupStream.ReadInt() : 0;
    sndInit();
    sndLoadScript(kLogoSounds);
    uiSwitchScreen(UILogo::Create(0), false);
}

void OpenApplicationLoading()
{
    sndUnloadScript(kLogoSounds);
    RunStartupStages();                        // stand-in for the application-loading screen
    uiSwitchScreen(demoLayoutCreate(), false); // transitional: the demo until the menus exist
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
    return Core::animFileStageCount(g_animationRecords);
}

bool OnAppInitStage(int stage)
{
    if (stage == 0) {
        sndLoadSettings();
        return false;
    }
    return Core::animLoadFileStage(g_startupStream, g_animationRecords, stage,
                                   Core::gAnimationManager);
}

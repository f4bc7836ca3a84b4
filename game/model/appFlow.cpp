// The application flow's first steps.
#include "game/model/appFlow.h"

#include "core/anim/animFile.h"
#include "core/anim/cAnimationManager.h"
#include "core/ui/UILogo.h"
#include "core/ui/uiScreenSwitch.h"
#include "core/util/cBinaryStream.h"
#include "engine/sound/sndApi.h"
#include "game/model/demoLayout.h"
#include "game/model/demoStartup.h"

namespace {

constexpr const char* kLogoSounds = "data/snd/logoSounds.ini";

Core::cBinaryStream g_startupStream; // "data/animations.bin" during the start-up stages
int g_animationRecords = 0;
bool g_gameDataLoaded = false;

} // namespace

void AppStart()
{
    g_animationRecords = g_startupStream.Open(Core::kAnimFilePath) ? g_startupStream.ReadInt() : 0;
    sndInit();
    sndLoadScript(kLogoSounds);
    uiSwitchScreen(UILogo::Create(0), false);
}

void OpenApplicationLoading()
{
    sndUnloadScript(kLogoSounds);
    demoStartupStages();                       // stand-in for the application-loading screen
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
    return Core::animLoadFileStage(g_startupStream, g_animationRecords, stage,
                                   Core::gAnimationManager);
}

void gameLoadData()
{
    if (g_gameDataLoaded)
        return;
    g_gameDataLoaded = true;
    Core::gAnimationManager.LoadGroup("always");
}

void gameReleaseData()
{
    if (!g_gameDataLoaded)
        return;
    g_gameDataLoaded = false;
    Core::gAnimationManager.UnloadGroup("always");
}

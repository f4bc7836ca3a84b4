// A level's road through the flow: its files prepared, its loading stages, the direct start and
// leaving it.
#include "game/model/appFlow.h"

#include "core/ui/uiScreenSwitch.h"
#include "core/ui/uiTree.h"
#include "core/util/cBinaryStream.h"
#include "core/util/debugSwitches.h"
#include "engine/base/logMessage.h"
#include "engine/base/strText.h"
#include "engine/files/fileApi.h"
#include "game/interface/UIBonusInterface.h"
#include "game/interface/UIInterface.h"
#include "game/interface/UITaskInterface.h"
#include "game/map/cMap.h"
#include "game/map/mapLevel.h"
#include "game/model/cProfile.h"
#include "game/model/gameLevel.h"

namespace {

// Turns the profile's current level into a running one and takes it down again. PrepareLevelLoad
// opens the level's files and fixes the number of map steps; LoadLevelStage then does one piece of
// work per call, so a caller can spread the loading over many calls, while StartLevel runs the
// stages in one loop. The step count is shared through file-level variables, so PrepareLevelLoad
// has to come before the stages. LeaveLevel is the counterpart that saves the profile and tears
// the level down.
constexpr int kLevelMapClosingSteps = 3;
constexpr int kLevelSetUpStages = 8; // the map, six set-up steps, the final step
constexpr int kLevelFirstMapStage = 7;
constexpr int kLevelSetUpSteps = 6;

int g_levelMapSteps = 0;    // map.ini sections + 3, from the last PrepareLevelLoad
int g_levelStageCount = 0;  // recorded by stage 0
bool g_levelPastEndLogged = false;

int levelCurrent()
{
    return cProfile::Instance()->GetCurrentLevel();
}

} // namespace

void levelClearInterfacePanels()
{
    if (!gInterface)
        return;
    // A panel that is absent or of another class gives null from the cast and is skipped.
    if (auto* tasks = dynamic_cast<Interface::UITaskInterface*>(
            gInterface->FindChild(Interface::UIInterface::kTaskPanel)))
        tasks->ClearRows();
    if (auto* bonuses = dynamic_cast<Interface::UIBonusInterface*>(
            gInterface->FindChild(Interface::UIInterface::kBonusPanel)))
        bonuses->Clear();
}

int PrepareLevelLoad()
{
    const int level = levelCurrent();
    const char* test = gameLevelTestPath(level);
    if (fileExists(test))
        gameReadDebugSwitches(test);
    char mapIni[128];
    // The ini path is held in a local buffer, so the second gameLevelMapPath call cannot change
    // it.
    strCopyN(mapIni, gameLevelMapPath(level, false), sizeof(mapIni));
    const int sections = mapBeginLevel(mapIni, gameLevelMapPath(level, true));
    // With 10 sections there are 13 map steps and 21 stages: 0 creates the map, 1..6 set up, 7..19
    // are map steps 0..12, and 20 is the final step.
    g_levelMapSteps = sections + kLevelMapClosingSteps;
    g_levelStageCount = g_levelMapSteps + kLevelSetUpStages;
    g_levelPastEndLogged = false;
    return g_levelMapSteps;
}

int appLevelStageCount()
{
    return g_levelMapSteps + kLevelSetUpStages;
}

bool LoadLevelStage(int stage)
{
    // Level and mode are read afresh at each stage, so neither may change between PrepareLevelLoad
    // and the final step.
    const int level = levelCurrent();
    const int mode = cProfile::Instance()->mode;
    if (stage == 0) {
        g_levelStageCount = appLevelStageCount();
        cMap::Create();
        return true;
    }
    if (stage >= 1 && stage <= kLevelSetUpSteps) {
        gameLoadLevelStep(level, stage - 1, mode);
        return true;
    }
    const int mapStep = stage - kLevelFirstMapStage;
    if (mapStep >= 0 && mapStep < g_levelMapSteps) {
        char mapIni[128];
        strCopyN(mapIni, gameLevelMapPath(level, false), sizeof(mapIni));
        cMap::LoadStep(mapIni, mapStep);
        return true;
    }
    if (mapStep == g_levelMapSteps) {
        gameLevelFinalStep(level, mode);
        // The map stream opened by PrepareLevelLoad has to stay open through the map steps and is
        // closed after the final step.
        mapLevelStream().Close();
        return true;
    }
    if (!g_levelPastEndLogged) {
        g_levelPastEndLogged = true;
        logPrint("[LoadLevelStage] stage %d of level %d: the loading has %d stages", stage, level,
                 g_levelStageCount);
    }
    return false;
}

void StartLevel()
{
    if (appDeferFlowStep(FlowStep::StartLevel, 0))
        return;
    gameLoadLevelTasks(levelCurrent());
    // This must precede appLevelStageCount, which would otherwise count with the steps of the
    // previous level.
    PrepareLevelLoad();
    const int stages = appLevelStageCount();
    for (int stage = 0; stage < stages; ++stage)
        LoadLevelStage(stage);
    if (UIWnd* view = gameLevelView())
        uiSwitchScreen(view, false);
}

void LeaveLevel()
{
    if (appDeferFlowStep(FlowStep::LeaveLevel, 0))
        return;
    // After a won level the exit hook makes the level just played current again.
    gameOnLevelExit();
    // Saved after the exit hook, so that the profile is written with the level the hook restored.
    cProfile::Instance()->SaveProfile(2);
    // Off the root, and off the retired list when a screen switch took it first: the teardown
    // deletes it.
    UIWnd* view = gameLevelView();
    uiRemoveFromRoot(view);
    uiReviveWindow(view);
    if (gMap)
        cMap::Destroy();
    levelClearInterfacePanels();
    gameUnloadLevel();
}

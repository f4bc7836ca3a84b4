// Leaving a level: the exit hook and the teardown of the level-wide objects.
#include "game/model/gameLevel.h"

#include "core/util/debugSwitches.h"
#include "engine/sound/sndApi.h"
#include "game/model/appFlow.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/model/cAllTaskCompletedController.h"
#include "game/model/cBonusController.h"
#include "game/model/cGameModel.h"
#include "game/model/cGameView.h"
#include "game/model/cProfile.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cSoundsController.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

namespace {

template <class T> void levelDelete(T*& global)
{
    T* const object = global;
    global = nullptr;
    delete object;
}

} // namespace

void gameOnLevelExit()
{
    Game::cGameView* const view = gGameView;
    if (view && view->levelWon) {
        // The win moved the current level and label on; the player leaves from the level played.
        cProfile* profile = cProfile::Instance();
        const unsigned mode = static_cast<unsigned>(profile->mode);
        profile->SetCurrentLevel(profile->playedLevel.At(mode), false);
        profile->SetLevelLabel(profile->playedLabel.At(mode), false);
    }
    Game::cAction action;
    action.kind = Game::ActionKind::LevelExit;
    if (view)
        view->DoAction(action);
    else if (gGameModel)
        gGameModel->OnAction(action);
}

void gameRestartLevel()
{
    LeaveLevel(); // runs the level-exit hook itself
    if (gameDebugSwitch(DebugSwitch::Game_No_Menu))
        StartLevel();
    else
        OpenLevelLoading();
}

void gameUnloadLevel()
{
    // Order: sounds and all-tasks-completed controllers, tasks, store, model, view, workers and
    // bonus controllers, queue, registry.
    levelDelete(gSoundsController);
    levelDelete(gAllTaskCompletedController);
    levelDelete(gLevelTasks);
    levelDelete(gResourceStore);
    levelDelete(gGameModel);
    levelDelete(gGameView);
    levelDelete(gWorkersController);
    levelDelete(gBonusController);
    levelDelete(gOperationsQueue);
    levelDelete(gEventRegistry);
    sndStopAllOfKind(0);
    sndUnloadScript("data/snd/gameSounds.ini");
}

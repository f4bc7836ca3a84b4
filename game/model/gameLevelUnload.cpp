// Leaving a level: the exit hook and the teardown of the level-wide objects.
#include "game/model/gameLevel.h"

#include "engine/sound/sndApi.h"
#include "game/interface/cLevelTaskContainer.h"
#include "game/model/cAllTaskCompletedController.h"
#include "game/model/cBonusController.h"
#include "game/model/cGameModel.h"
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
    if (!gGameModel)
        return;
    Game::cAction action;
    action.kind = Game::ActionKind::LevelExit;
    gGameModel->OnAction(action);
}

void gameUnloadLevel()
{
    // Order: sounds and all-tasks-completed controllers, tasks, store, model, view (not made here
    // yet), workers and bonus controllers, queue, registry.
    levelDelete(gSoundsController);
    levelDelete(gAllTaskCompletedController);
    levelDelete(gLevelTasks);
    levelDelete(gResourceStore);
    levelDelete(gGameModel);
    levelDelete(gWorkersController);
    levelDelete(gBonusController);
    levelDelete(gOperationsQueue);
    levelDelete(gEventRegistry);
    sndStopAllOfKind(0);
    sndUnloadScript("data/snd/gameSounds.ini");
}

// The end-of-level walk and the exit delay.
#include "game/model/cAllTaskCompletedController.h"

#include "game/map/cMap.h"
#include "game/map/cObjectQuery.h"
#include "game/model/cGameModel.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cProfile.h"
#include "game/model/cWorkersController.h"
#include "game/objects/buildings/cBuilding.h"
#include "game/rules/cEventRegistry.h"

// Splits the end of a level into two stages: the event ends the workers' jobs and starts a timer,
// and a later Update turns the timer's end into the walk. StartExit keeps the exit's name id for
// that second stage. A scripted scene skips the timer and enters gameSendWorkersToExit directly
// with its own name id.
Game::cAllTaskCompletedController* gAllTaskCompletedController = nullptr;

namespace {

constexpr const char* kExitObjectName = "Exit1";
constexpr const char* kExitBarnWorkers = "barnWorkers";
constexpr int kExitEvents[] = {2, 6, 7, 13, 68};

// Levels whose exit delay differs from the field.
constexpr int kExitQuickLevel = 44;
constexpr int32_t kExitQuickDelay = 10;
constexpr int kExitShortLevel = 24;
constexpr int32_t kExitShortDelay = 2000;

} // namespace

namespace Game {

void cAllTaskCompletedController::OnEvent(const cEvent& event)
{
    switch (event.type) {
    case GameEvent::AllTasksCompleted:
        StartExit();
        break;
    case GameEvent::WorkersLeaveByExit:
        gameSendWorkersToExit(event.nameId);
        break;
    default:
        break;
    }
}

void cAllTaskCompletedController::StartExit()
{
    // Without a map or the exit object the timer and the name id stay as they are, but the
    // release, the emptied queue and the started flag below still happen.
    if (gMap) {
        if (const Map::cObject* exit = gMap->FindByName(kExitObjectName)) {
            exitTimer.SetPeriod(kExitWalkDelay);
            exitTimer.Restart();
            exitNameId = exit->nameId;
        }
    }
    if (gWorkersController)
        gWorkersController->ReleaseWorkers();
    if (gOperationsQueue)
        gOperationsQueue->Clear();
    exitStarted = true;
}

void cAllTaskCompletedController::Update(int dt)
{
    // The flag is tested first, so the timer is not advanced before StartExit has run.
    if (exitStarted && exitTimer.Update(dt))
        gameSendWorkersToExit(exitNameId);
}

int32_t cAllTaskCompletedController::GetExitDelay() const
{
    const int current = cProfile::Instance()->GetCurrentLevel();
    // Both special delays are shorter than the 3500 ms walk timer, while the usual 5000 ms leaves
    // 1500 ms of walking before the model finishes the level.
    if (current == kExitQuickLevel)
        return kExitQuickDelay;
    if (current == kExitShortLevel)
        return kExitShortDelay;
    return exitDelay;
}

} // namespace Game

void gameSendWorkersToExit(int32_t nameId)
{
    if (gOperationsQueue)
        gOperationsQueue->Clear();
    if (gMap) {
        // Name id 0 would find the first object without a section name: it names nothing.
        const Map::cObject* target = nameId != 0 ? gMap->FindByNameHash(nameId) : nullptr;
        // A name that matches nothing skips only the walk; the steps below still run.
        if (target && gWorkersController) {
            gWorkersController->SendWorkersTo(target->id);
            gWorkersController->autoReturn = false;
        }
        if (const Map::cObject* barn = gameFindBarn())
            if (Map::cObject* shown = barn->FindChildByName(kExitBarnWorkers))
                shown->SetHidden(true);
        cObjectQuery buildings("building", nullptr);
        while (Map::cObject* object = buildings.Next())
            if (auto* building = dynamic_cast<Map::cBuilding*>(object))
                building->StopWorkAnimation();
    }
    if (gGameModel)
        gGameModel->clicksAllowed = 0;
}

void gameSubscribeAllTasksController()
{
    if (!gEventRegistry || !gAllTaskCompletedController)
        return;
    for (const int type : kExitEvents)
        gEventRegistry->Subscribe(type, gAllTaskCompletedController);
}

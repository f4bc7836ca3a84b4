// The game model's reactions to game events.
#include "game/model/cGameModel.h"

#include "game/map/cMap.h"
#include "game/map/cSubjectObject.h"
#include "game/model/cAchievements.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/modelRules.h"
#include "game/objects/buildings/cBuilding.h"
#include "game/rules/cBalance.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace Game {

// Turns game events into changes of the model's timers, flags and score, and into feedback for the
// player. OnEvent runs the case for the event's type, then passes every event, handled or not, to
// ApplyEventRules for messages, score and achievements. Icon clicks take a longer path, through
// the owning map object to the operations queue.
void cGameModel::OnEvent(const cEvent& event)
{
    switch (event.type) {
    case GameEvent::AllTasksCompleted:
        StopPlay();
        OnLevelDone();
        break;
    case GameEvent::SceneStarted:
        // Stays 0 until SceneOver, which the view posts when the closing bars have run out, not
        // when EndScene is called.
        sceneScale = 0.0f;
        break;
    case GameEvent::SceneOver:
        sceneScale = 1.0f;
        break;
    case GameEvent::IconClicked:
        OnIconClicked(event);
        break;
    case GameEvent::ResourcesAdded:
        if (event.resourceKind >= 0 && event.resourceKind < kResourceKinds)
            result.kindFlags[event.resourceKind] = 1;
        break;
    case GameEvent::WarehouseLevel:
        // With a minuteTime of 60000, a param0 of 10000 leaves a period of 50000, while 60000 or
        // more stops the timer.
        if (gBalance && gBalance->minuteTime - event.param0 <= 0) {
            minuteTimer.Stop(); // no period left: no game minute
        } else if (gBalance) {
            minuteTimer.period = gBalance->minuteTime - event.param0;
            // A countdown runs from the period towards zero, so its value must start again from
            // the new period.
            if (minuteTimer.flags & Core::TIMER_COUNTDOWN)
                minuteTimer.value = minuteTimer.period;
        }
        break;
    case GameEvent::NoPathFromBarn:
        gameReportPathNotFound(event.objectId);
        break;
    case GameEvent::OrderUnpaid: {
        auto* subject =
            gMap ? dynamic_cast<Map::cSubjectObject*>(gMap->FindById(event.objectId)) : nullptr;
        if (subject) {
            cResources gain, cost, third;
            subject->GetOperationCost(&gain, &cost, &third);
            const cResources held = gResourceStore ? gResourceStore->amounts : cResources{};
            // Passes on the difference between cost and store, not the whole cost; gain and third
            // are filled only because the call returns all three.
            gameShowResourceSources(cost.SubtractClamped(held));
        }
        break;
    }
    case GameEvent::UpgradeUnpaid: {
        // The next upgrade's cost (OperationKind::Upgrade2 once upgraded, else
        // OperationKind::Upgrade) against the store.
        auto* building =
            gMap ? dynamic_cast<Map::cBuilding*>(gMap->FindById(event.objectId)) : nullptr;
        if (building) {
            const cResources& cost = building->operationTable.Cost(building->UpgradeKind());
            const cResources held = gResourceStore ? gResourceStore->amounts : cResources{};
            gameShowResourceSources(cost.SubtractClamped(held));
        }
        break;
    }
    case GameEvent::WorkerKindMissing:
        gameHighlightHut(event.typeId);
        break;
    case GameEvent::BonusTimeStopOn:
        levelTimerScale = 0.0f;
        break;
    case GameEvent::BonusTimeStopOver:
        levelTimerScale = 1.0f;
        break;
    default:
        break;
    }
    ApplyEventRules(event);
}

void cGameModel::OnIconClicked(const cEvent& event)
{
    Map::cObject* owner = gMap ? gMap->FindById(event.objectId2) : nullptr;
    // The owner decides: without its consent nothing is queued.
    if (!owner || !owner->OnChildClick(event.objectId, event.typeId, event.param1 != 0))
        return;
    // Keeps repeated clicks from queueing the same owner twice.
    if (gOperationsQueue && !gOperationsQueue->Contains(owner->id))
        gOperationsQueue->Add(owner->id, false, false);
}

void cGameModel::ApplyEventRules(const cEvent& event)
{
    sModelFlyingMessage message;
    if (modelFlyingMessageFor(event, &message))
        gameSpawnFlyingMessage(message.textKey, message.point, message.kind, message.amount);
    // Gathered resources with a non-zero param0 go to their own tally and skip the score table;
    // with param0 at 0 they are looked up there like other events.
    if (event.type == GameEvent::ResourcesAdded && event.param0 != 0) {
        if (event.resourceKind >= 0 && event.resourceKind < kResourceKinds)
            scoreRecord.gathered[event.resourceKind] += event.amount;
    } else if (const int key = modelScoreKeyFor(event); key >= 0) {
        // A negative key means that the event earns no score.
        gameAddScore(&scoreRecord, scoreValues[key]);
    }
    gameTrackAchievements(event);
}

} // namespace Game

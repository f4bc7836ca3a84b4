// The chest: opened by a kept order, emptied by a short one, removed by a lazy worker.
#include "game/objects/creatures/quests/cChestGorn.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/buildings/economyOneShot.h"
#include "game/objects/buildings/economySources.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
// The first three values go with the player's opening order, the last three with the emptying that
// the chest starts by itself.
constexpr int kChestOpenWalkAction = 2;
constexpr int kChestOpenWorkAction = 10;
constexpr int kChestOpenReleaseMode = 1;
constexpr int kChestEmptyWalkAction = 2;
constexpr int kChestEmptyWorkAction = 8;
constexpr int kChestEmptyReleaseMode = 3;
} // namespace

cChestGorn::cChestGorn()
{
    openTimer.Stop();
    emptyTimer.Stop();
}

void cChestGorn::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetString(file, name.c_str(), "childScript", kSourceChildScript, false);
}

void cChestGorn::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

void cChestGorn::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // The stage is passed directly as the animation slot, so the values of the stage enum must
    // stay equal to the slot numbers.
    SetAnimation(stage, false);
}

// Once open, the chest takes no further orders from the player. The emptying does not depend on
// this answer, because StartEmptying calls StartOperation directly.
bool cChestGorn::IsOperable()
{
    return stage == CHEST_CLOSED;
}

StartAnswer cChestGorn::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, OperationKind::GetResource, kChestOpenWalkAction,
                              kChestOpenWorkAction, kChestOpenReleaseMode);
    // The crew is held for whoever gave the order, with no check of byPlayer, since StartEmptying
    // runs from the FinishedKept state.
    if (answer == StartAnswer::Started)
        operation.workersStay = true;
    return answer;
}

bool cChestGorn::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

void cChestGorn::GetHintKeys(const char** title, const char** spend, const char** get)
{
    economyOneShotHintKeys(*this, title, spend, get);
}

bool cChestGorn::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // The stage tells the two works apart: a closed chest is being opened, a later stage is being
    // emptied. There is no wait for a complete crew in either case.
    if (stage == CHEST_CLOSED) {
        obstacleRunTimer(openTimer, kChestOpenDelayMs);
        return true;
    }
    if (gMap)
        gMap->SpawnEffect("ResourceCollecting", layer + 1,
                          operationTable.ScaledTime(OperationKind::GetResource),
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    operation.NotifyWorkers(mapNameId("chestgorn"));
    return true;
}

bool cChestGorn::Update(int dt)
{
    cSubjectObject::Update(dt);
    // The stage check matters when the work ended before the delay. OnWorkFinished has then
    // already emptied the chest, and a late timer must not show it open again.
    if (openTimer.Update(dt) && stage == CHEST_CLOSED) {
        PlaySound("ChestOpening");
        stage = CHEST_OPEN;
        SetAnimation(CHEST_OPEN, false);
        SetObstacle(false);
    }
    if (operation.state == Game::OperationState::Finished)
        OnWorkFinished();
    if (emptyTimer.Update(dt) && operation.state == Game::OperationState::FinishedKept)
        StartEmptying();
    return IsRemoved();
}

// Called for the end of both works. An open chest moves on to waiting and starts the 2000 ms
// delay; a waiting chest has just been emptied and goes to the final steps at the bottom.
void cChestGorn::OnWorkFinished()
{
    if (stage == CHEST_OPEN) {
        obstacleRunTimer(emptyTimer, kChestEmptyDelayMs);
        stage = CHEST_WAITING;
        SetAnimation(CHEST_WAITING, false);
        return;
    }
    // An opening work shorter than the opening delay ends here while the chest is closed: its
    // kept Workers would stay and its cells stay blocked.
    if (stage == CHEST_CLOSED) {
        operation.DispatchWorkers(0, 0);
        operation.state = Game::OperationState::Idle;
        SetObstacle(false);
    }
    mapPostItemEvent(GameEvent::HeartPicked, *this);
    stage = CHEST_EMPTIED;
    SetAnimation(CHEST_EMPTIED, false);
    Close();
    SetFlag(OBJECT_CLICKABLE, false);
}

// Replaces the finished opening with a second work on the same operation. The old crew is
// dismissed and the state set to Idle before the new start, and the order's fields are filled in
// before StartOperation uses them.
void cChestGorn::StartEmptying()
{
    operation.DispatchWorkers(0, 0);
    operation.state = Game::OperationState::Idle;
    // This overwrites the table's own time for the rest of the chest's life. OnWorkerArrived reads
    // the same entry, so the collecting effect lasts as long as the shortened work.
    operationTable.times[OperationKind::GetResource] = kChestEmptyWorkMs;
    operation.deliver = true;
    // No third work follows, so this crew is not held and can carry the bag home.
    operation.workersStay = false;
    operation.walkAction = kChestEmptyWalkAction;
    operation.workAction = kChestEmptyWorkAction;
    operation.releaseMode = kChestEmptyReleaseMode;
    StartOperation(OperationKind::GetResource);
    creatureQueueFront(*this);
}

bool cChestGorn::OnCharacterArrived()
{
    // The removal reaches the caller through Update, which returns IsRemoved.
    Remove();
    return true;
}

} // namespace Map

// The autumn rock: broken by workers into rubble.
#include "game/objects/obstacles/cAutumnRock.h"

#include "game/objects/economyShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Breaks the rock in timed steps that start with the worker's arrival, not with the end of the
// operation. TryStartOperation starts the paid work and closes the rock to further orders,
// OnWorkerArrived starts the timer, and Update carries the rock through breaking to rubble.
constexpr int kRockWalkAction = 2;
constexpr int kRockWorkAction = 9;
constexpr int kRockReleaseMode = 1;

} // namespace

bool cAutumnRock::IsOperable()
{
    return true;
}

bool cAutumnRock::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, !clicked);
}

bool cAutumnRock::OnWorkerArrived(int32_t personId)
{
    const bool answer = cSubjectObject::OnWorkerArrived(personId);
    obstacleRunTimer(timer, kAutumnRockBreakDelayMs);
    PlaySound("RockDestroy");
    return answer;
}

StartAnswer cAutumnRock::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (!byPlayer || answer != StartAnswer::Allowed)
        return answer;
    if (!gResourceStore || !CanAfford(OperationKind::Repair))
        return answer;
    operation.walkAction = kRockWalkAction;
    operation.workAction = kRockWorkAction;
    operation.releaseMode = kRockReleaseMode;
    StartOperation(OperationKind::Repair);
    Close();
    return StartAnswer::Started;
}

bool cAutumnRock::Update(int dt)
{
    // One timer serves both steps and rockState tells which has ended. With a slot 1 period of 900
    // ms, breaking starts 580 ms after arrival and rubble follows at about 1480 ms; the timer is
    // not started again after that.
    if (timer.Update(dt)) {
        if (rockState == ROCK_STANDING) {
            SetAnimation(1, false);
            rockState = ROCK_BREAKING;
            obstacleRunTimer(timer, anims[1].timer.period);
            economyPostPointEvent(GameEvent::AutumnRockBroken, *this);
        } else if (rockState == ROCK_BREAKING) {
            SetAnimation(2, false);
            rockState = ROCK_RUBBLE;
        }
    }
    return cSubjectObject::Update(dt);
}

} // namespace Map

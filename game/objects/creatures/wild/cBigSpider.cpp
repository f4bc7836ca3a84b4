// The big spider: its crew, its pose cycle and its death.
#include "game/objects/creatures/wild/cBigSpider.h"

#include "game/map/cPerson.h"
#include "game/model/cWorkersController.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Runs a timed idle and action loop for a creature that blocks the way until its whole crew has
// arrived, then plays its death. One timer, poseTimer, drives both: Update flips between the two
// slots each time it fires, and OnWorkerArrived sets dying and restarts it so that the next firing
// shows the death pose instead. Orders, costs and reachability go through shared obstacle and
// creature helpers, with the crew sized to the support points once the level is loaded.
constexpr const char* kBigSpiderSoundsFile = "data/obstacles/sounds.ini";
constexpr int kBigSpiderWalkAction = 2;
constexpr int kBigSpiderWorkAction = 9;
constexpr int kBigSpiderReleaseMode = 2;

} // namespace

cBigSpider::cBigSpider()
{
    requiredWorkers = kBigSpiderCrew;
    needsFreeWorkers = true;
    obstacleRunTimer(poseTimer, 1);
}

bool cBigSpider::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundSet.Load(kBigSpiderSoundsFile, "BigSpider");
    return true;
}

void cBigSpider::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // Replaces the constructor's three. OnWorkerArrived waits for supportsAmount arrivals, so with
    // four support points a crew of three would never set off the death.
    requiredWorkers = supportsAmount;
    needsFreeWorkers = true;
}

bool cBigSpider::Update(int dt)
{
    soundSet.Update(dt);
    if (poseTimer.Update(dt)) {
        // Tested before the slot, since the same timer serves the loop and the death delay.
        if (dying) {
            creaturePlayOnceHeld(*this, SPIDER_SLOT_DEATH);
        } else if (currentAnim == SPIDER_SLOT_IDLE) {
            anims[SPIDER_SLOT_ACTION].SetFlag(Core::ANIM_STICK_ON_END, false);
            SetAnimation(SPIDER_SLOT_ACTION, false);
            obstacleRunTimer(poseTimer, creatureSlotLength(*this, SPIDER_SLOT_ACTION));
        } else {
            SetAnimation(SPIDER_SLOT_IDLE, false);
            obstacleRunTimer(poseTimer, kBigSpiderIdleMs);
        }
    }
    return cSubjectObject::Update(dt);
}

bool cBigSpider::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return obstacleCrewCost(*this, cost);
}

void cBigSpider::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleCrewHintKeys(*this, title, spend, get);
}

bool cBigSpider::IsReachable(bool fromHome, bool freeOnly)
{
    if (!cSubjectObject::IsReachable(fromHome, freeOnly))
        return false;
    const cPerson* first = gWorkersController->GetWorkerOfKind(workerKindId, 0);
    // The null test must come first, as the path check starts from that worker's support point.
    return first && obstacleReachesSupports(*this, first->GetSupportPoint(0));
}

const char* cBigSpider::GetHint()
{
    return nullptr;
}

bool cBigSpider::OnWorkerArrived(int32_t personId)
{
    const bool answer = cSubjectObject::OnWorkerArrived(personId);
    if (answer && operation.arrivedWorkers == supportsAmount) {
        // Overrides whatever the loop had left: a crew complete 4000 ms into an idle rest gets the
        // death pose 580 ms later, not the action after another 11000 ms.
        obstacleRunTimer(poseTimer, kBigSpiderDeathDelayMs);
        dying = 1;
        Close();
        soundSet.Play(0, static_cast<int32_t>(x), 0, 1.0f);
        obstaclePostNamedEvent(GameEvent::DrivenAway, *this);
    }
    return answer;
}

StartAnswer cBigSpider::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kBigSpiderWalkAction,
                              kBigSpiderWorkAction, kBigSpiderReleaseMode);
    if (answer == StartAnswer::Started)
        operation.waitAction = 0;
    return answer;
}

} // namespace Map

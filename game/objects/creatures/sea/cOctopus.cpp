// The octopus: its idle, the tavern's drinkers as one crew, the attack and the fall.
#include "game/objects/creatures/sea/cOctopus.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/objects/buildings/cTavern.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"

#include <algorithm>

namespace Map {

namespace {

// Lets the tavern's drinkers fight an octopus as one crew. TryStartOperation links it to the
// tavern once per needed drinker, QueueWarriorOperation appends each one handed over to
// handedOver, and RequestWorkers sends them off from the front. An accepted arrival starts
// stageTimer, which Update uses to step through the attack to the fall. Links supplies both the
// number of tavern links and requiredWorkers, so the two must keep using it.
constexpr int kOctopusWorkSlot = 3;
constexpr int kOctopusFirstStageSlot = 4;
constexpr int kOctopusLastStage = 3;
constexpr int kOctopusFallenSlot = 7;

} // namespace

int32_t cOctopus::Links() const
{
    // No support points still means one drinker; three points mean three.
    return std::max(1, supportsAmount);
}

bool cOctopus::Update(int dt)
{
    cSuperBonus::Update(dt);
    // attackStage is still 0 during the delay after the arrival, so the idle goes on until the
    // first attack slot.
    if (attackStage == 0 && octopusIdleTimer.Update(dt)) {
        if (currentAnim == 0) {
            const int slot = Random::getPeriod(1, 3, false);
            SetAnimation(slot, false);
            obstacleRunTimer(octopusIdleTimer, creatureSlotLength(*this, slot));
        } else {
            SetAnimation(0, false);
            obstacleRunTimer(octopusIdleTimer, kOctopusIdleMs);
        }
    }
    if (stageTimer.Update(dt)) {
        if (attackStage < kOctopusLastStage) {
            // Stages 0, 1 and 2 show slots 4, 5 and 6. The next expiry finds stage 3 and takes the
            // fall branch, which starts no timer, so the fallen slot stays.
            const int slot = kOctopusFirstStageSlot + attackStage;
            ++attackStage;
            SetAnimation(slot, false);
            obstacleRunTimer(stageTimer, creatureSlotLength(*this, slot));
        } else {
            PlaySound("OctopusFall");
            if (gMap) {
                gMap->StartShake(false);
                gMap->SpawnEffect("OctopusFall", layer - 1, -1, obstacleRoundedPoint(*this));
            }
            SetAnimation(kOctopusFallenSlot, false);
        }
    }
    return IsRemoved();
}

void cOctopus::OnLevelLoaded()
{
    cSuperBonus::OnLevelLoaded();
    idleActive = false;
    requiredWorkers = Links();
    obstacleRunTimer(octopusIdleTimer, kOctopusIdleMs);
}

bool cOctopus::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    PlaySound("OctopusAttack");
    obstacleRunTimer(stageTimer, kOctopusAttackDelayMs);
    Close();
    if (gMap) {
        const gPoint at = obstacleRoundedPoint(*this);
        gMap->SpawnEffect("OctopusLeft", layer + 1, -1, at);
        gMap->SpawnEffect("OctopusRight", layer + 1, -1, at);
    }
    return true;
}

StartAnswer cOctopus::TryStartOperation(bool byPlayer)
{
    StartAnswer answer = StartAnswer::Started;
    if (!TavernTakesOrder(byPlayer, &answer))
        return answer;
    Close();
    cTavern* tavern = FindTavern();
    for (int32_t i = 0; i < Links(); ++i)
        tavern->LinkSuperBonus(this, workerKindId);
    ShowSign(true);
    // Allowed, not Started: the drinkers are merely asked for here and come later through
    // QueueWarriorOperation.
    return StartAnswer::Allowed;
}

void cOctopus::RequestWorkers()
{
    if (handedOver.Count() == 0)
        return;
    // Taking the front entry off before the super bonus's request sends each drinker once, in the
    // order they were handed over.
    operation.givenPerson = handedOver.At(0);
    handedOver.PopFront();
    cSuperBonus::RequestWorkers();
}

bool cOctopus::IsRemovedWhenTaken()
{
    return false;
}

bool cOctopus::QueueWarriorOperation(int32_t personId)
{
    operationTable.times[OperationKind::Repair] = creatureSlotLength(*this, kOctopusWorkSlot);
    operation.waitAction = 0;
    // Queued before the super bonus's hand-over, so a RequestWorkers call made during it already
    // finds this drinker.
    handedOver.PushBack(personId);
    return cSuperBonus::QueueWarriorOperation(personId);
}

} // namespace Map

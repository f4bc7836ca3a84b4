// The super bonus: ordered through the tavern, cleared by the drinker it hands over.
#include "game/objects/creatures/sea/cSuperBonus.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/map/sDrawContext.h"
#include "game/model/cGameModel.h"
#include "game/model/cProfile.h"
#include "game/model/cWorkersController.h"
#include "game/objects/buildings/cTavern.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/economyLevel.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

// Clears a creature by way of the tavern instead of sending a worker straight to it. A player's
// order must pass TavernTakesOrder, after which TryStartOperation marks the creature ordered and
// links it to the tavern. QueueWarriorOperation later queues the actual work, OnWorkerArrived
// starts its effects, and Update posts the closing events once the operation is Finished. The
// awake flag selects the cost and gates the wake-up, while idleActive keeps the idle cycle off the
// sleeping slot.
constexpr int kSuperBonusSleepLevel = 17;
constexpr int kSuperBonusSleepSlot = 2;
constexpr int kSuperBonusKindAsleep = 5;
constexpr int kSuperBonusHandWalk = 32;
constexpr int kSuperBonusHandWork = 33;
constexpr int kSuperBonusHandRelease = 32;

} // namespace

cTavern* cSuperBonus::FindTavern()
{
    return gMap ? dynamic_cast<cTavern*>(gMap->FindByType("building", "tavern")) : nullptr;
}

bool cSuperBonus::TavernReady()
{
    cTavern* tavern = FindTavern();
    return tavern && tavern->IsReady();
}

int cSuperBonus::CostKind() const
{
    // This kind prices the order. The work itself is queued as Repair in QueueWarriorOperation, so
    // changing one does not change the other.
    return awake ? OperationKind::GetResource : kSuperBonusKindAsleep;
}

void cSuperBonus::PostNamed(int type) const
{
    creaturePostEvent(type, *this, true, 0);
}

void cSuperBonus::OnEvent(const Game::cEvent& event)
{
    cBonus::OnEvent(event);
    // The event must carry this object's id, and a creature already awake ignores it. The awake
    // flag stays false until wakeTimer ends in Update, so for that second the cost is still the
    // sleeping one.
    if (event.type != GameEvent::ObjectReachableAgain || event.objectId != id || awake)
        return;
    obstacleRunTimer(wakeTimer, kSuperBonusWakeMs);
    if (gMap)
        gMap->SpawnEffect("TreeFolk17Cast", layer + 2, -1, obstacleRoundedPoint(*this));
    PostNamed(GameEvent::TreeFolkCast);
}

OperationStatus cSuperBonus::GetOperationStatus()
{
    if (!TavernReady())
        return OperationStatus::Impossible;
    const int kind = core.resourceKind;
    // A creature without a resource skips the store test. With one, a missing store or a gathering
    // entry below 1 blocks the order.
    if (kind != ResourceKind::None && (!gResourceStore || gResourceStore->gathering[kind] < 1))
        return OperationStatus::Impossible;
    return cSubjectObject::GetOperationStatus();
}

bool cSuperBonus::Update(int dt)
{
    const bool removed = cBonus::Update(dt);
    if (wakeTimer.Update(dt)) {
        awake = true;
        idleActive = true;
        SetAnimation(0, false);
    }
    // While idleActive is false the timer is not advanced, so a sleeper keeps the period set in
    // OnLevelLoaded and begins to count it on waking. After that, slot 0 lasts 10000 ms and slot 1
    // its own length.
    if (idleActive && idleTimer.Update(dt)) {
        if (currentAnim == 0) {
            SetAnimation(1, false);
            obstacleRunTimer(idleTimer, creatureSlotLength(*this, 1));
        } else {
            SetAnimation(0, false);
            obstacleRunTimer(idleTimer, kSuperBonusIdleMs);
        }
    }
    if (stageFade)
        stageFadeTimer.Update(dt);
    if (operation.state == Game::OperationState::Finished) {
        PostNamed(GameEvent::ObjectCompleted);
        PostNamed(GameEvent::SuperBonusTaken);
    }
    // IsRemoved is read again at the end because the value in removed dates from before the timers
    // and the posted events.
    return removed || IsRemoved();
}

void cSuperBonus::Draw(const sDrawContext* context)
{
    if (!stageFade || stageCount < 2 || !mapContextUsable(context)) {
        cBonus::Draw(context);
        return;
    }
    const float p = stageFadeTimer.GetProgress();
    // Progress is spread over the stages: the whole part of the product picks the fading slot and
    // the fraction its transparency. With 3 stages at progress 0.5 the product is 1.5, so slot 2
    // is drawn opaque and slot 1 over it with alpha 127.
    const float at = static_cast<float>(stageCount) * p;
    const int k = static_cast<int>(std::floor(at));
    // The next stage underneath, opaque; the fading stage over it.
    if (k + 1 < kObjectAnimSlots)
        DrawFrame(context, &anims[k + 1], animDeltas[k + 1].x, animDeltas[k + 1].y);
    if (k >= 0 && k < kObjectAnimSlots) {
        sDrawContext fading = *context;
        fading.alpha = static_cast<int32_t>((1.0f - (at - static_cast<float>(k))) * 255.0f);
        DrawFrame(&fading, &anims[k], animDeltas[k].x, animDeltas[k].y);
    }
}

void cSuperBonus::OnLevelLoaded()
{
    cBonus::OnLevelLoaded();
    stageCount = 0;
    // Counts the filled slots from slot 0 and stops at the first empty one, so stages placed after
    // a gap are not counted.
    while (stageCount < kObjectAnimSlots &&
           (anims[stageCount].id != 0 || anims[stageCount].sprite != nullptr))
        ++stageCount;
    // When no slot is empty the count drops to 0, which turns the stage fade off, since Draw needs
    // at least 2 stages.
    if (stageCount == kObjectAnimSlots)
        stageCount = 0;
    // Creatures of other kinds leave here, with no idle period started and no sleep, whatever the
    // level.
    if (workerKindId != mapNameId("Warrior"))
        return;
    obstacleRunTimer(idleTimer, Random::get(kSuperBonusIdleMs, false));
    if (cProfile::Instance()->GetCurrentLevel() != kSuperBonusSleepLevel)
        return;
    if (gPathFinder && id != -1)
        gPathFinder->AddWatchedBuilding(id);
    awake = false;
    SetAnimation(kSuperBonusSleepSlot, false);
    // Without this the idle timer would run out during sleep and replace the sleeping slot.
    idleActive = false;
}

bool cSuperBonus::OnClick(bool byPlayer)
{
    if (ordered)
        return false;
    const bool answer = cSubjectObject::OnClick(byPlayer);
    cTavern* tavern = FindTavern();
    // A tavern that exists but is not ready is pointed out to the player. The click's answer stays
    // the one the subject gave.
    if (tavern && !tavern->IsReady()) {
        tavern->SetHighlight(true);
        gameShowHintMarker(tavern->id, true);
    }
    return answer;
}

void cSuperBonus::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::ObjectReachableAgain, this);
}

bool cSuperBonus::IsOperable()
{
    return true;
}

bool cSuperBonus::GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                                   Game::cResources*)
{
    // The gain is written over the entry, not added to it, and a sleeping creature reports none.
    if (gain && awake && core.resourceKind != ResourceKind::None)
        (*gain)[core.resourceKind] = core.resourceValue;
    return GetMissingResources(CostKind(), cost, true);
}

bool cSuperBonus::IsReachable(bool fromHome, bool freeOnly)
{
    if (!gWorkersController)
        return false;
    if (!gWorkersController->CanReach(id, fromHome, workerKindId, freeOnly))
        return false;
    // The worker has to get to both places, so a reachable creature behind an unreachable tavern
    // counts as unreachable. With no tavern on the map the creature alone decides here, though
    // GetOperationStatus still answers Impossible.
    cTavern* tavern = FindTavern();
    return !tavern || gWorkersController->CanReach(tavern->id, fromHome, workerKindId, freeOnly);
}

const char* cSuperBonus::GetHint()
{
    cTavern* tavern = FindTavern();
    return tavern && !tavern->IsReady() && awake ? "#REPAIR_THE_TAVERN" : nullptr;
}

bool cSuperBonus::OnWorkerArrived(int32_t personId)
{
    if (!cBonus::OnWorkerArrived(personId))
        return true;
    // A kind id of 0 is treated as Worker.
    if (workerKindId == 0 || workerKindId == mapNameId("Worker")) {
        // One duration serves the dust, the stage fade and the sound, so they end together. It is
        // the scaled time of Repair, the kind that QueueWarriorOperation queues.
        const int32_t d = operationTable.ScaledTime(OperationKind::Repair);
        if (gMap)
            gMap->SpawnEffect("ObstacleDust", economyWorkLayer(layer), d,
                              obstacleRoundedPoint(*this));
        stageFade = true;
        obstacleRunTimer(stageFadeTimer, d);
        core.soundSet.Play(0, static_cast<int32_t>(x), d, operationTable.speedFactor);
    } else if (workerKindId == mapNameId("Warrior")) {
        PlaySound("WarriorAttack");
    }
    return true;
}

bool cSuperBonus::TavernTakesOrder(bool byPlayer, StartAnswer* answer)
{
    *answer = cSubjectObject::TryStartOperation(byPlayer);
    // Overrides whatever the subject answered. In the other false cases, such as an order not
    // given by the player or one that cannot be paid, the caller gets the subject's answer
    // unchanged.
    if (!TavernReady()) {
        *answer = StartAnswer::Refused;
        return false;
    }
    return byPlayer && *answer == StartAnswer::Allowed && CanAfford(CostKind());
}

StartAnswer cSuperBonus::TryStartOperation(bool byPlayer)
{
    StartAnswer answer = StartAnswer::Started;
    if (!TavernTakesOrder(byPlayer, &answer))
        return answer;
    // From here on OnClick returns false at once, so a second click cannot link the creature
    // again.
    ordered = true;
    Close();
    // The pointer needs no test: TavernTakesOrder returns true only after TavernReady has found a
    // tavern.
    FindTavern()->LinkSuperBonus(this, workerKindId);
    ShowSign(true);
    PostNamed(GameEvent::MermanUnderwaterStep);
    return StartAnswer::Allowed;
}

bool cSuperBonus::QueueWarriorOperation(int32_t personId)
{
    // Set before the hand-over, so the flag is already in place when the operation is queued.
    operation.revert = true;
    creatureHandOver(*this, personId, OperationKind::Repair, kSuperBonusHandWalk,
                     kSuperBonusHandWork, kSuperBonusHandRelease, false);
    return true;
}

} // namespace Map

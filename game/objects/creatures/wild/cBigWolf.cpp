// The big wolf: its stages, the feeding and catching orders and the timers that drive them.
#include "game/objects/creatures/wild/cBigWolf.h"

#include "core/util/Random.h"
#include "engine/config/iniApi.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Moves a creature through numbered stages by feeding orders and timers, ending in a catch.
// SetStage is the common entry: it picks the animation and starts the timers of that stage, and
// Update turns their firings into further SetStage or PlayIdle calls. The stage and feedKind
// advance together in OnOperationComplete and fall back together when hungerTimer fires, so the
// next order has the right kind. An order pauses the hunger, and completing or cancelling it must
// lift that pause while the stage is a fed one.
constexpr int32_t kWolfHungryRestMin = 7000;
constexpr int32_t kWolfHungryRestMax = 10000;
constexpr int32_t kWolfFedRestMin = 4000;
constexpr int32_t kWolfFedRestMax = 5000;
// Work orders: walk action, work action, release mode.
constexpr int kWolfFeedWalk = 3;
constexpr int kWolfFeedWork = 1;
constexpr int kWolfCatchWalk = 2;
constexpr int kWolfCatchWork = 8;
constexpr int kWolfReleaseMode = 2;

void wolfRestartIdle(Core::cTimer& timer, int32_t restMin, int32_t restMax)
{
    obstacleRunTimer(timer, Random::getPeriod(restMin, restMax, false));
}

bool wolfStageIsFed(BigWolfStage stage)
{
    return stage == BigWolfStage::Fed || stage == BigWolfStage::FedTwice;
}

// The stage `steps` after (or before) the given one.
BigWolfStage wolfStageFrom(BigWolfStage stage, int steps)
{
    // Relies on the enumerators being consecutive and does no range check, so callers must pass a
    // stage that has a neighbour in that direction.
    return static_cast<BigWolfStage>(static_cast<int32_t>(stage) + steps);
}

} // namespace

bool cBigWolf::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    isFlipX = iniGetInt(file, section, "flipX", 0) != 0;
    eat1period = iniGetInt(file, section, "eat1period", 0);
    eat2period = iniGetInt(file, section, "eat2period", 0);
    return true;
}

void cBigWolf::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // Re-enters the current stage so that its animation and timers are set up, without a feeding
    // reaction.
    SetStage(stage, false);
}

// Starts a stage's look and timers but not its hunger, which OnOperationComplete starts, so
// re-entering a fed stage after its reaction leaves the hunger running undisturbed.
void cBigWolf::SetStage(BigWolfStage newStage, bool fed)
{
    stage = newStage;
    switch (stage) {
    case BigWolfStage::Hungry:
        SetAnimation(WOLF_SLOT_HUNGRY, false);
        wolfRestartIdle(idleTimer, kWolfHungryRestMin, kWolfHungryRestMax);
        break;
    case BigWolfStage::Fed:
    case BigWolfStage::FedTwice: {
        wolfRestartIdle(idleTimer, kWolfFedRestMin, kWolfFedRestMax);
        const int react = stage == BigWolfStage::Fed ? WOLF_SLOT_FED_REACT : WOLF_SLOT_FED2_REACT;
        if (fed) {
            SetAnimation(react, false);
            // When this fires, Update enters the same stage again with fed false, which changes
            // the reaction to the idle slot.
            obstacleRunTimer(reactTimer, creatureSlotLength(*this, react));
        } else {
            // Each reaction slot is followed by its idle slot: 6 gives 7 for Fed, 8 gives 9 for
            // FedTwice.
            SetAnimation(react + 1, false);
        }
        break;
    }
    case BigWolfStage::HungryAgain:
        wolfRestartIdle(idleTimer, kWolfFedRestMin, kWolfFedRestMax);
        SetAnimation(WOLF_SLOT_FED_IDLE, false);
        break;
    case BigWolfStage::Stagger:
    case BigWolfStage::Sink:
    case BigWolfStage::Fall: {
        // Maps stages 4, 5 and 6 to slots 10, 11 and 12; Sink gives 10 + 5 - 4 = 11.
        const int slot =
            WOLF_SLOT_CLOSING + static_cast<int>(stage) - static_cast<int>(BigWolfStage::Stagger);
        if (stage == BigWolfStage::Stagger)
            obstacleRunTimer(fadeTimer, kBigWolfMarkFadeMs);
        if (stage == BigWolfStage::Fall)
            PlaySound("Wolf45Fall");
        SetAnimation(slot, false);
        // Each closing animation lasts its own length, then Update steps to the next stage, so
        // Fall leads to Waiting.
        obstacleRunTimer(stageTimer, creatureSlotLength(*this, slot));
        break;
    }
    case BigWolfStage::Waiting:
        SetAnimation(WOLF_SLOT_WAITING, false);
        // Turns the next order into the catch: TryStartOperation picks its walk and work actions
        // by this kind. Support point 0 takes over the offset of point 1, and clearing closed
        // undoes the Close made after the last feeding.
        feedKind = OperationKind::GetResource;
        SetSupportOffset(0, GetSupportOffset(1));
        closed = false;
        break;
    default:
        break;
    }
}

// Alternates rest and gesture by looking at the animation now shown. In stage Hungry slot 4 rests
// for 7000 to 10000 ms, slot 5 then plays for its own length, and the next firing finds slot 5 and
// goes back to rest. The sound goes with the gesture only.
void cBigWolf::PlayIdle(int rest, int gesture, int32_t restMin, int32_t restMax,
                        const char* sound)
{
    if (currentAnim != rest) {
        SetAnimation(rest, false);
        wolfRestartIdle(idleTimer, restMin, restMax);
        return;
    }
    SetAnimation(gesture, false);
    obstacleRunTimer(idleTimer, creatureSlotLength(*this, gesture));
    if (sound)
        PlaySound(sound);
}

bool cBigWolf::Update(int dt)
{
    fadeTimer.Update(dt);
    if (stageTimer.Update(dt))
        SetStage(wolfStageFrom(stage, 1), false);
    if (reactTimer.Update(dt))
        SetStage(stage, false);
    if (hungerTimer.Update(dt)) {
        PlaySound("Wolf45Unfeed");
        // Fed (1) drops to Hungry (0) and FedTwice (3) to HungryAgain (2), so one missed meal
        // costs one feeding, not all of them.
        SetStage(wolfStageFrom(stage, -1), false);
        // Undoes the step made by the last feeding. The else keeps it to a single step; two plain
        // tests would take Upgrade2 down to Repair at once.
        if (feedKind == OperationKind::Upgrade2)
            feedKind = OperationKind::Upgrade;
        else if (feedKind == OperationKind::Upgrade)
            feedKind = OperationKind::Repair;
    }
    if (idleTimer.Update(dt)) {
        if (stage == BigWolfStage::Hungry)
            PlayIdle(WOLF_SLOT_HUNGRY, WOLF_SLOT_HUNGRY_FIDGET, kWolfHungryRestMin,
                     kWolfHungryRestMax, nullptr);
        else if (stage == BigWolfStage::Fed)
            PlayIdle(WOLF_SLOT_FED_IDLE, WOLF_SLOT_FED_REACT, kWolfFedRestMin, kWolfFedRestMax,
                     "Wolf45FeedLow");
        else if (stage == BigWolfStage::FedTwice)
            PlayIdle(WOLF_SLOT_FED2_IDLE, WOLF_SLOT_FED2_REACT, kWolfFedRestMin, kWolfFedRestMax,
                     "Wolf45FeedLow");
    }
    return cSubjectObject::Update(dt);
}

bool cBigWolf::WantsWorkerFromHome()
{
    return stage < BigWolfStage::Stagger;
}

OperationStatus cBigWolf::GetOperationStatus()
{
    const OperationStatus status = cSubjectObject::GetOperationStatus();
    return status == OperationStatus::Ready && !IsOperationAllowed() ? OperationStatus::Impossible
                                                                     : status;
}

bool cBigWolf::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // The price follows feedKind, so it changes with each feeding and again when hunger sets the
    // wolf back.
    return GetMissingResources(feedKind, cost, false);
}

void cBigWolf::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

const char* cBigWolf::GetHint()
{
    return nullptr;
}

void cBigWolf::OnOperationNotAllowed() {}

StartAnswer cBigWolf::TryStartOperation(bool byPlayer)
{
    const bool catching = feedKind == OperationKind::GetResource;
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, feedKind, catching ? kWolfCatchWalk : kWolfFeedWalk,
                              catching ? kWolfCatchWork : kWolfFeedWork, kWolfReleaseMode);
    if (answer != StartAnswer::Started)
        return answer;
    PlaySound("Wolf45Click");
    // Keeps the wolf from dropping a stage, and feedKind from changing, while the workers carry
    // out the order. A refused order returns earlier and leaves the hunger running.
    hungerTimer.flags |= Core::TIMER_PAUSED;
    return StartAnswer::Started;
}

bool cBigWolf::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    if (stage != BigWolfStage::Waiting) {
        PlaySound("Wolf45Feed");
        return true;
    }
    creaturePlayOnceHeld(*this, WOLF_SLOT_CAUGHT);
    Close();
    PlaySound("Wolf45Catch");
    return true;
}

bool cBigWolf::OnOperationComplete()
{
    cSubjectObject::OnOperationComplete();
    // The catch is the last operation: it posts its event and leaves stage, hunger and feedKind
    // alone.
    if (stage == BigWolfStage::Waiting) {
        PostWolfEvent(GameEvent::WolfCaught);
        return true;
    }
    // A wolf fed again before it grows hungry skips HungryAgain, since one step from Fed (1) would
    // land on 2. The other stages go up by one: 0 to 1, 2 to 3, 3 to 4.
    SetStage(stage == BigWolfStage::Fed ? BigWolfStage::FedTwice : wolfStageFrom(stage, 1), true);
    if (wolfStageIsFed(stage)) {
        hungerTimer.flags &= static_cast<uint8_t>(~Core::TIMER_PAUSED);
        // The stage is already the new one here, so a first feeding runs for eat1period and a
        // second for eat2period.
        obstacleRunTimer(hungerTimer, stage == BigWolfStage::Fed ? eat1period : eat2period);
    }
    // No orders during the closing sequence; entering Waiting opens the wolf again.
    if (stage == BigWolfStage::Stagger)
        Close();
    if (feedKind == OperationKind::Repair)
        feedKind = OperationKind::Upgrade;
    else if (feedKind == OperationKind::Upgrade)
        feedKind = OperationKind::Upgrade2;
    PostWolfEvent(GameEvent::BigWolfFed);
    if (stage == BigWolfStage::Stagger)
        PostWolfEvent(GameEvent::BigWolfStep);
    return true;
}

void cBigWolf::CancelOperation()
{
    cSubjectObject::CancelOperation();
    // In other stages no hunger is due, so the pause stays until a later feeding lifts it.
    if (wolfStageIsFed(stage))
        hungerTimer.flags &= static_cast<uint8_t>(~Core::TIMER_PAUSED);
}

void cBigWolf::PostWolfEvent(int type) const
{
    creaturePostEvent(type, *this, false, 0);
}

} // namespace Map

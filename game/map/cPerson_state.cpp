// The person's states beside walking: actions and the idle variation, idle, released, waiting,
// tavern, barn and held states, the Dragon's sleep and the update of their timers.
#include "game/map/cPerson.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/map/mapLevel.h"
#include "game/model/cProfile.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

namespace Map {

namespace {

// Puts the person into its states outside walking and ends them by timers. A setter picks the
// state and action, places the player with SetActionAnimation and, where the state has a time
// limit, starts a timer that UpdateStates counts down. At the end some states fall back to Free by
// themselves, while idling and the barn entrance post an event and leave the state as it is.
// SetAction is the shared way to change action with its idle spell and running trail; it does not
// select an animation, so callers do that after it.
constexpr int32_t kStateStaySpellMs = 7000; // the longest spell of "stay"
constexpr int kStateNoIdleLevel = 44;
constexpr int kStateIdleDrawRange = 100;
constexpr int kStateIdleHappy2From = 51;
constexpr int32_t kStateTavernMs = 1000;
constexpr int32_t kStateBarnMs = 2000;
constexpr int32_t kStateComeOutMs = 2000;
constexpr int32_t kStateSleeping2Ms = 2000;
constexpr int32_t kStateSleepFromMs = 5000;
constexpr int32_t kStateSleepToMs = 15000;
constexpr gPoint kStateAppearedSupport{0, 5};

void stateRun(Core::cTimer& timer, int32_t ms)
{
    // A timer already running starts over with the new length; the times do not add up.
    timer.SetPeriod(ms);
    timer.Start(0);
}

// A phase (frame) of the player drawn from the game stream.
int stateRandomPhase(const Core::cAnimationPlayer& player)
{
    return Random::get(player.FrameCount(), false);
}

} // namespace

void cPerson::SetAction(int newAction)
{
    idleVariation = false;
    if (newAction == PersonAction::Stay) {
        stateRun(actionTimer, Random::getPeriod(0, kStateStaySpellMs, false));
        action = PersonAction::Stay;
        return;
    }
    // The spell timer belongs to Stay, so it is stopped for the other actions.
    actionTimer.Stop();
    if (newAction == PersonAction::Move || newAction == PersonAction::MoveWithBag) {
        // A speed equal to the base counts as no bonus and stops the trail. A fast Ragnar neither
        // starts nor stops it.
        if (speed > gWorkerBaseSpeed) {
            if (kind != mapPersonKindId(PersonKind::Ragnar))
                StartEffect(0);
        } else {
            StopEffect(0);
        }
        // The trail has been adjusted by now, but the climbing action stays until CheckLadders
        // clears the flag.
        if (climbing)
            return;
    }
    action = newAction;
}

void cPerson::GoIdle(int32_t ms, int mode)
{
    const cProfile* profile = cProfile::Instance();
    // Returns before anything changes: state, action, timer and cargo stay as they were.
    if (profile && profile->GetCurrentLevel() == kStateNoIdleLevel)
        return;
    state = PersonState::Idle;
    // Mode 0 draws from a range of 100: with values 0 to 99, 0 to 50 give Happy (51 cases) and 51
    // to 99 give Happy2 (49 cases).
    if (mode == 1)
        action = PersonAction::Happy;
    else if (mode != 0)
        action = PersonAction::Happy2;
    else
        action = Random::get(kStateIdleDrawRange, false) >= kStateIdleHappy2From
                     ? PersonAction::Happy2
                     : PersonAction::Happy;
    SetActionAnimation(action, direction, stateRandomPhase(Player(action, direction)));
    SetHidden(false);
    // For 0 or less no timer is started here, so this call brings no WorkerWaitOver of its own.
    if (ms > 0)
        stateRun(idleTimer, ms);
    // Kind None is what marks an empty cargo; the amount keeps its old number and must not be read
    // without checking the kind.
    cargo.kind = ResourceKind::None;
}

void cPerson::Release(int32_t ms)
{
    state = PersonState::Released;
    // Going through SetAction starts the idle spells, so a lingering person also plays the idle
    // variation.
    SetAction(PersonAction::Stay);
    direction = 4;
    SetActionAnimation(action, direction, 0);
    stateRun(releaseTimer, ms);
}

void cPerson::WaitForCoWorkers(bool stand)
{
    // Drops the pace that StartWork may have raised for fast operations.
    walkSpeedFactor = 1.0f;
    state = PersonState::WaitingForCoWorkers;
    SetAction(stand ? PersonAction::None : PersonAction::Stay);
    // Must come before the animation is selected, since the direction is part of the choice of
    // player.
    FaceTarget();
    SetActionAnimation(action, direction, 0);
}

void cPerson::TavernTransform()
{
    state = PersonState::Tavern;
    PlaySound("TavernUndrink");
    if (gMap)
        gMap->SpawnEffect("TavernTransform", layer + 1, -1,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    idleVariation = false;
    action = PersonAction::SuperRevert;
    SetActionAnimation(action, direction, stateRandomPhase(Player(action, direction)));
    SetHidden(false);
    stateRun(tavernTimer, kStateTavernMs);
    // The gain of the work just ended (the one its hint showed) reaches the store before the
    // change takes the cargo.
    if (cargo.kind != ResourceKind::None && cargo.amount > 0 && gResourceStore)
        gResourceStore->Add(cargo.kind, cargo.amount, 1,
                            gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    // Cleared after payment so that the same gain is not added again by a later delivery. It is
    // cleared as well when there was no store to pay into.
    cargo.kind = ResourceKind::None;
}

void cPerson::EnterFromBarn()
{
    state = PersonState::EnteringBarn;
    idleVariation = false;
    action = PersonAction::Greetings;
    SetActionAnimation(action, direction, 0);
    SetHidden(false);
    stateRun(barnTimer, kStateBarnMs);
}

void cPerson::ComeOut(bool silent)
{
    stateRun(comeOutTimer, kStateComeOutMs);
    // Here objectId carries the kind, unlike the other events posted in this file, which carry the
    // person's own id.
    if (!silent)
        gamePostEvent(GameEvent::PersonCameOut, [this](Game::cEvent& e) { e.objectId = kind; });
}

void cPerson::Hold()
{
    state = PersonState::Held;
    // Saved before the action becomes None. A second Hold without ResumeWalk between would save
    // None and lose the walking action.
    rememberedAction = action;
    idleVariation = false;
    action = PersonAction::None;
    SetActionAnimation(action, direction, 0);
}

void cPerson::ResumeWalk()
{
    state = PersonState::Walking;
    // Uses SetAction so that the running trail is matched to the current speed again.
    SetAction(rememberedAction);
    SetActionAnimation(action, direction, 0);
}

bool cPerson::UpdateStates(int dt)
{
    // The two sleeping actions alternate: 5 to 15 seconds of Sleeping, then 2 seconds of
    // Sleeping2. If the person has taken another action meanwhile, the timer runs out without
    // effect.
    if (sleepTimer.Update(dt)) {
        if (action == PersonAction::Sleeping) {
            action = PersonAction::Sleeping2;
            stateRun(sleepTimer, kStateSleeping2Ms);
            SetActionAnimation(action, direction, 0);
        } else if (action == PersonAction::Sleeping2) {
            action = PersonAction::Sleeping;
            stateRun(sleepTimer, Random::getPeriod(kStateSleepFromMs, kStateSleepToMs, false));
            SetActionAnimation(action, direction, 0);
        }
    }
    // The idle variation: "stay2" once between random spells of "stay".
    if (actionTimer.Update(dt) && action == PersonAction::Stay) {
        if (idleVariation) {
            stateRun(actionTimer, Random::getPeriod(0, kStateStaySpellMs, false));
            idleVariation = false;
            SetActionAnimation(PersonAction::Stay, direction, 0);
        } else {
            // The spell is one period of the stay2 player, which makes it play once. The action
            // remains Stay, and idleVariation alone selects the other player.
            stateRun(actionTimer, Player(PersonAction::Stay2, direction).timer.period);
            idleVariation = true;
            SetActionAnimation(PersonAction::Stay2, direction, 0);
        }
    }
    appearanceTimer.Update(dt);
    // This holds from the first update on for a person whose appearance timer is not running, and
    // the same offset is set again at each update.
    if (appearanceTimer.IsStopped())
        SetSupportOffset(0, kStateAppearedSupport);
    // The first sleeping spell is drawn from 0 to 7 seconds, shorter than the later ones. For
    // other actions the end of this timer changes nothing here.
    if (arrivalTimer.Update(dt) && action == PersonAction::GoingSleep) {
        action = PersonAction::Sleeping;
        stateRun(sleepTimer, Random::getPeriod(0, kStateStaySpellMs, false));
        SetActionAnimation(action, direction, 0);
    }
    // Only the current state's timer advances; one whose state has been left stands still until
    // that state returns or it is started again.
    switch (state) {
    case PersonState::Idle:
        // The state stays Idle after the event; whoever handles it must move the person on.
        if (idleTimer.Update(dt))
            gamePostEvent(GameEvent::WorkerWaitOver, [this](Game::cEvent& e) { e.objectId = id; });
        break;
    case PersonState::Tavern:
        if (tavernTimer.Update(dt))
            state = PersonState::Free;
        break;
    case PersonState::EnteringBarn:
        if (barnTimer.Update(dt)) {
            barnTimer.Stop();
            gamePostEvent(GameEvent::BarnEntranceOver, [this](Game::cEvent& e) { e.objectId = id; });
        }
        break;
    case PersonState::Released:
        if (releaseTimer.Update(dt))
            state = PersonState::Free;
        break;
    default:
        break;
    }
    // Runs in whatever state the person is, as do the sound sets.
    comeOutTimer.Update(dt);
    gatherSounds.Update(dt);
    voiceSounds.Update(dt);
    return cSubjectObject::Update(dt);
}

} // namespace Map

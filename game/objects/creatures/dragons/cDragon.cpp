// The dragon under the dome: its idle cycle, its hint and the fight that
// GameEvent::WaterBrotherCast starts.
#include "game/objects/creatures/dragons/cDragon.h"

#include "engine/base/strText.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/model/cWorkersController.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/rules/cEvent.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Runs the dragon as a small state machine in which one timer, stageTimer, serves every state.
// Events and the crew's last arrival change the state and restart the timer; when it expires,
// Update looks at the state to decide between an idle step, the fight pose and the death. The same
// state decides whether a click can start an order, what it costs and which hint is shown. The
// crew's arrivals lead to the death only through the timer, so the dead pose comes a little after
// the last worker.
constexpr const char* kDragonSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kDragonChildScript = "data/obstacles/icons.ini";
constexpr const char* kDragonDeadEffect = "DragonDead";
constexpr int kDragonWalkAction = 2;
constexpr int kDragonWorkAction = 9;
constexpr int kDragonReleaseMode = 2;

} // namespace

cDragon::cDragon()
{
    requiredWorkers = kDragonCrew;
    needsFreeWorkers = true;
    // Started at 1 ms, the timer expires almost at once, and Update then takes the first idle step
    // without waiting for an event.
    obstacleRunTimer(stageTimer, 1);
}

void cDragon::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type == GameEvent::DomeOpened) {
        state = DRAGON_FREE;
    } else if (event.type == GameEvent::WaterBrotherCast) {
        // Restarting the timer drops the pending idle step. With the state set below, the next
        // expiry plays the fight slot instead of calling Idle.
        obstacleRunTimer(stageTimer, kDragonFightDelayMs);
        SetFlag(OBJECT_CLICKABLE, true);
        state = DRAGON_FIGHTING;
        soundSet.Play(1, static_cast<int32_t>(x), 0, 1.0f);
    }
}

bool cDragon::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundSet.Load(kDragonSoundsFile, "Dragon");
    return true;
}

void cDragon::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
    // The number of support points replaces the constructor's crew of 3. OnWorkerArrived compares
    // arrivals with the same number, so the two must stay equal.
    requiredWorkers = supportsAmount;
    needsFreeWorkers = true;
}

void cDragon::Idle()
{
    // The current slot tells which half of the cycle has ended: any slot but the idle one leads
    // back to 15 s of idling, and the idle slot leads to one run of the action slot.
    if (currentAnim != DRAGON_SLOT_IDLE) {
        SetAnimation(DRAGON_SLOT_IDLE, false);
        obstacleRunTimer(stageTimer, kDragonIdleMs);
        return;
    }
    anims[DRAGON_SLOT_ACTION].SetFlag(Core::ANIM_STICK_ON_END, false);
    SetAnimation(DRAGON_SLOT_ACTION, false);
    // The timer gets the action slot's own length, so the next expiry comes as its run ends and
    // finds a slot other than idle, which returns the dragon to idling.
    obstacleRunTimer(stageTimer, creatureSlotLength(*this, DRAGON_SLOT_ACTION));
}

void cDragon::Die()
{
    creaturePlayOnceHeld(*this, DRAGON_SLOT_DEAD);
    // Without a map only the effect is skipped; the defeat is still posted below.
    if (gMap)
        gMap->SpawnEffect(kDragonDeadEffect, layer + 1, 0,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    mapPostObjectEvent(GameEvent::DragonDefeated, *this);
}

bool cDragon::Update(int dt)
{
    soundSet.Update(dt);
    if (stageTimer.Update(dt)) {
        // Idle restarts the timer itself, which keeps the cycle going. The fight pose and Die do
        // not restart it, so each is a single step until something else runs the timer again.
        if (state == DRAGON_UNDER_DOME || state == DRAGON_FREE)
            Idle();
        else if (state == DRAGON_FIGHTING)
            creaturePlayOnceHeld(*this, DRAGON_SLOT_FIGHT);
        else
            Die();
    }
    return cSubjectObject::Update(dt);
}

void cDragon::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    registry->Subscribe(GameEvent::WaterBrotherCast, this);
    registry->Subscribe(GameEvent::DomeOpened, this);
}

void cDragon::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kDragonChildScript, size);
}

bool cDragon::IsOperable()
{
    return state == DRAGON_FIGHTING || state == DRAGON_DEFEATED;
}

bool cDragon::IsReachable(bool fromHome, bool freeOnly)
{
    return cSubjectObject::IsReachable(fromHome, freeOnly) && obstacleHomeReachesSupports(*this);
}

const char* cDragon::GetHint()
{
    if (state == DRAGON_UNDER_DOME)
        return "#DRAGON_HINT_UNDER_THE_DOME";
    if (state == DRAGON_FREE)
        return "#DRAGON_HINT_NORMAL";
    return nullptr;
}

void cDragon::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleCrewHintKeys(*this, title, spend, get);
}

bool cDragon::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // No order can start in these two states, so the answer is true and cost is left untouched.
    if (state == DRAGON_UNDER_DOME || state == DRAGON_FREE)
        return true;
    return obstacleCrewCost(*this, cost);
}

bool cDragon::OnWorkerArrived(int32_t personId)
{
    const bool answer = cSubjectObject::OnWorkerArrived(personId);
    // The count is read after the base call. With 3 support points the first two arrivals change
    // nothing here, and the third makes the counts equal and starts the 580 ms to Die.
    if (answer && operation.arrivedWorkers == supportsAmount) {
        obstacleRunTimer(stageTimer, kDragonDeathDelayMs);
        state = DRAGON_DEFEATED;
        Close();
        soundSet.Play(0, static_cast<int32_t>(x), 0, 1.0f);
        obstaclePostNamedEvent(GameEvent::DrivenAway, *this);
    }
    return answer;
}

bool cDragon::OnOperationComplete()
{
    // The base call is made for its effects; its result is not passed on.
    cSubjectObject::OnOperationComplete();
    return true;
}

StartAnswer cDragon::TryStartOperation(bool byPlayer)
{
    // Returning before the order policy means that nothing is paid or started in these states,
    // even though the answer is Allowed.
    if (state == DRAGON_UNDER_DOME || state == DRAGON_FREE)
        return StartAnswer::Allowed;
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kDragonWalkAction,
                              kDragonWorkAction, kDragonReleaseMode);
    // The flag is changed only once the policy has started the record, so a refused click leaves
    // the record's flag as it was.
    if (answer == StartAnswer::Started)
        operation.deliver = false;
    return answer;
}

} // namespace Map

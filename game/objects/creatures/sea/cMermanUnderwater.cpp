// The merman under water: his idle, his cast at a caught worker, his departure.
#include "game/objects/creatures/sea/cMermanUnderwater.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/model/cProfile.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Drives the merman by events and timers. OnEvent starts a cast or the departure and switches his
// own idle off, and Update finishes each when its timer ends. The events arrive because
// RegisterInLists subscribes to them, so a new branch in OnEvent needs its type in that list too.
constexpr int kMermanClickableLevel = 36;
constexpr int kMermanCastSlot = 2;
constexpr int32_t kMermanLeaveExtraMs = 1000;
constexpr int32_t kMermanDisappearEffectMs = 4000;
constexpr int32_t kMermanIdleMinMs = 10000;
constexpr int32_t kMermanIdleMaxMs = 20000;

} // namespace

void cMermanUnderwater::OnEvent(const Game::cEvent& event)
{
    cSuperBonus::OnEvent(event);
    if (event.type == GameEvent::JailedMermaidFreed) {
        // Counts 4 down to 3, 2 and 1 without effect and acts at exactly 0; a further event would
        // make it negative and do nothing.
        if (--mermaidsLeft != 0)
            return;
        mermanIdle = false;
        creaturePlayOnceHeld(*this, kMermanCastSlot);
        // The extra time holds him after the slot has played: a slot of 1500 ms means removal
        // after 2500 ms.
        obstacleRunTimer(leaveTimer,
                         creatureSlotLength(*this, kMermanCastSlot) + kMermanLeaveExtraMs);
        if (gMap)
            gMap->SpawnEffect("MermanDisappear", layer + 2, kMermanDisappearEffectMs,
                              obstacleRoundedPoint(*this));
    } else if (event.type == GameEvent::TrapCaught) {
        if (gMap)
            gMap->SpawnEffect("MermanCast", layer + 2, -1, obstacleRoundedPoint(*this));
        SetAnimation(kMermanCastSlot, false);
        obstacleRunTimer(castTimer, creatureSlotLength(*this, kMermanCastSlot));
        PlaySound("MermanHorn");
        mermanIdle = false;
    }
}

bool cMermanUnderwater::Update(int dt)
{
    cSuperBonus::Update(dt);
    if (castTimer.Update(dt)) {
        mermanIdle = true;
        SetAnimation(0, false);
    }
    if (leaveTimer.Update(dt))
        Remove();
    // The idle timer is not advanced while he casts or leaves, so it cannot swap the slot then and
    // goes on with its remaining time afterwards.
    if (mermanIdle && mermanIdleTimer.Update(dt))
        creatureIdleTurn(*this, mermanIdleTimer, kMermanIdleMinMs, kMermanIdleMaxMs);
    // Asked last, so the update in which the leave timer calls Remove already reports the removal.
    return IsRemoved();
}

void cMermanUnderwater::OnLevelLoaded()
{
    cSuperBonus::OnLevelLoaded();
    idleActive = false;
    clickableHere = cProfile::Instance()->GetCurrentLevel() == kMermanClickableLevel;
    SetFlag(OBJECT_CLICKABLE, clickableHere);
    obstacleRunTimer(mermanIdleTimer, Random::getPeriod(kMermanIdleMinMs, kMermanIdleMaxMs, false));
}

void cMermanUnderwater::RegisterInLists(Game::cEventRegistry* registry)
{
    // Goes straight to the subject's registration, past cSuperBonus. ObjectReachableAgain has no
    // branch in OnEvent here and is left to the super bonus's handler.
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    for (int type :
         {GameEvent::ObjectReachableAgain, GameEvent::TrapCaught, GameEvent::JailedMermaidFreed})
        registry->Subscribe(type, this);
}

bool cMermanUnderwater::OnWorkerArrived(int32_t personId)
{
    // Played before the super bonus decides, so an arrival it refuses is heard as well.
    PlaySound("WarriorAttack");
    return cSuperBonus::OnWorkerArrived(personId);
}

} // namespace Map

// The squid: its idle, its cast when a falling obstacle names it, taken as a bonus.
#include "game/objects/creatures/sea/cSquidward.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Runs a squid that alternates between two idle slots and breaks off to cast when an ObstacleFell
// event carries its own name id. OnLevelLoaded starts the first idle period, OnEvent leads to
// Cast, and Update advances both timers. They drive the same animation, so the idle timer stands
// still while the cast timer runs.
constexpr int32_t kSquidIdleMinMs = 5000;
constexpr int32_t kSquidIdleMaxMs = 10000;
constexpr int kSquidCastSlot = 2;

} // namespace

cSquidward::cSquidward()
{
    SetFlag(OBJECT_CLICKABLE, true);
}

void cSquidward::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::ObstacleFell, this);
}

void cSquidward::OnEvent(const Game::cEvent& event)
{
    cBonus::OnEvent(event);
    if (event.type == GameEvent::ObstacleFell && event.nameId == nameId)
        Cast();
}

void cSquidward::Cast()
{
    if (gMap)
        gMap->SpawnEffect("SquidCastLight", layer + 2, -1, obstacleRoundedPoint(*this));
    SetAnimation(kSquidCastSlot, false);
    obstacleRunTimer(castTimer, creatureSlotLength(*this, kSquidCastSlot));
}

StartAnswer cSquidward::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cBonus::TryStartOperation(byPlayer);
    // Played whatever the answer, so a click that starts no work is still heard.
    PlaySound("squidward");
    return answer;
}

bool cSquidward::Update(int dt)
{
    const bool removed = cBonus::Update(dt);
    // IsStopped is tested first, so the idle timer is not advanced during a cast and keeps its
    // remainder: with 3000 ms left when the cast begins, the idle change comes about 3000 ms after
    // the cast ends.
    if (castTimer.IsStopped() && idleTimer.Update(dt)) {
        if (currentAnim == 0) {
            SetAnimation(1, false);
            obstacleRunTimer(idleTimer, creatureSlotLength(*this, 1));
        } else {
            SetAnimation(0, false);
            obstacleRunTimer(idleTimer,
                             Random::getPeriod(kSquidIdleMinMs, kSquidIdleMaxMs, false));
        }
    }
    if (castTimer.Update(dt))
        SetAnimation(0, false);
    return removed;
}

void cSquidward::OnLevelLoaded()
{
    cBonus::OnLevelLoaded();
    obstacleRunTimer(idleTimer, Random::getPeriod(kSquidIdleMinMs, kSquidIdleMaxMs, false));
}

} // namespace Map

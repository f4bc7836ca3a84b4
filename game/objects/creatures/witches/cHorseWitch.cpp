// The horse witch: her idle cycle and her cast.
#include "game/objects/creatures/witches/cHorseWitch.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

constexpr int32_t kHorseWitchIdleMinMs = 5000;
constexpr int32_t kHorseWitchIdleMaxMs = 10000;

int32_t horseWitchIdleMs()
{
    return Random::getPeriod(kHorseWitchIdleMinMs, kHorseWitchIdleMaxMs, false);
}

} // namespace

cHorseWitch::cHorseWitch() = default;

void cHorseWitch::RegisterInLists(Game::cEventRegistry* registry)
{
    // The bonus's own subscriptions come first. A null registry is still passed on to it, and only
    // the extra subscription below is skipped.
    cBonus::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::ObstacleFell, this);
}

void cHorseWitch::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    // An unnamed witch has nameId 0 and is ruled out here, otherwise an event that also carries 0
    // would make her cast.
    if (event.type != GameEvent::ObstacleFell || nameId == 0 || event.nameId != nameId)
        return;
    if (gMap)
        gMap->SpawnEffect("SwordCastLight", layer + 2, -1, obstacleRoundedPoint(*this));
    SetAnimation(HORSEWITCH_SLOT_CAST, false);
    // The cast lasts as long as its slot. While this timer runs, Update gives the idle timer no
    // time.
    obstacleRunTimer(castTimer, creatureSlotLength(*this, HORSEWITCH_SLOT_CAST));
}

void cHorseWitch::OnLevelLoaded()
{
    workerKindId = mapNameId("Exorcist");
    obstacleRunTimer(idleTimer, horseWitchIdleMs());
}

StartAnswer cHorseWitch::TryStartOperation(bool byPlayer)
{
    // The bonus decides first and its answer is returned unchanged, so the sound plays for a
    // refused click too.
    const StartAnswer answer = cBonus::TryStartOperation(byPlayer);
    PlaySound("horsewitch");
    return answer;
}

bool cHorseWitch::Update(int dt)
{
    cBonus::Update(dt);
    // The short circuit matters: during a cast idleTimer is not updated at all, so it pauses and
    // later goes on with what was left. With 3000 ms to go when the cast begins, the fidget comes
    // 3000 ms after the cast is over.
    if (castTimer.IsStopped() && idleTimer.Update(dt)) {
        if (currentAnim == HORSEWITCH_SLOT_IDLE) {
            SetAnimation(HORSEWITCH_SLOT_FIDGET, false);
            // The fidget runs for its own slot length, then the other branch returns to idle and
            // draws a new wait of 5000 to 10000 ms.
            obstacleRunTimer(idleTimer, creatureSlotLength(*this, HORSEWITCH_SLOT_FIDGET));
        } else {
            SetAnimation(HORSEWITCH_SLOT_IDLE, false);
            obstacleRunTimer(idleTimer, horseWitchIdleMs());
        }
    }
    if (castTimer.Update(dt))
        SetAnimation(HORSEWITCH_SLOT_IDLE, false);
    return IsRemoved();
}

} // namespace Map

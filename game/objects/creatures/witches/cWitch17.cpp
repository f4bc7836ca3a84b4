// The witch of level 17: her cast at each wake-up, taken as a bonus.
#include "game/objects/creatures/witches/cWitch17.h"

#include "game/map/cMap.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

constexpr int32_t kWitch17IdleMinMs = 10000;
constexpr int32_t kWitch17IdleMaxMs = 20000;
constexpr int kWitch17CastSlot = 1;

} // namespace

void cWitch17::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::TreeFolkCast, this);
}

void cWitch17::OnEvent(const Game::cEvent& event)
{
    cBonus::OnEvent(event);
    // The event is not checked against her name, so every TreeFolkCast makes her cast, whoever it
    // concerns.
    if (event.type != GameEvent::TreeFolkCast)
        return;
    if (gMap)
        gMap->SpawnEffect("Witch17Cast", layer + 2, -1, obstacleRoundedPoint(*this));
    SetAnimation(kWitch17CastSlot, false);
    obstacleRunTimer(castTimer, creatureSlotLength(*this, kWitch17CastSlot));
    // Update skips the idle turn while this is false, otherwise it could replace the cast slot
    // halfway through. The end of castTimer sets it back.
    idleActive = false;
    PlaySound("AreaSpell");
}

void cWitch17::OnLevelLoaded()
{
    cBonus::OnLevelLoaded();
    // Set after the bonus's link, so this value stands whatever the link did to the flag.
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cWitch17::Update(int dt)
{
    // The bonus's answer is kept and returned last, so the cast and idle steps still run in the
    // tick in which she is removed.
    const bool removed = cBonus::Update(dt);
    if (castTimer.Update(dt)) {
        idleActive = true;
        SetAnimation(0, false);
    }
    if (idleActive && idleTimer.Update(dt))
        creatureIdleTurn(*this, idleTimer, kWitch17IdleMinMs, kWitch17IdleMaxMs);
    return removed;
}

} // namespace Map

// The evil smoke.
#include "game/fx/cEvilSmoke.h"

#include "core/fx/cSimplePyro.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

void cEvilSmoke::RegisterInLists(Game::cEventRegistry* registry)
{
    if (!registry)
        return;
    registry->Subscribe(GameEvent::WitchCasts, this);
    registry->Subscribe(GameEvent::AllTasksCompleted, this);
}

void cEvilSmoke::OnEvent(const Game::cEvent& event)
{
    cEffect::OnEvent(event);
    if (event.type == GameEvent::AllTasksCompleted) {
        won = true;
        if (effect)
            effect->Stop(false);
    }
}

bool cEvilSmoke::Update(int dt)
{
    // An effect that stops before the win (one that does not loop, or drew nothing) must not
    // send the Workers out in the middle of the level.
    if (cEffect::Update(dt) && !waiting && won && !sentOut) {
        sentOut = true;
        const int32_t exitName = nameId;
        gamePostEvent(GameEvent::WorkersLeaveByExit,
                      [exitName](Game::cEvent& e) { e.nameId = exitName; });
    }
    return false;
}

} // namespace Map

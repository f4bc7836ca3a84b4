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
    if (event.type == GameEvent::AllTasksCompleted && effect)
        effect->Stop(false);
}

bool cEvilSmoke::Update(int dt)
{
    if (cEffect::Update(dt) && !waiting && !sentOut) {
        sentOut = true;
        const int32_t exitName = nameId;
        gamePostEvent(GameEvent::WorkersLeaveByExit,
                      [exitName](Game::cEvent& e) { e.nameId = exitName; });
    }
    return false;
}

} // namespace Map

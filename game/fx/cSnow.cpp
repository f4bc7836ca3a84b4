// Snow: the shower in white, announced with its length (see cWeather.h).
#include "game/fx/cWeather.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Fx {

cSnow::cSnow() : cShower("SnowOnMap", 0.33f, 0xFFFFFFu, 100000)
{
    SetFlag(Map::OBJECT_HIDDEN, true);
}

void cSnow::OnShowerStarted(int32_t length)
{
    gamePostEvent(GameEvent::SnowStarts, [length](Game::cEvent& event) { event.param0 = length; });
}

void cSnow::OnShowerStopping()
{
    gamePostEvent(GameEvent::SnowStops);
}

} // namespace Fx

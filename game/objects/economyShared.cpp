// Helpers shared by the economy objects.
#include "game/objects/economyShared.h"

#include "game/map/cObject.h"
#include "game/model/cProfile.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"


namespace {

// Supplies the economy objects with the layer and name of an effect and posts their events.
// Nothing is remembered between calls: the level is read from the profile each time, so the layer
// follows a change of level.
constexpr int32_t kEconomyDustLayer = 91;

bool economyDustLevel(int level)
{
    return (level >= 5 && level <= 9) || level == 30 || level == 31 || level == 33 ||
           level == 35 || level == 36;
}

} // namespace

int32_t economyEffectLayer(const Map::cObject& object)
{
    return economyDustLevel(cProfile::Instance()->GetCurrentLevel()) ? kEconomyDustLayer
                                                                      : object.layer + 1;
}

const char* economyDragonEffect(int direction)
{
    static const char* const names[8] = {"Dragon_u", "Dragon_ur", "Dragon_r", "Dragon_dr",
                                         "Dragon_d", "Dragon_dl", "Dragon_l", "Dragon_ul"};
    // The range test guards the table: -1 and 8 both give "Dragon_l", the same name as direction
    // 6.
    return direction >= 0 && direction < 8 ? names[direction] : "Dragon_l";
}

void economyPostWorkStarted(const Map::cObject& object, int32_t durationMs)
{
    gamePostEvent(GameEvent::TimedWorkStarted, [&](Game::cEvent& e) {
        e.objectId = object.id;
        e.objectId2 = object.id;
        e.param0 = durationMs;
    });
}

void economyPostPointEvent(int type, const Map::cObject& object)
{
    gamePostEvent(type, [&](Game::cEvent& e) {
        // The casts cut toward zero: 12.9 is sent as 12 and -0.5 as 0.
        e.x = static_cast<int32_t>(object.x);
        e.y = static_cast<int32_t>(object.y);
    });
}

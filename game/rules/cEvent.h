// The game event record: built on the poster's stack, passed by reference to every
// subscriber of its type. Posters fill only the fields that the event's number names
// (gameEvents.h); handlers read only those.
//
// The interface and creature code call the same fields by other names: values 0 to 7 are
// nameId, value1, typeId, subTypeId, x, y, value6, value7; further values 0 to 5 are
// amount, param0 to param4. The input-lock flag of GameEvent::InputLock is param0 (their "further
// value 2" is param1: post it in param0).
#pragma once

#include <cstdint>

namespace Game {

struct cEvent {
    // type as given; the object ids -1 (none), resourceKind 4 (none), everything else 0.
    explicit cEvent(int32_t eventType) : type(eventType) {}

    int32_t type;           // event number 0..257
    int32_t objectId = -1;  // first map-object id (as a rule the poster or the object concerned)
    int32_t objectId2 = -1; // second map-object id (target, icon owner, worker)
    int32_t objectId3 = -1; // third map-object id
    int32_t nameId = 0;     // name id of the object's level section (as a rule)
    int32_t value1 = 0;     // free value
    int32_t typeId = 0;     // type-name id of the object, or a worker kind id
    int32_t subTypeId = 0;  // sub-type-name id of the object
    int32_t x = 0;          // map point, pixels truncated from the object's position
    int32_t y = 0;
    int32_t value6 = 0;       // free value
    int32_t value7 = 0;       // free value
    int32_t resourceKind = 4; // 0 Worker, 1 Food, 2 Ore, 3 Gold, 4 none
    int32_t amount = 0;       // resource amount
    int32_t param0 = 0;       // five free parameters (quest numbers, durations, flags)
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
};

static_assert(sizeof(cEvent) == 19 * sizeof(int32_t), "19 int32 fields");

} // namespace Game

// Map::cFlyingWitch: the witch that flies over a lost level; the map creates her on request
// and adds her without an id.
//
// Stand-in: a plain map object loaded from [FlyingWitch] of "data/flyingwitch/flyingwitch.ini"
// with the base keys; her flight and drawing come with the creatures.
#pragma once

#include "game/map/cObject.h"

namespace Map {

class cFlyingWitch : public cObject {
public:
    static constexpr const char* kFile = "data/flyingwitch/flyingwitch.ini";
    static constexpr const char* kSection = "FlyingWitch";

    cFlyingWitch() = default;
};

} // namespace Map

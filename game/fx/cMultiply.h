// Map::cMultiply (type simple, sub-type multiply): an overlay picture that multiplies the colours
// under it.
#pragma once

#include "game/map/cObject.h"

namespace Map {

class cMultiply : public cObject {
public:
    cMultiply() = default;

    // The current animation at side offset + x, y plus the context's offset, scale 1, drawn with
    // blend byte 0x39 (destination colour by source colour).
    void Draw(const sDrawContext* context) override;
};

} // namespace Map

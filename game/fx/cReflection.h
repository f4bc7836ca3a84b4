// Map::cReflection (type simple, sub-type reflection): a reflection in water, drawn with its own
// alpha and started at a random phase.
#pragma once

#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

class cReflection : public cObject {
public:
    cReflection(); // not clickable

    // The base keys, then Alpha (0 when missing).
    bool LoadFromIni(const char* file, const char* section) override;
    // The base's; the current animation starts at period x r / 32768 from the silent stream
    // (counted from the end for a countdown timer).
    void OnLevelLoaded() override;
    // The current animation at the screen position with alpha Alpha, scaled by objectScale times
    // the context's scales.
    void Draw(const sDrawContext* context) override;

    int32_t alpha = 255; // level key Alpha
};

} // namespace Map

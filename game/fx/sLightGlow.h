// The glow of the lights: an alpha that moves from its base towards base + step over one period
// and then alternates between a bright and a dim level, its periods and levels drawn from the
// logged game stream. Map::cLight, Map::cLightEffect and Map::cTorch each hold one.
#pragma once

#include "core/util/cTimer.h"

#include <cstdint>

struct sLightGlow {
    Core::cTimer timer; // created stopped
    int32_t step = 0;
    int32_t base = 255;

    // Three draws: a period of 200 to 500 ms (the timer restarts), a base of 200 to 255 and a
    // first target of 164 to 199.
    void Restart();
    // Advances the timer; when it reaches its period the base takes the target, a period of
    // 1200 to 2500 ms starts and the next target is 164 to 199 from a base above 200, else 245
    // to 255 (two draws).
    void Update(int32_t dt);
    // step * value / period + base (the base alone while the period is 0).
    float Value() const;
};

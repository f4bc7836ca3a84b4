// cLightSource: one light on a night level, owned by the object that gives it and registered
// with the night layer (Map::cDarkFog) while it shines. It flickers by drifting from one random
// target intensity to the next over random periods drawn from the logged game stream.
#pragma once

#include "core/util/cTimer.h"

#include <cstdint>

struct cLightSource {
    int32_t x = 0; // game-screen coordinates (map x plus the side offset)
    int32_t y = 0;
    float baseIntensity = 1.0f;
    float target = 1.0f; // where the current drift ends
    float radius = 50.0f;
    Core::cTimer flickerTimer; // one drift period; created stopped
    float intensity = 0.0f;    // current, used when lighting the grid
    float from = 0.0f;
    float to = 0.0f;
    float step = 0.0f; // intensity per ms of the current drift
};

// Ends the drift and starts the next: two draws from the logged game stream give a target
// between 85% and 115% of the base and a period of 300 to 1500 ms; the drift runs from the
// previous target. Nothing for null.
void lightRestartFlicker(cLightSource* light);

// Advances the drift by dt ms; at its end the intensity lands on the target and the next drift
// starts. Nothing for null or while the timer is stopped.
void lightUpdateFlicker(cLightSource* light, int32_t dt);

// Fx::sTween: a value moved linearly from `from` to `to` while its timer runs (the weather's
// tint, the flying message's alpha).
#pragma once

#include "core/util/cTimer.h"

#include <cstdint>

namespace Fx {

struct sTween {
    Core::cTimer timer;
    float value = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    float step = 0.0f; // per ms

    // Starts a run of length ms from start; a run shorter than 1 ms lands on `end` at once.
    void Run(float start, float end, int32_t length);
    // Advances by dt; the value lands on `to` when the run ends. Whether it ended in this call.
    bool Update(int32_t dt);
    bool IsRunning() const { return (timer.flags & Core::TIMER_STOPPED) == 0; }
};

} // namespace Fx

// Core::cTimer: milliseconds counted up to a period or down from it, advanced only by the dt
// its owner passes to Update once per update step. A plain value type: no allocation, no
// virtual operations, copied by value. Owners set and clear the repeat, countdown, keep-end
// and paused flags directly and set the period with SetPeriod.
#pragma once

#include <cstdint>

namespace Core {

// Flag bits of cTimer::flags.
enum : uint8_t {
    TIMER_STOPPED = 0x01,
    TIMER_REPEAT = 0x02,
    TIMER_COUNTDOWN = 0x04,
    TIMER_KEEP_END = 0x08, // a finished run keeps the value where it landed
    TIMER_PAUSED = 0x10,
};

class cTimer {
public:
    int32_t value = 0;  // elapsed (counting up) or left (counting down), ms
    int32_t period = 0; // one run, ms
    uint8_t flags = TIMER_STOPPED;

    // The period takes the new length; a countdown timer's value takes it too (starts full).
    void SetPeriod(int32_t length)
    {
        period = length;
        if (flags & TIMER_COUNTDOWN)
            value = length;
    }

    // value = period - offset counting down, else offset; clears only the stopped flag.
    void Start(int32_t offset)
    {
        value = (flags & TIMER_COUNTDOWN) ? period - offset : offset;
        flags &= static_cast<uint8_t>(~TIMER_STOPPED);
    }

    void Restart() { Start(0); }

    // Stops and rewinds: value = period counting down, else 0.
    void Stop()
    {
        flags |= TIMER_STOPPED;
        value = (flags & TIMER_COUNTDOWN) ? period : 0;
    }

    // Advances by dt; true exactly when the run ends in this call. A repeating timer moves
    // back by one period per firing, so an overshoot of more than a period fires again at the
    // next update (even with dt 0). Stopped or paused: nothing changes.
    bool Update(int32_t dt)
    {
        if (flags & (TIMER_STOPPED | TIMER_PAUSED))
            return false;
        if (flags & TIMER_COUNTDOWN) {
            value -= dt;
            if (value > 0)
                return false;
            if (flags & TIMER_REPEAT) {
                value += period;
                return true;
            }
            flags |= TIMER_STOPPED;
            if (!(flags & TIMER_KEEP_END))
                value = period;
            return true;
        }
        value += dt;
        if (value < period)
            return false;
        if (flags & TIMER_REPEAT) {
            value -= period;
            return true;
        }
        flags |= TIMER_STOPPED;
        if (!(flags & TIMER_KEEP_END))
            value = 0;
        return true;
    }

    // value / period, unclamped; 0 for period 0.
    float GetProgress() const
    {
        return period == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(period);
    }

    bool IsStopped() const { return (flags & TIMER_STOPPED) != 0; }
    bool IsPaused() const { return (flags & TIMER_PAUSED) != 0; }
};

} // namespace Core

// Core::cTimedValue: a value moving linearly from a start to an end value over its timer's
// period. A plain value type; the owner starts the timer (Restart, or timer.Start).
#pragma once

#include "core/util/cTimer.h"
#include "core/util/valueLimits.h"

namespace Core {

class cTimedValue {
public:
    cTimer timer;
    float current = 0.0f;
    float start = 0.0f;
    float end = 0.0f;
    float speed = 0.0f; // value units per ms

    cTimedValue() = default;
    explicit cTimedValue(float initial) : current(initial) {}

    // A negative period runs from `to` back to `from` over -period. The timer's stopped flag
    // is left as it is. Period 0 gives speed 0: that timer fires at its first update, which
    // sets the value anyway. Periods are held within +-kTimeMax (the negation stays defined).
    void Setup(int32_t length, float from, float to)
    {
        length = LimitSignedTime(length);
        if (length < 0) {
            length = -length;
            const float swap = from;
            from = to;
            to = swap;
        }
        timer.SetPeriod(length);
        start = from;
        end = to;
        current = from;
        speed = length == 0 ? 0.0f : (to - from) / static_cast<float>(length);
    }

    void Restart()
    {
        timer.Restart();
        current = start;
    }

    // One run: true when it ended in this call, the value then exactly the end value. The
    // value moves whenever the timer is not stopped (a paused timer's value moves too).
    bool UpdateOnce(int32_t dt)
    {
        Advance(dt);
        if (!timer.Update(dt))
            return false;
        current = end;
        return true;
    }

    // Looping run: when the run ends the tween starts again at once, back on the start value.
    bool Update(int32_t dt)
    {
        Advance(dt);
        if (!timer.Update(dt))
            return false;
        timer.Restart();
        current = start;
        return true;
    }

private:
    void Advance(int32_t dt)
    {
        if (!timer.IsStopped())
            current += static_cast<float>(dt) * speed;
    }
};

} // namespace Core

// Core::cCurveTimer: a three-point curve (key times as fractions of the period, one value
// each) read at the timer's progress. A plain value type.
#pragma once

#include "core/util/cTimer.h"

namespace Core {

class cCurveTimer {
public:
    cTimer timer;
    float times[3] = {0.0f, 0.0f, 0.0f}; // ascending fractions of the period
    float values[3] = {0.0f, 0.0f, 0.0f};
    int32_t restartOnFire = 1; // non-zero: a firing timer starts again at once

    // Period set, keys (0, a), (0.5, b), (1, a), restart-on-fire cleared; not started.
    void Setup(int32_t length, float a, float b)
    {
        timer.SetPeriod(length);
        times[0] = 0.0f;
        times[1] = 0.5f;
        times[2] = 1.0f;
        values[0] = a;
        values[1] = b;
        values[2] = a;
        restartOnFire = 0;
    }

    // A 500 ms pulse a -> b -> a that runs once.
    void StartPulse(float a, float b)
    {
        Setup(500, a, b);
        timer.Restart();
    }

    // Whether the timer fired; it restarts then when restart-on-fire is set.
    bool Update(int32_t dt)
    {
        const bool fired = timer.Update(dt);
        if (fired && restartOnFire)
            timer.Restart();
        return fired;
    }

    // The curve at the progress p: above 1 the last value, below 0 zero; inside, the first
    // segment holding p (the middle key belongs to the first), interpolated linearly; 0 when
    // no segment holds p. A segment of zero length gives its first value.
    float GetValue() const
    {
        const float p = timer.GetProgress();
        if (p > 1.0f)
            return values[2];
        if (p < 0.0f)
            return 0.0f;
        for (int i = 0; i < 2; ++i) {
            if (times[i] <= p && p <= times[i + 1]) {
                const float span = times[i + 1] - times[i];
                if (span == 0.0f)
                    return values[i];
                return values[i] + (p - times[i]) / span * (values[i + 1] - values[i]);
            }
        }
        return 0.0f;
    }
};

} // namespace Core

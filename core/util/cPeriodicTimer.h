// Core::cPeriodicTimer: curve runs separated by pauses, up to a run limit (-1: no limit).
// Setup(1000, 0, 255, -1, 500) then Restart blinks: 0 -> 255 -> 0 each second, then half a
// second at 0, for ever. A plain value type.
#pragma once

#include "core/util/cCurveTimer.h"

namespace Core {

class cPeriodicTimer {
public:
    cCurveTimer run;
    cTimer pause;        // between runs
    int32_t counter = 0; // runs ended since Restart
    int32_t limit = 0;   // 0 ends the series after every run

    // The run as cCurveTimer::Setup, the pause length, the limit, counter 0; nothing started.
    void Setup(int32_t length, float a, float b, int32_t runLimit, int32_t pauseLength)
    {
        run.Setup(length, a, b);
        pause.SetPeriod(pauseLength);
        limit = runLimit;
        counter = 0;
    }

    // The run starts again from its beginning; the pause timer keeps its state.
    void Restart()
    {
        run.timer.Restart();
        counter = 0;
    }

    // True only when a run reaches the limit (the counter is then 0 and no pause follows).
    // A run that ends below the limit starts the pause; the pause advances only in updates in
    // which no run ends, and its end starts the next run.
    bool Update(int32_t dt)
    {
        if (run.timer.Update(dt)) {
            if (run.restartOnFire)
                run.timer.Restart();
            ++counter;
            if (limit != -1 && counter >= limit) {
                counter = 0;
                return true;
            }
            pause.Restart();
            return false;
        }
        if (pause.Update(dt))
            run.timer.Restart();
        return false;
    }

    float GetValue() const { return run.GetValue(); }

    bool IsStopped() const { return run.timer.IsStopped() && pause.IsStopped(); }
};

} // namespace Core

// Core::cStepValue: a value reaching its target in 40 equal steps, one per Step call
// whatever the dt (one second at the 25 ms update step). A plain value type.
#pragma once

#include <cmath>
#include <cstdint>

namespace Core {

class cStepValue {
public:
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;

    void Set(float from, float to)
    {
        current = from;
        target = to;
        step = std::fabs(to - from) / 40.0f;
    }

    void ResetStep() { step = std::fabs(target - current) / 40.0f; }

    // One step towards the target; true once the value stands on it (the last step snaps).
    bool Step(int32_t /*dt*/)
    {
        if (std::fabs(step) >= std::fabs(current - target)) {
            current = target;
            return true;
        }
        current += current > target ? -step : step;
        return false;
    }
};

} // namespace Core

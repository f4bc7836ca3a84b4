// The phase ramp of the animated widgets.
#pragma once

#include "core/util/cTimedValue.h"

namespace Core {

// Ramp(period, a, b): from a to b over period ms, from b to a over -period ms for a negative
// period; restarted at once.
inline void uiRamp(cTimedValue& ramp, int32_t period, float a, float b)
{
    ramp.Setup(period, a, b);
    ramp.Restart();
}

} // namespace Core

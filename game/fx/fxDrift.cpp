// The drift of tiled light layers.
#include "game/fx/fxDrift.h"

#include <cmath>
#include <limits>

namespace Fx {

void fxSetupDrift(Core::cTimedValue& drift, int32_t period, float share)
{
    if (share == 0.0f)
        return;
    const double quotient = static_cast<double>(period) / static_cast<double>(share);
    const double length = std::fabs(std::round(quotient));
    // Written as a negation so that NaN, which fails every comparison, also lands here instead of
    // reaching the integer cast.
    if (!(length <= static_cast<double>(std::numeric_limits<int32_t>::max()))) {
        drift.timer.Stop();
        drift.current = 0.0f;
        return;
    }
    const int32_t ms = static_cast<int32_t>(length);
    if (quotient > 0.0)
        drift.Setup(ms, 0.0f, 1.0f);
    else
        drift.Setup(ms, 1.0f, 0.0f);
    drift.Restart();
}

} // namespace Fx

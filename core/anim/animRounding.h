// Float to integer conversions of the animation player, held inside the 32-bit range (a NaN
// gives 0), so that no conversion is undefined whatever the sizes, scales and periods.
#pragma once

#include <cmath>
#include <cstdint>

namespace Core {

// Truncated towards zero.
inline int32_t animTruncate(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483520.0f)
        return 2147483520;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// To the nearest integer, ties to even.
inline int32_t animRound(float value)
{
    if (!(value == value))
        return 0;
    return static_cast<int32_t>(std::lrintf(std::fmin(std::fmax(value, -2147483520.0f), 2147483520.0f)));
}

} // namespace Core

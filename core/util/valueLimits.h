// Ranges for values read from data files: positions and sizes, times, counts and scales are held
// in range where a file is read, so that sums, negations and products of them never leave their
// integer type. Values that valid files hold pass unchanged.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Core {

constexpr int32_t kCoordMin = -32768; // positions and sizes: the range window positions keep
constexpr int32_t kCoordMax = 32767;
constexpr int32_t kTimeMax = 1000000000; // ms, about 11 days
constexpr int32_t kCountMax = 10000;
constexpr float kScaleMax = 100.0f; // a hundredfold

// A position, offset or size.
constexpr int32_t LimitCoord(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, kCoordMin, kCoordMax));
}

// A position computed in floating point, as a 16-bit coordinate; not a number gives 0.
inline int16_t LimitCoord16(float value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int16_t>(std::clamp(value, static_cast<float>(kCoordMin),
                                           static_cast<float>(kCoordMax)));
}

// A period or time in ms: least..kTimeMax (least 0 where 0 has a meaning of its own).
constexpr int32_t LimitTime(int64_t value, int32_t least = 1)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, least, kTimeMax));
}

// A period whose sign has a meaning (a negative one runs backwards): -kTimeMax..kTimeMax.
constexpr int32_t LimitSignedTime(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, -kTimeMax, kTimeMax));
}

// A count of things: 0..kCountMax.
constexpr int32_t LimitCount(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kCountMax));
}

// An amount whose sign has a meaning (a resource given or taken): -kCountMax..kCountMax.
constexpr int32_t LimitSignedCount(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, -kCountMax, kCountMax));
}

// A scale factor: -kScaleMax..kScaleMax, its sign kept (a negative one mirrors); not a number
// gives 0.
inline float LimitScale(float value)
{
    if (std::isnan(value))
        return 0.0f;
    return std::clamp(value, -kScaleMax, kScaleMax);
}

// A sum or product computed in 64 bits, held in the 32-bit range.
constexpr int32_t LimitInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()));
}

} // namespace Core

// Sine, cosine and tangent tables of 1024 steps per turn, times 4096.
#include "engine/graphics/grMath.h"

#include <climits>
#include <cmath>

int gMathSin[1024];
int gMathCos[1024];
int gMathTan[1024];

namespace {

// Truncated towards zero; the tangent's poles saturate instead of overflowing.
int Fixed(double value)
{
    const double scaled = value * 4096.0;
    if (scaled >= double(INT_MAX))
        return INT_MAX;
    if (scaled <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(scaled);
}

} // namespace

void mathInitTrigTables()
{
    const double step = 2.0 * 3.14159265358979323846 / 1024.0;
    for (int i = 0; i < 1024; ++i) {
        gMathSin[i] = Fixed(std::sin(i * step));
        gMathCos[i] = Fixed(std::cos(i * step));
        gMathTan[i] = Fixed(std::tan(i * step));
    }
}

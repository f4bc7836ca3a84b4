// The direction of a vector in eight sectors.
#include "game/map/mapDirection.h"

#include <cmath>

// The vector's angle is brought into one positive turn, changed to degrees and compared with the
// sector borders in rising order. For (0, -1) it is about 270 degrees, which gives 0.
int mapDirectionFromVector(float dx, float dy)
{
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f) {
        dx /= length;
        dy /= length;
    }
    float angle = std::atan2(dy, dx);
    if (angle < 0.0f)
        angle += 6.28f;
    const float degrees = angle * 57.32484f;
    if (degrees < 22.5f)
        return 2;
    if (degrees < 67.5f)
        return 3;
    if (degrees < 112.5f)
        return 4;
    if (degrees < 157.5f)
        return 5;
    if (degrees < 202.5f)
        return 6;
    if (degrees < 247.5f)
        return 7;
    if (degrees < 292.5f)
        return 0;
    if (degrees < 337.5f)
        return 1;
    // From 337.5 degrees up the angle belongs to the same sector as angles below 22.5.
    return 2;
}

// Points and colours shared by every subsystem.
#pragma once

#include <cmath>
#include <cstdint>

struct gPoint {
    int x = 0;
    int y = 0;
};

struct gPointF {
    float x = 0.0f;
    float y = 0.0f;

    // Each coordinate to the nearest integer, halves to the even neighbour.
    gPoint Round() const
    {
        return gPoint{static_cast<int>(std::lrintf(x)), static_cast<int>(std::lrintf(y))};
    }
};

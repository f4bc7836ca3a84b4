// The easing of a key: the curve of the channel segment that ends at the key.
#pragma once

class C_FilterDesc {
public:
    virtual ~C_FilterDesc() = default;

    // The eased value between a and b at the fraction s: a at s <= 0, b at s >= 1. The time
    // runs along a cubic Hermite curve x(u) with the start and end time slopes; u with x(u) = s
    // is the root in [0, 1] closest to s (u = s for a straight line or without such a root).
    // The value is the cubic Hermite interpolation of a and b at u with the value tangents.
    float Interpolate(float a, float b, float s) const;

    int m_mode = 0;                  // 0 linear, 1 hold, any other value: eased curve
    float m_endTimeSlope = 1.0f;
    float m_endValueTangent = 0.0f;
    float m_startTimeSlope = 1.0f;
    float m_startValueTangent = 0.0f;
};

// The easing of a key: the curve of the channel segment that ends at the key.
#pragma once

class C_FilterDesc {
public:
    virtual ~C_FilterDesc() = default;

    int m_mode = 0;                  // 0 linear, 1 hold, any other value: eased curve
    float m_endTimeSlope = 1.0f;
    float m_endValueTangent = 0.0f;
    float m_startTimeSlope = 1.0f;
    float m_startValueTangent = 0.0f;
};

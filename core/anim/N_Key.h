// A key of a node-animation channel: a value (or a colour, or a sound name) at a time.
#pragma once

#include "core/anim/C_FilterDesc.h"

#include <cstdint>

class cAnmStream;

class N_Key {
public:
    N_Key() = default; // all zeros; easing linear, time slopes 1, tangents 0
    virtual ~N_Key();  // frees the text
    N_Key(const N_Key&) = delete;
    N_Key& operator=(const N_Key&) = delete;

    // Resets the key, then reads time, value, random amplitude, colour (red, green, blue and
    // a byte not used), easing (mode, end time slope, end value tangent, start time slope,
    // start value tangent), the text length and the text.
    void Read(cAnmStream* file);
    N_Key* Clone() const; // a deep copy

    float m_value = 0.0f;
    float m_baseValue = 0.0f;       // the value before random variation
    float m_randomAmplitude = 0.0f; // 0: no variation
    float m_time = 0.0f;            // seconds; ascending within a channel
    char* m_text = nullptr;         // memAlloc; the sound name of a sound key
    uint8_t m_colour[4] = {0, 0, 0, 0}; // red, green, blue, a byte without use
    C_FilterDesc m_easing;              // the segment that ends at this key
};

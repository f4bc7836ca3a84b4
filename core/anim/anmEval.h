// Key channels evaluated over time: the key search, the channel value and the cubic solver of
// the eased curve (C_FilterDesc::Interpolate).
#pragma once

#include <cstdint>

class N_Key;
template <class T>
class gArray;

// The two keys bracketing a time; a value on the caller's stack (nothing is allocated).
struct sAnmKeyPair {
    const N_Key* first = nullptr;
    const N_Key* second = nullptr;
    bool IsEmpty() const { return first == nullptr; }
};

// Keys in ascending time: none for null or no keys; (first, first) for t <= 0; a key at t
// exactly twice; the two keys around t; otherwise (last, last), also for a t above 0 before
// the first key.
void anmFindKeys(const gArray<N_Key*>* keys, float t, sAnmKeyPair* result);

// The channel's value at t: 0 without keys; the first key's value for one key or keys at
// (nearly) the same time; else by the mode of the key that ends the segment: 0 linear, 1 hold
// (the earlier value), other modes eased.
float anmEvalChannel(const gArray<N_Key*>* keys, float t);

// Real roots of x^3 + a x^2 + b x + c = 0 into out: 3 roots, or 1 (out[0]; out[1] and out[2]
// the real part and the magnitude of the imaginary part of the other two), or 2 when that
// magnitude is below 0.00001 (a double root: out[0], out[1]). -1 for a null out.
int mathSolveCubic(double* out, double a, double b, double c);

// ---- Conversions that stay defined for any float (NaN and overflow included) --------------
// Truncated towards zero into 0..255; NaN gives 0.
inline uint8_t anmClampByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return static_cast<uint8_t>(value);
}

// Truncated towards zero, clamped to the int range; NaN gives 0.
inline int anmTruncInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

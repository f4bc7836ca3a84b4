// The key search, channel values, the eased curve and its cubic solver.
#include "core/anim/anmEval.h"

#include "core/anim/C_FilterDesc.h"
#include "core/anim/N_Key.h"
#include "engine/base/gArray.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAnmTwoPi = 6.2831854820251465; // 2 pi as a float, widened
constexpr float kAnmSameTime = 0.00001f;

bool anmInUnit(double u)
{
    return u >= 0.0 && u <= 1.0;
}

} // namespace

// A binary search that also compares t with the neighbours of each probed key, so it can stop as
// soon as a segment encloses t. For times 0, 1, 2, 3 and t = 2.5 it probes key 1, then key 2, and
// returns keys 2 and 3.
void anmFindKeys(const gArray<N_Key*>* keys, float t, sAnmKeyPair* result)
{
    result->first = result->second = nullptr;
    if (!keys || keys->Count() == 0)
        return;
    const gArray<N_Key*>& k = *keys;
    const int n = k.Count();
    if (t <= 0.0f) {
        result->first = result->second = k[0];
        return;
    }
    int lo = 0, hi = n - 1;
    while (hi >= lo) {
        const int mid = lo + (hi - lo) / 2;
        const float time = k[mid]->m_time;
        if (time == t) {
            result->first = result->second = k[mid];
            return;
        }
        if (mid > 0 && k[mid - 1]->m_time < t && t < time) {
            result->first = k[mid - 1];
            result->second = k[mid];
            return;
        }
        if (mid < n - 1 && time < t && t < k[mid + 1]->m_time) {
            result->first = k[mid];
            result->second = k[mid + 1];
            return;
        }
        // The bounds move to mid itself and not past it, so a range of two keys would never
        // shrink. Stopping here is what ends the loop; the last key, which may not have been
        // probed, is the answer after it.
        if (lo == hi || mid <= lo || mid >= hi)
            break;
        if (time > t)
            hi = mid;
        else
            lo = mid;
    }
    result->first = result->second = k[n - 1];
}

float anmEvalChannel(const gArray<N_Key*>* keys, float t)
{
    sAnmKeyPair pair;
    anmFindKeys(keys, t, &pair);
    if (pair.IsEmpty())
        return 0.0f;
    const N_Key* k0 = pair.first;
    const N_Key* k1 = pair.second;
    // Keys this close together would make the division below blow up, so the segment counts as
    // having no length.
    if (k0 == k1 || k0->m_time == k1->m_time || std::fabs(k1->m_time - k0->m_time) <= kAnmSameTime)
        return k0->m_value;
    // The share of the segment already passed: keys at 1 and 3 with t = 1.5 give 0.25, and linear
    // values 10 and 20 then give 12.5.
    const float s = (t - k0->m_time) / (k1->m_time - k0->m_time);
    switch (k1->m_easing.m_mode) {
    case 0: return k0->m_value + (k1->m_value - k0->m_value) * s;
    case 1: return k0->m_value;
    default: return k1->m_easing.Interpolate(k0->m_value, k1->m_value, s);
    }
}

// Time and value are both cubics of a parameter u running from 0 to 1. The method first solves the
// time cubic for the u at which it equals s, then evaluates the value cubic at that u.
float C_FilterDesc::Interpolate(float a, float b, float s) const
{
    if (s <= 0.0f)
        return a;
    if (s >= 1.0f)
        return b;
    const double d = m_startTimeSlope;
    const double g = m_endTimeSlope;
    const double f = d - 2.0 + g;
    double u = s;
    // f is the leading coefficient that the equation is divided by. With both slopes at 1 it is 0
    // and time equals u, so u = s needs no solving.
    if (std::fabs(f) > 0.00001) {
        double roots[3];
        const int count = mathSolveCubic(roots, (3.0 - 2.0 * d - g) / f, d / f, -s / f);
        // For counts 1 and 2 the remaining slots hold parts of complex roots or a magnitude, which
        // must not be taken for solutions.
        const int considered = count == 3 ? 3 : count == 2 ? 2 : count == 1 ? 1 : 0;
        bool found = false;
        double best = 0.0;
        for (int i = 0; i < considered; ++i) {
            if (!anmInUnit(roots[i]))
                continue;
            // If several roots lie in the segment, the one nearest to s is taken; if none does, u
            // stays at s.
            if (!found || std::fabs(roots[i] - s) < std::fabs(best - s)) {
                best = roots[i];
                found = true;
            }
        }
        if (found)
            u = best;
    }
    const double u2 = u * u, u3 = u2 * u;
    // A Hermite curve that meets a at u = 0 and b at u = 1. With a = 0, b = 10, zero tangents and
    // u = 0.25 it gives 1.5625.
    const double value = (2.0 * u3 - 3.0 * u2 + 1.0) * a + (3.0 * u2 - 2.0 * u3) * b +
                         (u3 - 2.0 * u2 + u) * m_startValueTangent + (u3 - u2) * m_endValueTangent;
    return static_cast<float>(value);
}

int mathSolveCubic(double* out, double a, double b, double c)
{
    if (!out)
        return -1;
    const double q = (a * a - 3.0 * b) / 9.0;
    const double r = (2.0 * a * a * a - 9.0 * a * b + 27.0 * c) / 54.0;
    const double q3 = q * q * q;
    if (q3 > r * r) {
        // Rounding can push the quotient slightly outside -1..1, where acos would return NaN.
        const double theta = std::acos(std::clamp(r / std::sqrt(q3), -1.0, 1.0));
        const double k = -2.0 * std::sqrt(q);
        out[0] = k * std::cos(theta / 3.0) - a / 3.0;
        out[1] = k * std::cos((theta + kAnmTwoPi) / 3.0) - a / 3.0;
        out[2] = k * std::cos((theta - kAnmTwoPi) / 3.0) - a / 3.0;
        return 3;
    }
    const double sign = r <= 0.0 ? -1.0 : 1.0;
    // Here q3 is at most r * r, so the square root is defined. Both terms are added with the same
    // sign, which avoids losing digits by cancellation.
    const double A = -sign * std::cbrt(std::fabs(r) + std::sqrt(r * r - q3));
    // A is near 0 when all three roots coincide, and q / A would then divide by almost nothing.
    const double B = std::fabs(A) > 0.00001 ? q / A : 0.0;
    out[0] = A + B - a / 3.0;
    out[1] = -(A + B) / 2.0 - a / 3.0;
    out[2] = std::fabs(A - B) * std::sqrt(3.0) / 2.0;
    // For x^3 - 3x + 2, q and r are both 1 and A and B both -1, so out holds -2, 1 and 0. The
    // result is 2, with 1 as the double root.
    return out[2] < 0.00001 ? 2 : 1;
}

// Row strips.
#include "engine/graphics/grStrip.h"

// Thins row strips in two ways: along a row, by leaving out column pairs inside a run of equal
// colours, and between rows, by stretching one strip over the row beneath. For the second,
// grStripExtendDown has grStripFlatDown vet the upper strip, then compares it pair by pair with
// the lower one. Vertex k keeps its coordinates at 2k and 2k + 1. The input arrays must not belong
// to out, which is emptied before they are read.
void grStripDropFlatPairs(const float* positions, const uint32_t* colours, const float* uvs,
                          int count, sGrStrip& out)
{
    out.positions.clear();
    out.colours.clear();
    out.uvs.clear();
    const int pairs = count / 2;
    const auto same = [&](int a, int b) {
        return colours[2 * a] == colours[2 * b] && colours[2 * a + 1] == colours[2 * b + 1];
    };
    for (int k = 0; k < count; ++k) {
        const int pair = k / 2;
        // Neighbours are looked up in the input, not in out, so a whole run goes in one pass: of
        // pairs coloured A A A A B, pairs 1 and 2 go, while pair 3 stays because it borders B.
        if (count % 2 == 0 && pair > 0 && pair < pairs - 1 && same(pair - 1, pair) &&
            same(pair, pair + 1))
            continue;
        out.positions.insert(out.positions.end(), {positions[2 * k], positions[2 * k + 1]});
        out.colours.push_back(colours[k]);
        if (uvs)
            out.uvs.insert(out.uvs.end(), {uvs[2 * k], uvs[2 * k + 1]});
    }
}

bool grStripFlatDown(const sGrStrip& strip)
{
    const int count = strip.Count();
    if (count < 4 || count % 2 != 0)
        return false;
    for (int k = 0; k < count; k += 2)
        if (strip.colours[k] != strip.colours[k + 1])
            return false;
    return true;
}

bool grStripExtendDown(sGrStrip& above, const sGrStrip& below)
{
    const int count = above.Count();
    if (!grStripFlatDown(above) || below.Count() != count || above.uvs.empty() != below.uvs.empty())
        return false;
    const bool textured = !above.uvs.empty();
    for (int k = 0; k < count; k += 2) {
        const uint32_t colour = above.colours[k];
        if (above.colours[k + 1] != colour || below.colours[k] != colour ||
            below.colours[k + 1] != colour)
            return false;
        const float* upper = &above.positions[2 * k];
        const float* next = &below.positions[2 * k];
        // Coordinates are compared exactly, without a tolerance; a tiny difference keeps the
        // strips apart.
        if (upper[0] != next[0] || upper[2] != next[0] || next[2] != next[0] || upper[3] != next[1])
            return false;
        if (textured) {
            const float* upperUv = &above.uvs[2 * k];
            const float* nextUv = &below.uvs[2 * k];
            if (upperUv[0] != nextUv[0] || upperUv[2] != nextUv[0] || nextUv[2] != nextUv[0] ||
                upperUv[3] != nextUv[1])
                return false;
        }
    }
    // Writing starts only after every pair has passed, so a refusal leaves above intact. Only the
    // lower vertices' y and v move: rows 0 to 10 and 10 to 20 become one of 0 to 20.
    for (int k = 1; k < count; k += 2) {
        above.positions[2 * k + 1] = below.positions[2 * k + 1];
        if (textured)
            above.uvs[2 * k + 1] = below.uvs[2 * k + 1];
    }
    return true;
}

// Row strips.
#include "engine/graphics/grStrip.h"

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
        if (count % 2 == 0 && pair > 0 && pair < pairs - 1 && same(pair - 1, pair) &&
            same(pair, pair + 1))
            continue;
        out.positions.insert(out.positions.end(), {positions[2 * k], positions[2 * k + 1]});
        out.colours.push_back(colours[k]);
        if (uvs)
            out.uvs.insert(out.uvs.end(), {uvs[2 * k], uvs[2 * k + 1]});
    }
}

// Corner colours of a sub-rectangle of a quad with four corner colours.
#include "engine/graphics/gTextureLib.h"

#include <algorithm>
#include <cmath>

namespace {

int Nearest(float v)
{
    return static_cast<int>(std::nearbyint(v)); // halves to even
}

// The colour at (px, py): each byte weighted by the opposite areas, in 1/65536 units.
uint32_t At(float px, float py, float x, float y, float width, float height,
            const uint32_t corners[4])
{
    const float sx = 256.0f / width, sy = 256.0f / height;
    const int left = Nearest((px - x) * sx), right = Nearest((x + width - px) * sx);
    const int up = Nearest((py - y) * sy), down = Nearest((y + height - py) * sy);
    const int64_t weights[4] = {int64_t(right) * down, int64_t(left) * down, int64_t(left) * up,
                                int64_t(right) * up};
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int64_t sum = 0;
        for (int c = 0; c < 4; ++c)
            sum += weights[c] * ((corners[c] >> shift) & 0xFF);
        // Rounded weights may total a little over 65536, and points beyond the quad
        // extrapolate: each byte is held to 0 ... 255 instead of wrapping.
        const int64_t byte = std::clamp<int64_t>(sum >> 16, 0, 255);
        result |= static_cast<uint32_t>(byte) << shift;
    }
    return result;
}

} // namespace

void grLerpCornerColors(float x0, float y0, float x1, float y1, uint32_t out[4], float x, float y,
                        float width, float height, const uint32_t corners[4])
{
    if (!(width > 0.0f) || !(height > 0.0f)) {
        for (int c = 0; c < 4; ++c)
            out[c] = corners[c];
        return;
    }
    out[0] = At(x0, y0, x, y, width, height, corners);
    out[1] = At(x1, y0, x, y, width, height, corners);
    out[2] = At(x1, y1, x, y, width, height, corners);
    out[3] = At(x0, y1, x, y, width, height, corners);
}

// The procedural particle pictures.
#include "particles/particleTextures.h"

#include "particles/particleFormat.h"

#include <algorithm>
#include <cmath>

namespace PyroParticles {

namespace {

// Paints a particle picture by formula, without image data. particlesDrawTexture maps each pixel's
// centre to -1 ... 1 on both axes, asks textureAlpha for the coverage there and stores it as the
// alpha of a white pixel. The helpers clampUnit and smoothUnit hold that coverage within 0 ... 1,
// which the conversion to a byte relies on.
float clampUnit(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

// Flat at both ends: 0.25 gives 0.15625, 0.5 stays 0.5.
float smoothUnit(float v)
{
    v = clampUnit(v);
    return v * v * (3.0f - 2.0f * v);
}

// Alpha 0 ... 1 at (x, y), both -1 ... 1 over the picture (y downwards); px is one pixel in
// those units, for edges one pixel soft.
float textureAlpha(int kind, float x, float y, float px)
{
    const float d = std::sqrt(x * x + y * y);
    switch (kind) {
    case TEXTURE_DISC:
        // At d = 1 this is 0.5; half a pixel further in it reaches 1, half a pixel further out 0.
        return clampUnit((1.0f - d) / px + 0.5f);
    case TEXTURE_SOFT_DISC:
        return smoothUnit(1.0f - d);
    case TEXTURE_RING:
        // Full at d = 0.75, fading to 0 at 0.55 and 0.95.
        return smoothUnit(1.0f - std::fabs(d - 0.75f) / 0.2f);
    case TEXTURE_SPARK: {
        const float across = clampUnit(1.0f - std::fabs(x) / 0.35f);
        return across * across * smoothUnit(1.0f - std::fabs(y));
    }
    case TEXTURE_SQUARE:
        return 1.0f;
    case TEXTURE_STAR: {
        const float angle = std::atan2(y, x) + 1.5707964f; // a point straight up
        // k peaks five times per turn; its cube narrows the points, with radius 0.98 at a tip and
        // 0.42 midway between two.
        const float k = 0.5f + 0.5f * std::cos(5.0f * angle);
        const float radius = 0.42f + 0.56f * k * k * k;
        return clampUnit((radius - d) / px + 0.5f);
    }
    default:
        return 0.0f;
    }
}

} // namespace

void particlesDrawTexture(int kind, int size, uint8_t* pixels)
{
    if (!pixels || size < 1 || kind < 0 || kind >= TEXTURE_COUNT)
        return;
    // Size 4 gives px = 0.5 and pixel centres at -0.75, -0.25, 0.25 and 0.75.
    const float px = 2.0f / static_cast<float>(size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const float x = (static_cast<float>(col) + 0.5f) * px - 1.0f;
            const float y = (static_cast<float>(row) + 0.5f) * px - 1.0f;
            uint8_t* p = pixels + (static_cast<size_t>(row) * size + col) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(textureAlpha(kind, x, y, px) * 255.0f));
        }
    }
}

} // namespace PyroParticles

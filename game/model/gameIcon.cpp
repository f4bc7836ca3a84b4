// The window icon: a gold-rimmed green disc with a gold diamond, on a clear ground.
#include "game/model/gameIcon.h"

#include "platform/os/osIcon.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSize = 32;
constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kRim = 0xFFE0B040u;
constexpr uint32_t kDisc = 0xFF2E7D32u;
constexpr uint32_t kDiamond = 0xFFF2D27Au;

uint32_t pixelAt(int x, int y)
{
    // Distances from the centre in half pixels, so the disc sits exactly in the middle.
    const int dx = 2 * x + 1 - kSize;
    const int dy = 2 * y + 1 - kSize;
    const int d2 = dx * dx + dy * dy;
    if (d2 > 30 * 30)
        return kClear;
    if (d2 > 26 * 26)
        return kRim;
    if (std::abs(dx) + std::abs(dy) <= 16)
        return kDiamond;
    return kDisc;
}

} // namespace

osIcon* gameCreateIcon()
{
    std::vector<uint32_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pixels[y * kSize + x] = pixelAt(x, y);
    return osIconCreate(kSize, kSize, pixels.data());
}

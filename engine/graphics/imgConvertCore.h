// Internals shared by the pixel converters: walking a source region and moving channels
// between layouts. Not for callers outside the converters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/graphics/imgConvert.h"

namespace imgcore {

// A validated walk over a source region.
struct sWalk {
    const uint8_t* first; // the region's first pixel
    ptrdiff_t pixelStep;  // bytes to the next pixel of a row (negative: backwards)
    ptrdiff_t rowStep;    // bytes to the next row (negative: backwards)
    int cols, rows;
    int bytesPerPixel;
};

// False when the source has no pixels, an unsupported pixel size, no palette for 1-byte
// pixels, or the region leaves it. A region of size 0 is valid and walks nothing.
bool walkRegion(const sImgSource& src, const sImgRect& region, sWalk& walk);

// Target row y of the area, first pixel at the target's (x, y).
inline uint8_t* targetRow(const sImgTarget& t, int row)
{
    return static_cast<uint8_t*>(t.bits) + static_cast<ptrdiff_t>(t.y + row) * t.pitch +
           static_cast<ptrdiff_t>(t.x) * t.bytesPerPixel;
}

inline uint32_t load(const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    std::memcpy(&v, p, static_cast<size_t>(bytes));
    return v;
}

inline void store(uint8_t* p, uint32_t v, int bytes)
{
    std::memcpy(p, &v, static_cast<size_t>(bytes));
}

// One channel: value = ((pixel >> srcShift) & srcMask) >> down << up.
struct sChannelMap {
    int srcShift;
    uint32_t srcMask;
    int down, up;
};

// How a source pixel (after palette expansion) becomes a target pixel.
struct sConvertMap {
    sChannelMap ch[4]; // red, green, blue, alpha
    int count;
    uint32_t fixedBits;  // bits set in every result (alpha of sources without alpha)
    uint32_t colourMask; // the target's red, green and blue bits
};

// The layout a 1-byte source is expanded into (palette entry as blue, green, red bytes).
inline constexpr sTextureFormat kPaletteLayout = {0, 8, 8, 8, 0, 16, 8, 0, 0, 3};

// Palette entry i as a 3-byte little-endian pixel.
inline uint32_t paletteEntry(const uint8_t* palette, int i)
{
    const uint8_t* e = palette + 3 * i;
    return static_cast<uint32_t>(e[0]) | (static_cast<uint32_t>(e[1]) << 8) |
           (static_cast<uint32_t>(e[2]) << 16);
}

sConvertMap buildMap(const sTextureFormat& from, int sourceBytes, const sTextureFormat& to,
                     bool withAlpha);

// Unused channel slots have a zero mask, so all four can be applied unconditionally
// (a fixed loop the compiler vectorises).
inline uint32_t applyMap(const sConvertMap& m, uint32_t v)
{
    uint32_t out = m.fixedBits;
    for (int i = 0; i < 4; ++i) {
        const sChannelMap& c = m.ch[i];
        out |= ((v >> c.srcShift) & c.srcMask) >> c.down << c.up;
    }
    return out;
}

// Alpha bits of a target pixel: mask and the value an 8-bit alpha a becomes.
inline uint32_t alphaMask(int bits, int shift)
{
    return bits <= 0 ? 0u : static_cast<uint32_t>(((1ull << bits) - 1) << shift);
}

inline uint32_t alphaBitsOf(uint32_t a8, int bits, int shift)
{
    if (bits <= 0)
        return 0;
    uint32_t v = bits >= 8 ? a8 << (bits - 8) : a8 >> (8 - bits);
    return v << shift;
}

// Byte of a source pixel that serves as alpha: 0 for 1- and 3-byte pixels, 3 for 4-byte
// pixels; -1 for sizes without one.
inline int alphaByteOf(int bytesPerPixel)
{
    return bytesPerPixel == 4 ? 3 : (bytesPerPixel == 1 || bytesPerPixel == 3) ? 0 : -1;
}

} // namespace imgcore

// Pixel converters at the source's own size: layout conversion, alpha merge, colour key.
#include "engine/graphics/imgConvertCore.h"

#include <bit>

// Copies a rectangle of pixels into a texture, changing the channel layout, or replaces just the
// alpha bits of pixels already there. Each entry point has walkRegion turn the region into a start
// pointer and signed steps, so the row loops need no bounds checks and handle mirrored regions
// alike. imgConvert then describes the layouts with buildMap and picks the cheapest loop that can
// carry the map out. Pixels are loaded into the low bytes of a 32-bit value, which is why channel
// shifts depend on the byte order asserted here.
static_assert(std::endian::native == std::endian::little, "pixels are read little-endian");

namespace imgcore {

bool walkRegion(const sImgSource& src, const sImgRect& region, sWalk& walk)
{
    const int bpp = static_cast<int>(src.layout.bytesPerPixel);
    if (!src.pixels || bpp < 1 || bpp > 4 || (bpp == 1 && !src.palette))
        return false;
    // Widened before negation, since the lowest int has no positive counterpart; the sums in the
    // bounds check cannot overflow either.
    const long long w = region.width < 0 ? -static_cast<long long>(region.width) : region.width;
    const long long h = region.height < 0 ? -static_cast<long long>(region.height) : region.height;
    walk = sWalk{src.pixels,
                 region.width < 0 ? -bpp : bpp,
                 region.height < 0 ? -static_cast<ptrdiff_t>(src.stride) : src.stride,
                 static_cast<int>(w),
                 static_cast<int>(h),
                 bpp};
    // Returns before the bounds check, so an empty region is accepted wherever its x and y lie.
    if (w == 0 || h == 0)
        return true;
    // x0 and y0 are the lowest column and row covered. With x = 10 and width = -4 the walk visits
    // columns 10, 9, 8, 7, so x0 is 10 - 4 + 1 = 7.
    const long long x0 = region.width < 0 ? region.x - w + 1 : region.x;
    const long long y0 = region.height < 0 ? region.y - h + 1 : region.y;
    if (x0 < 0 || y0 < 0 || x0 + w > src.width || y0 + h > src.height)
        return false;
    walk.first = src.pixels + static_cast<ptrdiff_t>(region.y) * src.stride +
                 static_cast<ptrdiff_t>(region.x) * bpp;
    return true;
}

// Channels missing on either side are skipped and the rest packed together, so a slot's index does
// not tell its colour. Slots left over stay zeroed and add nothing when applied.
sConvertMap buildMap(const sTextureFormat& from, int sourceBytes, const sTextureFormat& to,
                     bool withAlpha)
{
    sConvertMap m{};
    const int srcBits[4] = {from.redBits, from.greenBits, from.blueBits, from.alphaBits};
    const int srcShift[4] = {from.redShift, from.greenShift, from.blueShift, from.alphaShift};
    const int dstBits[4] = {to.redBits, to.greenBits, to.blueBits, to.alphaBits};
    const int dstShift[4] = {to.redShift, to.greenShift, to.blueShift, to.alphaShift};
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        const int s = srcBits[i], t = dstBits[i];
        if (s <= 0 || t <= 0)
            continue;
        sChannelMap& c = m.ch[m.count++];
        c.srcShift = srcShift[i];
        c.srcMask = static_cast<uint32_t>((1ull << s) - 1);
        // Narrowing drops low bits and widening shifts up. From 8 to 5 bits at shift 11, 200
        // becomes 200 >> 3 = 25, then 25 << 11; from 5 to 8 bits, down is 0 and up gains 3.
        c.down = s >= t ? s - t : 0;
        c.up = dstShift[i] + (s < t ? t - s : 0);
    }
    // A 4-byte source without alpha gets no fixed bits, so its alpha comes out 0. For a 2-byte
    // target these bits lie above what store writes and are lost.
    if (withAlpha && from.alphaBits == 0 && (sourceBytes == 1 || sourceBytes == 3))
        m.fixedBits = 0xFF000000u;
    for (int i = 0; i < 3; ++i)
        m.colourMask |= alphaMask(dstBits[i], dstShift[i]);
    return m;
}

} // namespace imgcore

using namespace imgcore;

namespace {

// Rows of a region through a channel map; SB and TB are the source and target pixel sizes
// (0: any, passed at run time) so the common pairs compile to tight loops. The map is
// copied into locals: target stores are byte stores and would otherwise force reloads.
template <int SB, int TB>
void convertRows(const sWalk& w, const sImgTarget& t, const sConvertMap& map)
{
    const int sb = SB ? SB : w.bytesPerPixel;
    const int tb = TB ? TB : t.bytesPerPixel;
    uint32_t shift[4], mask[4], down[4], up[4];
    for (int i = 0; i < 4; ++i) {
        shift[i] = static_cast<uint32_t>(map.ch[i].srcShift);
        mask[i] = map.ch[i].srcMask;
        down[i] = static_cast<uint32_t>(map.ch[i].down);
        up[i] = static_cast<uint32_t>(map.ch[i].up);
    }
    const uint32_t fixed = map.fixedBits;
    for (int y = 0; y < w.rows; ++y) {
        const uint8_t* s = w.first + y * w.rowStep;
        uint8_t* d = targetRow(t, y);
        const ptrdiff_t step = w.pixelStep;
        for (int x = 0; x < w.cols; ++x) {
            // Reads exactly sb bytes, so the last 3-byte pixel of a buffer is not overrun.
            const uint32_t v = load(s + x * step, sb);
            uint32_t out = fixed;
            for (int i = 0; i < 4; ++i)
                out |= ((v >> shift[i]) & mask[i]) >> down[i] << up[i];
            store(d + x * tb, out, tb);
        }
    }
}

// Maps whose channels are whole bytes (8 bits to 8 bits) become byte moves: target byte j
// takes source byte from[j], or the constant fill[j] when from[j] is negative.
struct sByteMap {
    int from[4];
    uint8_t fill[4];
};

// Returns false when the map needs more than byte moves, and the caller then falls back to
// convertRows. Channel slots may be in any order, since each is placed by its target shift: up =
// 16 fills byte 2.
bool asByteMap(const sConvertMap& m, int sourceBytes, int targetBytes, sByteMap& out)
{
    for (int j = 0; j < 4; ++j) {
        out.from[j] = -1;
        out.fill[j] = static_cast<uint8_t>(m.fixedBits >> (8 * j));
    }
    for (int i = 0; i < 4; ++i) {
        const sChannelMap& c = m.ch[i];
        // An unused slot; its zero shift must not be taken for a move into byte 0.
        if (c.srcMask == 0)
            continue;
        if (c.srcMask != 0xFF || c.down != 0 || c.srcShift % 8 || c.up % 8 ||
            c.srcShift / 8 >= sourceBytes)
            return false;
        const int j = c.up / 8;
        // Here the channel would have to be combined with fixed bits, and a byte move can only
        // replace them.
        if (out.fill[j] != 0)
            return false;
        if (j < targetBytes)
            out.from[j] = c.srcShift / 8;
    }
    return true;
}

template <int TB> void moveBytes(const sWalk& w, const sImgTarget& t, const sByteMap& map)
{
    const int f0 = map.from[0], f1 = map.from[1], f2 = map.from[2], f3 = map.from[3];
    const uint8_t c0 = map.fill[0], c1 = map.fill[1], c2 = map.fill[2], c3 = map.fill[3];
    for (int y = 0; y < w.rows; ++y) {
        const uint8_t* s = w.first + y * w.rowStep;
        uint8_t* d = targetRow(t, y);
        for (int x = 0; x < w.cols; ++x, s += w.pixelStep, d += TB) {
            uint8_t px[4];
            px[0] = f0 < 0 ? c0 : s[f0];
            px[1] = f1 < 0 ? c1 : s[f1];
            px[2] = f2 < 0 ? c2 : s[f2];
            // For 3-byte targets px[3] stays unset, and memcpy does not read it.
            if (TB == 4)
                px[3] = f3 < 0 ? c3 : s[f3];
            std::memcpy(d, px, TB);
        }
    }
}

// lut holds finished target pixels, one for each of the 256 possible indices, so no channel work
// is left per pixel.
void convertIndexed(const sWalk& w, const sImgTarget& t, const uint32_t* lut)
{
    for (int y = 0; y < w.rows; ++y) {
        const uint8_t* s = w.first + y * w.rowStep;
        uint8_t* d = targetRow(t, y);
        for (int x = 0; x < w.cols; ++x, s += w.pixelStep)
            store(d + x * t.bytesPerPixel, lut[*s], t.bytesPerPixel);
    }
}

bool validTarget(const sImgTarget& t)
{
    return t.bits && t.bytesPerPixel >= 1 && t.bytesPerPixel <= 4;
}

// The alpha bits (mask) of every target pixel of the walk become bits(source pixel); the
// pixel's other bits stay.
template <typename Bits>
void mergeRows(const sWalk& w, const sImgTarget& t, uint32_t mask, Bits bits)
{
    const int tb = t.bytesPerPixel;
    for (int y = 0; y < w.rows; ++y) {
        const uint8_t* s = w.first + y * w.rowStep;
        uint8_t* d = targetRow(t, y);
        // Bits outside the mask are written back as read. bits(s) must stay within the mask, or it
        // would disturb the colour.
        for (int x = 0; x < w.cols; ++x, s += w.pixelStep, d += tb)
            store(d, (load(d, tb) & ~mask) | bits(s), tb);
    }
}

} // namespace

const uint8_t* imgGreyRamp()
{
    // Built on the first call and kept until the program ends, so callers may hold the pointer and
    // must not free it.
    static const struct Ramp {
        uint8_t v[768];
        Ramp()
        {
            for (int i = 0; i < 256; ++i)
                v[3 * i] = v[3 * i + 1] = v[3 * i + 2] = static_cast<uint8_t>(i);
        }
    } ramp;
    return ramp.v;
}

// The target carries no width or height, so the caller must make sure that the region fits the
// locked area. Both checks run before the first write.
int imgConvert(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
               const sTextureFormat& to)
{
    sWalk w;
    if (!validTarget(target) || !walkRegion(src, region, w))
        return -1;
    if (w.bytesPerPixel == 1) {
        const sConvertMap m = buildMap(kPaletteLayout, 1, to, true);
        // All 256 entries are converted however small the region is, so the palette must hold the
        // full 768 bytes.
        uint32_t lut[256];
        for (int i = 0; i < 256; ++i)
            lut[i] = applyMap(m, paletteEntry(src.palette, i));
        convertIndexed(w, target, lut);
        return 0;
    }
    const sConvertMap m = buildMap(src.layout, w.bytesPerPixel, to, true);
    sByteMap bytes;
    // Byte moves are tried first; a 3-byte source with 8-bit channels going to 4 bytes gets 0xFF
    // in byte 3 from the fill. Targets of 2 bytes go straight to the channel loops, and pairs
    // without their own instance, such as 2-byte sources, use the run-time sizes.
    if (target.bytesPerPixel >= 3 && asByteMap(m, w.bytesPerPixel, target.bytesPerPixel, bytes)) {
        if (target.bytesPerPixel == 4)
            moveBytes<4>(w, target, bytes);
        else
            moveBytes<3>(w, target, bytes);
        return 0;
    }
    if (w.bytesPerPixel == 4 && target.bytesPerPixel == 4)
        convertRows<4, 4>(w, target, m);
    else if (w.bytesPerPixel == 3 && target.bytesPerPixel == 4)
        convertRows<3, 4>(w, target, m);
    else if (w.bytesPerPixel == 4 && target.bytesPerPixel == 2)
        convertRows<4, 2>(w, target, m);
    else if (w.bytesPerPixel == 3 && target.bytesPerPixel == 2)
        convertRows<3, 2>(w, target, m);
    else
        convertRows<0, 0>(w, target, m);
    return 0;
}

int imgMergeAlpha(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
                  int alphaBits, int alphaShift)
{
    sWalk w;
    if (!validTarget(target) || !walkRegion(src, region, w))
        return -1;
    const int byte = alphaByteOf(w.bytesPerPixel);
    if (byte < 0)
        return -1;
    mergeRows(w, target, alphaMask(alphaBits, alphaShift), [&](const uint8_t* s) {
        // Palette indices take the entry's first byte, which with the grey ramp is the index
        // itself. For 4 alpha bits at shift 12, a value of 200 gives 200 >> 4 = 12, stored as
        // 0xC000.
        const uint32_t a = w.bytesPerPixel == 1 ? src.palette[3 * *s] : s[byte];
        return alphaBitsOf(a, alphaBits, alphaShift);
    });
    return 0;
}

int imgMergeKey(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
                int alphaBits, int alphaShift)
{
    sWalk w;
    if (!validTarget(target) || !walkRegion(src, region, w) || w.bytesPerPixel != 1)
        return -1;
    const uint32_t mask = alphaMask(alphaBits, alphaShift);
    mergeRows(w, target, mask,
              [&](const uint8_t* s) { return paletteEntry(src.palette, *s) != 0 ? mask : 0u; });
    return 0;
}

// Pixel converters into a target of another size (16.16 steps, box average when shrinking).
#include "engine/graphics/imgConvertCore.h"

using namespace imgcore;

namespace {

// One axis of a scaled walk: target position i reads source positions
// (i * step) >> 16 onwards, box of them.
struct sAxis {
    // Source pixels per target pixel in 16.16, rounded down, so the last box still ends inside the
    // source. 5 pixels into 3 give 327680 / 3 = 109226, and the starts are 0, 1 and 3.
    long long step;
    // Whole part of the step, at least 1. Shrinking 100 to 40 gives step 163840 (2.5) and box 2
    // with starts 0, 2, 5, 7, so source pixel 4 is in no box. Enlarging repeats single pixels: 2
    // into 4 starts at 0, 0, 1, 1.
    int box;

    // box is computed from step, so step must stay declared first. The source is widened before
    // the shift because an int would overflow from 32768 pixels on. target must not be 0.
    sAxis(int source, int target)
        : step((static_cast<long long>(source) << 16) / target),
          box(step >= 65536 ? static_cast<int>(step >> 16) : 1)
    {
    }
    int Start(int i) const { return static_cast<int>((i * step) >> 16); }
};

// Calls visit(targetPixel, sourcePixelAt) for every target pixel; sourcePixelAt(dx, dy)
// gives the box's source pixel; box sizes come with the call.
template <typename Visit>
int scaledWalk(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
               int targetWidth, int targetHeight, Visit visit)
{
    sWalk w;
    // A pixel is loaded and stored through a 32-bit value, hence the limit of four bytes.
    if (!target.bits || target.bytesPerPixel < 1 || target.bytesPerPixel > 4 ||
        !walkRegion(src, region, w))
        return -1;
    // A negative target size means the walked region's own size, which makes that axis 1:1.
    const int tw = targetWidth < 0 ? w.cols : targetWidth;
    const int th = targetHeight < 0 ? w.rows : targetHeight;
    // An empty region or target counts as success, and leaving here keeps sAxis from dividing by
    // zero.
    if (w.cols == 0 || w.rows == 0 || tw == 0 || th == 0)
        return 0;
    const sAxis ax(w.cols, tw), ay(w.rows, th);
    for (int j = 0; j < th; ++j) {
        uint8_t* d = targetRow(target, j);
        const uint8_t* row = w.first + ay.Start(j) * w.rowStep;
        for (int i = 0; i < tw; ++i, d += target.bytesPerPixel) {
            const uint8_t* box = row + ax.Start(i) * w.pixelStep;
            // The accessor refers to this iteration's box pointer, so visit must use it during the
            // call and not keep it.
            visit(
                d, [&](int dx, int dy) { return box + dy * w.rowStep + dx * w.pixelStep; }, ax.box,
                ay.box);
        }
    }
    return 0;
}

// Rounds to nearest by adding half the divisor first: sum 5 over 2 pixels gives (5 + 1) / 2 = 3. n
// must be at least 1, which sAxis ensures.
uint32_t average(uint32_t sum, int n)
{
    return (sum + static_cast<uint32_t>(n) / 2) / static_cast<uint32_t>(n);
}

// The alpha bits of every target pixel become the box average of alphaOf(source pixel), an
// 8-bit alpha, reduced to alphaBits; the pixel's other bits stay.
template <typename AlphaOf>
int mergeScaled(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
                int targetWidth, int targetHeight, int alphaBits, int alphaShift, AlphaOf alphaOf)
{
    const uint32_t mask = alphaMask(alphaBits, alphaShift);
    const int tb = target.bytesPerPixel;
    return scaledWalk(
        src, region, target, targetWidth, targetHeight, [&](uint8_t* d, auto at, int bw, int bh) {
            uint32_t sum = 0;
            for (int dy = 0; dy < bh; ++dy)
                for (int dx = 0; dx < bw; ++dx)
                    sum += alphaOf(at(dx, dy));
            // The average is taken at 8 bits and reduced afterwards, so a partly covered box keeps
            // its intermediate alpha as far as alphaBits allow.
            const uint32_t a = alphaBitsOf(average(sum, bw * bh), alphaBits, alphaShift);
            // Read, mask and write back, so colours already in the target survive the merge.
            store(d, (load(d, tb) & ~mask) | (a & mask), tb);
        });
}

} // namespace

int imgConvertScaled(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
                     int targetWidth, int targetHeight, const sTextureFormat& to)
{
    const int sb = static_cast<int>(src.layout.bytesPerPixel);
    // One-byte pixels are palette indices, so the channel map is built for the layout of the
    // looked-up entry instead of the source's own.
    const sConvertMap m = buildMap(sb == 1 ? kPaletteLayout : src.layout, sb, to, false);
    const int tb = target.bytesPerPixel;
    return scaledWalk(
        src, region, target, targetWidth, targetHeight, [&](uint8_t* d, auto at, int bw, int bh) {
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < bh; ++dy)
                for (int dx = 0; dx < bw; ++dx) {
                    const uint8_t* p = at(dx, dy);
                    // The index is looked up before summing, since averaging indices would blend
                    // unrelated colours.
                    const uint32_t v = sb == 1 ? paletteEntry(src.palette, *p) : load(p, sb);
                    for (int c = 0; c < m.count; ++c)
                        sum[c] += (v >> m.ch[c].srcShift) & m.ch[c].srcMask;
                }
            uint32_t out = 0;
            // Each channel is averaged at source precision, cut to the target's width, then moved
            // into place. With down 3 and up 11, an average of 200 becomes 25 << 11 = 51200.
            for (int c = 0; c < m.count; ++c)
                out |= average(sum[c], bw * bh) >> m.ch[c].down << m.ch[c].up;
            // Target bits outside colourMask keep their old value.
            store(d, (load(d, tb) & ~m.colourMask) | (out & m.colourMask), tb);
        });
}

int imgMergeAlphaScaled(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
                        int targetWidth, int targetHeight, int alphaBits, int alphaShift)
{
    const int sb = static_cast<int>(src.layout.bytesPerPixel);
    // A negative result means this pixel size has no alpha byte to read, and the call fails before
    // the target is touched.
    const int byte = alphaByteOf(sb);
    if (byte < 0)
        return -1;
    // For one-byte sources the first byte of the three-byte palette entry serves as the alpha.
    return mergeScaled(
        src, region, target, targetWidth, targetHeight, alphaBits, alphaShift,
        [&](const uint8_t* p) -> uint32_t { return sb == 1 ? src.palette[3 * *p] : p[byte]; });
}

int imgMergeKeyScaled(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
                      int targetWidth, int targetHeight, int alphaBits, int alphaShift)
{
    if (src.layout.bytesPerPixel != 1)
        return -1;
    // Pixels whose palette entry is 0 count as transparent, all others as opaque. Averaging
    // softens the edges: three opaque pixels in a 2 x 2 box give (765 + 2) / 4 = 191.
    return mergeScaled(
        src, region, target, targetWidth, targetHeight, alphaBits, alphaShift,
        [&](const uint8_t* p) -> uint32_t { return paletteEntry(src.palette, *p) != 0 ? 255 : 0; });
}

// Pixel converters shared by the image readers and the texture code: they read a block
// of pixels in one layout and write it into a locked texture in another.
//
// Channel rule: a source channel of s bits becomes a target channel of t bits by keeping
// its top t bits (s >= t) or by moving its s bits to the top of the channel (s < t, low
// bits 0). Sources of 1 byte are palette indices (256 entries of blue, green, red);
// sources of 1 or 3 bytes have no alpha and set bits 24-31 of the result; 2-byte sources
// give alpha 0. The result's low target-bytes-per-pixel bytes are written.
// Every converter returns 0, or -1 (writing nothing) when the region leaves the source,
// the source has no pixels or its layout is not supported.
#pragma once

#include <cstdint>

#include "engine/graphics/sTextureFormat.h"

// Source region; a negative width or height walks the source backwards from (x, y).
struct sImgRect {
    int x, y, width, height;
};

// Where converted pixels go: the first pixel is written at (x, y) of the locked area.
struct sImgTarget {
    void* bits;
    int x, y;
    int bytesPerPixel; // 1 to 4
    int pitch;         // bytes per target row
};

// Pixels in memory as a reader holds them.
struct sImgSource {
    const uint8_t* pixels;  // row 0, column 0
    int width, height;      // bounds for every region
    int stride;             // bytes from one row to the next
    sTextureFormat layout;  // channel layout; bytesPerPixel 1 means palette indices
    const uint8_t* palette; // 1-byte pixels: 256 entries of blue, green, red
};

// The shared grey ramp: 256 entries, entry i = (i, i, i). Palette of 8-bit images
// that carry none.
const uint8_t* imgGreyRamp();

// Converts every pixel of the region into the target layout (all of its bytes).
int imgConvert(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
               const sTextureFormat& to);
// Alpha merge: each target pixel keeps its other bits; its alpha bits become the source's
// alpha channel (palette entry byte 0 for 1-byte pixels, byte 0 of 3-byte pixels, byte 3
// of 4-byte pixels) reduced to alphaBits from the top. 2-byte sources are refused.
int imgMergeAlpha(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
                  int alphaBits, int alphaShift);
// Colour-key mask (1-byte sources only): alpha bits all ones, or 0 where the pixel's
// palette entry is black (0, 0, 0).
int imgMergeKey(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
                int alphaBits, int alphaShift);

// Scaled forms: the region is resized to targetWidth x targetHeight (a negative size stands
// for the region's own). The source step per target pixel is source size * 65536 / target
// size (16.16); a step of 1 or more averages the box of whole source pixels it covers,
// a smaller one takes the pixel it lands on. imgConvertScaled writes the colour channels
// only and keeps the target's other bits.
int imgConvertScaled(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
                     int targetWidth, int targetHeight, const sTextureFormat& to);
int imgMergeAlphaScaled(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
                        int targetWidth, int targetHeight, int alphaBits, int alphaShift);
int imgMergeKeyScaled(const sImgSource& src, const sImgRect& region, const sImgTarget& target,
                      int targetWidth, int targetHeight, int alphaBits, int alphaShift);

// Error-diffusion dither in place: bytes 0, 1, 2 of every pixel are reduced to bits0, bits1,
// bits2 bits (counts of 8 or more leave a byte alone). One error term per byte position is
// carried through the whole image along a serpentine walk (row 0 right to left, row 1 left
// to right, ...); each term first moves one step towards 0.
void imgDither(uint8_t* pixels, int width, int height, int stride, int bytesPerPixel, int bits0,
               int bits1, int bits2);

// Error-diffusion dither of 24- and 32-bit pixels down to fewer bits per channel.
#include "engine/graphics/imgConvert.h"

#include <cstddef>

namespace {

// One byte through one error term; bits is 0 to 7 (0 leaves only the level 0).
uint8_t ditherByte(int byte, int bits, int& error)
{
    // The carried error shrinks by one towards zero at each use, so old error fades out.
    if (error > 0)
        --error;
    else if (error < 0)
        ++error;
    // Adds half a level and the error, then clears the low bits. At 5 bits, byte 100 first gives
    // 104 and error -4; the next 100 sees -3 and gives 96, leaving error 1.
    const int q = (byte + (1 << (7 - bits)) + error) & ~((1 << (8 - bits)) - 1);
    if (q > 255) {
        // Measured against 255, not the returned top level (248 at 5 bits), so full white carries
        // no error on.
        error += byte - 255;
        return static_cast<uint8_t>(256 - (1 << (8 - bits)));
    }
    if (q >= 0) {
        error += byte - q;
        return static_cast<uint8_t>(q);
    }
    error += byte;
    return 0;
}

} // namespace

void imgDither(uint8_t* pixels, int width, int height, int stride, int bytesPerPixel, int bits0,
               int bits1, int bits2)
{
    const int bits[3] = {bits0, bits1, bits2};
    if (!pixels || width <= 0 || height <= 0 || bytesPerPixel < 3)
        return;
    if (bits0 >= 8 && bits1 >= 8 && bits2 >= 8)
        return;
    int error[3] = {0, 0, 0};
    for (int y = 0; y < height; ++y) {
        uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
        // Rows alternate direction, so the error carried over a row end passes to the pixel
        // directly below.
        const bool leftward = (y & 1) == 0;
        for (int i = 0; i < width; ++i) {
            uint8_t* p = row + static_cast<ptrdiff_t>(leftward ? width - 1 - i : i) * bytesPerPixel;
            // Only the first three bytes are dithered; the fourth byte of a 32-bit pixel stays.
            for (int k = 0; k < 3; ++k) {
                if (bits[k] >= 8)
                    continue;
                p[k] = ditherByte(p[k], bits[k] < 0 ? 0 : bits[k], error[k]);
            }
        }
    }
}

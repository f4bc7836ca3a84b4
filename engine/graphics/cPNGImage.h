// PNG reader (libpng): 8-bit palette indices (with the palette as blue, green, red) or
// grey, 24-bit red, green, blue, 32-bit red, green, blue, alpha; top row first.
// 16-bit channels are cut to 8, 1/2/4-bit pixels widened to a byte, grey with alpha
// becomes red, green, blue, alpha, interlaced files are put together. Damaged or
// truncated files are refused.
#pragma once

#include "engine/graphics/cFileImage.h"

class cPNGImage : public cFileImage {
public:
    ~cPNGImage() override;

    // Width and height from the first 2048 bytes of the file (stb_image).
    bool ReadInfo(const char* path) override;
    int Save(const char* path, const void* pixels, int bitsPerPixel, int width,
             int height) override; // writes nothing; 0

    int LoadFromMemory(void* buffer, int size) override;
    int FreePixels() override;
    int BlitAlphaTo(const sImgRect& region, const sImgTarget& target, int alphaBits,
                    int alphaShift) override;
    int BlitAlphaScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                          int targetHeight, int alphaBits, int alphaShift) override;
    int BlitTo(const sImgRect& region, const sImgTarget& target, const sTextureFormat& to) override;
    int BlitScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                     int targetHeight, const sTextureFormat& to) override;
    void Dither(int bits0, int bits1, int bits2) override;

    // The palette of a palette image (256 entries of blue, green, red), else none.
    const uint8_t* GetPngPalette() const { return m_palette; }

private:
    sImgSource Source() const;

    uint8_t* m_palette = nullptr; // memAlloc, 768 bytes
    int m_stride = 0;
};

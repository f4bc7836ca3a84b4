// Image files: one reader class per format (cTGAImage, cJPGImage, cPNGImage, cXPMImage),
// made by file name with imgCreateForFile (imgFactory.h). A reader keeps the decoded pixels
// in the file's own channel order and converts them on request into a texture's layout.
//
// Operations a class does not implement answer as the base does (-1, 0 or nothing).
// Blit regions are given top row first whatever the file's row order. Targets are locked
// texture memory (sImgTarget); layouts are sTextureFormat records. A reader whose decode
// failed holds no pixels and a size of 0 x 0; every blit on it returns -1.
#pragma once

#include <cstdint>

#include "engine/graphics/imgConvert.h"
#include "engine/graphics/sTextureFormat.h"

// Flag bits of an image.
enum : int {
    IMG_FLAG_COLORKEY = 1, // 8-bit image whose pixels use a black (0, 0, 0) palette entry
};

// Layouts of the pixels as the readers hold them.
inline constexpr sTextureFormat kImgLayoutIndexed = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
inline constexpr sTextureFormat kImgLayoutX1R5G5B5 = {0, 5, 5, 5, 0, 10, 5, 0, 0, 2};
inline constexpr sTextureFormat kImgLayoutBGR = {0, 8, 8, 8, 0, 16, 8, 0, 0, 3};
inline constexpr sTextureFormat kImgLayoutBGRA = {0, 8, 8, 8, 8, 16, 8, 0, 24, 4};
inline constexpr sTextureFormat kImgLayoutRGB = {0, 8, 8, 8, 0, 0, 8, 16, 0, 3};
inline constexpr sTextureFormat kImgLayoutRGBA = {0, 8, 8, 8, 8, 0, 8, 16, 24, 4};

// Largest image the readers decode (pixels, 4096 x 4096); bigger headers are refused as
// damaged, so a small damaged file never asks for more than 64 MB of pixels.
inline constexpr long long kImgMaxPixels = 1ll << 24;
inline constexpr int kImgMaxSide = 32768;

class cFileImage {
public:
    cFileImage() = default;
    cFileImage(const cFileImage&) = delete;
    cFileImage& operator=(const cFileImage&) = delete;
    virtual ~cFileImage() = default;

    // Reads the whole file through the file manager, then LoadFromMemory; 1 when nothing
    // was read.
    virtual int Load(const char* path);
    // Takes ownership of buffer (a memAlloc block, freed by the reader in every case);
    // 0 when decoded, 1 when refused (the reader is then empty).
    virtual int LoadFromMemory(void* buffer, int size);
    // Width and height from the file's header only; true when read.
    virtual bool ReadInfo(const char* path);
    // Writes pixels (bitsPerPixel, width, height; a negative height: rows top-down) as a file.
    virtual int Save(const char* path, const void* pixels, int bitsPerPixel, int width, int height);
    virtual int FreePixels();
    // The rows, top row first, width x bytes-per-pixel bytes each, pitch bytes apart.
    virtual int CopyRows(void* target, int pitch);
    // 256 entries of blue, green, red: the colour map, or the grey ramp.
    virtual const uint8_t* GetPalette();

    // Colour-key mask into the target's alpha bits (8-bit images).
    virtual int BlitKeyTo(const sImgRect& region, const sImgTarget& target, int alphaBits,
                          int alphaShift);
    virtual int BlitKeyScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                                int targetHeight, int alphaBits, int alphaShift);
    // One channel of this image into the target's alpha bits (see imgMergeAlpha).
    virtual int BlitAlphaTo(const sImgRect& region, const sImgTarget& target, int alphaBits,
                            int alphaShift);
    virtual int BlitAlphaScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                                  int targetHeight, int alphaBits, int alphaShift);
    // The pixels converted into the target's layout.
    virtual int BlitTo(const sImgRect& region, const sImgTarget& target, const sTextureFormat& to);
    virtual int BlitScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                             int targetHeight, const sTextureFormat& to);
    // Dithers 24- and 32-bit pixels down to the bit counts of bytes 0, 1 and 2.
    virtual void Dither(int bits0, int bits1, int bits2);

    int HasFlags(int mask) const { return m_flags & mask; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    bool HasPixels() const { return m_pixels != nullptr; }

protected:
    // Drops the pixels and the size (the state of a refused file).
    void Clear();

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    int m_flags = 0;
    uint8_t* m_pixels = nullptr; // memAlloc
};

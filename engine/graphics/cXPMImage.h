// XPM reader over a table of lines held in the program (by default the built-in font page
// "braskengine0.xpm"): a "width height colours 1" line, one "<char> c <colour>" line per
// colour ("#RRGGBB" is opaque, anything else transparent black), then one line per row
// with one character per pixel. Pixels are 32-bit red, green, blue, alpha, top row first.
// A table that is short, malformed or has rows shorter than the width is refused.
#pragma once

#include "engine/graphics/cFileImage.h"

class cXPMImage : public cFileImage {
public:
    cXPMImage();                                        // the built-in page
    cXPMImage(const char* const* lines, int lineCount); // any table (kept, not copied)
    ~cXPMImage() override;

    // Decodes the line table; the buffer is not used (freed when given).
    int LoadFromMemory(void* buffer, int size) override;
    // Width and height from the first line; the path is not used.
    bool ReadInfo(const char* path) override;
    int Save(const char* path, const void* pixels, int bitsPerPixel, int width,
             int height) override; // writes nothing; 0
    int FreePixels() override;
    int BlitAlphaTo(const sImgRect& region, const sImgTarget& target, int alphaBits,
                    int alphaShift) override;
    int BlitAlphaScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                          int targetHeight, int alphaBits, int alphaShift) override;
    int BlitTo(const sImgRect& region, const sImgTarget& target, const sTextureFormat& to) override;
    int BlitScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                     int targetHeight, const sTextureFormat& to) override;
    void Dither(int bits0, int bits1, int bits2) override;

private:
    sImgSource Source() const;
    bool Decode();

    const char* const* m_lines;
    int m_lineCount;
    int m_stride = 0;
};

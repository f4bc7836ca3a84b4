// TGA reader and writer. Reading keeps the whole file: uncompressed images of 8 bits
// (a 256-entry colour map of blue, green, red, or grey), 16 bits (5 bits per channel,
// red at bit 10), 24 bits (blue, green, red) and 32 bits (blue, green, red, alpha), rows
// bottom-up unless descriptor bit 0x20 is set. Headers are checked: compressed, unknown or
// truncated files are refused. 8-bit images whose pixels use a black palette entry carry
// IMG_FLAG_COLORKEY.
#pragma once

#include "engine/graphics/cFileImage.h"

class cTGAImage : public cFileImage {
public:
    cTGAImage();
    ~cTGAImage() override;

    int Load(const char* path) override;
    bool ReadInfo(const char* path) override; // width and height from the first 16 bytes
    // Header bytes 0 to 11 as held (a new reader: uncompressed true-colour), the size, the
    // bits and the descriptor (0x20 for a negative height: rows top-down; else as held, 8
    // for a new reader), then the pixels. 0 written, -1 when the file cannot be written.
    int Save(const char* path, const void* pixels, int bitsPerPixel, int width,
             int height) override;

    int LoadFromMemory(void* buffer, int size) override;
    int FreePixels() override;
    int CopyRows(void* target, int pitch) override;
    const uint8_t* GetPalette() override;
    int BlitKeyTo(const sImgRect& region, const sImgTarget& target, int alphaBits,
                  int alphaShift) override;
    int BlitKeyScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                        int targetHeight, int alphaBits, int alphaShift) override;
    int BlitAlphaTo(const sImgRect& region, const sImgTarget& target, int alphaBits,
                    int alphaShift) override;
    int BlitAlphaScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                          int targetHeight, int alphaBits, int alphaShift) override;
    int BlitTo(const sImgRect& region, const sImgTarget& target, const sTextureFormat& to) override;
    int BlitScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                     int targetHeight, const sTextureFormat& to) override;
    void Dither(int bits0, int bits1, int bits2) override;

    bool IsTopDown() const { return (m_descriptor & 0x20) != 0; }
    int GetDescriptor() const { return m_descriptor; }

private:
    sImgSource Source() const;
    sImgRect FileRegion(const sImgRect& region) const; // top-down region in file rows

    uint8_t m_header[12];                // file bytes 0 to 11 (written back by Save)
    uint8_t m_descriptor;                // file byte 17
    int m_dataOffset = 0;                // first pixel byte in the file
    const uint8_t* m_colorMap = nullptr; // inside the file, or none
};

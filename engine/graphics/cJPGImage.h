// JPEG reader (libjpeg): 24-bit red, green, blue or 8-bit grey pixels, top row first.
// Damaged data is refused; data that ends early reads as if the image ended there.
#pragma once

#include "engine/graphics/cFileImage.h"

class cJPGImage : public cFileImage {
public:
    ~cJPGImage() override;

    int Load(const char* path) override;

    int LoadFromMemory(void* buffer, int size) override;
    int FreePixels() override;
    int BlitTo(const sImgRect& region, const sImgTarget& target, const sTextureFormat& to) override;
    int BlitScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                     int targetHeight, const sTextureFormat& to) override;
    void Dither(int bits0, int bits1, int bits2) override;

private:
    sImgSource Source() const;

    int m_stride = 0;
};

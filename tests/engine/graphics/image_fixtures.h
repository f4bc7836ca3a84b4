// Small image files made in memory for the image reader tests: PNG (support/pngWriter.h) and
// JPEG through the libraries' writers, TGA by hand, and helpers to hand bytes to a reader.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "engine/base/memAlloc.h"
#include "engine/graphics/cFileImage.h"
#include "support/pngWriter.h"

namespace imgtest {

// A memAlloc copy of the bytes (what the readers take ownership of).
inline void* memCopy(const Bytes& bytes)
{
    void* p = memAlloc(bytes.size());
    if (!bytes.empty())
        std::memcpy(p, bytes.data(), bytes.size());
    return p;
}

inline int load(cFileImage& image, const Bytes& bytes)
{
    return image.LoadFromMemory(memCopy(bytes), static_cast<int>(bytes.size()));
}

// Baseline JPEG of 3 (red, green, blue), 1 (grey) or 4 (CMYK) components per pixel.
inline Bytes writeJpeg(int width, int height, int components, const Bytes& pixels, int quality = 95)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(pixels.data() + cinfo.next_scanline * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// TGA header fields; pixels follow the colour map.
struct TgaSpec {
    int idLength = 0;
    int colorMapType = 0;
    int imageType = 2;
    int mapFirst = 0, mapLength = 0, mapEntryBits = 0;
    int width = 1, height = 1, bits = 24, descriptor = 0;
    Bytes id, colorMap, pixels;
};

inline Bytes writeTga(const TgaSpec& s)
{
    Bytes b(18, 0);
    b[0] = static_cast<uint8_t>(s.idLength);
    b[1] = static_cast<uint8_t>(s.colorMapType);
    b[2] = static_cast<uint8_t>(s.imageType);
    b[3] = s.mapFirst & 0xFF, b[4] = s.mapFirst >> 8;
    b[5] = s.mapLength & 0xFF, b[6] = s.mapLength >> 8;
    b[7] = static_cast<uint8_t>(s.mapEntryBits);
    b[12] = s.width & 0xFF, b[13] = s.width >> 8;
    b[14] = s.height & 0xFF, b[15] = s.height >> 8;
    b[16] = static_cast<uint8_t>(s.bits);
    b[17] = static_cast<uint8_t>(s.descriptor);
    b.insert(b.end(), s.id.begin(), s.id.end());
    b.insert(b.end(), s.colorMap.begin(), s.colorMap.end());
    b.insert(b.end(), s.pixels.begin(), s.pixels.end());
    return b;
}

// An 8-bit image with a 256-entry colour map (blue, green, red).
inline TgaSpec paletteTga(int width, int height, const Bytes& indices, const Bytes& map768)
{
    TgaSpec s;
    s.colorMapType = 1;
    s.imageType = 1;
    s.mapLength = 256;
    s.mapEntryBits = 24;
    s.width = width;
    s.height = height;
    s.bits = 8;
    s.colorMap = map768;
    s.pixels = indices;
    return s;
}

// Converts a whole image into the layout and returns each target pixel as a number.
inline std::vector<uint32_t> blitAll(cFileImage& image, const sTextureFormat& to)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    const int bpp = static_cast<int>(to.bytesPerPixel);
    Bytes target(static_cast<size_t>(w) * h * bpp, 0);
    sImgTarget t{target.data(), 0, 0, bpp, w * bpp};
    if (image.BlitTo(sImgRect{0, 0, w, h}, t, to) != 0)
        return {};
    std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0);
    for (size_t i = 0; i < out.size(); ++i)
        std::memcpy(&out[i], target.data() + i * bpp, bpp);
    return out;
}

} // namespace imgtest

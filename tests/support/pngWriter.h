// PNG files made in memory through libpng's writer, for the tests that need image files.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <png.h>

namespace imgtest {

using Bytes = std::vector<uint8_t>;

// An image as libpng takes it: size, colour type, bit depth, interlacing, rows and palette.
struct PngSpec {
    int width = 1, height = 1;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    Bytes rows;                     // packed rows as libpng takes them
    std::vector<png_color> palette; // palette images
};

// The PNG file of spec; empty when libpng refuses it.
inline Bytes writePng(const PngSpec& spec)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            Bytes* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty())
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    png_write_info(png, info);
    const size_t rowBytes = spec.rows.size() / spec.height;
    std::vector<png_bytep> rows(spec.height);
    for (int y = 0; y < spec.height; ++y)
        rows[y] = const_cast<png_bytep>(spec.rows.data() + rowBytes * y);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A width x height RGBA image with every byte set to value.
inline PngSpec solidRgba(int width, int height, uint8_t value)
{
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    spec.rows.assign(size_t(width) * height * 4, value);
    return spec;
}

// Writes the PNG file of spec to path; false when libpng refuses it or the file cannot be written.
inline bool writePngFile(const std::string& path, const PngSpec& spec)
{
    const Bytes bytes = writePng(spec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return !bytes.empty() && bool(file);
}

} // namespace imgtest

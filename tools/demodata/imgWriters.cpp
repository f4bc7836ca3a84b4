// PNG (libpng), JPEG (libjpeg) and TGA writers for the demo images.
#include "tools/demodata/imgWriters.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

using Bytes = std::vector<uint8_t>;

// The weights add up to 1, so the rounded result stays within 0 to 255. Alpha plays no part: a
// transparent pixel still contributes its stored colour.
uint8_t luma(const sRgba& p)
{
    return static_cast<uint8_t>(std::lround(0.299 * p.r + 0.587 * p.g + 0.114 * p.b));
}

// A file opened for writing after its folder is made; null with the reason on failure.
FILE* openForWrite(const std::string& path, std::string& error)
{
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent and needs no folder. The error code is not examined, because
    // a folder that could not be made shows up as a failed fopen.
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        error = "cannot write " + path;
    return f;
}

// The library calls, apart so that nothing is changed between setjmp and a long jump.
bool pngEncode(FILE* f, int w, int h, int colorType, int channels,
               const std::vector<png_color>& palette, const Bytes& rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back here, which makes setjmp return non-zero. png and
    // info are set before this point and not changed after it, so their values still hold when
    // they are destroyed. The file stays open in either case; closing it is the caller's task.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette must be set before png_write_info, which writes it out ahead of the pixel rows.
    if (!palette.empty())
        png_set_PLTE(png, info, const_cast<png_colorp>(palette.data()),
                     static_cast<int>(palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
        png_write_row(png, rows.data() + static_cast<size_t>(y) * w * channels);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Works in two steps: the pixels are first packed into one buffer in the chosen layout, then the
// file is opened and encoded. A canvas with too many colours is thus refused before an existing
// file is overwritten.
std::string writePng(const cCanvas& c, eImgFormat format, const std::string& path)
{
    const int w = c.Width(), h = c.Height();
    int colorType = PNG_COLOR_TYPE_RGBA, channels = 4;
    std::vector<png_color> palette;
    std::map<uint32_t, uint8_t> index;
    if (format == eImgFormat::PngRgb)
        colorType = PNG_COLOR_TYPE_RGB, channels = 3;
    else if (format == eImgFormat::PngGrey)
        colorType = PNG_COLOR_TYPE_GRAY, channels = 1;
    else if (format == eImgFormat::PngPalette) {
        // The first pass numbers the distinct colours in the order they are met, row by row; the
        // packing pass below looks the numbers up again. Alpha is not part of the key, so pixels
        // that differ only in alpha share an entry.
        colorType = PNG_COLOR_TYPE_PALETTE, channels = 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const sRgba& p = c.At(x, y);
                const uint32_t key = (p.r << 16) | (p.g << 8) | p.b;
                if (index.count(key))
                    continue;
                // The test runs only for a colour not seen yet, so exactly 256 colours pass and
                // take the indices 0 to 255, the full range of the uint8_t.
                if (palette.size() == 256)
                    return "more than 256 colours for a palette image: " + path;
                index[key] = static_cast<uint8_t>(palette.size());
                palette.push_back(png_color{p.r, p.g, p.b});
            }
    }
    Bytes rows(static_cast<size_t>(w) * h * channels);
    uint8_t* o = rows.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const sRgba& p = c.At(x, y);
            if (channels == 4)
                *o++ = p.r, *o++ = p.g, *o++ = p.b, *o++ = p.a;
            else if (channels == 3)
                *o++ = p.r, *o++ = p.g, *o++ = p.b;
            else if (format == eImgFormat::PngGrey)
                *o++ = luma(p);
            else
                *o++ = index[(p.r << 16) | (p.g << 8) | p.b];
        }
    std::string error;
    FILE* f = openForWrite(path, error);
    if (!f)
        return error;
    const bool ok = pngEncode(f, w, h, colorType, channels, palette, rows);
    // fclose stands first so that the file is closed even when encoding failed. Its result counts
    // as well, because buffered data may reach the disk only at that moment.
    if (std::fclose(f) != 0 || !ok)
        return "PNG writer failed: " + path;
    return "";
}

// pub must stay the first member: the library hands back a pointer to it, and error_exit casts
// that pointer to the whole structure to reach jump.
struct sJpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

bool jpegEncode(FILE* f, int w, int h, int comps, int quality, const Bytes& rows)
{
    jpeg_compress_struct cinfo;
    sJpegError err;
    cinfo.err = jpeg_std_error(&err.pub);
    // The library's default handler ends the process. This one jumps back into jpegEncode instead,
    // so that a failure becomes a false result.
    err.pub.error_exit = [](j_common_ptr ci) {
        std::longjmp(reinterpret_cast<sJpegError*>(ci->err)->jump, 1);
    };
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = comps;
    // jpeg_set_defaults derives its settings from in_color_space, so the colour space has to be
    // set before that call, and the quality after it.
    cinfo.in_color_space = comps == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation values to what baseline JPEG allows, even at low quality.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, so the loop has no counter of its own.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.data()) +
                       static_cast<size_t>(cinfo.next_scanline) * w * comps;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

std::string writeJpeg(const cCanvas& c, bool grey, const std::string& path, int quality)
{
    const int w = c.Width(), h = c.Height(), comps = grey ? 1 : 3;
    Bytes rows(static_cast<size_t>(w) * h * comps);
    for (int y = 0, i = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const sRgba& p = c.At(x, y);
            if (grey)
                rows[i++] = luma(p);
            else
                rows[i++] = p.r, rows[i++] = p.g, rows[i++] = p.b;
        }
    std::string error;
    FILE* f = openForWrite(path, error);
    if (!f)
        return error;
    const bool ok = jpegEncode(f, w, h, comps, quality, rows);
    if (std::fclose(f) != 0 || !ok)
        return "JPEG writer failed: " + path;
    return "";
}

// bytesPerPixel 1 (grey from pick), 3 or 4.
template <typename Pick>
std::string writeTga(const cCanvas& c, int bytesPerPixel, bool topDown, const std::string& path,
                     Pick pickGrey)
{
    const int w = c.Width(), h = c.Height();
    // The header takes 18 bytes, and those left at zero mean no identification text, no colour map
    // and an origin of 0, 0.
    Bytes file(18, 0);
    // Type 2 is uncompressed true colour, type 3 uncompressed grey.
    file[2] = bytesPerPixel == 1 ? 3 : 2;
    // Sizes are stored low byte first: a width of 300 (0x012C) becomes 2C 01.
    file[12] = w & 0xFF, file[13] = (w >> 8) & 0xFF;
    file[14] = h & 0xFF, file[15] = (h >> 8) & 0xFF;
    file[16] = static_cast<uint8_t>(8 * bytesPerPixel);
    // The low four bits give the number of alpha bits per pixel; 0x20 says that the first row is
    // the top one. This flag and the row order chosen in the loop below must agree, or the image
    // appears upside down.
    file[17] = static_cast<uint8_t>((bytesPerPixel == 4 ? 8 : 0) | (topDown ? 0x20 : 0));
    for (int r = 0; r < h; ++r) {
        const int y = topDown ? r : h - 1 - r;
        for (int x = 0; x < w; ++x) {
            const sRgba& p = c.At(x, y);
            if (bytesPerPixel == 1)
                file.push_back(pickGrey(p));
            else {
                file.insert(file.end(), {p.b, p.g, p.r});
                if (bytesPerPixel == 4)
                    file.push_back(p.a);
            }
        }
    }
    std::string error;
    FILE* f = openForWrite(path, error);
    if (!f)
        return error;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose is evaluated before ok, so a short write still closes the file.
    return std::fclose(f) == 0 && ok ? "" : "cannot write " + path;
}

} // namespace

bool imgFormatByName(const std::string& name, eImgFormat& format)
{
    static const std::map<std::string, eImgFormat> kNames = {
        {"png-rgba", eImgFormat::PngRgba}, {"png-rgb", eImgFormat::PngRgb},
        {"png-grey", eImgFormat::PngGrey}, {"png-palette", eImgFormat::PngPalette},
        {"jpg", eImgFormat::Jpg},          {"jpg-grey", eImgFormat::JpgGrey},
        {"tga24", eImgFormat::Tga24},      {"tga32", eImgFormat::Tga32},
        {"tga8", eImgFormat::Tga8},
    };
    const auto it = kNames.find(name);
    if (it == kNames.end())
        return false;
    format = it->second;
    return true;
}

std::string imgWriteFile(const cCanvas& canvas, eImgFormat format, const std::string& path,
                         bool topDown, int quality)
{
    switch (format) {
    // Only the JPEG branch uses quality and only the TGA branches use topDown. luma is passed to
    // all three TGA formats to fit the template, but is called only for the one-byte one.
    case eImgFormat::Jpg:
    case eImgFormat::JpgGrey:
        return writeJpeg(canvas, format == eImgFormat::JpgGrey, path, quality);
    case eImgFormat::Tga24:
        return writeTga(canvas, 3, topDown, path, luma);
    case eImgFormat::Tga32:
        return writeTga(canvas, 4, topDown, path, luma);
    case eImgFormat::Tga8:
        return writeTga(canvas, 1, topDown, path, luma);
    default:
        // The four PNG formats end up here; writePng tells them apart itself.
        return writePng(canvas, format, path);
    }
}

std::string imgWriteAlphaTga(const cCanvas& canvas, const std::string& path, bool topDown)
{
    // The same one-byte writer as for Tga8, with alpha picked in place of luma.
    return writeTga(canvas, 1, topDown, path, [](const sRgba& p) { return p.a; });
}

// Image files for cursors and icons: PNG through libpng with bounds on what it may allocate,
// every other format through stb_image.
#include "platform/os/osCursorSdl.h"

#include <SDL2/SDL.h>
#include <png.h>
#include <stb_image.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The largest texture the render devices take: a larger cursor or icon could never be shown.
constexpr int kOsImageLargest = 4096;
// A cursor or icon file larger than this is refused unread.
constexpr long kOsImageLargestFile = 64L << 20;
// The largest single block libpng may ask for: a damaged chunk length must not make it ask for
// gigabytes (the pixels go into the surface, not through this).
constexpr png_alloc_size_t kOsPngLargestBlock = 8u << 20;

bool osImageSizeUsable(long long w, long long h)
{
    return w >= 1 && h >= 1 && w <= kOsImageLargest && h <= kOsImageLargest;
}

bool osImageReadFile(const char* path, std::vector<unsigned char>& out)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size > 0 && size <= kOsImageLargestFile && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    return ok;
}

// ---- PNG ---------------------------------------------------------------------------------------

struct sOsPngInput {
    const unsigned char* data;
    size_t size;
    size_t at;
};

png_voidp osPngMalloc(png_structp, png_alloc_size_t size)
{
    return size <= kOsPngLargestBlock ? std::malloc(size) : nullptr;
}

void osPngFree(png_structp, png_voidp block)
{
    std::free(block);
}

void osPngRead(png_structp png, png_bytep out, png_size_t count)
{
    auto* in = static_cast<sOsPngInput*>(png_get_io_ptr(png));
    if (count > in->size - in->at)
        png_error(png, "read past the end");
    std::memcpy(out, in->data + in->at, count);
    in->at += count;
}

[[noreturn]] void osPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void osPngWarning(png_structp, png_const_charp) {}

// Decodes to 8-bit RGBA rows in a surface of its own. Plain C-style body: nothing with a
// destructor lives across the jump.
SDL_Surface* osPngDecode(const unsigned char* data, size_t size)
{
    sOsPngInput input{data, size, 0};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, osPngError,
                                               osPngWarning, nullptr, osPngMalloc, osPngFree);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    SDL_Surface* volatile surface = nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    png_set_read_fn(png, &input, osPngRead);
    png_set_user_limits(png, kOsImageLargest, kOsImageLargest);
    png_set_chunk_malloc_max(png, kOsPngLargestBlock);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (!osImageSizeUsable(w, h))
        png_error(png, "image size");
    png_set_expand(png); // palette, grey below 8 bits and transparency chunks to full channels
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
        png_error(png, "row layout");
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32,
                                             SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        png_error(png, "no surface");
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            png_read_row(png, static_cast<png_bytep>(surface->pixels) + y * surface->pitch,
                         nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return surface;
}

// ---- TGA ---------------------------------------------------------------------------------------

constexpr size_t kOsTgaHeader = 18;
constexpr long long kOsTgaPacketPixels = 128; // the most one run-length packet gives

// Whether the file can hold the pixels its TGA header promises, read as the decoder reads it:
// after the header, the image id and (colour-mapped only) the colour map, w x h values when
// uncompressed; when run-length encoded, packets of a count byte and at least one value, each
// giving at most 128 pixels. The decoder fills what the file lacks: a header promising
// 3840 x 3855 pixels in 62 bytes made it fill 57 MB. A file that is no TGA passes. A TGA has no
// signature: the decoder takes a file for one by its colour-map type 0 or 1, which begins no
// other format it reads.
bool osTgaFileHoldsPixels(const unsigned char* data, size_t size)
{
    if (size < 2 || data[1] > 1)
        return true;
    if (size < kOsTgaHeader) // the decoder reads the missing header bytes as zeros
        return false;
    const auto word = [data](size_t at) { return data[at] | data[at + 1] << 8; };
    const bool mapped = data[1] == 1;
    const bool runLength = data[2] >= 8;
    const long long valueBytes = (data[16] + 7) / 8; // a colour, or an index into the map
    const long long mapBytes = mapped ? word(5) * ((data[7] + 7) / 8) : 0;
    const long long pixels = static_cast<long long>(word(12)) * word(14);
    const long long held = static_cast<long long>(size - kOsTgaHeader) - data[0] - mapBytes;
    if (held < 0 || valueBytes < 1)
        return false;
    if (runLength)
        return pixels <= held / (1 + valueBytes) * kOsTgaPacketPixels;
    return pixels <= held / valueBytes;
}

// ---- Other formats -----------------------------------------------------------------------------

SDL_Surface* osStbDecode(const unsigned char* data, size_t size)
{
    const int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    // The header's size is checked before anything is decoded: a damaged header may promise
    // an image of gigabytes, or more pixels than the file holds.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels) || !osImageSizeUsable(w, h) ||
        !osTgaFileHoldsPixels(data, size))
        return nullptr;
    unsigned char* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels)
        return nullptr;
    if (w < 1 || h < 1) { // a damaged header the decoder let through: no pixels to show
        stbi_image_free(pixels);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        for (int row = 0; row < h; ++row)
            std::memcpy(static_cast<unsigned char*>(surface->pixels) + row * surface->pitch,
                        pixels + row * w * 4, size_t(w) * 4);
    }
    stbi_image_free(pixels);
    return surface;
}

} // namespace

SDL_Surface* osImageLoad(const char* path)
{
    std::vector<unsigned char> file;
    if (!path || !osImageReadFile(path, file))
        return nullptr;
    if (file.size() >= 8 && png_sig_cmp(file.data(), 0, 8) == 0)
        return osPngDecode(file.data(), file.size());
    return osStbDecode(file.data(), file.size());
}

// PNG decoding through libpng from memory; library errors jump back to the decoder.
#include "engine/graphics/cPNGImage.h"

#include <csetjmp>
#include <cstring>

#include <png.h>

#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"

namespace {

// Largest single allocation libpng may make for us: a damaged chunk length must not
// ask for gigabytes (the image itself goes into a buffer of our own).
constexpr png_alloc_size_t kMaxLibraryBlock = 16u << 20;

// Returning null for a block over 16 MB makes libpng treat it as a failed allocation. The pixel
// and palette buffers call memAlloc directly and are not bound by this limit.
png_voidp pngMalloc(png_structp, png_alloc_size_t size)
{
    return size <= kMaxLibraryBlock ? memAlloc(size) : nullptr;
}

void pngFree(png_structp, png_voidp block)
{
    memFree(block);
}

// Read cursor over the caller's buffer, which it does not own. pos never passes size, so size -
// pos cannot wrap below zero.
struct sPngInput {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void pngRead(png_structp png, png_bytep out, png_size_t count)
{
    sPngInput* in = static_cast<sPngInput*>(png_get_io_ptr(png));
    // Compared with the bytes left instead of adding count to pos, which could overflow. A
    // truncated file ends here, as png_error does not return.
    if (count > in->size - in->pos)
        png_error(png, "Read error");
    std::memcpy(out, in->data + in->pos, count);
    in->pos += count;
}

// libpng requires that an error handler never return; the jump lands at the setjmp in pngDecode,
// which frees everything.
[[noreturn]] void pngError(png_structp png, png_const_charp message)
{
    logMessage(0, "PNG: %s\n", message);
    png_longjmp(png, 1);
}

// Warnings are dropped without a log line and decoding goes on.
void pngWarning(png_structp, png_const_charp) {}

struct sPngDecoded {
    uint8_t* pixels;
    uint8_t* palette;
    int width, height, channels;
};

// Plain C-style body: nothing with a destructor lives across the jump.
bool pngDecode(const uint8_t* data, size_t size, sPngDecoded& out)
{
    sPngInput input{data, size, 0};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning,
                                               nullptr, pngMalloc, pngFree);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    png_infop endInfo = png_create_info_struct(png);
    // Volatile because both are assigned after setjmp; without it their values would be
    // indeterminate after the jump, and the cleanup could free the wrong address.
    uint8_t* volatile pixels = nullptr;
    uint8_t* volatile palette = nullptr;
    // A failed info allocation shares the cleanup path with later errors. From here on, every
    // png_error comes back to this branch.
    if (!info || !endInfo || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, &endInfo);
        memFree(pixels);
        memFree(palette);
        return false;
    }
    png_set_read_fn(png, &input, pngRead);
    png_set_user_limits(png, kImgMaxSide, kImgMaxSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    // The user limits bound each side, not the area: 32768 x 32768 passes them but is 2^30 pixels,
    // against 2^24 allowed. Checking here also keeps the buffer at no more than 64 MB with four
    // channels.
    if (static_cast<long long>(width) * height > kImgMaxPixels)
        png_error(png, "Image too large");
    if (depth == 16)
        png_set_strip_16(png);
    // Small samples become one byte each. Grey is scaled to the full range, so a 1-bit sample of 1
    // becomes 255, while packed palette indices are only spread out and keep their values.
    if (depth < 8) {
        if (colorType == PNG_COLOR_TYPE_GRAY)
            png_set_expand_gray_1_2_4_to_8(png);
        else
            png_set_packing(png);
    }
    // Grey with alpha becomes four channels, because Source has no two-channel layout.
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Interlace handling and the transforms above must be set before png_read_update_info, which
    // makes the channel count and row size below describe the converted rows.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    const size_t stride = static_cast<size_t>(width) * channels;
    // The row loop writes stride bytes per row, so any other layout would overrun or misplace
    // rows.
    if (png_get_rowbytes(png, info) != stride || png_get_bit_depth(png, info) != 8)
        png_error(png, "Unexpected row layout");
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp entries = nullptr;
        int count = 0;
        palette = static_cast<uint8_t*>(memAlloc(768));
        if (!palette)
            png_error(png, "Out of memory");
        // Entries past the file's own count stay black, so an index up to 255 still reads inside
        // the table.
        std::memset(palette, 0, 768);
        if (png_get_PLTE(png, info, &entries, &count) & PNG_INFO_PLTE)
            for (int i = 0; i < count && i < 256; ++i) {
                // Stored as blue, green, red, the order GetPalette promises.
                palette[3 * i] = entries[i].blue;
                palette[3 * i + 1] = entries[i].green;
                palette[3 * i + 2] = entries[i].red;
            }
    }
    pixels = static_cast<uint8_t*>(memAlloc(stride * height));
    if (!pixels)
        png_error(png, "Out of memory");
    // Each pass goes over the same rows again, as libpng fills in an interlaced image's missing
    // pixels on top of the earlier ones. Without interlacing there is one pass.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, pixels + stride * y, nullptr);
    // Reads the chunks after the pixels; an error here still discards the whole picture.
    png_read_end(png, endInfo);
    png_destroy_read_struct(&png, &info, &endInfo);
    // Ownership passes to the caller only after the last libpng call, so the cleanup branch can no
    // longer free these blocks.
    out = sPngDecoded{pixels, palette, static_cast<int>(width), static_cast<int>(height), channels};
    return true;
}

} // namespace

cPNGImage::~cPNGImage()
{
    memFree(m_pixels);
    memFree(m_palette);
}

int cPNGImage::LoadFromMemory(void* buffer, int size)
{
    // Empties the reader first, so a refused file leaves no old picture behind.
    FreePixels();
    if (!buffer)
        return 1;
    const uint8_t* data = static_cast<const uint8_t*>(buffer);
    sPngDecoded d{};
    // The size test must come first, as the signature check reads eight bytes.
    const bool ok =
        size >= 8 && png_sig_cmp(data, 0, 8) == 0 && pngDecode(data, static_cast<size_t>(size), d);
    memFree(buffer);
    if (!ok) {
        logMessage(0, "PNG: damaged or unsupported file (%d bytes)\n", size);
        return 1;
    }
    m_pixels = d.pixels;
    m_palette = d.palette;
    m_width = d.width;
    m_height = d.height;
    m_bitsPerPixel = 8 * d.channels;
    m_stride = d.width * d.channels;
    return 0;
}

int cPNGImage::Save(const char*, const void*, int, int, int)
{
    return 0;
}

int cPNGImage::FreePixels()
{
    Clear();
    memFree(m_palette);
    m_palette = nullptr;
    m_stride = 0;
    return 0;
}

sImgSource cPNGImage::Source() const
{
    static constexpr const sTextureFormat* kLayouts[5] = {&kImgLayoutIndexed, &kImgLayoutIndexed,
                                                          &kImgLayoutIndexed, &kImgLayoutRGB,
                                                          &kImgLayoutRGBA};
    // Bytes per pixel pick the layout: 24 bits give 3, plain RGB, and 32 give 4, RGBA. An empty
    // reader gives 0 and falls on the indexed entry.
    const int bytes = m_bitsPerPixel / 8;
    // Without a colour map the grey ramp serves as palette, so grey pixels convert like indexed
    // ones.
    return sImgSource{m_pixels,
                      m_width,
                      m_height,
                      m_stride,
                      *kLayouts[bytes >= 0 && bytes <= 4 ? bytes : 0],
                      m_palette ? m_palette : imgGreyRamp()};
}

int cPNGImage::BlitAlphaTo(const sImgRect& region, const sImgTarget& target, int alphaBits,
                           int alphaShift)
{
    return imgMergeAlpha(Source(), region, target, alphaBits, alphaShift);
}

int cPNGImage::BlitAlphaScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                                 int targetHeight, int alphaBits, int alphaShift)
{
    return imgMergeAlphaScaled(Source(), region, target, targetWidth, targetHeight, alphaBits,
                               alphaShift);
}

int cPNGImage::BlitTo(const sImgRect& region, const sImgTarget& target, const sTextureFormat& to)
{
    return imgConvert(Source(), region, target, to);
}

int cPNGImage::BlitScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                            int targetHeight, const sTextureFormat& to)
{
    return imgConvertScaled(Source(), region, target, targetWidth, targetHeight, to);
}

void cPNGImage::Dither(int bits0, int bits1, int bits2)
{
    // 8-bit pixels are left alone; they may be palette indices, which cannot be rounded like
    // colour values.
    if (m_pixels && m_bitsPerPixel >= 24)
        imgDither(m_pixels, m_width, m_height, m_stride, m_bitsPerPixel / 8, bits0, bits1, bits2);
}

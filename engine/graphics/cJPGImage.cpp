// JPEG decoding through libjpeg from memory: a memory source manager and an error exit
// that jumps back to the decoder.
#include "engine/graphics/cJPGImage.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"

namespace {

// Memory the library may take for one picture: a progressive file of the largest accepted
// size, three components, with room to spare.
constexpr long kJpegMaxLibraryMemory = static_cast<long>(kImgMaxPixels) * 3 * 2 + (32l << 20);

struct sJpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

struct sJpegSource {
    jpeg_source_mgr pub;
    const JOCTET* data;
    size_t size;
};

void jpegOutputMessage(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    logMessage(0, "JPEG: %s\n", text);
}

[[noreturn]] void jpegErrorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<sJpegError*>(cinfo->err)->jump, 1);
}

void jpegInitSource(j_decompress_ptr) {}

void jpegTermSource(j_decompress_ptr) {}

// The data is all there is: past its end the decoder is fed an end-of-image marker, so a
// truncated file ends its image instead of stalling the decoder.
boolean jpegFillInput(j_decompress_ptr cinfo)
{
    static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}

void jpegSkipInput(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* src = cinfo->src;
    if (count <= 0)
        return;
    if (static_cast<size_t>(count) > src->bytes_in_buffer) {
        jpegFillInput(cinfo);
        return;
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

void jpegMemorySource(j_decompress_ptr cinfo, sJpegSource* src, const uint8_t* data, size_t size)
{
    src->pub.init_source = jpegInitSource;
    src->pub.fill_input_buffer = jpegFillInput;
    src->pub.skip_input_data = jpegSkipInput;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = jpegTermSource;
    src->pub.next_input_byte = data;
    src->pub.bytes_in_buffer = size;
    src->data = data;
    src->size = size;
    cinfo->src = &src->pub;
}

struct sJpgDecoded {
    uint8_t* pixels;
    int width, height, components;
};

// Plain C-style body: nothing with a destructor lives across the jump.
bool jpegDecode(const uint8_t* data, size_t size, sJpgDecoded& out)
{
    jpeg_decompress_struct cinfo;
    sJpegError error;
    sJpegSource source;
    uint8_t* volatile pixels = nullptr;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = jpegErrorExit;
    error.pub.output_message = jpegOutputMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        memFree(pixels);
        return false;
    }
    jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof cinfo);
    // Whole-image buffers of progressive files count against this; beyond it the decoder
    // would need a backing store, which is an error here.
    cinfo.mem->max_memory_to_use = kJpegMaxLibraryMemory;
    jpegMemorySource(&cinfo, &source, data, size);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_calc_output_dimensions(&cinfo);
    const int components = cinfo.output_components;
    // Refused before decoding starts: oversized pictures, CMYK and other spaces.
    if (static_cast<long long>(cinfo.output_width) * cinfo.output_height > kImgMaxPixels ||
        (components != 1 && components != 3)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    const size_t stride = static_cast<size_t>(cinfo.output_width) * components;
    pixels = static_cast<uint8_t*>(memAlloc(stride * cinfo.output_height));
    if (!pixels) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    out = sJpgDecoded{pixels, static_cast<int>(cinfo.output_width),
                   static_cast<int>(cinfo.output_height), components};
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

cJPGImage::~cJPGImage()
{
    memFree(m_pixels);
}

int cJPGImage::LoadFromMemory(void* buffer, int size)
{
    Clear();
    m_stride = 0;
    sJpgDecoded d{};
    const bool ok = buffer && size > 0 &&
                    jpegDecode(static_cast<const uint8_t*>(buffer), static_cast<size_t>(size), d);
    memFree(buffer);
    if (!ok) {
        logMessage(0, "JPEG: damaged or unsupported file (%d bytes)\n", size);
        return 1;
    }
    m_pixels = d.pixels;
    m_width = d.width;
    m_height = d.height;
    m_bitsPerPixel = 8 * d.components;
    m_stride = d.width * d.components;
    return 0;
}

int cJPGImage::FreePixels()
{
    Clear();
    return 0;
}

sImgSource cJPGImage::Source() const
{
    return sImgSource{m_pixels,
                      m_width,
                      m_height,
                      m_stride,
                      m_bitsPerPixel == 8 ? kImgLayoutIndexed : kImgLayoutRGB,
                      imgGreyRamp()};
}

int cJPGImage::BlitTo(const sImgRect& region, const sImgTarget& target, const sTextureFormat& to)
{
    return imgConvert(Source(), region, target, to);
}

int cJPGImage::BlitScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                            int targetHeight, const sTextureFormat& to)
{
    return imgConvertScaled(Source(), region, target, targetWidth, targetHeight, to);
}

void cJPGImage::Dither(int bits0, int bits1, int bits2)
{
    if (m_pixels && m_bitsPerPixel == 24)
        imgDither(m_pixels, m_width, m_height, m_stride, 3, bits0, bits1, bits2);
}

// XPM decoding from a line table.
#include "engine/graphics/cXPMImage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"
#include "engine/graphics/builtInFontPage.h"

namespace {

// The four numbers of the first line; false when any is missing.
bool readHeader(const char* line, int& width, int& height, int& colors, int& charsPerPixel)
{
    // Text after the fourth number is ignored. On failure some outputs may already be overwritten,
    // so callers use them after a true result.
    return line && std::sscanf(line, "%d %d %d %d", &width, &height, &colors, &charsPerPixel) == 4;
}

// Opaque "#RRGGBB" as red, green, blue, alpha bytes (little-endian); anything else 0.
uint32_t colorOf(char key, const char* text)
{
    if (key != 'c' || text[0] != '#')
        return 0;
    // Parsing stops at the first character that is not a hex digit, and the mask keeps the low 24
    // bits.
    const uint32_t rgb = static_cast<uint32_t>(std::strtoul(text + 1, nullptr, 16)) & 0xFFFFFF;
    // Red and blue swap places: "#FF8000" becomes 0xFF0080FF, which lies in memory as FF 80 00 FF.
    return (rgb >> 16) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) | 0xFF000000u;
}

} // namespace

cXPMImage::cXPMImage() : m_lines(builtInFontPageLines()), m_lineCount(kBuiltInPageLineCount) {}

// A null table gets a count of 0, so the line-count checks refuse it before it is read. The table
// must outlive the object.
cXPMImage::cXPMImage(const char* const* lines, int lineCount)
    : m_lines(lines), m_lineCount(lines ? lineCount : 0)
{
}

cXPMImage::~cXPMImage()
{
    memFree(m_pixels);
}

// Old pixels go before decoding. The second FreePixels matters when allocation fails, because
// Decode has by then stored the new size.
int cXPMImage::LoadFromMemory(void* buffer, int)
{
    memFree(buffer);
    FreePixels();
    if (Decode())
        return 0;
    FreePixels();
    logMessage(0, "XPM: damaged image\n");
    return 1;
}

// Works on locals until the whole table has passed, and sets the members just before allocating.
bool cXPMImage::Decode()
{
    int width = 0, height = 0, colors = 0, charsPerPixel = 0;
    if (m_lineCount < 1 || !readHeader(m_lines[0], width, height, colors, charsPerPixel))
        return false;
    // One character per pixel lets a character index the 256-entry table directly. The line count
    // covers the header, colours and rows, so later indexes stay inside: 2 colours and 128 rows
    // need 131 lines.
    if (width <= 0 || height <= 0 || width > kImgMaxSide || height > kImgMaxSide ||
        static_cast<long long>(width) * height > kImgMaxPixels || colors < 1 || colors > 256 ||
        charsPerPixel != 1 || m_lineCount < 1 + colors + height)
        return false;
    // Zeroed, so a pixel character without a colour line decodes as transparent black instead of
    // failing.
    uint32_t table[256] = {};
    for (int i = 0; i < colors; ++i) {
        const char* line = m_lines[1 + i];
        char pixel = 0, key = 0, text[64];
        // The first %c also takes a space, so a space can serve as a pixel character. The width 63
        // leaves room for the terminator in text.
        if (!line || std::sscanf(line, "%c %c %63s", &pixel, &key, text) != 3)
            return false;
        // The cast keeps characters above 127 from becoming negative indexes. When a character is
        // defined twice, the later line wins.
        table[static_cast<unsigned char>(pixel)] = colorOf(key, text);
    }
    // Every row is checked before the pixels are allocated: a short table never costs memory.
    for (int y = 0; y < height; ++y) {
        const char* row = m_lines[1 + colors + y];
        // Reading stops at width characters, so a longer row passes and its tail is ignored.
        if (!row || static_cast<int>(strnlen(row, static_cast<size_t>(width))) < width)
            return false;
    }
    m_width = width;
    m_height = height;
    m_bitsPerPixel = 32;
    m_stride = 4 * width;
    m_pixels = static_cast<uint8_t*>(memAlloc(static_cast<size_t>(m_stride) * height));
    if (!m_pixels)
        return false;
    for (int y = 0; y < height; ++y) {
        const char* row = m_lines[1 + colors + y];
        uint8_t* out = m_pixels + static_cast<size_t>(m_stride) * y;
        for (int x = 0; x < width; ++x)
            std::memcpy(out + 4 * x, &table[static_cast<unsigned char>(row[x])], 4);
    }
    return true;
}

// Checks that the four numbers are present, not their limits; those are tested in Decode. A true
// result therefore does not promise that the table will decode.
bool cXPMImage::ReadInfo(const char*)
{
    int width = 0, height = 0, colors = 0, charsPerPixel = 0;
    if (m_lineCount < 1 || !readHeader(m_lines[0], width, height, colors, charsPerPixel))
        return false;
    m_width = width;
    m_height = height;
    return true;
}

int cXPMImage::Save(const char*, const void*, int, int, int)
{
    return 0;
}

int cXPMImage::FreePixels()
{
    Clear();
    m_stride = 0;
    return 0;
}

sImgSource cXPMImage::Source() const
{
    // Decoded rows are already top row first, so the blits below hand on their regions unchanged.
    return sImgSource{m_pixels, m_width, m_height, m_stride, kImgLayoutRGBA, nullptr};
}

int cXPMImage::BlitAlphaTo(const sImgRect& region, const sImgTarget& target, int alphaBits,
                           int alphaShift)
{
    return imgMergeAlpha(Source(), region, target, alphaBits, alphaShift);
}

int cXPMImage::BlitAlphaScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                                 int targetHeight, int alphaBits, int alphaShift)
{
    return imgMergeAlphaScaled(Source(), region, target, targetWidth, targetHeight, alphaBits,
                               alphaShift);
}

int cXPMImage::BlitTo(const sImgRect& region, const sImgTarget& target, const sTextureFormat& to)
{
    return imgConvert(Source(), region, target, to);
}

int cXPMImage::BlitScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                            int targetHeight, const sTextureFormat& to)
{
    return imgConvertScaled(Source(), region, target, targetWidth, targetHeight, to);
}

// Overwrites the decoded pixels, so later blits see the dithered result; LoadFromMemory decodes
// them afresh from the table.
void cXPMImage::Dither(int bits0, int bits1, int bits2)
{
    if (m_pixels)
        imgDither(m_pixels, m_width, m_height, m_stride, 4, bits0, bits1, bits2);
}

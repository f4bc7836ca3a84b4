// TGA reading: header checks, colour key, conversions over the file's own rows.
#include "engine/graphics/cTGAImage.h"

#include <cstring>

#include "engine/base/logMessage.h"
#include "engine/base/memAlloc.h"

namespace {

constexpr int kHeaderSize = 18;

// Low byte first: bytes 0x40 and 0x01 give 320. Bytes widen to int before the shift, so the result
// stays within 0 to 65535.
int le16(const uint8_t* p)
{
    return p[0] | (p[1] << 8);
}

// Whether the header describes a file this reader can show; offset of the pixels.
bool checkHeader(const uint8_t* b, int size, int& dataOffset)
{
    // Has to come first, as the checks below read header bytes up to 17.
    if (size < kHeaderSize)
        return false;
    const int type = b[2], bits = b[16];
    const int width = le16(b + 12), height = le16(b + 14);
    const bool hasMap = (b[1] & 1) != 0;
    if (type != 1 && type != 2 && type != 3)
        return false; // no image, or run-length compressed
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if ((type == 1 || type == 3) && bits != 8)
        return false;
    // The product is taken in 64 bits, since two 16-bit sides can exceed an int.
    if (width == 0 || height == 0 || static_cast<long long>(width) * height > kImgMaxPixels)
        return false;
    long long mapBytes = 0;
    if (hasMap) {
        // Entry bits are rounded up to whole bytes: 256 entries of 24 bits take 768 bytes, and a
        // 15-bit entry takes 2.
        mapBytes = static_cast<long long>(le16(b + 5)) * ((b[7] + 7) / 8);
        // An 8-bit image looks its pixels up in a map of 256 blue, green, red entries.
        if (bits == 8 && (le16(b + 3) != 0 || le16(b + 5) != 256 || b[7] != 24))
            return false;
    }
    // Pixels follow the header, an identification field of b[0] bytes and the map. With no such
    // field and a 768-byte map they start at 786.
    const long long offset = kHeaderSize + b[0] + mapBytes;
    // A 64 by 64 image of 8 bits with that map needs 786 + 4096 = 4882 bytes. Extra bytes after
    // the pixels are accepted. Passing this test also means the offset fits an int.
    const long long end = offset + static_cast<long long>(width) * height * (bits / 8);
    if (end > size)
        return false;
    dataOffset = static_cast<int>(offset);
    return true;
}

} // namespace

cTGAImage::cTGAImage() : m_header{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, m_descriptor(8) {}

cTGAImage::~cTGAImage()
{
    // The whole file is one block; m_colorMap points into it and must not be freed separately.
    memFree(m_pixels);
}

// Takes over the buffer: a refused file is freed here and gives 1, an accepted one becomes
// m_pixels and gives 0. The caller must not free or reuse it in either case.
int cTGAImage::LoadFromMemory(void* buffer, int size)
{
    Clear();
    // The old map pointed into the previous file, so it is dropped even when the new file is
    // refused.
    m_colorMap = nullptr;
    uint8_t* b = static_cast<uint8_t*>(buffer);
    int offset = 0;
    if (!b || !checkHeader(b, size, offset)) {
        memFree(buffer);
        logMessage(0, "TGA: damaged or unsupported file (%d bytes)\n", size);
        return 1;
    }
    m_pixels = b;
    std::memcpy(m_header, b, sizeof m_header);
    m_width = le16(b + 12);
    m_height = le16(b + 14);
    m_bitsPerPixel = b[16];
    m_descriptor = b[17];
    m_dataOffset = offset;
    if (m_bitsPerPixel == 8) {
        if (b[1] & 1)
            m_colorMap = b + kHeaderSize + b[0];
        const uint8_t* palette = GetPalette();
        bool black[256];
        // Each palette entry is judged once, so the pixel scan below is a plain table look-up. The
        // OR of three bytes is zero just when blue, green and red are all zero.
        for (int i = 0; i < 256; ++i)
            black[i] = (palette[3 * i] | palette[3 * i + 1] | palette[3 * i + 2]) == 0;
        const uint8_t* p = b + m_dataOffset;
        const long long count = static_cast<long long>(m_width) * m_height;
        // A black entry that no pixel uses does not set the flag, hence the scan; the first hit
        // settles it.
        for (long long i = 0; i < count; ++i)
            if (black[p[i]]) {
                m_flags |= IMG_FLAG_COLORKEY;
                break;
            }
    }
    return 0;
}

int cTGAImage::FreePixels()
{
    Clear();
    m_colorMap = nullptr;
    return 0;
}

const uint8_t* cTGAImage::GetPalette()
{
    return m_colorMap ? m_colorMap : imgGreyRamp();
}

sImgSource cTGAImage::Source() const
{
    // Indexed by bytes per pixel, 1 to 4. Slot 0 is a filler that the range check below keeps from
    // being dereferenced.
    static constexpr const sTextureFormat* kLayouts[5] = {
        nullptr, &kImgLayoutIndexed, &kImgLayoutX1R5G5B5, &kImgLayoutBGR, &kImgLayoutBGRA};
    const int bytes = m_bitsPerPixel / 8;
    if (!m_pixels || bytes < 1 || bytes > 4)
        return sImgSource{nullptr, 0, 0, 0, kImgLayoutIndexed, nullptr};
    // Rows are packed without padding, so the stride is width times bytes per pixel. It describes
    // the file's row order; FileRegion makes up for bottom-up files.
    return sImgSource{
        m_pixels + m_dataOffset, m_width,          m_height,
        m_width * bytes,         *kLayouts[bytes], m_colorMap ? m_colorMap : imgGreyRamp()};
}

sImgRect cTGAImage::FileRegion(const sImgRect& region) const
{
    if (IsTopDown())
        return region;
    // The first wanted row is counted from the file's end, and the negative height marks rows that
    // run backwards. With height 100, a region at y 10 of 20 rows becomes y 89 and height -20:
    // file rows 89 down to 70.
    return sImgRect{region.x, m_height - 1 - region.y, region.width, -region.height};
}

// Delivers the top row first in the file's own pixel format, whichever way the file is stored.
// Pitch moves the target alone, so padding beyond the row bytes is left untouched; the target must
// hold m_height rows.
int cTGAImage::CopyRows(void* target, int pitch)
{
    if (!m_pixels || !target)
        return -1;
    const int rowBytes = m_width * (m_bitsPerPixel / 8);
    for (int y = 0; y < m_height; ++y) {
        // In a bottom-up file of 4 rows, output row 0 comes from file row 3.
        const int fileRow = IsTopDown() ? y : m_height - 1 - y;
        std::memcpy(static_cast<uint8_t*>(target) + static_cast<ptrdiff_t>(y) * pitch,
                    m_pixels + m_dataOffset + static_cast<ptrdiff_t>(fileRow) * rowBytes,
                    static_cast<size_t>(rowBytes));
    }
    return 0;
}

// Like the other blits below, takes the region in top-down picture coordinates and must pass it
// through FileRegion, or bottom-up files would be read from the wrong rows.
int cTGAImage::BlitKeyTo(const sImgRect& region, const sImgTarget& target, int alphaBits,
                         int alphaShift)
{
    return imgMergeKey(Source(), FileRegion(region), target, alphaBits, alphaShift);
}

int cTGAImage::BlitKeyScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                               int targetHeight, int alphaBits, int alphaShift)
{
    return imgMergeKeyScaled(Source(), FileRegion(region), target, targetWidth, targetHeight,
                             alphaBits, alphaShift);
}

int cTGAImage::BlitAlphaTo(const sImgRect& region, const sImgTarget& target, int alphaBits,
                           int alphaShift)
{
    return imgMergeAlpha(Source(), FileRegion(region), target, alphaBits, alphaShift);
}

int cTGAImage::BlitAlphaScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                                 int targetHeight, int alphaBits, int alphaShift)
{
    return imgMergeAlphaScaled(Source(), FileRegion(region), target, targetWidth, targetHeight,
                               alphaBits, alphaShift);
}

int cTGAImage::BlitTo(const sImgRect& region, const sImgTarget& target, const sTextureFormat& to)
{
    return imgConvert(Source(), FileRegion(region), target, to);
}

int cTGAImage::BlitScaledTo(const sImgRect& region, const sImgTarget& target, int targetWidth,
                            int targetHeight, const sTextureFormat& to)
{
    return imgConvertScaled(Source(), FileRegion(region), target, targetWidth, targetHeight, to);
}

// Works in place on the held file, so later blits and CopyRows deliver the dithered pixels. Images
// of 8 and 16 bits are left as they are.
void cTGAImage::Dither(int bits0, int bits1, int bits2)
{
    if (m_pixels && m_bitsPerPixel >= 24)
        imgDither(m_pixels + m_dataOffset, m_width, m_height, m_width * (m_bitsPerPixel / 8),
                  m_bitsPerPixel / 8, bits0, bits1, bits2);
}

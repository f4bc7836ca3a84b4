// The image operations that go through the file layer: whole-file loads, header queries
// and TGA writing.
#include <cstring>

#include <stb_image.h>

#include "engine/base/memAlloc.h"
#include "engine/files/fileApi.h"
#include "engine/graphics/cJPGImage.h"
#include "engine/graphics/cPNGImage.h"
#include "engine/graphics/cTGAImage.h"

namespace {

// The whole file through the file manager into the reader; 1 when nothing was read.
int loadWholeFile(cFileImage& image, const char* path)
{
    // The buffer is not freed here because LoadFromMemory takes it over in every case. When
    // nothing was read, the reader is not called and keeps what it held before.
    void* buffer = nullptr;
    const int size = fileReadAll(path, &buffer);
    if (size <= 0)
        return 1;
    return image.LoadFromMemory(buffer, size);
}

} // namespace

int cTGAImage::Load(const char* path)
{
    return loadWholeFile(*this, path);
}

int cJPGImage::Load(const char* path)
{
    return loadWholeFile(*this, path);
}

bool cTGAImage::ReadInfo(const char* path)
{
    cFileBase* file = fileOpen(path, 1);
    if (!file)
        return false;
    // Sixteen bytes are enough: width is at bytes 12 and 13, height at 14 and 15, low byte first.
    // Bytes 0x80, 0x02 give 0x0280 = 640. A short read leaves the old size in place.
    uint8_t header[16];
    const bool read = fileRead(file, header, sizeof header) == static_cast<int>(sizeof header);
    if (read) {
        m_width = header[12] | (header[13] << 8);
        m_height = header[14] | (header[15] << 8);
    }
    fileClose(file);
    return read;
}

bool cPNGImage::ReadInfo(const char* path)
{
    cFileBase* file = fileOpen(path, 1);
    if (!file)
        return false;
    // Only the start of the file is read, since a PNG keeps its size in the first chunk. A smaller
    // file is fine because the real count is passed on.
    uint8_t head[2048];
    const int count = fileRead(file, head, sizeof head);
    fileClose(file);
    int width = 0, height = 0, components = 0;
    if (count <= 0 || !stbi_info_from_memory(head, count, &width, &height, &components))
        return false;
    m_width = width;
    m_height = height;
    return true;
}

int cTGAImage::Save(const char* path, const void* pixels, int bitsPerPixel, int width, int height)
{
    // A negative height means rows run top-down, which bit 0x20 of the TGA descriptor records. The
    // sign is removed before the range check and the header bytes.
    if (height < 0) {
        m_descriptor = 0x20;
        height = -height;
    }
    if (!pixels || width < 0 || width > 0xFFFF || height > 0xFFFF ||
        (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return -1;
    cFileBase* file = fileOpen(path, 2);
    if (!file)
        return -1;
    uint8_t header[18];
    std::memcpy(header, m_header, sizeof m_header);
    header[12] = static_cast<uint8_t>(width);
    header[13] = static_cast<uint8_t>(width >> 8);
    header[14] = static_cast<uint8_t>(height);
    header[15] = static_cast<uint8_t>(height >> 8);
    header[16] = static_cast<uint8_t>(bitsPerPixel);
    header[17] = m_descriptor;
    // Computed in 64 bits: 65535 x 65535 at 32 bits is about 17 billion bytes, beyond int. Such a
    // size fails the next test before anything is written.
    const long long bytes = static_cast<long long>(width) * height * (bitsPerPixel / 8);
    bool written = bytes <= 0x7FFFFFFF && fileWrite(file, header, sizeof header) == 18;
    written = written && fileWrite(file, pixels, static_cast<int>(bytes)) == bytes;
    fileClose(file);
    return written ? 0 : -1;
}

// Core::cBinaryStream.
#include "core/util/cBinaryStream.h"

#include "engine/base/memAlloc.h"
#include "engine/files/fileApi.h"

#include <cstring>

namespace Core {

// Loads a file into one buffer and decodes values from it, or encodes values straight to an
// attached file. The reads all go through Take, which checks bounds and moves the position; the
// writes all end in Put, which leaves position and buffer untouched. Open starts with Close, so it
// also drops a file attached for writing, and the file it opens stays open until the next Close.
bool cBinaryStream::Open(const char* path)
{
    Close();
    if (!path || !*path || !fileExists(path))
        return false;
    m_file = fileOpen(path, 1);
    if (!m_file)
        return false;
    const int expected = fileSize(m_file);
    if (expected <= 0) {
        Close();
        return false;
    }
    m_buffer = static_cast<uint8_t*>(memAlloc(static_cast<size_t>(expected)));
    const int got = fileRead(m_file, m_buffer, expected);
    if (got <= 0) {
        Close();
        return false;
    }
    // A short read counts only the bytes that arrived, so the uninitialised rest of the buffer is
    // out of reach.
    m_size = got;
    m_position = 0;
    return true;
}

void cBinaryStream::Close()
{
    memFree(m_buffer);
    m_buffer = nullptr;
    if (m_file)
        fileClose(m_file);
    m_file = nullptr;
    m_position = 0;
    m_size = 0;
    m_ranOut = false;
}

const uint8_t* cBinaryStream::Take(int32_t n)
{
    // Subtracting keeps the test free of overflow for a large n. With size 10 and position 8, a
    // request for 4 fails and skips the 2 bytes left, so later value reads fail too.
    if (!m_buffer || n < 0 || m_position < 0 || m_size - m_position < n) {
        m_position = m_size;
        m_ranOut = true;
        return nullptr;
    }
    const uint8_t* at = m_buffer + m_position;
    m_position += n;
    return at;
}

uint8_t cBinaryStream::ReadByte()
{
    const uint8_t* at = Take(1);
    return at ? *at : 0;
}

int32_t cBinaryStream::ReadInt()
{
    const uint8_t* at = Take(4);
    if (!at)
        return 0;
    // Each byte is widened to unsigned before its shift, so a top byte of 128 or more does not
    // shift into a sign bit. Bytes 10 27 00 00 (hex) give 10000.
    const uint32_t u = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                       static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
    return static_cast<int32_t>(u);
}

float cBinaryStream::ReadFloat()
{
    const int32_t bits = ReadInt();
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

void cBinaryStream::ReadPoint(gPoint* out)
{
    // Separate statements fix the order, x before y. Both are consumed even when out is null.
    const int32_t x = ReadInt();
    const int32_t y = ReadInt();
    if (out)
        *out = gPoint{x, y};
}

void cBinaryStream::ReadColor(uint32_t* out)
{
    const uint8_t* at = Take(4);
    // Bytes FF 80 00 40 (hex) become 40FF8000. The four are taken together, so a cut-off colour is
    // 0 as a whole.
    const uint32_t argb = at ? (static_cast<uint32_t>(at[3]) << 24 | static_cast<uint32_t>(at[0]) << 16 |
                                static_cast<uint32_t>(at[1]) << 8 | at[2])
                             : 0u;
    if (out)
        *out = argb;
}

const char* cBinaryStream::ReadString()
{
    m_text[0] = 0;
    const int8_t length = static_cast<int8_t>(ReadByte());
    if (length <= 0)
        return m_text;
    // If the 0 byte is missing at the end of the data, the whole string comes back empty.
    const uint8_t* at = Take(length + 1); // the bytes and the 0 byte after them
    if (at) {
        std::memcpy(m_text, at, static_cast<size_t>(length));
        m_text[length] = 0;
    }
    return m_text;
}

void cBinaryStream::Put(const void* bytes, int n)
{
    if (m_file)
        fileWrite(m_file, bytes, n);
}

void cBinaryStream::WriteByte(uint8_t b)
{
    Put(&b, 1);
}

void cBinaryStream::WriteInt(int32_t i)
{
    const uint32_t u = static_cast<uint32_t>(i);
    const uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                              static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    Put(bytes, 4);
}

void cBinaryStream::WriteFloat(float f)
{
    int32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    WriteInt(bits);
}

void cBinaryStream::WritePoint(const gPoint& p)
{
    WriteInt(p.x);
    WriteInt(p.y);
}

void cBinaryStream::WriteColor(uint32_t argb)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                              static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
    Put(bytes, 4);
}

void cBinaryStream::WriteString(const char* text)
{
    if (!m_file || !text)
        return;
    size_t length = std::strlen(text);
    // A larger length byte would read back as negative and so as an empty string.
    if (length > kMaxStringBytes)
        length = kMaxStringBytes;
    // "abc" becomes 3, a, b, c, 0: five bytes, matching the one plus four that ReadString takes.
    WriteByte(static_cast<uint8_t>(length));
    if (length == 0)
        return;
    Put(text, static_cast<int>(length));
    WriteByte(0);
}

} // namespace Core

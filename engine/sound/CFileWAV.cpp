/*
 * Reads PCM data straight from a WAV file without decoding. Open walks the chunks once, taking the
 * format from the first and stopping at the data chunk, whose offset and size it keeps. Read and
 * Rewind work from those two values and the count in m_bytesRead, so the file position and that
 * count must move together. Any failure in Open goes through Close, which leaves no file open.
 */
#include "engine/sound/CFileWAV.h"

#include "engine/files/cFileBase.h"
#include "engine/files/fileApi.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Assembled byte by byte, so the host's byte order and alignment do not matter: 44 AC 00 00 gives
// 44100.
uint32_t readLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t readLe16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

CFileWAV::~CFileWAV()
{
    Close(0);
}

bool CFileWAV::ReadChunkHeader(sChunkHeader* header)
{
    uint8_t bytes[8];
    if (fileRead(m_file, bytes, 8) != 8)
        return false;
    std::memcpy(header->id, bytes, 4);
    header->size = readLe32(bytes + 4);
    return true;
}

// Moves past bytes of chunk body; false when the position would leave the file API's range.
bool CFileWAV::SkipChunkBody(uint64_t bytes)
{
    // Summed in 64 bits, so a chunk size near 4 GB cannot wrap round to a small position.
    const uint64_t target = uint64_t(m_file->Tell()) + bytes;
    return target <= uint64_t(INT_MAX) && m_file->Seek(int(target));
}

int CFileWAV::Open(const char* name)
{
    Close(0);
    m_dataOffset = 0;
    m_dataSize = 0;
    m_bytesRead = 0;
    std::memset(&m_format, 0, sizeof(m_format));
    m_file = fileOpen(name, 1);
    if (!m_file)
        return 1;

    uint8_t head[12];
    if (fileRead(m_file, head, 12) != 12)
        return Close(1);
    std::memcpy(m_riff.id, head, 4);
    m_riff.size = readLe32(head + 4);
    std::memcpy(m_form, head + 8, 4);
    if (std::memcmp(m_form, "WAVE", 4) != 0)
        return Close(1);

    // 8 bytes of chunk header plus the 16 bytes of PCM fields; the format chunk has to follow
    // "WAVE" directly.
    uint8_t fmt[24];
    if (fileRead(m_file, fmt, 24) != 24)
        return Close(1);
    std::memcpy(m_fmt.id, fmt, 4);
    m_fmt.size = readLe32(fmt + 4);
    m_format.formatTag = readLe16(fmt + 8);
    m_format.channels = readLe16(fmt + 10);
    m_format.samplesPerSec = readLe32(fmt + 12);
    m_format.avgBytesPerSec = readLe32(fmt + 16);
    m_format.blockAlign = readLe16(fmt + 20);
    m_format.bitsPerSample = readLe16(fmt + 22);
    m_format.extraSize = 0;
    // Skips what a longer format chunk adds, including its pad byte: size 18 skips 2 bytes, and
    // size 17 skips 1 + 1.
    if (m_fmt.size > 16 && !SkipChunkBody(uint64_t(m_fmt.size - 16) + (m_fmt.size & 1)))
        return Close(1);
    // Three characters are compared because the fourth of this id is padding.
    if (std::memcmp(m_fmt.id, "fmt", 3) != 0 || m_format.formatTag != SND_FORMAT_PCM)
        return Close(1);

    sChunkHeader chunk;
    if (!ReadChunkHeader(&chunk))
        return Close(1);
    while (uint64_t(m_file->Tell()) < m_riff.size) {
        if (std::memcmp(chunk.id, "data", 4) == 0) {
            // The size is taken from the chunk header as it stands; Read copes with a file that
            // ends sooner.
            m_dataSize = chunk.size;
            m_dataOffset = m_file->Tell();
            Rewind();
            return 0;
        }
        // A chunk of odd size is followed by one pad byte.
        if (!SkipChunkBody(uint64_t(chunk.size) + (chunk.size & 1)) || !ReadChunkHeader(&chunk))
            return Close(1);
    }
    return Close(1);
}

void CFileWAV::Rewind()
{
    if (m_file)
        m_file->Seek(m_dataOffset);
    m_bytesRead = 0;
}

// Each pass copies up to the end of the data, zeroes the rest of the buffer and, when looping,
// starts again at the first byte. Without looping the result counts only bytes from the file,
// although the whole buffer is filled.
int CFileWAV::Read(void* buffer, int bytes, bool loop)
{
    if (!buffer || bytes <= 0)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    int delivered = 0;
    bool rewound = false;
    for (;;) {
        const int passStart = delivered;
        while (m_file && delivered < bytes && m_bytesRead < m_dataSize) {
            const uint64_t rest = std::min<uint64_t>(bytes - delivered, m_dataSize - m_bytesRead);
            const int got = fileRead(m_file, out + delivered, int(rest));
            // A file shorter than its header says ends the pass here, and the remainder is treated
            // like the end of the data.
            if (got <= 0)
                break;
            m_bytesRead += uint64_t(got);
            delivered += got;
        }
        if (delivered >= bytes)
            return delivered;
        std::memset(out + delivered, 0, size_t(bytes - delivered));
        if (!loop)
            return delivered;
        // A full pass from the start that adds nothing would repeat forever, as with an empty data
        // chunk or no open file.
        if (rewound && delivered == passStart)
            return bytes; // nothing to loop over: silence
        Rewind();
        rewound = true;
    }
}

// Hands value back so that Open can close and return its error code in one statement; a second
// call finds no file and does nothing.
int CFileWAV::Close(int value)
{
    if (m_file) {
        fileClose(m_file);
        m_file = nullptr;
    }
    return value;
}

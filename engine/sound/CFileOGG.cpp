/*
 * Turns an Ogg Vorbis file into PCM by letting vorbisfile pull compressed bytes through four
 * callbacks over an engine file. Open closes what was open, derives the wave format and data size
 * from the first stream and ends at its first sample. Read then decodes into the caller's buffer,
 * with m_bytesRead counting towards m_dataSize. m_decoderOpen tells whether there is decoder state
 * to clear, and Close must clear it while the file object still exists.
 */
#include "engine/sound/CFileOGG.h"

#include "engine/base/logMessage.h"
#include "engine/files/cFileBase.h"
#include "engine/files/fileApi.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

// Defined here so that the header needs no vorbisfile types.
struct CFileOGG::sDecoder {
    OggVorbis_File vf;
};

namespace {

// vorbisfile's data-source callbacks over an engine file.
size_t oggRead(void* buffer, size_t size, size_t count, void* source)
{
    // The result counts whole items as fread does, so a zero size would divide by zero below.
    if (size == 0)
        return 0;
    // The engine's Read takes an int, so larger requests are cut; vorbisfile accepts a short read
    // and asks again.
    const size_t want = std::min<size_t>(size * count, INT_MAX);
    const int got = static_cast<cFileBase*>(source)->Read(buffer, int(want));
    return got > 0 ? size_t(got) / size : 0;
}

int oggSeek(void* source, ogg_int64_t offset, int whence)
{
    cFileBase* file = static_cast<cFileBase*>(source);
    const int low = int(int32_t(uint32_t(uint64_t(offset)))); // the low 32 bits
    switch (whence) {
    case SEEK_SET:
        file->Seek(low);
        break;
    case SEEK_CUR:
        file->Skip(low);
        break;
    case SEEK_END:
        file->Seek(file->GetSize() - low);
        break;
    default:
        break;
    }
    // vorbisfile takes -1 as a source that cannot seek. Any other value lets it use the totals and
    // sample seeks that Open and Rewind need.
    return 1;
}

int oggClose(void* source)
{
    static_cast<cFileBase*>(source)->Close(); // the object stays until CFileOGG::Close
    return 1;
}

long oggTell(void* source)
{
    return static_cast<cFileBase*>(source)->Tell();
}

} // namespace

CFileOGG::CFileOGG() : m_decoder(new sDecoder)
{
    std::memset(&m_decoder->vf, 0, sizeof(m_decoder->vf));
}

CFileOGG::~CFileOGG()
{
    Close(0);
    delete m_decoder;
}

int CFileOGG::Open(const char* name)
{
    Close(0);
    m_dataSize = 0;
    m_bytesRead = 0;
    std::memset(&m_format, 0, sizeof(m_format));
    m_file = fileOpen(name, 1);
    if (!m_file)
        return 1;

    std::memset(&m_decoder->vf, 0, sizeof(m_decoder->vf));
    const ov_callbacks callbacks = {oggRead, oggSeek, oggClose, oggTell};
    // On failure m_decoderOpen is still false, so Close only closes the file; vorbisfile has
    // already cleared its own state.
    if (ov_open_callbacks(m_file, &m_decoder->vf, nullptr, 0, callbacks) != 0)
        return Close(2);
    m_decoderOpen = true;

    const vorbis_info* info = ov_info(&m_decoder->vf, 0);
    const ogg_int64_t samples = ov_pcm_total(&m_decoder->vf, 0);
    if (!info || info->channels < 1 || info->rate < 1 || samples < 0)
        return Close(2);
    const uint16_t channels = uint16_t(std::min(info->channels, 0xFFFF));
    const uint32_t rate = uint32_t(std::min<long>(info->rate, 0x7FFFFFFF));
    m_format.formatTag = SND_FORMAT_PCM;
    m_format.channels = channels;
    m_format.samplesPerSec = rate;
    m_format.bitsPerSample = 16;
    // Two bytes per sample and channel: stereo at 44100 gives a block of 4 and 176400 bytes per
    // second.
    m_format.blockAlign = uint16_t(2 * channels);
    m_format.avgBytesPerSec = uint32_t(uint64_t(m_format.blockAlign) * rate);
    m_format.extraSize = 0;
    m_dataSize = uint64_t(samples) * m_format.bitsPerSample * channels / 8;

    // The rate the data size and the play time agree on wins (a zero play time has none).
    const double seconds = ov_time_total(&m_decoder->vf, 0);
    if (seconds > 0) {
        const double perSecond = std::nearbyint(double(m_dataSize) / seconds);
        // The range is tested before the casts, because converting a double that does not fit an
        // integer is undefined.
        if (perSecond >= 0 && perSecond <= double(INT_MAX) &&
            uint32_t(perSecond) != m_format.avgBytesPerSec) {
            dbgPrintf(
                "CFileOGG::Open Warning: 2 different values of AvgBytesPerSec detected! %d %d",
                int(perSecond), int(m_format.avgBytesPerSec));
            m_format.avgBytesPerSec = uint32_t(perSecond);
        }
    }
    Rewind();
    return 0;
}

void CFileOGG::Rewind()
{
    m_bytesRead = 0;
    if (m_decoderOpen)
        ov_pcm_seek(&m_decoder->vf, 0);
}

int CFileOGG::Read(void* buffer, int bytes, bool loop)
{
    if (!buffer || bytes <= 0)
        return 0;
    char* out = static_cast<char*>(buffer);
    int delivered = 0;
    int passStart = 0;
    bool rewound = false;
    while (delivered < bytes) {
        // The rest is zeroed before the loop decision, and a further pass overwrites it. With 400
        // bytes of data, a looping read of 1000 delivers 400, 400 and 200.
        if (m_bytesRead >= m_dataSize) {
            std::memset(out + delivered, 0, size_t(bytes - delivered));
            if (!loop || (rewound && delivered == passStart))
                return bytes; // silence after the data (or nothing to loop over)
            Rewind();
            rewound = true;
            passStart = delivered;
            continue;
        }
        // Close leaves m_dataSize as it was, so a read after it can get here without a decoder.
        if (!m_decoderOpen)
            return delivered;
        // Never past the first logical stream: a chained file loops on its first link.
        const int want = int(std::min<uint64_t>(bytes - delivered, m_dataSize - m_bytesRead));
        int section = 0;
        // The arguments ask for little-endian, 2-byte, signed samples. One call often returns less
        // than asked, hence the outer loop.
        const long got = ov_read(&m_decoder->vf, out + delivered, want, 0, 2, 1, &section);
        if (got < 1)
            return delivered;
        m_bytesRead += uint64_t(got);
        delivered += int(got);
    }
    return delivered;
}

int CFileOGG::Close(int value)
{
    if (m_decoderOpen) {
        // Must come before fileClose, since the callback still uses the file object.
        ov_clear(&m_decoder->vf); // calls oggClose
        m_decoderOpen = false;
    }
    if (m_file) {
        fileClose(m_file);
        m_file = nullptr;
    }
    return value;
}

// Sound device values: result codes, buffer flags, status bits, ranges and formats.
//
// Numbers that the engine computes with or stores keep the platform's values: buffer
// flags, status bits, the play flag, volume and pan in hundredths of a decibel, the
// frequency range, and the 18-byte wave-format record as sound files carry it.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------------------
// Results: SND_OK (0) on success, a negative code on failure. Nothing here throws.
// ---------------------------------------------------------------------------------------
enum eSndResult : int32_t {
    SND_OK = 0,
    SND_ERR_INVALIDPARAM = -1,   // argument out of range, null pointer, bad lock region
    SND_ERR_BUFFERLOST = -2,     // the buffer lost its memory: Restore, then refill it
    SND_ERR_CONTROLUNAVAIL = -3, // volume, pan or frequency asked without its flag
    SND_ERR_BADFORMAT = -4,      // wave format the device does not play
    SND_ERR_INVALIDCALL = -5,    // not allowed now (second Lock, Render on an SDL device)
    SND_ERR_NODRIVER = -6,       // the device is gone (released or its output removed)
    SND_ERR_OUTOFMEMORY = -7,    // no memory for the buffer
};

// ---------------------------------------------------------------------------------------
// Buffer creation flags (sSoundBufferDesc::flags)
// ---------------------------------------------------------------------------------------
constexpr uint32_t SND_BUF_PRIMARY = 0x00000001;             // refused: see SetPrimaryFormat
constexpr uint32_t SND_BUF_STATIC = 0x00000002;              // hint: filled once, played often
constexpr uint32_t SND_BUF_LOCSOFTWARE = 0x00000008;         // accepted; every buffer is software
constexpr uint32_t SND_BUF_CTRLFREQUENCY = 0x00000020;       // SetFrequency allowed
constexpr uint32_t SND_BUF_CTRLPAN = 0x00000040;             // SetPan allowed
constexpr uint32_t SND_BUF_CTRLVOLUME = 0x00000080;          // SetVolume allowed
constexpr uint32_t SND_BUF_GLOBALFOCUS = 0x00008000;         // accepted; buffers always sound
constexpr uint32_t SND_BUF_GETCURRENTPOSITION2 = 0x00010000; // accepted; cursors are always exact

// ---------------------------------------------------------------------------------------
// Play flags, status bits
// ---------------------------------------------------------------------------------------
constexpr uint32_t SND_PLAY_LOOPING = 0x1;

constexpr uint32_t SND_STATUS_PLAYING = 0x1;
constexpr uint32_t SND_STATUS_BUFFERLOST = 0x2;
constexpr uint32_t SND_STATUS_LOOPING = 0x4;

// ---------------------------------------------------------------------------------------
// Ranges. Volume and pan are hundredths of a decibel; gain = 10^(value / 2000).
// ---------------------------------------------------------------------------------------
constexpr int32_t SND_VOLUME_MIN = -10000; // silence
constexpr int32_t SND_VOLUME_MAX = 0;      // full
constexpr int32_t SND_PAN_LEFT = -10000;   // right channel silent
constexpr int32_t SND_PAN_CENTER = 0;
constexpr int32_t SND_PAN_RIGHT = 10000; // left channel silent
constexpr uint32_t SND_FREQUENCY_MIN = 100;
constexpr uint32_t SND_FREQUENCY_MAX = 200000;
constexpr uint32_t SND_FREQUENCY_ORIGINAL = 0; // SetFrequency: back to the format's rate
constexpr uint32_t SND_BUFFER_MAX_BYTES = 0x0FFFFFFF;

// ---------------------------------------------------------------------------------------
// Cooperative levels (stored, no effect: the device never takes the output exclusively)
// ---------------------------------------------------------------------------------------
constexpr int32_t SND_COOP_NORMAL = 1;
constexpr int32_t SND_COOP_PRIORITY = 2;

// ---------------------------------------------------------------------------------------
// The mixer's output: 44100 Hz, 2 channels, 16-bit signed, interleaved left/right.
// ---------------------------------------------------------------------------------------
constexpr uint32_t SND_MIX_RATE = 44100;
constexpr uint32_t SND_MIX_CHANNELS = 2;
constexpr uint32_t SND_MIX_BITS = 16;

// ---------------------------------------------------------------------------------------
// Wave format: the 18-byte record of a sound file's format chunk (little-endian fields).
// A buffer takes format PCM (1), 1 or 2 channels, 8-bit unsigned or 16-bit signed
// samples, 100 to 200000 Hz, blockAlign = channels * bits / 8.
// ---------------------------------------------------------------------------------------
constexpr uint16_t SND_FORMAT_PCM = 1;

#pragma pack(push, 1)
struct sSoundWaveFormat {
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSec;
    uint32_t avgBytesPerSec;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extraSize;
};
#pragma pack(pop)
static_assert(sizeof(sSoundWaveFormat) == 18, "wave format record is 18 bytes");

// PCM format with blockAlign and avgBytesPerSec filled in.
inline sSoundWaveFormat osSoundPcmFormat(uint16_t channels, uint32_t rate, uint16_t bits)
{
    uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return sSoundWaveFormat{SND_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

// Secondary buffer description: flags (SND_BUF_*), size in bytes, sample format.
struct sSoundBufferDesc {
    uint32_t flags;
    uint32_t bufferBytes;
    sSoundWaveFormat format;
};

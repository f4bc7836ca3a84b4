// Sound files for the tests, made in memory: RIFF WAVE files chunk by chunk (so broken and
// unusual layouts are easy to build) and Ogg Vorbis files encoded by the demo-data maker's
// sound writers.
#pragma once

#include "tools/demodata/sndWriters.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

inline void putLe16(std::string& out, uint32_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

inline void putLe32(std::string& out, uint32_t v)
{
    putLe16(out, v & 0xFFFF);
    putLe16(out, v >> 16);
}

// One chunk: id, the stated size (the body's size unless given) and the body.
inline std::string riffChunk(const std::string& id, const std::string& body,
                             int64_t statedSize = -1)
{
    std::string out = id.substr(0, 4);
    putLe32(out, uint32_t(statedSize < 0 ? body.size() : uint64_t(statedSize)));
    return out + body;
}

// A format chunk body: the 16 standard bytes, then extra bytes when extra >= 0 (an 18-byte
// chunk carries the extra-size field).
inline std::string fmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                           int extra = -1)
{
    std::string out;
    const uint16_t align = uint16_t(channels * bits / 8);
    putLe16(out, tag);
    putLe16(out, channels);
    putLe32(out, rate);
    putLe32(out, rate * align);
    putLe16(out, align);
    putLe16(out, bits);
    if (extra >= 0)
        putLe16(out, uint16_t(extra));
    return out;
}

// "RIFF", size, "WAVE" and the chunks; riffSize < 0 states the true size.
inline std::string riffWave(const std::string& chunks, int64_t riffSize = -1)
{
    std::string out = "RIFF";
    putLe32(out, uint32_t(riffSize < 0 ? chunks.size() + 4 : uint64_t(riffSize)));
    return out + "WAVE" + chunks;
}

inline std::string pcm16(const std::vector<int16_t>& samples)
{
    std::string out;
    for (int16_t s : samples)
        putLe16(out, uint16_t(s));
    return out;
}

// A plain PCM WAV file.
inline std::string makeWav(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data)
{
    return riffWave(riffChunk("fmt ", fmtBody(1, channels, rate, bits)) + riffChunk("data", data));
}

// Mono 16-bit samples that never repeat within 65536 samples (a counter stepped by 3).
inline std::vector<int16_t> countingSamples(size_t count, int start = 0)
{
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = int16_t(uint16_t((start + i) * 3));
    return out;
}

inline std::vector<int16_t> toneSamples(size_t count, double hz, uint32_t rate, double amplitude)
{
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * double(i) / rate)));
    return out;
}

// An Ogg Vorbis file of frames frames (a quiet tone on every channel), quality 0.2.
inline std::string makeOgg(int channels, long rate, long frames)
{
    std::vector<float> samples(size_t(frames) * size_t(channels));
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[size_t(i) * size_t(channels) + size_t(c)] =
                float(0.25 * std::sin(2 * M_PI * 440.0 * double(i) / rate));
    return sndEncodeOgg(samples, int(rate), channels, 0.2f);
}

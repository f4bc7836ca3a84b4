// Mixing of one voice: linear interpolation, 16.16 gains, int32 accumulation.
//
// The main loop runs over the frames whose next frame lies inside the buffer, without
// bounds checks; the last frame of the buffer (whose next frame is frame 0 when looping)
// and the end go through the slow path one output frame at a time.
#include "platform/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/SoundTypes.h"

namespace {

template <typename T> inline int32_t sampleAt(const uint8_t* data, uint32_t index)
{
    if constexpr (sizeof(T) == 1) {
        return (int32_t(data[index]) - 128) * 256;
    } else {
        int16_t s;
        std::memcpy(&s, data + size_t(index) * 2, 2);
        return s;
    }
}

// Sample between a and b at frac / 32768.
inline int32_t lerp(int32_t a, int32_t b, int32_t frac)
{
    return a + (((b - a) * frac) >> 15);
}

inline int32_t scale(int32_t s, int32_t gain)
{
    return (s * gain + 0x8000) >> 16;
}

// Mixes n frames whose index and next index both lie inside the buffer.
template <typename T, int C> void mixRun(sSoundVoice& v, int32_t* acc, uint32_t n)
{
    const uint8_t* d = v.data;
    uint64_t pos = v.pos;
    const uint64_t step = v.step;
    const int32_t gl = v.gainLeft, gr = v.gainRight;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t idx = uint32_t(pos >> 32) * C;
        int32_t frac = int32_t((pos >> 17) & 0x7FFF);
        int32_t l = lerp(sampleAt<T>(d, idx), sampleAt<T>(d, idx + C), frac);
        int32_t r = l;
        if constexpr (C == 2)
            r = lerp(sampleAt<T>(d, idx + 1), sampleAt<T>(d, idx + 3), frac);
        acc[2 * i] += scale(l, gl);
        acc[2 * i + 1] += scale(r, gr);
        pos += step;
    }
    v.pos = pos;
}

// Mixes one frame at the buffer's last frame; the next frame is frame 0 when looping.
template <typename T, int C> void mixLast(sSoundVoice& v, int32_t* acc)
{
    uint32_t idx = uint32_t(v.pos >> 32) * C;
    uint32_t next = v.looping ? 0 : idx;
    int32_t frac = int32_t((v.pos >> 17) & 0x7FFF);
    int32_t l = lerp(sampleAt<T>(v.data, idx), sampleAt<T>(v.data, next), frac);
    int32_t r = l;
    if constexpr (C == 2)
        r = lerp(sampleAt<T>(v.data, idx + 1), sampleAt<T>(v.data, next + 1), frac);
    acc[0] += scale(l, v.gainLeft);
    acc[1] += scale(r, v.gainRight);
    v.pos += v.step;
}

// Wraps a looping voice past its end, stops a one-shot one there.
inline void settle(sSoundVoice& v, uint64_t end)
{
    if (v.pos < end)
        return;
    if (v.looping) {
        v.pos %= end;
    } else {
        v.playing = false;
        v.pos = 0;
    }
}

template <typename T, int C> void mixVoice(sSoundVoice& v, int32_t* acc, uint32_t frames)
{
    const uint64_t end = uint64_t(v.frames) << 32;
    const uint64_t inner = uint64_t(v.frames - 1) << 32; // positions with a next frame
    settle(v, end);
    uint32_t done = 0;
    while (done < frames && v.playing) {
        if (v.pos < inner) {
            uint64_t n = (inner - v.pos + v.step - 1) / v.step;
            uint32_t run = uint32_t(std::min<uint64_t>(n, frames - done));
            mixRun<T, C>(v, acc + 2 * done, run);
            done += run;
        } else {
            mixLast<T, C>(v, acc + 2 * done);
            ++done;
        }
        settle(v, end);
    }
}

} // namespace

void osSndMixVoice(sSoundVoice& v, int32_t* acc, uint32_t frames)
{
    if (!v.playing || v.frames == 0 || v.data == nullptr)
        return;
    if (v.bits == 8) {
        if (v.channels == 1)
            mixVoice<uint8_t, 1>(v, acc, frames);
        else
            mixVoice<uint8_t, 2>(v, acc, frames);
    } else {
        if (v.channels == 1)
            mixVoice<int16_t, 1>(v, acc, frames);
        else
            mixVoice<int16_t, 2>(v, acc, frames);
    }
}

void osSndSaturate(const int32_t* acc, int16_t* out, uint32_t frames)
{
    for (uint32_t i = 0; i < frames * 2; ++i) {
        out[i] = int16_t(std::clamp<int32_t>(acc[i], -32768, 32767));
    }
}

void osSndGains(int32_t volume, int32_t pan, int32_t* left, int32_t* right)
{
    double gain = std::pow(10.0, volume / 2000.0);
    double l = gain, r = gain;
    if (pan > 0)
        l *= std::pow(10.0, -pan / 2000.0);
    if (pan < 0)
        r *= std::pow(10.0, pan / 2000.0);
    *left = int32_t(std::lround(l * SND_GAIN_UNITY));
    *right = int32_t(std::lround(r * SND_GAIN_UNITY));
}

uint64_t osSndStep(uint32_t hz)
{
    return ((uint64_t(hz) << 32) + SND_MIX_RATE / 2) / SND_MIX_RATE;
}

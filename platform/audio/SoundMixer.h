// The mixer's inner work: one buffer's playback state, and mixing it into an accumulator.
// Internal to platform/audio; callers hold the device lock around every voice access.
#pragma once

#include <cstdint>

constexpr int32_t SND_GAIN_UNITY = 65536; // gains are 16.16 fixed point
constexpr uint32_t SND_MIX_SLICE = 256;   // output frames mixed per hold of the lock

// One buffer as the mixer reads it.
struct sSoundVoice {
    const uint8_t* data = nullptr; // interleaved samples: uint8 (offset 128) or int16 LE
    uint32_t frames = 0;           // whole frames in data, at least 1
    uint16_t channels = 1;         // 1 or 2
    uint16_t bits = 16;            // 8 or 16
    uint64_t pos = 0;              // play position in frames, 32.32 fixed point
    uint64_t step = 1ull << 32;    // frames advanced per output frame, 32.32
    int32_t gainLeft = SND_GAIN_UNITY;
    int32_t gainRight = SND_GAIN_UNITY;
    bool playing = false;
    bool looping = false;
};

// Adds `frames` output frames of v to acc (interleaved left/right) and advances v.pos,
// interpolating linearly between frames. Looping wraps to frame 0; otherwise v stops at
// its end (playing false, pos 0) and adds nothing after it.
void osSndMixVoice(sSoundVoice& v, int32_t* acc, uint32_t frames);

// Clamps `frames` stereo frames of acc into int16 output.
void osSndSaturate(const int32_t* acc, int16_t* out, uint32_t frames);

// 16.16 gains of the left and right channel for a volume and pan in hundredths of a
// decibel: 10^(volume / 2000), times 10^(-|pan| / 2000) on the side opposite the pan.
void osSndGains(int32_t volume, int32_t pan, int32_t* left, int32_t* right);

// 32.32 frames per output frame for a buffer playing at hz.
uint64_t osSndStep(uint32_t hz);

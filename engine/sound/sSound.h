// The sound object of the sound library and its variants. Callers hold sSound pointers
// from sndPlay / sndGetSound and pass them back to the snd* functions; the fields are the
// library's (read them only in tests and diagnostics, under the sound lock).
#pragma once

#include <cstdint>

#include "engine/base/gString.h"

class CFileSND;
class ISoundBuffer;
struct sSound;

using sndFadeCallback = void (*)(sSound* sound);

// Kinds (flag bits 2-3); each has a master volume.
constexpr int SND_KIND_SOUND = 0;
constexpr int SND_KIND_MUSIC = 1;
constexpr int SND_KIND_COUNT = 3;

// Flag bits
constexpr uint32_t SND_FLAG_PLAYING = 1u << 0;
constexpr uint32_t SND_FLAG_LOOP = 1u << 1;
constexpr uint32_t SND_FLAG_KIND_SHIFT = 2;
constexpr uint32_t SND_FLAG_KIND_MASK = 3u << SND_FLAG_KIND_SHIFT;
constexpr uint32_t SND_FLAG_UPDATE = 1u << 4; // streamed or fading: the refill visits it
constexpr uint32_t SND_FLAG_AUTO = 1u << 5;   // freed once it no longer plays
constexpr uint32_t SND_FLAG_FADE_SHIFT = 6;
constexpr uint32_t SND_FLAG_FADE_MASK = 0x3Fu << SND_FLAG_FADE_SHIFT;
constexpr uint32_t SND_FLAG_VARIANT_SHIFT = 12;
constexpr uint32_t SND_FLAG_VARIANT_MASK = 0xFu << SND_FLAG_VARIANT_SHIFT;
constexpr uint32_t SND_FLAG_COUNT_SHIFT = 16;
constexpr uint32_t SND_FLAG_COUNT_MASK = 0xFu << SND_FLAG_COUNT_SHIFT;
constexpr uint32_t SND_FLAG_PAUSED = 1u << 20; // paused by deactivation
constexpr uint32_t SND_FLAG_ONCE = 1u << 21;   // plays itself, never a copy

// Fade modes (sndFade; flag bits 6-11)
constexpr int SND_FADE_IN_PASS = 1;     // fade in at the start of every pass
constexpr int SND_FADE_OUT_PASS = 2;    // fade out at the end of every pass
constexpr int SND_FADE_IN = 4;          // fade in now over the fade time
constexpr int SND_FADE_OUT = 8;         // fade out now over the fade time, then stop
constexpr int SND_FADE_END_TIMED = 16;  // end when the fade time has run out
constexpr int SND_FADE_END_PLAYED = 32; // end when the sound has played through

constexpr int SND_MAX_VARIANTS = 8;

struct sSoundVariant {
    int32_t radius = 0;     // the script's r squared; not used by playback
    gString fileName;       // WAV or OGG file
    float minVolume = 0.0f; // the sound's volume 0..1 maps into min..max
    float maxVolume = 1.0f;
    float minFrequency = 0.0f; // kept from the script; not used by playback
    float maxFrequency = 0.0f;
    float panFactor = 0.0f; // multiplies the sound's pan (0: centred)
    ISoundBuffer* buffer = nullptr;
    CFileSND* reader = nullptr; // kept only while streaming
    uint64_t bytesWritten = 0;  // into the buffer since the start
    uint64_t bytesPlayed = 0;   // passed by the play cursor since the start
    double length = 0.0;        // seconds: data size / average bytes per second
    uint32_t bufferSize = 0;    // bytes
};

struct sSound {
    uint32_t flags = 0;
    float volume = 1.0f;      // 0..1
    float frequency = -1.0f;  // factor of 44100 Hz; negative: the buffer's own rate
    float pan = 0.0f;         // -1 (left) .. 1 (right)
    gString name;             // script section or file name
    int32_t fadeTimeLeft = 0; // ms
    sndFadeCallback fadeCallback = nullptr;
    sSoundVariant* variants = nullptr; // 1 or SND_MAX_VARIANTS
    int variantRoom = 0;
    bool isCopy = false; // made for one play from a template of the same name

    int Kind() const { return int((flags & SND_FLAG_KIND_MASK) >> SND_FLAG_KIND_SHIFT); }
    int FadeMode() const { return int((flags & SND_FLAG_FADE_MASK) >> SND_FLAG_FADE_SHIFT); }
    int VariantIndex() const
    {
        return int((flags & SND_FLAG_VARIANT_MASK) >> SND_FLAG_VARIANT_SHIFT);
    }
    int VariantCount() const { return int((flags & SND_FLAG_COUNT_MASK) >> SND_FLAG_COUNT_SHIFT); }
    // The current variant, or null when its index is not below the variant count.
    sSoundVariant* Current() const
    {
        const int i = VariantIndex();
        return i < VariantCount() && i < variantRoom ? &variants[i] : nullptr;
    }
    void SetKind(int kind)
    {
        flags = (flags & ~SND_FLAG_KIND_MASK) | (uint32_t(kind & 3) << SND_FLAG_KIND_SHIFT);
    }
    void SetFadeMode(int mode)
    {
        flags = (flags & ~SND_FLAG_FADE_MASK) | (uint32_t(mode & 0x3F) << SND_FLAG_FADE_SHIFT);
    }
    void SetVariantIndex(int index)
    {
        flags =
            (flags & ~SND_FLAG_VARIANT_MASK) | (uint32_t(index & 0xF) << SND_FLAG_VARIANT_SHIFT);
    }
    void SetVariantCount(int count)
    {
        flags = (flags & ~SND_FLAG_COUNT_MASK) | (uint32_t(count & 0xF) << SND_FLAG_COUNT_SHIFT);
    }
};

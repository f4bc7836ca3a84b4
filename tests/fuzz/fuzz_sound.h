// Shared by the sound-file fuzz targets: the pull device started, the input written to a file of
// its own, and that file played as a sound and as music through the sound library.
#pragma once

#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

// True when the pull device is open; the target drives the refill pass itself.
inline bool fuzzStartPullSound()
{
    sndSetDriver(SND_DRIVER_PULL, false);
    sndInit();
    return sndGetDevice() != nullptr;
}

// The bytes written to a file of this process ending in the extension; empty when it fails.
inline std::string fuzzWriteSoundFile(const uint8_t* data, size_t size, const char* extension)
{
    const std::string path = "/tmp/brask-fuzz-" + std::to_string(getpid()) + extension;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return std::string();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

// The file as a sound of the kind (music streams), played looping and mixed for a while.
inline void fuzzMixSoundFile(const std::string& path, int kind)
{
    sSound* sound = sndGetSound(path.c_str(), kind);
    if (!sound)
        return;
    sndSetVolume(sound, 0.7f);
    sndSetPan(sound, -0.3f);
    sndSetFrequency(sound, 1.5f);
    sndStart(sound, 1);
    std::vector<int16_t> mix(2 * 4096);
    for (int pass = 0; pass < 4; ++pass) {
        sndGetDevice()->Render(mix.data(), 4096);
        sndUpdateStreams(true);
    }
    sndIsPlaying(sound);
    sndStop(sound);
    sndFreeSound(sound);
}

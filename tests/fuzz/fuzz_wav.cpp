// WAV reader: any bytes open or are refused without a crash, a hang, a leak or undefined
// behaviour, and an opened file reads (looping and not) within its buffer. The file then goes
// through the sound library on the pull device: a static sound and a streamed (music) one play,
// looping, through their sound buffers into the mixer, which renders while the refill pass runs.
#include "engine/sound/CFileWAV.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool StartPullSound()
{
    sndSetDriver(SND_DRIVER_PULL, false); // the target drives the refill pass itself
    sndInit();
    return sndGetDevice() != nullptr;
}

// The file as a sound of the kind (music streams), played looping and mixed for a while.
void MixThroughTheLibrary(const std::string& path, int kind)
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = StartPullSound();
    if (!ready || size > (1u << 20))
        return 0;
    static const std::string path = "/tmp/brask-fuzz-" + std::to_string(getpid()) + ".wav";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    CFileWAV reader;
    if (reader.Open(path.c_str()) == 0) {
        std::vector<uint8_t> buffer(5000);
        for (int i = 0; i < 3; ++i) {
            if (reader.Read(buffer.data(), int(buffer.size()), true) != int(buffer.size()))
                __builtin_trap(); // a looping read always fills the buffer
        }
        reader.Rewind();
        if (reader.Read(buffer.data(), 777, false) > 777)
            __builtin_trap();
        if (reader.GetBytesRead() > reader.GetDataSize())
            __builtin_trap();
    }
    MixThroughTheLibrary(path, SND_KIND_SOUND);
    MixThroughTheLibrary(path, SND_KIND_MUSIC);
    return 0;
}

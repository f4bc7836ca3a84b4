// WAV reader: any bytes open or are refused without a crash, a hang, a leak or undefined
// behaviour, and an opened file reads (looping and not) within its buffer. The file then goes
// through the sound library on the pull device: a static sound and a streamed (music) one play,
// looping, through their sound buffers into the mixer, which renders while the refill pass runs.
#include "engine/sound/CFileWAV.h"
#include "fuzz_sound.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzStartPullSound();
    if (!ready || size > (1u << 20))
        return 0;
    const std::string path = fuzzWriteSoundFile(data, size, ".wav");
    if (path.empty())
        return 0;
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
    fuzzMixSoundFile(path, SND_KIND_SOUND);
    fuzzMixSoundFile(path, SND_KIND_MUSIC);
    return 0;
}

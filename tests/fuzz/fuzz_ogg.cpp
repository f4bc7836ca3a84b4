// Ogg Vorbis reader: any bytes open or are refused without a crash, a hang, a leak or undefined
// behaviour, and an opened file reads (looping and not) within its buffer.
#include "engine/sound/CFileOGG.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static const std::string path = "/tmp/brask-fuzz-" + std::to_string(getpid()) + ".ogg";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    CFileOGG reader;
    if (reader.Open(path.c_str()) == 0) {
        std::vector<uint8_t> buffer(5000);
        for (int i = 0; i < 3; ++i) { // a decoder that stops early ends a read short
            if (reader.Read(buffer.data(), int(buffer.size()), true) > int(buffer.size()))
                __builtin_trap();
        }
        reader.Rewind();
        if (reader.Read(buffer.data(), 777, false) > 777)
            __builtin_trap();
    }
    return 0;
}

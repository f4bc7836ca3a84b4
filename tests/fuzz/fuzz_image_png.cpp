// Fuzz target: the PNG reader on arbitrary bytes, then every converter.
#include <cstring>

#include "engine/base/memAlloc.h"
#include "engine/graphics/cPNGImage.h"
#include "tests/fuzz/image_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    void* copy = memAlloc(size);
    if (size)
        std::memcpy(copy, data, size);
    cPNGImage image;
    if (image.LoadFromMemory(copy, static_cast<int>(size)) == 0)
        fuzzExerciseImage(image);
    return 0;
}

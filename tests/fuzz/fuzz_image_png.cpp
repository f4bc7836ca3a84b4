// Fuzz target: the PNG reader on arbitrary bytes, then every converter; and the header query's
// stb_image call on the first 2048 bytes, as cPNGImage::ReadInfo makes it.
#include <algorithm>
#include <cstring>

#include <stb_image.h>

#include "engine/base/memAlloc.h"
#include "engine/graphics/cPNGImage.h"
#include "tests/fuzz/image_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int width = 0, height = 0, components = 0;
    stbi_info_from_memory(data, static_cast<int>(std::min<size_t>(size, 2048)), &width, &height,
                          &components);
    void* copy = memAlloc(size);
    if (size)
        std::memcpy(copy, data, size);
    cPNGImage image;
    if (image.LoadFromMemory(copy, static_cast<int>(size)) == 0)
        fuzzExerciseImage(image);
    return 0;
}

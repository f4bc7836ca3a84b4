// Fuzz target: the XPM reader on a line table cut from arbitrary bytes, then every converter.
#include <string>
#include <vector>

#include "engine/graphics/cXPMImage.h"
#include "tests/fuzz/image_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(data[i]));
    }
    std::vector<const char*> table;
    for (const std::string& line : lines)
        table.push_back(line.c_str());
    cXPMImage image(table.data(), static_cast<int>(table.size()));
    image.ReadInfo(nullptr);
    if (image.LoadFromMemory(nullptr, 0) == 0)
        fuzzExerciseImage(image);
    return 0;
}

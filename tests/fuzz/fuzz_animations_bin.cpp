// Fuzz target: "data/animations.bin" on arbitrary bytes, read through every start-up stage into
// the registry as the application flow does; then every record is looked up, the records of
// two groups are loaded and unloaded, and the registry is emptied for the next input.
//
// The target works in a temporary folder of its own: give the corpus folder as an absolute path.
#include "core/anim/animFile.h"
#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "fuzz_graphics.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

bool Prepare()
{
    char pattern[] = "/tmp/fuzz-animations-bin-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0)
        return false;
    std::filesystem::create_directories("data");
    return fuzzStartRecorderGraphics(256, 256);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = Prepare();
    if (!ready || size > (1u << 16))
        return 0;
    {
        std::ofstream file(Core::kAnimFilePath, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Core::cAnimationManager& registry = Core::gAnimationManager;
    Core::cBinaryStream stream;
    const int32_t records = stream.Open(Core::kAnimFilePath) ? stream.ReadInt() : 0;
    for (int stage = 1; stage <= Core::animFileStageCount(records); ++stage)
        if (Core::animLoadFileStage(stream, records, stage, registry))
            break;
    for (int32_t i = 0; i < registry.Count(); ++i) {
        Core::cAnimationPlayer copy(registry.RecordAt(i).player);
        registry.GetName(copy);
    }
    registry.LoadGroup("always");
    registry.UnloadGroup("always");
    registry.UnloadGroup("skin1");
    registry.Reset();
    return 0;
}

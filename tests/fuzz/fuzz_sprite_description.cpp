// Fuzz target: a sprite loaded from an arbitrary description beside its image, on the recorder
// device, in a folder of its own that holds the sprite's image, a numbered page and a page
// beside it; then drawn at a few times and released.
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "support/pngWriter.h"
#include "fuzz_graphics.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The folder of the sprite (absolute: the fuzzer's own paths stay relative to where it runs).
std::string gFolder;

bool Prepare()
{
    char pattern[] = "/tmp/fuzz-sprite-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    gFolder = std::string(pattern) + "/data/";
    std::filesystem::create_directories(gFolder);
    imgtest::writePngFile(gFolder + "s.png", imgtest::solidRgba(24, 20, 0x80));
    imgtest::writePngFile(gFolder + "s_01.png", imgtest::solidRgba(16, 16, 0x80));
    imgtest::writePngFile(gFolder + "p.png", imgtest::solidRgba(8, 8, 0x80));
    return fuzzStartRecorderGraphics(256, 256);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = Prepare();
    if (!ready || size > (1u << 20))
        return 0;
    {
        std::ofstream xml(gFolder + "s.xml", std::ios::binary | std::ios::trunc);
        xml.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CBaseSprite* sprite = grLoadSprite((gFolder + "s.png").c_str());
    if (sprite) {
        grBeginScene();
        const sRenderState state(2, 2, 1, GR_BLEND_ALPHA);
        for (int time : {0, 77, 1000, -5})
            grDrawSprite(state, 0, 0, 64, 64, sprite, 0, 0, sprite->GetWidth(), sprite->GetHeight(),
                         0xFFFFFFFFu, time);
        const gPointF corners[4] = {{0, 0}, {40, 5}, {35, 50}, {-3, 44}};
        const gPointF source[4] = {{0, 0},
                                   {float(sprite->GetWidth()), 0},
                                   {float(sprite->GetWidth()), float(sprite->GetHeight())},
                                   {0, float(sprite->GetHeight())}};
        const uint32_t colours[4] = {0xFFFFFFFFu, 0x80FF0000u, 0xFF00FF00u, 0x400000FFu};
        grDrawSpriteFrame(state, corners, sprite, source, colours, colours, 33);
        grSetSpriteAnimation(sprite, 90, 3);
        grEndScene();
        grReleaseSprite(sprite);
    }
    return 0;
}

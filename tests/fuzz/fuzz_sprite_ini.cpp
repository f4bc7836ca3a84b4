// Fuzz target: sprite description INI files (grLoadSprites) on arbitrary bytes, on the recorder
// device, in a folder holding a picture, a sheet font and a glyph font, both also loaded by
// another holder first; every sprite made is drawn, every font the file made is retained, then
// the file is unloaded and every font held measures and draws its text before it is released.
//
// The target works in a temporary folder of its own (file names in the input are relative to
// it): give the corpus folder as an absolute path.
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "engine/graphics/grSpriteHooks.h"
#include "support/pngWriter.h"
#include "fuzz_graphics.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void WriteText(const std::string& path, const char* text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool Prepare()
{
    char pattern[] = "/tmp/fuzz-sprite-ini-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0)
        return false;
    std::filesystem::create_directories("data");
    imgtest::writePngFile("data/s.png", imgtest::solidRgba(24, 90, 0x80));
    imgtest::writePngFile("data/sheet.png", imgtest::solidRgba(64, 32, 0x80));
    WriteText("data/sheet.fh", "64 14\n2\n65 0 0 1 8 1\n66 10 0 9\n");
    imgtest::writePngFile("data/g0.png", imgtest::solidRgba(32, 32, 0x80));
    WriteText("data/g.fxml", "<font name=\"g\" biggest=\"90\" lineSpacing=\"12\">"
                             "<textures><page name=\"g0.png\" width=\"32\" height=\"32\"/>"
                             "</textures><symbols><symbol code=\"65\" tex=\"0\" x=\"0\" y=\"0\" "
                             "width=\"6\" height=\"9\"/></symbols></font>");
    return fuzzStartRecorderGraphics(256, 256);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = Prepare();
    if (!ready || size > (1u << 20))
        return 0;
    static const char* const kFile = "data/sprites.ini";
    {
        std::ofstream ini(kFile, std::ios::binary | std::ios::trunc);
        ini.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    iniFreeAll(); // read the new text
    // Fonts of another holder, loaded before the file: its sections may name their images.
    std::vector<CGraphFont*> held = {fontLoad("data/sheet.png", nullptr, "HeldSheet"),
                                     fontLoad("data/g.fxml", nullptr, "HeldGlyph")};
    grLoadSprites(kFile);

    std::vector<char> sections(32768, 0);
    iniListSections(kFile, sections.data(), static_cast<int>(sections.size()));
    grBeginScene();
    const sRenderState state(2, 2, 1, GR_BLEND_ALPHA);
    for (const char* name = sections.data(); *name; name += std::strlen(name) + 1) {
        CBaseSprite* sprite = grFindSprite(iniGetString(kFile, name, "name", ""));
        if (sprite)
            for (int time : {0, 77, 1000})
                grDrawSpriteAt(state, 0, 0, sprite, 0xFFFFFFFFu, time);
        if (CGraphFont* font = fontFind(name)) // a font the file made: another holder keeps it
            held.push_back(fontRetain(font));
    }
    grEndScene();

    grUnloadSprites(kFile);
    // Every font still held measures and draws after the file went.
    grBeginScene();
    for (CGraphFont* font : held) {
        fontTextWidth(font, u"AB A");
        fontGetHeight(font);
        fontDrawText(state, font, 4.0f, 4.0f, 1.0f, 1.0f, u"AB", 0xFFFFFFFFu, 1, -1, -1);
    }
    grEndScene();
    for (CGraphFont* font : held)
        fontRelease(font);
    if (grGetSpriteHooks().deleteAll) // nothing should be left; whatever is goes
        grGetSpriteHooks().deleteAll();
    return 0;
}

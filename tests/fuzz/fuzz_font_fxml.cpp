// Glyph-font descriptions: any bytes parse without a crash, a leak or undefined behaviour;
// every glyph the table holds measures, and a glyph on a page the font lacks has no sprite.
// Then the same bytes as a font file load on the recorder device: its pages (the folder holds
// "f_0.png" to "f_3.png" and "page.png") load and a text draws in every state.
//
// The target works in a temporary folder of its own: give the corpus folder as an absolute path.
#include "engine/fonts/cFontNG.h"
#include "support/pngWriter.h"
#include "fuzz_font.h"
#include "fuzz_graphics.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool PrepareGlyphFolder()
{
    char pattern[] = "/tmp/fuzz-font-fxml-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0)
        return false;
    std::filesystem::create_directories("data");
    for (const char* page : {"f_0.png", "f_1.png", "f_2.png", "f_3.png", "page.png"})
        imgtest::writePngFile(std::string("data/") + page, imgtest::solidRgba(64, 32, 0xC0));
    return fuzzStartRecorderGraphics(256, 256);
}

// The description alone: every glyph of the table, and a text of them measured.
void CheckGlyphs(const uint8_t* data, size_t size)
{
    cFontNG font("fuzz\\font.fxml");
    if (!font.ParseDescription(reinterpret_cast<const char*>(data), static_cast<int>(size)))
        return;
    char16_t text[64];
    int n = 0;
    for (int code = 0; code <= font.GetBiggest() && code < 65536; ++code) {
        const sFontGlyph* g = font.Glyph(code);
        if (!g)
            __builtin_trap();
        if ((g->page < 0 || g->page >= font.GetPageCount()) &&
            font.PageSprite(g->page, code & 3) != nullptr)
            __builtin_trap();
        if (n < 63 && code > 0)
            text[n++] = static_cast<char16_t>(code);
    }
    text[n] = 0;
    font.GetTextWidth(text, -1);
    fontTextWidth(&font, text);
    const char tail[2] = {size ? static_cast<char>(data[size - 1]) : '\0', '\0'};
    font.GetTextWidthUtf8(tail, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareGlyphFolder();
    if (!ready || size > (1u << 20))
        return 0;
    CheckGlyphs(data, size);

    fuzzLoadAndDrawFont(data, size, "data/f.fxml", "data/f.fxml");
    return 0;
}

// Glyph-font descriptions: any bytes parse without a crash, a leak or undefined behaviour;
// every glyph the table holds measures, and a glyph on a page the font lacks has no sprite.
#include "engine/fonts/cFontNG.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    cFontNG font("fuzz\\font.fxml");
    if (!font.ParseDescription(reinterpret_cast<const char*>(data), static_cast<int>(size)))
        return 0;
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
    return 0;
}

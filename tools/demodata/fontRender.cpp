// FreeType rendering of glyph bitmaps.
#include "tools/demodata/fontRender.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace {

// Loads characters from a font face through FreeType and hands them back as plain coverage arrays.
// fontRenderGlyphs opens the library and the face, takes the line metrics, then loads, renders and
// copies one glyph per code. FreeType measures in 1/64 pixel, which pixels rounds to whole ones,
// so 700 becomes 11. Once the library has started, success and failure both pass through the
// release at the end.
int pixels(FT_Pos value26_6)
{
    return static_cast<int>(std::lround(value26_6 / 64.0));
}

} // namespace

// unicode must be at least as long as codes, since both are read at i. Glyphs are appended in that
// order, and those finished before a failure stay in the vector.
bool fontRenderGlyphs(const std::string& facePath, int size, const std::vector<int>& codes,
                      const std::vector<int>& unicode, std::vector<sGlyphBitmap>& glyphs,
                      sFaceMetrics& metrics, std::string& error)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) {
        error = "FreeType did not start";
        return false;
    }
    FT_Face face = nullptr;
    bool ok = false;
    // These FreeType calls return 0 on success, so a true condition is a failure.
    if (FT_New_Face(library, facePath.c_str(), 0, &face)) {
        error = "cannot open the face " + facePath;
    } else if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size))) {
        error = "the face has no size " + std::to_string(size);
    } else {
        metrics.ascender = pixels(face->size->metrics.ascender);
        metrics.lineHeight = pixels(face->size->metrics.height);
        ok = true;
        for (size_t i = 0; ok && i < codes.size(); ++i) {
            const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(unicode[i]));
            if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) ||
                FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
                error = "the face has no glyph for U+" + std::to_string(unicode[i]);
                ok = false;
                break;
            }
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            sGlyphBitmap g;
            g.code = codes[i];
            g.width = static_cast<int>(bitmap.width);
            g.height = static_cast<int>(bitmap.rows);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.advance = pixels(slot->advance.x);
            // The next FT_Load_Glyph reuses the slot, so the pixels are copied out now. Source
            // rows are pitch bytes apart, which can be more than the width.
            g.coverage.resize(static_cast<size_t>(g.width) * g.height);
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    g.coverage[static_cast<size_t>(y) * g.width + x] =
                        bitmap.buffer[y * bitmap.pitch + x];
            glyphs.push_back(std::move(g));
        }
    }
    // The face belongs to the library, so it is released first; it is null when it could not be
    // opened.
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

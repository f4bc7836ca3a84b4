// The font drawing functions: glyph fonts take the glyph path, sheet fonts the sheet path.
#include "engine/fonts/cFontFH.h"
#include "engine/fonts/cFontNG.h"

#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"

// Routes text drawing to the kind of font at hand. Every entry point ends in fontDrawText, which
// asks IsGlyphFont and calls the DrawText of the matching class. The UTF-8 forms convert to a
// temporary wide string, pass it on and free it. The plain forms choose a render state that suits
// the font kind and draw at scale 1 in white.
void fontDrawText(const sRenderState& state, CGraphFont* font, float x, float y, float xScale,
                  float yScale, const char16_t* text, uint32_t colour, int fontState, int xalign,
                  int yalign)
{
    if (!font || !text)
        return;
    // The casts are unchecked and rest on this answer alone: a class that returns true must derive
    // from cFontNG, and one that returns false from cWrappedFontFH.
    if (font->IsGlyphFont())
        static_cast<cFontNG*>(font)->DrawText(state, x, y, xScale, yScale, text, colour, fontState,
                                              xalign, yalign);
    else
        static_cast<cWrappedFontFH*>(font)->DrawText(state, x, y, xScale, yScale, text, colour,
                                                     fontState, xalign, yalign);
}

void fontDrawTextUtf8(const sRenderState& state, CGraphFont* font, float x, float y, float xScale,
                      float yScale, const char* text, uint32_t colour, int fontState, int xalign,
                      int yalign)
{
    if (!font || !text)
        return;
    char16_t* wide = strToWide(text);
    // If the conversion gives null, fontDrawText returns without drawing. The wide text is needed
    // only during this call.
    fontDrawText(state, font, x, y, xScale, yScale, wide, colour, fontState, xalign, yalign);
    memFree(wide);
}

void fontDrawTextUnscaled(const sRenderState& state, CGraphFont* font, float x, float y,
                          const char16_t* text, uint32_t colour, int fontState, int xalign,
                          int yalign)
{
    fontDrawText(state, font, x, y, 1.0f, 1.0f, text, colour, fontState, xalign, yalign);
}

void fontDrawTextPlain(CGraphFont* font, float x, float y, const char16_t* text, int fontState,
                       int xalign, int yalign)
{
    if (!font || !text)
        return;
    if (font->IsGlyphFont()) {
        // The state takes colour and alpha from the texture alone, so the white passed below has
        // no effect on the page colours.
        const sRenderState textureOnly(2, 2, 1, GR_BLEND_ALPHA);
        fontDrawText(textureOnly, font, x, y, 1.0f, 1.0f, text, 0xFFFFFFFFu, fontState, xalign,
                     yalign);
        return;
    }
    // Glyph fonts have returned above, so the cast to the sheet font holds here.
    cFontFH* sheet = static_cast<cWrappedFontFH*>(font)->GetSheet();
    const bool alpha = sheet && sheet->HasAlphaTexture();
    // The second argument is 2 only when the sheet's texture has an alpha channel; a missing sheet
    // or a texture without alpha gets 1.
    const sRenderState sheetState(2, alpha ? 2 : 1, 1, GR_BLEND_ALPHA);
    fontDrawText(sheetState, font, x, y, 1.0f, 1.0f, text, 0xFFFFFFFFu, fontState, xalign, yalign);
}

void fontDrawTextPlainUtf8(CGraphFont* font, float x, float y, const char* text, int fontState,
                           int xalign, int yalign)
{
    if (!font || !text)
        return;
    // The text is converted once here, and the choice of state is left to the wide form.
    char16_t* wide = strToWide(text);
    fontDrawTextPlain(font, x, y, wide, fontState, xalign, yalign);
    memFree(wide);
}

// Sprite-sheet fonts: drawing text cell by cell from the sheet.
#include "engine/fonts/cFontFH.h"

#include "engine/base/logMessage.h"
#include "engine/graphics/CBaseTexture.h"
#include "engine/graphics/grSprite.h"

#include <cmath>

// Draws UTF-16 text from a sheet, one sprite call per visible cell, moving a pen along x. DrawText
// restores the sheet, finds the row offset of the state's block, shifts the start for alignment
// and then walks the text with the font's own metrics. HasAlphaTexture restores the sheet too
// before it looks at the first page's format.
bool cFontFH::HasAlphaTexture()
{
    Restore();
    if (m_frames.rowCount < 1 || m_frames.rows[0].count < 1 || !m_frames.rows[0].pieces[0].page)
        return false;
    const sTextureFormat* format = m_frames.rows[0].pieces[0].page->GetFormat();
    return format && format->alphaBits > 0;
}

void cWrappedFontFH::DrawText(const sRenderState& state, float x, float y, float xScale,
                              float yScale, const char16_t* text, uint32_t colour, int fontState,
                              int xalign, int yalign)
{
    if (!text || !m_sheet || xScale == 0.0f || yScale == 0.0f)
        return;
    m_sheet->Restore();
    // Cell positions refer to the first block, so with blocks 60 high, block 2 adds 120 to each
    // glyph's y.
    const int rowOffset = m_sheet->BlockForState(fontState) * m_sheet->GetBlockHeight();

    const int width = fontTextWidth(this, text, -1);
    // A negative xalign keeps x as the left edge. A width of 80 at xScale 0.5 moves x left by 20
    // when centred and by 40 when right-aligned.
    if (xalign == 0)
        x -= static_cast<float>(width) * xScale / 2.0f;
    else if (xalign > 0)
        x -= static_cast<float>(width) * xScale;
    if (fontState == FONT_STATE_PRESSED)
        y += 1.0f;
    const int cellHeight = m_sheet->GetCellHeight();
    const long h = std::lround(static_cast<float>(cellHeight) * yScale);
    // Integer division: a height of 25 moves y up by 12, not 12.5.
    if (yalign == 0)
        y -= static_cast<float>(h / 2);
    else if (yalign > 0)
        y -= static_cast<float>(h);

    const bool spaceHasWidth = GetGlyphWidth(' ') != 0;
    for (int i = 0; text[i]; ++i) {
        const char16_t c = text[i];
        if (c == 173)
            continue;
        if (c < 32 || (c == ' ' && !spaceHasWidth)) {
            x += static_cast<float>(m_sheet->GetSpaceWidth()) * xScale;
            continue;
        }
        const float left = GetGlyphLeft(c), right = GetGlyphRight(c);
        const int glyphWidth = GetGlyphWidth(c);
        // Only a message: the pen then advances by nothing.
        if (left == 0.0f && glyphWidth == 0 && right == 0.0f)
            logMessage(2, "Glyph was not found for code %d\n", c);
        grDrawSpriteF(state, x + left * xScale, y, static_cast<float>(glyphWidth) * xScale,
                      static_cast<float>(h), m_sheet, GetGlyphX(c), rowOffset + GetGlyphY(c),
                      glyphWidth, cellHeight, colour, 0);
        x += (left + static_cast<float>(glyphWidth) + right) * xScale;
    }
}

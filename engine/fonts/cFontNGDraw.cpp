// Glyph fonts: drawing text glyph by glyph from the page sprites.
#include "engine/fonts/cFontNG.h"

#include "engine/base/logMessage.h"
#include "engine/graphics/grSprite.h"

#include <cmath>

// Draws one line of text by moving a pen from glyph to glyph. The start point is first shifted for
// the pressed state, the alignment and the spacing. Each character then looks up its record in the
// glyph table, takes its page's sprite from PageSprite and is drawn as a scaled box before the pen
// moves on.
void cFontNG::DrawText(const sRenderState& state, float x, float y, float xScale, float yScale,
                       const char16_t* text, uint32_t colour, int fontState, int xalign, int yalign)
{
    if (!text || xScale == 0.0f || yScale == 0.0f)
        return;
    if (fontState == FONT_STATE_PRESSED)
        y += 1.0f;
    if (xalign == 0)
        x -= GetTextWidth(text, -1) * xScale / 2.0f;
    else if (xalign > 0)
        x -= GetTextWidth(text, -1) * xScale;
    // The line height is rounded first and halved as an integer, so the vertical shift is in whole
    // pixels: a line of 25 centres by 12.
    const long line = std::lround(static_cast<float>(m_lineSpacing) * yScale);
    if (yalign == 0)
        y -= static_cast<float>(line / 2);
    else if (yalign > 0)
        y -= static_cast<float>(line);
    x -= static_cast<float>(m_spacing) * xScale / 2.0f;
    y -= static_cast<float>(m_spacing) * yScale / 2.0f;

    int page = -1;
    CBaseSprite* sprite = nullptr;
    for (int i = 0; text[i]; ++i) {
        const char16_t c = text[i];
        if (c == 173)
            continue;
        const sFontGlyph* g = Glyph(c);
        // ParseDescription leaves an all-zero record for a code the description does not list, so
        // such a code counts as missing and does not move the pen.
        if (!g || (g->left == 0 && g->width == 0 && g->right == 0)) {
            logMessage(2, "Glyph was not found for code %d\n", c);
            continue;
        }
        // The sprite is looked up again only when the page changes; page starts at -1 so that a
        // first glyph on page 0 still fetches one.
        if (g->page != page) {
            page = g->page;
            sprite = PageSprite(page, fontState);
        }
        if (sprite && g->width > 0 && g->height > 0)
            grDrawSpriteF(state, std::trunc(x + static_cast<float>(g->left) * xScale),
                          std::trunc(y - static_cast<float>(g->yOffset) * yScale),
                          std::trunc(static_cast<float>(g->width) * xScale),
                          std::trunc(static_cast<float>(g->height) * yScale), sprite, g->x, g->y,
                          g->width, g->height, colour, 0);
        // The pen keeps its fractions and only the drawn box is truncated, so rounding does not
        // add up along the line.
        x += static_cast<float>(g->left + g->width + g->right - m_spacing) * xScale;
    }
}

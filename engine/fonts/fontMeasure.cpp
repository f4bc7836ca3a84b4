// Text widths of glyph fonts and sheet fonts (no texture is touched).
#include "engine/fonts/cFontFH.h"
#include "engine/fonts/cFontNG.h"

#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"

#include <cmath>

namespace {

// Adds up character advances to give a text's width at scale 1. The UTF-8 forms convert the text
// and call the font's own wide version, so both forms share one set of rules. The two font kinds
// differ: glyph fonts skip control characters and subtract the spacing, while sheet fonts give
// control characters the sheet's space width and round the total.
constexpr char16_t kSoftHyphen = 173;

// Converts the UTF-8 text and measures it with the font.
float widthOfUtf8(CGraphFont* font, const char* text, int n)
{
    if (!text)
        return 0.0f;
    char16_t* wide = strToWide(text);
    if (!wide)
        return 0.0f;
    // The limit n applies to the converted text, so it counts UTF-16 units, not UTF-8 bytes.
    const float width = font->GetTextWidth(wide, n);
    memFree(wide);
    return width;
}

} // namespace

float cFontNG::GetTextWidth(const char16_t* text, int n)
{
    if (!text)
        return 0.0f;
    const bool spaceHasWidth = GetGlyphWidth(' ') != 0;
    float width = 0.0f;
    // Skipped characters still use up n, because i moves on for them as well.
    for (int i = 0; text[i] && (n < 0 || i < n); ++i) {
        const char16_t c = text[i];
        if (c < 32 || c == kSoftHyphen || (c == ' ' && !spaceHasWidth))
            continue;
        // With left 1, width 8, right 1 and spacing 2 a glyph adds 8. A code outside the table has
        // zero metrics and still takes the spacing off.
        width += GetGlyphLeft(c) + static_cast<float>(GetGlyphWidth(c)) + GetGlyphRight(c) -
                 static_cast<float>(m_spacing);
    }
    return width;
}

float cFontNG::GetTextWidthUtf8(const char* text, int n)
{
    return widthOfUtf8(this, text, n);
}

float cWrappedFontFH::GetTextWidth(const char16_t* text, int n)
{
    if (!text || !m_sheet)
        return 0.0f;
    const bool spaceHasWidth = GetGlyphWidth(' ') != 0;
    float width = 0.0f;
    for (int i = 0; text[i] && (n < 0 || i < n); ++i) {
        const char16_t c = text[i];
        if (c == kSoftHyphen)
            continue;
        // A space uses its own metrics when glyph 32 has a width, else the sheet's space width.
        if (c < 32 || (c == ' ' && !spaceHasWidth))
            width += static_cast<float>(m_sheet->GetSpaceWidth());
        else
            width += GetGlyphLeft(c) + static_cast<float>(GetGlyphWidth(c)) + GetGlyphRight(c);
    }
    // Rounding happens once, on the total: three advances of 3.4 give 10, where rounding each
    // would give 9.
    return std::round(width);
}

float cWrappedFontFH::GetTextWidthUtf8(const char* text, int n)
{
    return widthOfUtf8(this, text, n);
}

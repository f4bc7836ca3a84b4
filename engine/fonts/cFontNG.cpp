// Glyph fonts: construction, the glyph table and release.
#include "engine/fonts/cFontNG.h"

#include "engine/files/filePath.h"

#include <cstdint>

namespace {

// Truncated toward zero, held inside the 32-bit range (NaN gives 0).
int32_t truncated(float value)
{
    // Only NaN differs from itself; it would pass both range tests below and reach the cast.
    if (!(value == value))
        return 0;
    // This is the largest float below 2^31; INT32_MAX itself has no exact float.
    if (value >= 2147483520.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

} // namespace

cFontNG::cFontNG(const char* path, int quality) : m_path(fsToBackslashes(path)), m_quality(quality)
{
}

cFontNG::~cFontNG() = default;

void cFontNG::Release()
{
    // Removal comes before the delete so that Find cannot return a destroyed font.
    if (cFontManager* manager = cFontManager::InstanceIfExists())
        manager->Remove(this);
    delete this;
}

// The bounds check behind the getters and setters here: for a code outside the table the getters
// return 0 and the setters do nothing.
const sFontGlyph* cFontNG::Glyph(int code) const
{
    if (code < 0 || code >= static_cast<int>(m_glyphs.size()))
        return nullptr;
    return &m_glyphs[code];
}

float cFontNG::GetGlyphLeft(int code)
{
    const sFontGlyph* g = Glyph(code);
    return g ? static_cast<float>(g->left) : 0.0f;
}

int cFontNG::GetGlyphWidth(int code)
{
    const sFontGlyph* g = Glyph(code);
    return g ? g->width : 0;
}

float cFontNG::GetGlyphRight(int code)
{
    const sFontGlyph* g = Glyph(code);
    return g ? static_cast<float>(g->right) : 0.0f;
}

int cFontNG::GetGlyphX(int code)
{
    const sFontGlyph* g = Glyph(code);
    return g ? g->x : 0;
}

int cFontNG::GetGlyphY(int code)
{
    const sFontGlyph* g = Glyph(code);
    return g ? g->y : 0;
}

// Bearings lose their fraction: 2.7 is kept as 2 and -2.7 as -2.
void cFontNG::SetGlyphLeft(int code, float value)
{
    if (Glyph(code))
        m_glyphs[code].left = truncated(value);
}

void cFontNG::SetGlyphWidth(int code, int value)
{
    // The width is kept in 16 bits, so callers must pass 0..65535; 65536 would be stored as 0.
    if (Glyph(code))
        m_glyphs[code].width = static_cast<uint16_t>(value);
}

void cFontNG::SetGlyphRight(int code, float value)
{
    if (Glyph(code))
        m_glyphs[code].right = truncated(value);
}

void cFontNG::SetGlyphX(int code, int value)
{
    if (Glyph(code))
        m_glyphs[code].x = value;
}

void cFontNG::SetGlyphY(int code, int value)
{
    if (Glyph(code))
        m_glyphs[code].y = value;
}

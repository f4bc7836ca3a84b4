// The built-in debug font.
#include "engine/fonts/CBuiltInFont.h"

#include "engine/graphics/builtInFontPage.h"
#include "engine/graphics/grSprite.h"

// Builds a glyph font from tables compiled into the program. The constructor runs Load, which has
// BuildGlyphs fill the metrics and the single page record; the page's sprite is fetched separately
// by LoadPage.
CBuiltInFont::CBuiltInFont() : cFontNG(kBuiltInPageName, -1)
{
    Load();
}

CBuiltInFont::~CBuiltInFont() = default;

bool CBuiltInFont::Load()
{
    BuildGlyphs();
    m_loaded = true;
    return true;
}

void CBuiltInFont::BuildGlyphs()
{
    m_name = "braskengine";
    m_lineSpacing = 20;
    m_number = kBuiltInGlyphCount;
    m_biggest = kBuiltInLastCode;
    m_states = false;
    m_spacing = 1;
    m_pages.assign(1, sFontPage{});
    m_pages[0].name = kBuiltInPageName;
    m_pages[0].path = kBuiltInPageName;
    m_pages[0].width = kBuiltInPageWidth;
    m_pages[0].height = kBuiltInPageHeight;
    // The table is indexed by character code, so codes below the first glyph get default entries.
    m_glyphs.assign(kBuiltInLastCode + 1, sFontGlyph{});
    for (int i = 0; i < kBuiltInGlyphCount; ++i) {
        sFontGlyph& g = m_glyphs[kBuiltInFirstCode + i];
        g.x = kBuiltInGlyphs[i].x;
        g.y = kBuiltInGlyphs[i].y;
        g.width = kBuiltInGlyphs[i].width;
        g.height = kBuiltInGlyphHeight;
    }
}

void CBuiltInFont::LoadPage(int index)
{
    if (index != 0 || m_pages.empty())
        return;
    // Set before the load, so the attempt is on record even when no sprite comes back.
    m_pages[0].normalTried = true;
    m_pages[0].normal = grLoadSprite(kBuiltInPageName, nullptr, -1);
}

// Glyph fonts: page sprites, loaded on first use. The sprite table owns them; a page keeps a
// sprite only while the table still holds it under the page's name (graphics may have been
// shut down and started again since), otherwise the page loads again.
#include "engine/fonts/cFontNG.h"

#include "engine/graphics/grSprite.h"

namespace {

// The sprite when the table still holds it under name; else null.
CBaseSprite* stillHeld(CBaseSprite* sprite, const char* name)
{
    return sprite && grFindSprite(name) == sprite ? sprite : nullptr;
}

} // namespace

void cFontNG::LoadPage(int index)
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return;
    sFontPage& page = m_pages[index];
    page.normalTried = true;
    page.normal = grLoadSprite(page.path, nullptr, m_quality);
}

void cFontNG::LoadStatePages(sFontPage& page)
{
    page.statesTried = true;
    page.selected = grLoadSprite(page.selectedPath, nullptr, -1);
    page.disabled = grLoadSprite(page.disabledPath, nullptr, -1);
    page.pressed = grLoadSprite(page.pressedPath, nullptr, -1);
}

CBaseSprite* cFontNG::PageSprite(int index, int fontState)
{
    if (index < 0 || index >= static_cast<int>(m_pages.size()))
        return nullptr;
    sFontPage& page = m_pages[index];
    if (page.normal && !stillHeld(page.normal, page.path)) {
        page.normal = nullptr;
        page.normalTried = false;
    }
    if (!page.normal && !page.normalTried)
        LoadPage(index);
    if (!m_states || fontState < 0 || fontState > 3 || fontState == FONT_STATE_NORMAL)
        return page.normal;

    CBaseSprite** slot = fontState == FONT_STATE_DISABLED   ? &page.disabled
                         : fontState == FONT_STATE_SELECTED ? &page.selected
                                                            : &page.pressed;
    const gString& name = fontState == FONT_STATE_DISABLED   ? page.disabledPath
                          : fontState == FONT_STATE_SELECTED ? page.selectedPath
                                                             : page.pressedPath;
    if (*slot && !stillHeld(*slot, name)) {
        page.selected = page.disabled = page.pressed = nullptr;
        page.statesTried = false;
    }
    if (!page.statesTried)
        LoadStatePages(page);
    return *slot;
}

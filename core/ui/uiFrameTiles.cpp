// Picture keys, draw state and pieces of the frame widgets.
#include "core/ui/uiFrameTiles.h"

#include "engine/base/gString.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grSprite.h"
#include "engine/ui/UIWnd.h"

namespace Core {

// Turns picture names from a layout section into sprites held in the caller's slot arrays, and
// draws them in a window's colour. Slots are loaded first; uiFrameHasAll then tells whether all
// can be drawn, which matters because Whole reads the sprite's size without a null check. A
// cFramePainter copies draw state and colour when it is built, so a later colour change needs a
// new painter.
CBaseSprite* uiFrameLoadSprite(const char* file, const char* section, const char* key)
{
    const gString name(iniGetString(file, section, key, ""));
    return name.IsEmpty() ? nullptr : grLoadSpriteResource(name);
}

void uiFrameLoadSprites(const char* file, const char* section, const char* const keys[],
                        CBaseSprite* slots[], int count)
{
    for (int i = 0; i < count; ++i) {
        // The old sprite goes even when the key is missing, which leaves the slot null.
        CBaseSprite* const previous = slots[i];
        slots[i] = uiFrameLoadSprite(file, section, keys[i]);
        grReleaseSprite(previous);
    }
}

void uiFrameReleaseSprites(CBaseSprite* slots[], int count)
{
    for (int i = 0; i < count; ++i) {
        grReleaseSprite(slots[i]);
        slots[i] = nullptr;
    }
}

bool uiFrameHasAll(CBaseSprite* const slots[], int count)
{
    for (int i = 0; i < count; ++i)
        if (!slots[i])
            return false;
    return true;
}

sRenderState uiFrameDrawState(const UIWnd& window)
{
    // The top byte is alpha: 0xFF gives 2 below, 0x80 gives 4.
    const bool opaque = (window.GetColor() >> 24) == 255;
    return sRenderState(2, opaque ? 2 : 4, 1, GR_BLEND_ALPHA);
}

cFramePainter::cFramePainter(const UIWnd& window)
    : m_state(uiFrameDrawState(window)), m_color(window.GetColor())
{
}

void cFramePainter::Whole(int x, int y, int w, int h, CBaseSprite* sprite) const
{
    grDrawSprite(m_state, x, y, w, h, sprite, 0, 0, sprite->GetWidth(), sprite->GetHeight(),
                 m_color, 0);
}

void cFramePainter::Cut(int x, int y, int w, int h, CBaseSprite* sprite, int sw, int sh) const
{
    grDrawSprite(m_state, x, y, w, h, sprite, 0, 0, sw, sh, m_color, 0);
}

void cFramePainter::At(int x, int y, CBaseSprite* sprite) const
{
    grDrawSpriteAt(m_state, x, y, sprite, m_color, 0);
}

} // namespace Core

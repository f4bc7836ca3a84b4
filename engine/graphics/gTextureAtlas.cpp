// Sprite pieces in atlas pages.
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/gTextureLib.h"

int PlaceFrame(CBaseTexture* page, int row, int index, CBaseSprite* sprite,
               const sTextureFormat* format, const sTexRect& source, int bx, int by, int mark)
{
    (void)format;
    if (!page || !sprite)
        return 0;
    const int width = source.Width(), height = source.Height();
    // The border counts on both sides: a 30 by 20 piece with borders 1 and 2 asks for 32 by 24.
    sTexRect place{0, 0, width + 2 * bx, height + 2 * by};
    // A page without a slot bitmap is not searched, and the piece stays at its top left corner.
    if (page->m_slotMap.HasBitmap()) {
        if (!page->m_slotMap.FindFree(place))
            return 0;
        if (mark)
            page->m_slotMap.Mark(place);
    }
    // A negative index appends: the row's count is one past its last piece, and a row not yet
    // there starts at 0.
    if (index < 0)
        index = row >= 0 && row < sprite->m_frames.rowCount ? sprite->m_frames.rows[row].count : 0;
    sSpriteFrame* piece = sprite->GrowFrameTable(row, index);
    if (!piece)
        return 0;
    piece->offsetX = static_cast<int16_t>(source.left);
    piece->offsetY = static_cast<int16_t>(source.top);
    piece->borderX = static_cast<uint8_t>(bx);
    piece->borderY = static_cast<uint8_t>(by);
    // The stored rectangle leaves out the border: a place at left 64 with border 1 and width 30
    // gives 65 to 95.
    piece->left = static_cast<uint16_t>(place.left + bx);
    piece->top = static_cast<uint16_t>(place.top + by);
    piece->right = static_cast<uint16_t>(place.left + bx + width);
    piece->bottom = static_cast<uint16_t>(place.top + by + height);
    CBaseTexture* previous = piece->page;
    // The new page gains its reference before the old one loses its own, so replacing a piece on
    // the same page cannot drop the count to zero in between.
    piece->page = texAddRef(page);
    texDropRef(previous);
    return 1;
}

void ReleaseFrame(CBaseTexture* page, sSpriteFrame* piece)
{
    if (!page || !piece)
        return;
    // Adding the border back restores the rectangle PlaceFrame marked: 65 to 95 becomes 64 to 96.
    // The reference is dropped after this, as the page is still needed here.
    if (!page->IsSurface() && page->m_slotMap.HasBitmap())
        page->m_slotMap.Free(sTexRect{piece->left - piece->borderX, piece->top - piece->borderY,
                                      piece->right + piece->borderX,
                                      piece->bottom + piece->borderY});
    texDropRef(page);
}

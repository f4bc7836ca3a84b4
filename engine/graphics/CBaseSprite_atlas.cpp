// Where a sprite's pixels go: a texture of its own, or pieces in shared atlas pages.
#include "engine/graphics/CBaseSprite.h"

#include "engine/graphics/CCachedTexture.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/grDevice.h"

// The piece's place in the frame and its page pixels are both taken from the source: a whole 64 x
// 32 image gives offset 0, 0, left 0, right 64, top 0, bottom 32.
int CBaseSprite::UseRegularTexture(const char* name, int row, int index,
                                   const sTextureFormat* format, const sTexRect& source,
                                   int markLoaded)
{
    CRegularTexture* texture = texCreateRegular(name ? name : m_fileName, source.Width(),
                                                source.Height(), format, markLoaded);
    if (!texture)
        return 1;
    sSpriteFrame* piece = GrowFrameTable(row, index);
    if (!piece)
        return 1;
    piece->offsetX = static_cast<int16_t>(source.left);
    piece->offsetY = static_cast<int16_t>(source.top);
    piece->left = static_cast<uint16_t>(source.left);
    piece->top = static_cast<uint16_t>(source.top);
    piece->right = static_cast<uint16_t>(source.right);
    piece->bottom = static_cast<uint16_t>(source.bottom);
    CBaseTexture* previous = piece->page;
    // The new reference is taken before the old one is dropped, so when both are the same texture
    // its count cannot reach zero in between.
    piece->page = texAddRef(texture);
    texDropRef(previous);
    return 0;
}

void CBaseSprite::PlaceInAtlas(int row, int index, const sTextureFormat* format,
                               const sTexRect& source, int bx, int by, int mark)
{
    const int page = grGetAtlasPageSize();
    const int maxWidth = page - 2 * bx, maxHeight = page - 2 * by;
    if (maxWidth < 1 || maxHeight < 1)
        return; // no device, or borders that leave no room

    // With 256-pixel pages and borders of 1 the limit is 254: a 300 x 300 source gives one full
    // 254 x 254 piece plus parts of 46 x 254, 254 x 46 and 46 x 46.
    if (source.Width() > maxWidth || source.Height() > maxHeight) {
        for (int top = source.top; top < source.bottom; top += maxHeight) {
            for (int left = source.left; left < source.right; left += maxWidth) {
                const sTexRect part{
                    left, top, left + maxWidth < source.right ? left + maxWidth : source.right,
                    top + maxHeight < source.bottom ? top + maxHeight : source.bottom};
                if (part.Width() == maxWidth && part.Height() == maxHeight) {
                    // A full-size piece fills a page of its own (no occupancy map).
                    CSoftwareAtlasTexture* own = texCreateAtlasPage(page, page, format);
                    PlaceFrame(own, row, -1, this, format, part, bx, by, mark);
                } else {
                    // A part never exceeds the limits, so this call goes straight to the page
                    // search below and recursion stops after one level.
                    PlaceInAtlas(row, -1, format, part, bx, by, mark);
                }
            }
        }
        return;
    }

    for (const auto& entry : gTextureLib.Entries()) {
        CBaseTexture* texture = entry.second;
        // Formats are compared by address. PlaceFrame is tried last, only on pages that keep an
        // occupancy map, and the first page that accepts the piece ends the search.
        if (texture->GetFormat() == format && texture->m_slotMap.HasBitmap() &&
            PlaceFrame(texture, row, index, this, format, source, bx, by, mark))
            return;
    }
    CSoftwareAtlasTexture* fresh = texCreateAtlasPage(page, page, format);
    if (!fresh)
        return;
    // The map must exist before the piece is placed, and it lets later searches consider this page
    // for further pieces.
    fresh->m_slotMap.Init(page, page);
    PlaceFrame(fresh, row, index, this, format, source, bx, by, mark);
}

// The pieces of a bar: track, fill and thumb by value.
#include "engine/ui/uiBar.h"

#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grSprite.h"
#include "engine/ui/UIWndSprite.h"
#include "engine/ui/uiApi.h"

#include <algorithm>
#include <cmath>

namespace {

// The sprite an item draws for the bar's state, or null when it draws nothing.
CBaseSprite* ItemSprite(UIWndSprite* bar, int i, UIWnd** item)
{
    *item = uiBarItem(bar, i);
    // The item is handed back even when the result is null. A non-null result means that the item
    // exists, so the caller can use it without another test.
    if (!*item || (*item)->IsHidden())
        return nullptr;
    return (*item)->m_sprites[bar->m_state & 3];
}

void Outline(const UIWnd* bar, const sUIBarRect& r)
{
    if (uiShowBounds)
        grDrawRect(r.x, r.y, r.x + r.w, r.y + r.h,
                   (bar->m_flags & UI_FLAG_EDIT_SELECTED) ? kUIBoundsSelected : kUIBoundsNormal);
}

} // namespace

UIWnd* uiBarItem(UIWnd* bar, int i)
{
    return bar && i >= 0 && i < bar->GetChildCount() ? bar->ChildAt(i) : nullptr;
}

void uiDrawBarItems(UIWndSprite* bar, const sUIBarRect& track, float value, bool vertical)
{
    const sRenderState state = bar->GetDrawState();
    const uint32_t colour = bar->m_color;
    UIWnd *trackItem, *fillItem, *thumbItem;
    CBaseSprite* const trackSprite = ItemSprite(bar, UI_BAR_TRACK, &trackItem);
    CBaseSprite* const fillSprite = ItemSprite(bar, UI_BAR_FILL, &fillItem);
    CBaseSprite* const thumbSprite = ItemSprite(bar, UI_BAR_THUMB, &thumbItem);

    // The areas drawn, outlined after all pieces: track, then fill.
    sUIBarRect trackArea{}, fillArea{};

    if (!vertical) {
        // The value has to lie in 0 to 1, as nothing here clamps it. Track width 200 and value
        // 0.375 give fill 75: the track piece starts 75 further right, is 125 wide and is read
        // from sprite column 75, so its picture stays in place as the bar fills.
        const int fill = static_cast<int>(std::lround(track.w * value));
        if (fillSprite) {
            fillArea = {track.x, track.y, fill, fillSprite->GetHeight()};
            grDrawSpritePart(state, track.x, track.y, fill, fillArea.h, fillSprite, 0, 0, colour,
                             0);
        }
        if (trackSprite) {
            trackArea = {track.x + fill, track.y, track.w - fill, trackSprite->GetHeight()};
            grDrawSpritePart(state, trackArea.x, track.y, trackArea.w, trackArea.h, trackSprite,
                             fill, 0, colour, 0);
        }
        // The thumb keeps its offset from the bar, but measured from the track: bar at 100, thumb
        // at 104, track at 110 and fill 75 put it at 189.
        if (thumbSprite)
            grDrawSpriteAt(state, thumbItem->m_x - bar->m_x + track.x + fill,
                           thumbItem->m_y - bar->m_y + track.y, thumbSprite, colour, 0);
    } else {
        // The track argument is not used on this side. Sprite rows are split in the same
        // proportion as the bar's height and stretched over it: ys 200, value 0.25 and sprites 64
        // high give track rows 0 to 47 over 150 pixels, and fill rows 48 to 63 over the lowest 50.
        const int x = bar->m_x, y = bar->m_y, xs = bar->m_xs, ys = bar->m_ys;
        const int fill = static_cast<int>(std::lround(ys * value));
        if (trackSprite) {
            const int sh = trackSprite->GetHeight();
            // At least one source row is asked for, even at value 1, where the track's drawn
            // height is 0.
            const int rows = std::max(1, static_cast<int>(std::lround((1.0f - value) * sh)));
            trackArea = {x, y, xs, ys - fill};
            grDrawSprite(state, x, y, xs, ys - fill, trackSprite, 0, 0, trackSprite->GetWidth(),
                         rows, colour, 0);
        }
        if (fillSprite) {
            const int sh = fillSprite->GetHeight();
            const int rows = std::max(1, static_cast<int>(std::lround(value * sh)));
            fillArea = {x, y + ys - fill, xs, fill};
            grDrawSprite(state, x, y + ys - fill, xs, fill, fillSprite, 0, sh - rows,
                         fillSprite->GetWidth(), rows, colour, 0);
        }
        // At value 0 the thumb lies ys below its own position, at value 1 right on it.
        if (thumbSprite)
            grDrawSpriteAt(state, thumbItem->m_x, thumbItem->m_y + ys - fill, thumbSprite, colour,
                           0);
    }
    if (trackSprite)
        Outline(bar, trackArea);
    if (fillSprite)
        Outline(bar, fillArea);
}

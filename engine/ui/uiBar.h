// Drawing shared by the bars UIProgress and UIProgress2: item 0 the track, item 1 the fill,
// item 2 the thumb. An item draws only when it exists, is not hidden and has a sprite in the
// slot of the bar's state.
#pragma once

class UIWnd;
class UIWndSprite;

enum : int { UI_BAR_TRACK = 0, UI_BAR_FILL = 1, UI_BAR_THUMB = 2 };

struct sUIBarRect {
    int x, y, w, h;
};

// The bar's item i; null past its items.
UIWnd* uiBarItem(UIWnd* bar, int i);
// Horizontal: the fill's left part (track width x value wide, rounded) from the track's left,
// the track's remaining part after it, the thumb at its offset from the bar past the fill.
// Vertical (in the bar's own rectangle): the track's top rows above the fill's bottom rows,
// the thumb raised by the fill. With uiShowBounds the drawn track and fill are outlined.
void uiDrawBarItems(UIWndSprite* bar, const sUIBarRect& track, float value, bool vertical);

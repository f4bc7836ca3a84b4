// Where a tooltip stands clear of the level interface: the least move that takes its frame off
// every box the interface's panels show (UIInterface::PanelBoxes) while it stays on the game
// screen. The icon's point (Map::cIcon::ClampToScreen) keeps the panel itself clear of the
// interface's bands; the frame around it, wider by its margins and the shortfall line's widening,
// and the panels that stand outside those bands, are what this move is for.
#pragma once

#include "engine/base/gPoint.h"

namespace Icon {

// A box on the game screen: left, top, width and height (the right and bottom edges lie outside).
struct sScreenBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Whether the two boxes share a pixel.
bool screenBoxesOverlap(const sScreenBox& a, const sScreenBox& b);

// The move (dx, dy) of the least |dx| + |dy| that takes box clear of every one of the count
// panel boxes and keeps it inside the screen of width x height; each coordinate either stays or
// brings an edge of the box to an edge of a panel box. (0, 0) when the box is clear already or
// no such move clears it.
gPoint tooltipClearMove(const sScreenBox& box, const sScreenBox* panels, int count, int width,
                        int height);

} // namespace Icon

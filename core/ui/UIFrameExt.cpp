// Core::UIFrameExt: a frame mirrored about its vertical middle, with tiled side edges.
#include "core/ui/UIFrameExt.h"

#include "core/ui/uiFrameTiles.h"
#include "engine/graphics/CBaseSprite.h"

namespace Core {

namespace {

// Listed in the order of the FRAME_ roles, which Draw uses as indices into m_pieces.
constexpr const char* kFrameExtKeys[FRAME_ROLES] = {"left",   "top",       "bottom",
                                                    "center", "cornertop", "cornerbottom"};

} // namespace

UIFrameExt::~UIFrameExt()
{
    uiFrameReleaseSprites(m_pieces, FRAME_ROLES);
}

void UIFrameExt::Load(const char* file, const char* section)
{
    UIWnd::LoadFromIni(file, section, false);
    uiFrameLoadSprites(file, section, kFrameExtKeys, m_pieces, FRAME_ROLES);
    m_state = UI_STATE_IGNORE;
}

int UIFrameExt::Draw()
{
    if (IsHidden())
        return 0;
    if (uiFrameHasAll(m_pieces, FRAME_ROLES)) {
        CBaseSprite* const l = m_pieces[FRAME_LEFT];
        CBaseSprite* const t = m_pieces[FRAME_TOP];
        CBaseSprite* const b = m_pieces[FRAME_BOTTOM];
        CBaseSprite* const c = m_pieces[FRAME_CENTER];
        CBaseSprite* const ct = m_pieces[FRAME_CORNER_TOP];
        CBaseSprite* const cb = m_pieces[FRAME_CORNER_BOTTOM];
        const int x = m_x, y = m_y, xs = m_xs, ys = m_ys;
        // The line where the two halves meet. With xs 200 and a corner 20 wide, the left top piece
        // covers 20 to 100 and its mirror 100 to 180, where the right corner begins.
        const int half = xs / 2;
        const int ctw = ct->GetWidth(), cth = ct->GetHeight();
        const int cbw = cb->GetWidth(), cbh = cb->GetHeight();
        const int lw = l->GetWidth(), lh = l->GetHeight();
        const cFramePainter paint(*this);

        paint.Whole(x + ctw, y, half - ctw, t->GetHeight(), t);
        paint.Whole(x + half, y, -(half - ctw), t->GetHeight(), t);
        const int bottomY = y + ys - b->GetHeight();
        // The bottom edge is inset by the bottom corner's own width, which may differ from the top
        // one's.
        paint.Whole(x + cbw, bottomY, half - cbw, b->GetHeight(), b);
        paint.Whole(x + half, bottomY, -(half - cbw), b->GetHeight(), b);

        if (lh >= 1) { // a flat tile would never advance
            int row = cth;
            // Only whole tiles that end above the bottom corner are drawn here. With ys 100, both
            // corners 20 high and a tile of 25, rows 20 and 45 fit; a third tile would end at 95,
            // past 80.
            for (; row + lh <= ys - cbh; row += lh) {
                paint.At(x, y + row, l);
                paint.Whole(x + xs - lw, y + row, -lw, lh, l);
            }
            // What the whole tiles left uncovered, 10 rows in that example; 0 when they fit
            // exactly, and negative when the corners alone are higher than the window, so both
            // cases draw nothing.
            const int rest = ys - cbh - row;
            if (rest > 0) {
                // Source and target have the same size, so the last tile is cut to its first rows
                // and not squeezed.
                paint.Cut(x, y + row, lw, rest, l, lw, rest);
                paint.Cut(x + xs - lw, y + row, -lw, rest, l, lw, rest);
            }
        }

        const int centreH = ys - cbh - cth;
        // Two stretched halves, the second mirrored, keep the centre symmetric like the edges.
        paint.Whole(x + ctw, y + cth, half - ctw, centreH, c);
        paint.Whole(x + half, y + cth, -(half - ctw), centreH, c);

        // Drawn after the edges and the centre, so the corners cover their ends.
        paint.At(x, y, ct);
        paint.Whole(x + xs - ctw, y, -ctw, cth, ct);
        paint.At(x, y + ys - cbh, cb);
        paint.Whole(x + xs - cbw, y + ys - cbh, -cbw, cbh, cb);
    }
    return UIWnd::Draw();
}

} // namespace Core

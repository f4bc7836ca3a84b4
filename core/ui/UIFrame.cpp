// Core::UIFrame: edges and corners around a centre, with a second set for other states.
#include "core/ui/UIFrame.h"

#include "core/ui/uiFrameTiles.h"
#include "engine/graphics/CBaseSprite.h"

namespace Core {

namespace {

// The order must match the FRAME_ roles, because Draw picks each picture out of the set by its
// role's index: two names swapped here would put one picture in the other's place.
constexpr const char* kFrameSet1Keys[FRAME_ROLES] = {"left",   "top",       "bottom",
                                                     "center", "cornertop", "cornerbottom"};
// Same order as the first set, so that Draw can treat either array alike.
constexpr const char* kFrameSet2Keys[FRAME_ROLES] = {"left2",   "top2",       "bottom2",
                                                     "center2", "cornertop2", "cornerbottom2"};

} // namespace

UIFrame::~UIFrame()
{
    uiFrameReleaseSprites(m_set1, FRAME_ROLES);
    uiFrameReleaseSprites(m_set2, FRAME_ROLES);
}

void UIFrame::Load(const char* file, const char* section)
{
    UIWnd::LoadFromIni(file, section, false);
    uiFrameLoadSprites(file, section, kFrameSet1Keys, m_set1, FRAME_ROLES);
    uiFrameLoadSprites(file, section, kFrameSet2Keys, m_set2, FRAME_ROLES);
    // Set after both loads, so a freshly loaded frame starts with set 1 whatever state the window
    // keys gave it.
    m_state = UI_STATE_IGNORE;
}

int UIFrame::Draw()
{
    if (IsHidden())
        return 0;
    // There is no fallback between the sets: with set 2 incomplete, a state other than 0 draws no
    // frame even when set 1 is whole.
    CBaseSprite* const* set = m_state == UI_STATE_IGNORE ? m_set1 : m_set2;
    if (uiFrameHasAll(set, FRAME_ROLES)) {
        CBaseSprite* const l = set[FRAME_LEFT];
        CBaseSprite* const t = set[FRAME_TOP];
        CBaseSprite* const b = set[FRAME_BOTTOM];
        CBaseSprite* const c = set[FRAME_CENTER];
        CBaseSprite* const ct = set[FRAME_CORNER_TOP];
        CBaseSprite* const cb = set[FRAME_CORNER_BOTTOM];
        const int x = m_x, y = m_y, xs = m_xs, ys = m_ys;
        const int ctw = ct->GetWidth(), cth = ct->GetHeight();
        const int cbw = cb->GetWidth(), cbh = cb->GetHeight();
        const int lw = l->GetWidth();
        // The height left between the corners: 100 high with corners of 20 and 30 gives 50.
        const int sideH = ys - cbh - cth;
        const cFramePainter paint(*this);
        paint.Whole(x + ctw, y, xs - 2 * ctw, t->GetHeight(), t);
        paint.Whole(x + cbw, y + ys - b->GetHeight(), xs - 2 * cbw, b->GetHeight(), b);
        paint.Whole(x, y + cth, lw, sideH, l);
        // A negative width mirrors the picture, while x still names the left side of the area
        // covered: with xs 200 and lw 10 the edge fills 190 to 200.
        paint.Whole(x + xs - lw, y + cth, -lw, sideH, l);
        paint.Whole(x + lw, y + cth, xs - 2 * lw, sideH, c);
        // The corners may be taller than the edges, so the centre also fills the strip below the
        // top edge and, next, the one above the bottom edge. A corner of 20 over an edge of 8
        // leaves 12 rows.
        paint.Whole(x + ctw, y + t->GetHeight(), xs - 2 * ctw, cth - t->GetHeight(), c);
        paint.Whole(x + cbw, y + ys - cbh, xs - 2 * cbw, cbh - b->GetHeight(), c);
        // The corners come last and so lie over any edge or centre they overlap.
        paint.At(x, y, ct);
        paint.Whole(x + xs - ctw, y, -ctw, cth, ct);
        paint.Whole(x, y + ys - cbh, cbw, cbh, cb);
        paint.Whole(x + xs - cbw, y + ys - cbh, -cbw, cbh, cb);
    }
    return UIWnd::Draw();
}

} // namespace Core

// Core::UIFrameV: a top, a tiled centre and a bottom (or the top flipped).
#include "core/ui/UIFrameV.h"

#include "core/ui/uiFrameTiles.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

namespace Core {

UIFrameV::~UIFrameV()
{
    grReleaseSprite(m_top);
    grReleaseSprite(m_bottom);
    grReleaseSprite(m_center);
}

void UIFrameV::Load(const char* file, const char* section)
{
    UIWnd::LoadFromIni(file, section, false);
    CBaseSprite* const previous[3] = {m_top, m_bottom, m_center};
    m_top = uiFrameLoadSprite(file, section, "top");
    m_bottom = uiFrameLoadSprite(file, section, "bottom");
    m_center = uiFrameLoadSprite(file, section, "center");
    for (CBaseSprite* sprite : previous)
        grReleaseSprite(sprite);
    m_state = UI_STATE_IGNORE;
}

int UIFrameV::Draw()
{
    if (IsHidden())
        return 0;
    if (m_top && m_center) {
        const int x = m_x, y = m_y, xs = m_xs, ys = m_ys;
        const int th = m_top->GetHeight();
        const int cw = m_center->GetWidth(), ch = m_center->GetHeight();
        const cFramePainter paint(*this);
        paint.Whole(x, y, xs, th, m_top);
        // The strip's end: the bottom picture, else the top one upside down.
        int end = 0;
        if (m_bottom) {
            end = m_bottom->GetHeight();
            paint.Whole(x, y + ys - end, xs, end, m_bottom);
        } else {
            end = th;
            paint.Whole(x, y + ys - th, xs, -th, m_top);
        }
        if (ch >= 1) { // a flat tile would never advance
            int row = th;
            // With a bottom a tile that would just fill the rest is left to the cut piece.
            while (m_bottom ? ch < ys - end - row : ys - end - row >= ch) {
                paint.Whole(x, y + row, xs, ch, m_center);
                row += ch;
            }
            const int rest = ys - end - row;
            paint.Cut(x, y + row, xs, rest, m_center, cw, rest);
        }
    }
    return UIWnd::Draw();
}

} // namespace Core

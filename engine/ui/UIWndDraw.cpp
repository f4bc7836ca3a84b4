// UIWnd: the local clock and updates, drawing with the outline, the window effect and its gate.
#include "engine/ui/UIWnd.h"

#include "engine/graphics/grDraw.h"
#include "engine/ui/uiApi.h"

#include <algorithm>
#include <cmath>

// ---- Window effect -----------------------------------------------------------------------------

sRenderMatrix uiEffectMatrix(const UIWndEffect& effect, int elapsed, int cx, int cy)
{
    // A period of 0 (or less) has run out at once: the effect stands at its end.
    float t =
        effect.period > 0 ? std::min(static_cast<float>(elapsed) / effect.period, 1.0f) : 1.0f;
    if (!(effect.type & 1))
        t = 1.0f - t;
    const float s = (effect.scale - 1.0f) * t + 1.0f;
    const float angle = effect.rotate * t;
    const float a = std::cos(angle) * s;
    const float b = std::sin(angle) * s;
    const float u = effect.type > 3 ? t * t : t;
    const float dx = cx + (effect.x - cx) * u;
    const float dy = cy + (effect.y - cy) * u;

    // Row vectors: translate by -c, turn and scale ((px, py) -> (px a + py b, -px b + py a)),
    // translate by d.
    sRenderMatrix m = rdMatrixIdentity();
    m.m[0][0] = a;
    m.m[0][1] = -b;
    m.m[1][0] = b;
    m.m[1][1] = a;
    m.m[3][0] = dx - (cx * a + cy * b);
    m.m[3][1] = dy - (-cx * b + cy * a);
    return m;
}

int UIWnd::GetEffectElapsed() const
{
    return m_effect ? m_time - m_effect->start : 0;
}

bool UIWnd::IsEffectGateClosed() const
{
    if (!m_effect)
        return false;
    return m_effect->type == 0 || (GetEffectElapsed() > m_effect->period && !(m_effect->type & 1));
}

int UIWnd::InputGate() const
{
    if (IsHidden())
        return 0;
    return IsEffectGateClosed() ? 1 : -1;
}

bool UIWnd::IsEffectActive() const
{
    if (!m_effect || m_effect->type == 0)
        return false;
    return GetEffectElapsed() <= m_effect->period || (m_effect->type & 1);
}

bool UIWnd::PushEffectTransform()
{
    if (!IsEffectActive())
        return false;
    grPushMatrix();
    grSetTransform(uiEffectMatrix(*m_effect, GetEffectElapsed(), m_x + m_xs / 2, m_y + m_ys / 2));
    return true;
}

void UIWnd::PopEffectTransform(bool pushed)
{
    if (pushed)
        grPopMatrix();
}

// ---- Update and draw ---------------------------------------------------------------------------

int UIWnd::Update(int ms)
{
    if (IsHidden())
        return 0;
    m_time += ms;
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        UIWnd* const child = m_children[static_cast<size_t>(i)];
        if (child && child->Update(ms))
            return 1;
    }
    return 0;
}

void UIWnd::DrawBounds()
{
    if (uiShowBounds)
        grDrawRect(m_x, m_y, m_x + m_xs, m_y + m_ys,
                   (m_flags & UI_FLAG_EDIT_SELECTED) ? kUIBoundsSelected : kUIBoundsNormal);
}

int UIWnd::Draw()
{
    if (IsHidden())
        return 0;
    const bool pushed = PushEffectTransform();
    DrawBounds();
    int result = 0;
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        UIWnd* const child = m_children[static_cast<size_t>(i)];
        if (child && child->Draw()) {
            result = 1;
            break;
        }
    }
    PopEffectTransform(pushed);
    return result;
}

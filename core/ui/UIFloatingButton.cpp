// Core::UIFloatingButton: a button whose picture bobs.
#include "core/ui/UIFloatingButton.h"

#include "core/ui/uiRamp.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

#include <cmath>
#include <cstdlib>

namespace Core {

namespace {

// Draws a button's picture with a sine offset along one axis, chosen by isDeltaX. Load reads the
// distance and sets up the phase, Update advances the phase, and Draw turns it into the offset.
// The window's own m_x and m_y stay unchanged, so only the picture moves.
constexpr float kFloatFullTurn = 6.28f;

} // namespace

void UIFloatingButton::Load(const char* file, const char* section)
{
    UIWndButtonIE::Load(file, section);
    m_isDeltaX = iniGetInt(file, section, "isDeltaX", 0) != 0;
    const int period = iniGetInt(file, section, "period", 0);
    const CBaseSprite* still = m_sprites[UI_STATE_IGNORE];
    // With no picture for the ignore state there is nothing to measure, and the distance and phase
    // keep their earlier values.
    if (!still)
        return;
    int delta = iniGetInt(file, section, "delta", 0);
    // An absent or zero distance is taken from the room between picture and window: a picture 40
    // high in a window 50 high gives 10.
    if (delta == 0)
        delta = m_isDeltaX ? std::abs(still->GetWidth() - m_xs) : std::abs(still->GetHeight() - m_ys);
    m_delta = static_cast<float>(delta);
    uiRamp(m_phase, period, 0.0f, kFloatFullTurn);
}

int UIFloatingButton::Update(int ms)
{
    m_phase.Update(ms);
    return UIWnd::Update(ms);
}

int UIFloatingButton::Draw()
{
    if (IsHidden())
        return 0;
    const int state = m_state & 3;
    CBaseSprite* const sprite = m_sprites[state];
    if (sprite) {
        const int w = sprite->GetWidth(), h = sprite->GetHeight();
        float px = static_cast<float>(m_x + m_xs / 2 - w / 2);
        float py = static_cast<float>(m_y + m_ys / 2 - h / 2);
        // The ignore state keeps its picture still and centred.
        if (state != UI_STATE_IGNORE) {
            const float offset = m_delta * std::sin(m_phase.current);
            if (m_isDeltaX) {
                px += offset;
            } else {
                // A vertical bob is measured from the window's top left corner instead of the
                // centred place; with distance 10 the picture's y runs from m_y - 10 to m_y + 10.
                px = static_cast<float>(m_x);
                py = static_cast<float>(m_y) + offset;
            }
        }
        // A left piece for this state shifts the picture right by that piece's width.
        if (const CBaseSprite* left = m_sprites[UI_SPRITE_LEFT + state])
            px += static_cast<float>(left->GetWidth());
        // A negative size mirrors the picture. The low four bits of m_flip are the horizontal
        // flips by state and the next four the vertical ones, so state 2 uses bits 2 and 6.
        const float dw = static_cast<float>((m_flip & (1 << state)) ? -w : w);
        const float dh = static_cast<float>((m_flip & (1 << (state + 4))) ? -h : h);
        const uint32_t colours[4] = {m_color, m_color, m_color, m_color};
        const uint32_t noSpecular[4] = {};
        const sRenderState drawState = m_color == 0xFFFFFFFFu ? sRenderState(2, 2, 1, GR_BLEND_ALPHA)
                                                              : sRenderState(4, 4, 1, GR_BLEND_ALPHA);
        grDrawSpriteEx(drawState, px, py, dw, dh, sprite, 0, 0, w, h, colours, noSpecular, 0);
    }
    DrawBounds();
    return 0;
}

} // namespace Core

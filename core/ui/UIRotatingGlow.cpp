// Core::UIRotatingGlow: a turning, breathing additive glow.
#include "core/ui/UIRotatingGlow.h"

#include "core/ui/uiRamp.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

#include <cmath>

namespace Core {

namespace {

// Draws one sprite as a rotated quad whose brightness can pulse. Load sets up two independent
// ramps, m_angle for the turn and m_fade for the pulse, Update advances both, and Draw computes
// corners and colour from their current values. The constants are radians rounded just below a
// full and a half turn, so the jump when a ramp wraps is tiny.
constexpr float kGlowFullTurn = 6.28f;
constexpr float kGlowHalfTurn = 3.14f;

} // namespace

void UIRotatingGlow::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    const int fadePeriod = iniGetInt(file, section, "fadePeriod", 0);
    if (fadePeriod != 0) {
        // Half a turn is enough because its sine rises from 0 to 1 and falls back to 0, which
        // joins up when the ramp loops.
        uiRamp(m_fade, fadePeriod, 0.0f, kGlowHalfTurn);
    } else {
        // Only the low byte is kept, so 300 becomes 44.
        const uint32_t alpha = static_cast<uint32_t>(iniGetInt(file, section, "a", 0)) & 0xFFu;
        m_color = (m_color & 0x00FFFFFFu) | alpha << 24;
    }
    m_fadeAmpl = iniGetFloat(file, section, "fadeAmpl", 0.0f);
    const int glowPeriod = iniGetInt(file, section, "glowPeriod", 0);
    if (iniGetInt(file, section, "isClockWise", 0) != 0)
        uiRamp(m_angle, glowPeriod, 0.0f, kGlowFullTurn);
    else
        uiRamp(m_angle, glowPeriod, kGlowFullTurn, 0.0f);
    m_scale = iniGetFloat(file, section, "scale", 1.0f);
    if (m_scale == 0.0f)
        m_scale = 1.0f;
}

int UIRotatingGlow::Update(int ms)
{
    m_angle.Update(ms);
    m_fade.Update(ms);
    return UIWnd::Update(ms);
}

int UIRotatingGlow::Draw()
{
    CBaseSprite* const sprite = m_sprites[UI_STATE_IGNORE];
    if (IsHidden() || !sprite)
        return 0;
    const long windowAlpha = static_cast<long>(m_color >> 24);
    long b = windowAlpha;
    if (!m_fade.timer.IsStopped()) {
        // fadeAmpl is on the 0 to 255 scale and the window alpha caps it: an amplitude of 200 with
        // alpha 128 peaks at 128.
        b = std::lrint(std::sin(m_fade.current) * m_fadeAmpl);
        if (b > windowAlpha)
            b = windowAlpha;
    }
    b = b > 255 ? 255 : (b < 0 ? 0 : b);
    // Copies b into all four bytes, so 128 gives 0x80808080. The clamp above keeps one byte from
    // spilling into the next.
    const uint32_t grey = static_cast<uint32_t>(b) * 0x01010101u;
    const uint32_t colours[4] = {grey, grey, grey, grey};
    const uint32_t noSpecular[4] = {};

    const float w = static_cast<float>(sprite->GetWidth());
    const float h = static_cast<float>(sprite->GetHeight());
    const float hx = w * m_scale / 2.0f, hy = h * m_scale / 2.0f;
    // The centre moves with the scale, so at angle 0 the top left corner stays at the window's
    // position.
    const float cx = static_cast<float>(m_x) + hx, cy = static_cast<float>(m_y) + hy;
    const float c = std::cos(m_angle.current), s = std::sin(m_angle.current);
    const float offsets[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    gPointF quad[4];
    for (int k = 0; k < 4; ++k) {
        const float ox = offsets[k][0], oy = offsets[k][1];
        quad[k] = {cx + ox * c + oy * s, cy + oy * c - ox * s};
    }
    // Corners follow the same order as the quad, inset by one pixel so the picture's outer edge is
    // left out.
    const gPointF source[4] = {{1.0f, 1.0f}, {w - 1.0f, 1.0f}, {w - 1.0f, h - 1.0f}, {1.0f, h - 1.0f}};
    grDrawSpriteFrame(sRenderState(4, 4, 1, GR_BLEND_ADD_ALPHA), quad, sprite, source, colours,
                      noSpecular, 0);
    return 0;
}

} // namespace Core

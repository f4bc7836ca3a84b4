// Core::UIArrowsMarker: four pulsing arrows pointing at a window.
#include "core/ui/UIArrowsMarker.h"

#include "core/ui/uiFrameTiles.h"
#include "core/ui/uiRamp.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

#include <cmath>

namespace Core {

namespace {

// Draws one picture four times, at the corners of the window rectangle, each copy turned by its
// own angle and shifted along the line from the centre to its corner. Load sets up the phase,
// Update advances it, and Draw turns it through a sine into one shift shared by the four copies.
// The picture is held from Load until the next Load or the destructor.
constexpr float kArrowsFullTurn = 6.28f;
// The corners' angles, in the order bottom right, bottom left, top left, top right.
constexpr float kArrowAngles[4] = {1.57f, 0.0f, 4.71f, 3.14f};

} // namespace

UIArrowsMarker::~UIArrowsMarker()
{
    grReleaseSprite(m_arrow);
}

void UIArrowsMarker::Load(const char* file, const char* section)
{
    UIWnd::LoadFromIni(file, section, false);
    // The old picture is released only once the new one is in place, so m_arrow never points at a
    // released sprite.
    CBaseSprite* const previous = m_arrow;
    m_arrow = uiFrameLoadSprite(file, section, "ignore");
    grReleaseSprite(previous);
    uiRamp(m_phase, iniGetInt(file, section, "period", 0), 0.0f, kArrowsFullTurn);
    m_ampl = static_cast<float>(iniGetInt(file, section, "ampl", 0));
}

int UIArrowsMarker::Update(int ms)
{
    m_phase.Update(ms);
    return UIWnd::Update(ms);
}

int UIArrowsMarker::Draw()
{
    if (IsHidden() || !m_arrow)
        return 0;
    const float cx = static_cast<float>(m_x + m_xs / 2);
    const float cy = static_cast<float>(m_y + m_ys / 2);
    const int corners[4][2] = {
        {m_x + m_xs, m_y + m_ys}, {m_x, m_y + m_ys}, {m_x, m_y}, {m_x + m_xs, m_y}};
    const int w = m_arrow->GetWidth(), h = m_arrow->GetHeight();
    const float hx = static_cast<float>(w / 2), hy = static_cast<float>(h / 2);
    // Corner offsets from the arrow's centre, in the same order as the source points below; the
    // two must stay in step or the picture is drawn twisted.
    const float offsets[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    const gPointF source[4] = {{0.0f, 0.0f},
                               {static_cast<float>(w), 0.0f},
                               {static_cast<float>(w), static_cast<float>(h)},
                               {0.0f, static_cast<float>(h)}};
    const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    const uint32_t noSpecular[4] = {};
    // Positive values push the arrows away from the centre, negative ones pull them inwards:
    // m_ampl 10 gives +10 at phase 1.57 and -10 at 4.71.
    const float pulse = m_ampl * std::sin(m_phase.current);
    const sRenderState state(2, 2, 1, GR_BLEND_ALPHA);
    for (int i = 0; i < 4; ++i) {
        const float px = static_cast<float>(corners[i][0]);
        const float py = static_cast<float>(corners[i][1]);
        const float dx = px - cx, dy = py - cy;
        const float length = std::sqrt(dx * dx + dy * dy);
        // A window of no size has its corners on the centre; the direction is then 0, which avoids
        // the division and leaves the arrow unshifted.
        const float ux = length > 0.0f ? dx / length : 0.0f;
        const float uy = length > 0.0f ? dy / length : 0.0f;
        const float ax = px + ux * pulse, ay = py + uy * pulse;
        const float c = std::cos(kArrowAngles[i]), s = std::sin(kArrowAngles[i]);
        gPointF quad[4];
        for (int k = 0; k < 4; ++k) {
            const float ox = offsets[k][0], oy = offsets[k][1];
            // Turns the offset about the arrow's centre. At 1.57 the offset (-1, 1) becomes about
            // (1, 1), so the picture's lower left side faces outwards at the bottom right corner,
            // as it does unturned at the bottom left.
            quad[k] = {ax + ox * c + oy * s, ay + oy * c - ox * s};
        }
        grDrawSpriteFrame(state, quad, m_arrow, source, white, noSpecular, m_time);
    }
    return 0;
}

} // namespace Core

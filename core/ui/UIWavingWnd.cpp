// Core::UIWavingWnd: a picture swinging in bursts.
#include "core/ui/UIWavingWnd.h"

#include "core/util/Random.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"

#include <cmath>

namespace Core {

namespace {

// Swings a sprite about a pivot by a sine whose strength rises and then falls within each burst.
// One timer, m_burst, measures pause, fade-in and fade-out in turn, and its progress scales the
// angle in Draw. No separate state is stored: a stopped swing means a pause, and otherwise the
// countdown flag tells fade-out from fade-in. Load must run first, since it sets the periods and
// starts the first pause.
constexpr float kWavingSwingEnd = 6.2831855f;
constexpr float kWavingPi = 3.14159f;

} // namespace

void UIWavingWnd::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    m_centerX = Core::LimitCoord(iniGetInt(file, section, "CenterX", 0));
    m_centerY = Core::LimitCoord(iniGetInt(file, section, "CenterY", 0));
    m_fadePeriod = iniGetInt(file, section, "FadePeriod", 0);
    m_pausePeriod = iniGetInt(file, section, "PausePeriod", 0);
    m_angleAmplitude = iniGetFloat(file, section, "AngleAmplitude", 0.0f) / 180.0f * kWavingPi;
    m_period = iniGetInt(file, section, "Period", 0);
    StartPause();
}

void UIWavingWnd::StartPause()
{
    // A finished fade-out leaves the countdown flag set, and it would make the pause look like a
    // fade-out.
    m_burst.flags &= static_cast<uint8_t>(~TIMER_COUNTDOWN);
    m_burst.SetPeriod(Random::getPeriod(0, m_pausePeriod, false));
    m_burst.Restart();
}

int UIWavingWnd::Update(int ms)
{
    if (m_burst.Update(ms)) {
        if (m_swing.timer.IsStopped()) { // a pause ended: fade in
            m_amplitude = m_angleAmplitude;
            m_swing.Setup(m_period, 0.0f, kWavingSwingEnd);
            m_swing.Restart();
            m_burst.flags &= static_cast<uint8_t>(~TIMER_COUNTDOWN);
            m_burst.SetPeriod(m_fadePeriod);
            m_burst.Restart();
        } else if (!(m_burst.flags & TIMER_COUNTDOWN)) { // fade-in ended: fade out
            // Counting down makes the progress run back from 1 to 0, so the swing dies away from
            // the strength the fade-in reached.
            m_burst.flags |= TIMER_COUNTDOWN;
            m_burst.SetPeriod(m_fadePeriod);
            m_burst.Restart();
        } else { // fade-out ended: pause
            m_swing.timer.Stop();
            StartPause();
        }
    }
    m_swing.Update(ms);
    return UIWnd::Update(ms);
}

int UIWavingWnd::Draw()
{
    CBaseSprite* const sprite = GetStateSprite();
    if (IsHidden() || !sprite)
        return 0;
    const float k = m_burst.GetProgress();
    // With an amplitude of 10 degrees, the sine at its peak and the fade-in half done, the picture
    // is turned by 5 degrees.
    const float a = m_amplitude * std::sin(m_swing.current) * k;
    const float c = std::cos(a), s = std::sin(a);
    const float w = static_cast<float>(sprite->GetWidth());
    const float h = static_cast<float>(sprite->GetHeight());
    const float left = static_cast<float>(-m_centerX), top = static_cast<float>(-m_centerY);
    const float offsets[4][2] = {{left, top}, {w + left, top}, {w + left, h + top}, {left, h + top}};
    const float x = static_cast<float>(m_x), y = static_cast<float>(m_y);
    gPointF quad[4];
    for (int i = 0; i < 4; ++i) {
        const float px = offsets[i][0], py = offsets[i][1];
        // Rotates each corner about the pivot, whose own offset is (0, 0) and so stays at x, y. A
        // positive angle takes an offset on the right towards smaller y. The corners must keep the
        // order of the source points below, or the picture would be twisted.
        quad[i] = {x + px * c + py * s, y + py * c - px * s};
    }
    const gPointF source[4] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    const uint32_t colours[4] = {m_color, m_color, m_color, m_color};
    const uint32_t noSpecular[4] = {};
    grDrawSpriteFrame(sRenderState(2, 4, 1, GR_BLEND_ALPHA), quad, sprite, source, colours,
                      noSpecular, 0);
    return 0;
}

} // namespace Core

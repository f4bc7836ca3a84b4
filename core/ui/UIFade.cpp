// Core::UIFade: the black veil of the screens.
#include "core/ui/UIFade.h"

#include "core/util/gameScreen.h"
#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/files/fileApi.h"
#include "engine/graphics/grDraw.h"

#include <cmath>

namespace Core {

namespace {

// Moves one timed alpha between two ends and fills the window rectangle with black at that alpha.
// Start sets up a ramp for Load, Trigger and uiCreateScreenVeil; Update advances it and arms
// m_notify when it ends; Draw paints and counts m_notify up to the report. As the report is made
// in Draw, a veil hidden at that time finishes its ramp but tells its parent only after it is
// shown again.
constexpr int kFadeInvisibleAlpha = 5; // a frozen end at or below it is not drawn

// The alpha rounded to the nearest integer and held within 0..255.
int FadeAlphaByte(float alpha)
{
    const long rounded = std::lround(alpha);
    return rounded < 0 ? 0 : (rounded > 255 ? 255 : static_cast<int>(rounded));
}

} // namespace

UIFade::UIFade()
{
    m_state = UI_STATE_IGNORE;
}

void UIFade::Load(const char* file, const char* section)
{
    // Without an existing file and a section name the ends and the ramp stay as they were; the
    // width and x below are set all the same.
    if (file && file[0] && fileExists(file) && section && section[0]) {
        UIWnd::LoadFromIni(file, section, false);
        m_start = iniGetInt(file, section, "start", 0);
        m_fin = iniGetInt(file, section, "fin", 0);
        m_isFreeze = iniGetInt(file, section, "isFreeze", 0) != 0;
        // Set up even when no ramp is started here, because Trigger takes its period from this
        // timer.
        m_alpha.Setup(Core::LimitSignedTime(iniGetInt(file, section, "period", 0)),
                      static_cast<float>(m_start),
                      static_cast<float>(m_fin));
        if (iniGetInt(file, section, "isStart", 0) != 0)
            Start(m_alpha.timer.period, iniGetInt(file, section, "isFadeIn", 0) != 0,
                  m_isFreeze);
    }
    m_xs = static_cast<int16_t>(gameScreenWidth());
    m_x = 0;
}

void UIFade::Start(int32_t period, bool towardsFin, bool freeze)
{
    const float from = static_cast<float>(towardsFin ? m_start : m_fin);
    const float to = static_cast<float>(towardsFin ? m_fin : m_start);
    m_alpha.Setup(period, from, to); // a negative period swaps the ends
    // The flag is set or cleared on every start, so a ramp does not inherit the choice made for
    // the one before. Draw goes by m_isFreeze, which must agree with it.
    if (freeze)
        m_alpha.timer.flags |= TIMER_KEEP_END;
    else
        m_alpha.timer.flags &= static_cast<uint8_t>(~TIMER_KEEP_END);
    m_alpha.timer.Restart();
    m_isFreeze = freeze;
}

int UIFade::Trigger(int a, int b, int)
{
    Start(m_alpha.timer.period, a != 0, b != 0);
    return 0;
}

int UIFade::Update(int ms)
{
    if (!m_alpha.UpdateOnce(ms))
        return 0;
    // Arms the report: the first Draw raises the count to 1 and the second to 2, which passes the
    // test there. Without a parent the count just goes on.
    m_notify = 0;
    return 1;
}

void UIFade::FillVeil(float alpha)
{
    const int a = FadeAlphaByte(alpha);
    if (a > 0) // nothing to see
        grFillRect(m_x, m_y, m_x + m_xs, m_y + m_ys, static_cast<uint32_t>(a) << 24);
}

int UIFade::Draw()
{
    if (IsHidden())
        return 0;
    if (!m_alpha.timer.IsStopped())
        FillVeil(m_alpha.current);
    else if (m_isFreeze && std::lround(m_alpha.end) > kFadeInvisibleAlpha)
        FillVeil(m_alpha.end);

    if (m_notify == -1)
        return 0;
    if (++m_notify > 1 && m_parent) {
        // Cleared before the call, so the report is made once per ramp and no member is touched
        // after OnCommand, when the parent may have changed its windows.
        m_notify = -1;
        m_parent->OnCommand(this);
        return 1;
    }
    return 0;
}

UIFade* uiCreateScreenVeil(int32_t period)
{
    auto* veil = new UIFade();
    veil->m_x = static_cast<int16_t>(-gameSideOffset());
    veil->m_y = 0;
    veil->m_xs = static_cast<int16_t>(gameScreenWidth());
    veil->m_ys = static_cast<int16_t>(gameScreenHeight());
    // No Load has run, so the ends are the defaults 255 and 0. The caller takes over the new
    // window.
    veil->Start(period, true, true);
    veil->SetName("Fade");
    return veil;
}

} // namespace Core

// Core::UIColorText: a coloured text that waits and fades in.
#include "core/ui/UIColorText.h"

#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"

#include <cmath>
#include <cstdlib>

namespace Core {

namespace {

// Steps a text through waiting, fading in and shown with a single timer, and draws its wrapped
// lines to match. Load, Trigger and Restart enter the sequence through StartAppear, and Update
// moves it on whenever the timer ends. Draw places the lines and hands each to DrawTextLine, which
// reads the phase and the timer again to work out the alpha.
constexpr int32_t kColorTextFadeMs = 300;

float ColorTextPositiveOrOne(float value)
{
    return value <= 0.0f ? 1.0f : value;
}

} // namespace

void UIColorText::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    // Only the low byte of each value is kept, so 256 reads as 0 and -1 as 255.
    const uint32_t r = static_cast<uint32_t>(iniGetInt(file, section, "r", 0)) & 0xFFu;
    const uint32_t g = static_cast<uint32_t>(iniGetInt(file, section, "g", 0)) & 0xFFu;
    const uint32_t b = static_cast<uint32_t>(iniGetInt(file, section, "b", 0)) & 0xFFu;
    uint32_t a = static_cast<uint32_t>(iniGetInt(file, section, "a", 0)) & 0xFFu;
    if (a == 0)
        a = 255;
    const uint32_t rgb = (r | g | b) == 0 ? 0xFFFFFFu : (r << 16 | g << 8 | b);
    // Packed as alpha, red, green, blue from the top byte down: r 255, g 128, b 0 with no alpha
    // given make 0xFFFF8000.
    m_color = a << 24 | rgb;
    m_textSpacing = ColorTextPositiveOrOne(iniGetFloat(file, section, "spacing", 1.0f));
    m_textXScale = ColorTextPositiveOrOne(iniGetFloat(file, section, "xFont", 1.0f));
    m_textYScale = ColorTextPositiveOrOne(iniGetFloat(file, section, "yFont", 1.0f));
    m_beforeAppearPeriod = iniGetInt(file, section, "beforeAppearPeriod", 0);
    // Unlike Trigger and Restart, Load leaves the hidden bit alone.
    StartAppear();
}

void UIColorText::StartAppear()
{
    // Without a wait there is no fade either. A timer still running from an earlier start does no
    // harm, because Update ignores its end in the shown phase.
    if (m_beforeAppearPeriod <= 0) {
        m_phase = COLORTEXT_SHOWN;
        return;
    }
    m_appear.SetPeriod(m_beforeAppearPeriod);
    m_appear.Restart();
    m_phase = COLORTEXT_WAITING;
}

int UIColorText::Trigger(int a, int, int)
{
    m_beforeAppearPeriod = a;
    StartAppear();
    SetHidden(false);
    return 0;
}

void UIColorText::Restart()
{
    StartAppear();
    SetHidden(false);
}

int UIColorText::Update(int ms)
{
    if (m_appear.Update(ms)) {
        if (m_phase == COLORTEXT_WAITING) {
            // The same timer now measures the fade, so its period must be replaced before the
            // restart.
            m_phase = COLORTEXT_FADING_IN;
            m_appear.SetPeriod(kColorTextFadeMs);
            m_appear.Restart();
        } else if (m_phase == COLORTEXT_FADING_IN) {
            m_phase = COLORTEXT_SHOWN;
        }
    }
    return UIWnd::Update(ms);
}

int UIColorText::Draw()
{
    if (IsHidden() || m_phase == COLORTEXT_WAITING)
        return 0;
    if (m_font) {
        const std::vector<std::u16string> lines =
            BreakLines(m_font, GetDisplayText(), m_xs, m_textXScale, false);
        const int xs = std::abs(m_xs), ys = std::abs(m_ys);
        // x is an anchor, not always the left edge: the right edge, middle or left edge of the
        // window, matching the m_xalign that DrawTextLine passes to the font.
        const int x = m_xalign > 0 ? m_x + xs : (m_xalign == 0 ? m_x + xs / 2 : m_x);
        // The line step follows the font height and the spacing, not m_textYScale: height 20 with
        // spacing 1.5 gives 30.
        const int step =
            static_cast<int>(std::lround(static_cast<float>(fontGetHeight(m_font)) * m_textSpacing));
        const int block = static_cast<int>(lines.size()) * step;
        // Three lines of step 30 make a block of 90; centred in a height of 150 it starts 30 below
        // m_y, and in a height of 60 it starts 15 above.
        int top = m_yalign > 0 ? m_y + ys - block : (m_yalign == 0 ? m_y + (ys - block) / 2 : m_y);
        for (const std::u16string& line : lines) {
            DrawTextLine(line.c_str(), x, top);
            top += step;
        }
    }
    // The loop stops at the null entry that ends the child list.
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i)
        child->Draw();
    return 0;
}

void UIColorText::DrawTextLine(const char16_t* text, int x, int y)
{
    if (!m_font)
        return;
    uint32_t colour = m_color;
    if (m_phase == COLORTEXT_FADING_IN && m_appear.period > 0) {
        // Alpha 128 at 150 of 300 ms becomes 64. The period test above keeps the division from a
        // zero period.
        const int64_t alpha = int64_t(colour >> 24) * m_appear.value / m_appear.period;
        colour = (colour & 0x00FFFFFFu) | static_cast<uint32_t>(alpha & 0xFF) << 24;
    }
    // Chosen after the alpha is scaled, so opaque white text takes the first state only when its
    // alpha is at the full 255.
    const sRenderState state =
        colour == 0xFFFFFFFFu ? sRenderState(2, 2, 1, GR_BLEND_ALPHA) : sRenderState(4, 4, 1, GR_BLEND_ALPHA);
    fontDrawText(state, m_font, static_cast<float>(x), static_cast<float>(y), m_textXScale,
                 m_textYScale, text, colour, (m_state + GetSelect()) % 4, m_xalign, -1);
}

} // namespace Core

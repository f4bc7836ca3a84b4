// UITextStatic: its keys and drawing of the broken lines.
#include "engine/ui/UITextStatic.h"

#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Breaks the text to the window width on each draw and places the lines as one block by the two
// alignments. LoadFromIni supplies the scales and the spacing, Draw computes the line step and the
// top, and DrawTextLine hands single lines to the font.
constexpr float kSpacingTolerance = 0.02f;
constexpr double kMaxStep = 1 << 20;        // line step in pixels
constexpr int64_t kMaxCoordinate = 1 << 24; // lines further off the screen are not drawn

float PositiveOrOne(float value)
{
    return value <= 0.0f ? 1.0f : value;
}

} // namespace

void UITextStatic::LoadFromIni(const char* file, const char* section, bool reload)
{
    UIWndSprite::LoadFromIni(file, section, reload);
    m_xScale = PositiveOrOne(iniGetFloat(m_iniFile, m_iniSection, "xFont", 1.0f));
    m_yScale = PositiveOrOne(iniGetFloat(m_iniFile, m_iniSection, "yFont", 1.0f));
    m_spacing = PositiveOrOne(iniGetFloat(m_iniFile, m_iniSection, "spacing", 1.0f));
}

void UITextStatic::DrawTextLine(const char16_t* text, int x, int y)
{
    if (m_font)
        fontDrawText(GetDrawState(), m_font, static_cast<float>(x), static_cast<float>(y), m_xScale,
                     m_yScale, text, m_color, FontState(), m_xalign, -1);
}

int UITextStatic::Draw()
{
    if (IsHidden())
        return 0;
    DrawStateSpriteAt();
    DrawBounds();
    if (m_font) {
        const std::vector<std::u16string> lines =
            BreakLines(m_font, GetDisplayText(), m_xs, m_xScale);
        const int xs = std::abs(m_xs), ys = std::abs(m_ys);
        // This is the anchor, not the left edge of the text: the font gets m_xalign along with it.
        const int x = m_xalign > 0 ? m_x + xs : (m_xalign == 0 ? m_x + xs / 2 : m_x);
        const int height = fontGetHeight(m_font);
        // A spacing away from 1 replaces the y scale in the step: height 20 and spacing 1.5 give
        // 30. With spacing 1.01 and y scale 1.2 the step is 24.
        const double raw = std::fabs(m_spacing - 1.0f) > kSpacingTolerance
                               ? std::round(height * m_spacing)
                               : std::trunc(height * m_yScale);
        // Scales from the layout may be huge: the step and the block stay in range.
        const int64_t step = static_cast<int64_t>(std::clamp(raw, 0.0, kMaxStep));
        const int64_t block = static_cast<int64_t>(lines.size()) * step;
        // With y 100, height 200 and a block of 90, the top is 210 at the bottom or 155 centred. A
        // block taller than the window starts above it when centred.
        int64_t top =
            m_yalign > 0 ? m_y + ys - block : (m_yalign == 0 ? m_y + (ys - block) / 2 : m_y);
        for (const std::u16string& line : lines) {
            // The step is never negative, so all later lines lie at least as low. Lines too far
            // above are skipped, but still advance the top.
            if (top > kMaxCoordinate)
                break;
            if (top >= -kMaxCoordinate)
                DrawTextLine(line.c_str(), x, static_cast<int>(top));
            top += step;
        }
    }
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i)
        child->Draw();
    return 0;
}

const char* UITextStatic::GetTypeName()
{
    return "text";
}

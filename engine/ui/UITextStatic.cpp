// UITextStatic: its keys and drawing of the broken lines.
#include "engine/ui/UITextStatic.h"

#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kSpacingTolerance = 0.02f;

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
        const int x = m_xalign > 0 ? m_x + xs : (m_xalign == 0 ? m_x + xs / 2 : m_x);
        const int height = fontGetHeight(m_font);
        const int step = std::fabs(m_spacing - 1.0f) > kSpacingTolerance
                             ? static_cast<int>(std::lround(height * m_spacing))
                             : static_cast<int>(height * m_yScale);
        const int block = static_cast<int>(lines.size()) * step;
        int top = m_yalign > 0 ? m_y + ys - block : (m_yalign == 0 ? m_y + (ys - block) / 2 : m_y);
        for (const std::u16string& line : lines) {
            DrawTextLine(line.c_str(), x, top);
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

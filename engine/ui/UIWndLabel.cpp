// UIWndLabel: when to lay out, the block's placement and drawing of its lines.
#include "engine/ui/UIWndLabel.h"

#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"

// Turns the window's text into placed lines and draws them. The divider reads the text, font and
// size through the container interface and fills m_lines and m_scale; Layout then derives the
// block's offset inside the window. SetText lays out at once, while other changes set m_dirty and
// wait for CheckLayout, which Draw calls before drawing the lines.
UIWndLabel::UIWndLabel() : m_divider(new cTextDivider()) {}

UIWndLabel::~UIWndLabel()
{
    m_lines.clear();
    delete m_divider;
    m_divider = nullptr;
}

void UIWndLabel::LoadFromIni(const char* file, const char* section, bool reload)
{
    UIWndSprite::LoadFromIni(file, section, reload);
    m_wrap = iniGetInt(m_iniFile, m_iniSection, "wrap", 1) ? 1 : 0;
    CheckLayout();
}

void UIWndLabel::SetText(const char16_t* text)
{
    UIWndSprite::SetText(text);
    Layout();
}

void UIWndLabel::SetDivider(cTextDivider* divider)
{
    if (divider != m_divider) // the label's own divider again stays
        delete m_divider;
    m_divider = divider;
    m_dirty = 1;
}

void UIWndLabel::CheckLayout()
{
    if (m_x != m_lastX || m_y != m_lastY || m_xs != m_lastXs || m_ys != m_lastYs) {
        m_lastX = m_x;
        m_lastY = m_y;
        m_lastXs = m_xs;
        m_lastYs = m_ys;
        m_dirty = 1;
    }
    // Fires once, for the first font seen while the width is positive.
    if (!m_fontSeen && m_font && m_xs > 0) {
        m_fontSeen = 1;
        m_dirty = 1;
    }
    if (m_dirty)
        Layout();
}

int UIWndLabel::Layout()
{
    // Cleared before the early return, so a label without font, text or room is not retried on
    // every draw.
    m_dirty = 0;
    const char16_t* text = GetText();
    if (!m_font || !text || !text[0] || m_xs <= 0 || m_ys <= 0)
        return 1;
    m_textX = static_cast<float>(m_xs / 2);
    m_textY = static_cast<float>(m_ys / 2);
    // Starts again at full size, so the scale of an earlier layout does not carry over.
    m_scale = 1.0f;
    if (m_divider)
        m_divider->Divide(this);
    if (m_lines.empty())
        return 0;
    // Must follow Divide, which may have changed m_scale.
    m_lineHeight = fontGetHeight(m_font) * m_scale;
    // Width 200 and margin 2 put the anchor at 2 for left, 100 for centre and 198 for right.
    if (m_xalign < 0)
        m_textX -= m_xs * 0.5f - m_margin;
    else if (m_xalign > 0)
        m_textX += m_xs * 0.5f - m_margin;
    const float block = static_cast<float>(m_lines.size()) * m_lineHeight;
    // Height 100 with three lines of 20 starts the block at 0 for top, 20 for centre and 40 for
    // bottom.
    if (m_yalign < 0)
        m_textY -= m_ys * 0.5f;
    else if (m_yalign == 0)
        m_textY -= block * 0.5f;
    else
        m_textY += m_ys * 0.5f - block;
    return 0;
}

void UIWndLabel::DrawLine(int index, const char16_t* text)
{
    fontDrawText(GetDrawState(), m_font, m_x + m_textX, m_y + m_textY + index * m_lineHeight,
                 m_scale, m_scale, text, m_color, FontState(), m_xalign, -1);
}

int UIWndLabel::Draw()
{
    if (IsHidden())
        return 0;
    UIWnd::Draw();
    DrawStateSprite();
    CheckLayout();
    for (size_t i = 0; i < m_lines.size(); ++i)
        DrawLine(static_cast<int>(i), m_lines[i].c_str());
    return 0;
}

const char* UIWndLabel::GetTypeName()
{
    return "label";
}

// Core::UIIconWithNumber: an icon with a number beside it.
#include "core/ui/UIIconWithNumber.h"

#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/CBaseSprite.h"

namespace Core {

void UIIconWithNumber::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    // The mask keeps one byte, so a large value cannot spill into the neighbouring channel when
    // packed: 300 becomes 44.
    const uint32_t r = static_cast<uint32_t>(iniGetInt(file, section, "r", 0)) & 0xFFu;
    const uint32_t g = static_cast<uint32_t>(iniGetInt(file, section, "g", 0)) & 0xFFu;
    const uint32_t b = static_cast<uint32_t>(iniGetInt(file, section, "b", 0)) & 0xFFu;
    uint32_t a = static_cast<uint32_t>(iniGetInt(file, section, "a", 0)) & 0xFFu;
    if (a == 0)
        a = 255;
    // Alpha sits in the top byte: r 255, g 128, b 0 and a 0 give 0xFFFF8000.
    m_numberColor = a << 24 | r << 16 | g << 8 | b;
    m_numberX = Core::LimitCoord(iniGetInt(file, section, "numberX", 0));
    m_numberY = Core::LimitCoord(iniGetInt(file, section, "numberY", 0));
}

int UIIconWithNumber::OnMouseMove(int buttons, int point)
{
    TrackMouse(point);
    if (UIWnd* focused = GetFocusedChild())
        focused->OnMouseMove(buttons, point);
    return UIWnd::OnMouseMove(buttons, point);
}

int UIIconWithNumber::Trigger(int, int, int)
{
    const int w = fontTextWidth(m_font, GetText());
    const CBaseSprite* sprite = GetStateSprite();
    const int icon = sprite ? sprite->GetWidth() : m_xs;
    // With an icon of 20, an offset of 4 and a text of 30, 24 is less than 30 and xs becomes 26.
    // Otherwise the width stays as it is.
    if (icon + m_numberX < w)
        m_xs = static_cast<int16_t>(w - m_numberX);
    return 0;
}

int UIIconWithNumber::Update(int ms)
{
    return UIWnd::Update(ms);
}

int UIIconWithNumber::Draw()
{
    CGraphFont* const font = m_font;
    m_font = nullptr; // the base draws no text
    const int answer = UIWndSprite::Draw();
    // Put back before the early return below, which would otherwise leave the window without its
    // font for good.
    m_font = font;
    if (IsHidden() || !font)
        return answer;
    // The number's own alpha is replaced by the window's: 0xFF112233 in a window at alpha 0x80 is
    // drawn as 0x80112233.
    const uint32_t colour = (m_numberColor & 0x00FFFFFFu) | (m_color & 0xFF000000u);
    // Tested on the stored colour, before the window's alpha is mixed in, so a fading window does
    // not change the mode halfway. Only fully opaque white or black qualifies.
    const bool keepGlyphs = m_numberColor == 0xFFFFFFFFu || m_numberColor == 0xFF000000u;
    const sRenderState state(keepGlyphs ? 2 : 3, 4, 1, GR_BLEND_ALPHA);
    // Placed from xs and not from the icon's width, so widening by Trigger also moves the number
    // to the right.
    fontDrawText(state, font, static_cast<float>(m_x + m_xs + m_numberX),
                 static_cast<float>(m_y + m_ys / 2 + m_numberY), 1.0f, 1.0f, GetText(), colour, 0,
                 1, 0);
    return answer;
}

} // namespace Core

// UIWndSprite: its layout keys, the press and release of a button, and drawing of the state
// sprite and the text.
#include "engine/ui/UIWndSprite.h"

#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grSprite.h"
#include "engine/ui/uiKeys.h"

#include <cstdlib>
#include <string>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int kMaxLine = 1024; // characters of one drawn line; longer lines are cut

// Left edge of a piece of width w placed by an alignment in the span from x, size long.
int AlignStart(int x, int size, int w, int align)
{
    // The sign of align picks the edge: negative left or top, 0 the centre, positive right or
    // bottom. With x 10, size 100 and w 40 the results are 10, 40 and 70. A piece longer than the
    // span is not clamped; when centred it starts before x.
    if (align < 0)
        return x;
    if (align == 0)
        return x + (size - w) / 2;
    return x + size - w;
}

} // namespace

UIWndSprite::UIWndSprite() : m_drawState(2, 2, 1, GR_BLEND_ALPHA) {}

void UIWndSprite::LoadFromIni(const char* file, const char* section, bool reload)
{
    UIWnd::LoadFromIni(file, section, reload);
    // Reload passes the window's own m_iniFile and m_iniSection as arguments, and the base call
    // assigns both members, so the arguments may no longer be valid here. The keys are read
    // through the members instead.
    const char* const f = m_iniFile.c_str();
    const char* const s = m_iniSection.c_str();
    m_sprW = static_cast<int16_t>(iniGetInt(f, s, "xsSpr", 0));
    m_sprH = static_cast<int16_t>(iniGetInt(f, s, "ysSpr", 0));
    m_sprXAlign = static_cast<int8_t>(iniGetInt(f, s, "xalignSpr", -1));
    m_sprYAlign = static_cast<int8_t>(iniGetInt(f, s, "yalignSpr", -1));
}

// ---- Input --------------------------------------------------------------------------------------

int UIWndSprite::OnPress(int code, int point)
{
    if (uiEditMode || IsHidden())
        return 0;
    if (IsEffectGateClosed())
        return 1;
    if (m_state == UI_STATE_IGNORE)
        return 0;
    if (UIWnd::OnPress(code, point))
        return 1;
    if (m_state == UI_STATE_ACTIVE &&
        (code == UI_KEY_ENTER || (code == UI_MOUSE_LEFT && Inside(point)))) {
        m_state = UI_STATE_PRESS;
        PlayStateSound(UI_STATE_ACTIVE, UI_STATE_PRESS);
        return 1;
    }
    return 0;
}

int UIWndSprite::OnRelease(int code, int point)
{
    // A gate answer of 0 or more is final; only a negative one lets the release go on.
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    // Stands before the ignore test, so edit mode can also pick a window in the ignore state.
    if (uiEditMode)
        return UIWnd::OnRelease(code, point) ? 1 : uiEditNudge(this, code, point);
    if (m_state == UI_STATE_IGNORE)
        return 0;
    if (UIWnd::OnRelease(code, point))
        return 1;
    if (m_state != UI_STATE_PRESS)
        return 0;
    // Any release code that gets here ends the pressed state, but only Enter or the left button
    // inside clicks. Press inside, drag off and let go: the window turns active, the sound plays
    // and the answer is 0. The state is reset before OnCommand, and nothing of this window is
    // touched after that call, which matters if a handler destroys it.
    m_state = UI_STATE_ACTIVE;
    PlayStateSound(UI_STATE_PRESS, UI_STATE_ACTIVE);
    if (code == UI_KEY_ENTER || (code == UI_MOUSE_LEFT && Inside(point)))
        return UIWnd::OnCommand(this);
    return 0;
}

// ---- Drawing ------------------------------------------------------------------------------------

sRenderState UIWndSprite::GetDrawState() const
{
    return m_color == kWhite ? m_drawState : sRenderState(4, 4, 1, GR_BLEND_ALPHA);
}

int UIWndSprite::Draw()
{
    if (IsHidden())
        return 0;
    const bool pushed = PushEffectTransform();
    DrawStateSprite();
    DrawText();
    for (int i = 0; UIWnd* child = m_children[static_cast<size_t>(i)]; ++i)
        child->Draw();
    PopEffectTransform(pushed);
    return 0;
}

void UIWndSprite::DrawStateSprite()
{
    if (CBaseSprite* sprite = GetStateSprite()) {
        const int state = m_state & 3;
        const int fw = sprite->GetWidth(), fh = sprite->GetHeight();
        int w = m_sprW ? m_sprW : fw;
        int h = m_sprH ? m_sprH : fh;
        // Bits 0 to 3 of m_flip mirror x and bits 4 to 7 mirror y, one per state slot: slot 3 uses
        // bits 3 and 7. A negative size stands for mirroring, so the placement below takes the
        // absolute size.
        if (m_flip & (1 << state))
            w = -w;
        if (m_flip & (1 << (state + 4)))
            h = -h;
        const int left = AlignStart(m_x, m_xs, std::abs(w), m_sprXAlign);
        const int top = AlignStart(m_y, m_ys, std::abs(h), m_sprYAlign);
        grDrawSprite(GetDrawState(), left, top, w, h, sprite, 0, 0, fw, fh, m_color, 0);
    }
    DrawBounds();
}

void UIWndSprite::DrawStateSpriteAt()
{
    CBaseSprite* sprite = GetStateSprite();
    if (!sprite)
        return;
    const int state = m_state & 3;
    const int fw = sprite->GetWidth(), fh = sprite->GetHeight();
    // One negative size is enough to switch both axes: xs -120 and ys 30 draw 120 by 30.
    const bool windowSize = m_xs < 0 || m_ys < 0;
    int w = windowSize ? std::abs(m_xs) : fw;
    int h = windowSize ? std::abs(m_ys) : fh;
    if (m_flip & (1 << state))
        w = -w;
    if (m_flip & (1 << (state + 4)))
        h = -h;
    grDrawSprite(GetDrawState(), m_x, m_y, w, h, sprite, 0, 0, fw, fh, m_color, 0);
}

const char16_t* UIWndSprite::GetDisplayText()
{
    return GetText();
}

void UIWndSprite::DrawText()
{
    const char16_t* text = GetDisplayText();
    if (!text || !text[0] || !m_font)
        return;
    const int xs = std::abs(m_xs), ys = std::abs(m_ys);
    // The anchor fixes the first line only, and later lines run down from it. With m_y 0, ys 60,
    // yalign 0 and font height 10, two lines get y 30 and 50.
    int y = m_yalign > 0 ? m_y + ys : (m_yalign == 0 ? m_y + ys / 2 : m_y);
    const int x = m_xalign > 0 ? m_x + xs : (m_xalign == 0 ? m_x + xs / 2 : m_x);
    const int step = fontGetHeight(m_font) * 2;
    const sRenderState state = GetDrawState();
    const std::u16string all(text);
    size_t start = 0;
    for (;;) {
        const size_t mark = all.find(u"<>", start);
        const size_t end = mark == std::u16string::npos ? all.size() : mark;
        // Only the drawn copy is cut; the search goes on after the mark, so a cut does not shift
        // the next line.
        const std::u16string line = all.substr(start, std::min<size_t>(end - start, kMaxLine));
        fontDrawTextUnscaled(state, m_font, static_cast<float>(x), static_cast<float>(y),
                             line.c_str(), m_color, FontState(), m_xalign, m_yalign);
        if (mark == std::u16string::npos)
            break;
        start = mark + 2;
        y += step;
    }
}

const char* UIWndSprite::GetTypeName()
{
    return "sprite";
}

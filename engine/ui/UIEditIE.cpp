// UIEditIE: keys, characters, cursor and its blinking.
#include "engine/ui/UIEditIE.h"

#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDraw.h"
#include "engine/ui/uiKeys.h"

#include <cmath>
#include <string>

namespace {

// Edits one line of text on top of a button control: typed characters arrive in OnChar, editing
// keys in OnPress, and Enter acts on release. Each handler first asks InputGate, and an answer of
// zero or more is returned as the result. Changes are made on a copy of the text and stored
// through SetText, which pulls the cursor back inside the new text. Draw adds the blinking cursor
// over the button's own picture.
constexpr int kBlinkBit = 512; // local-time bit: the cursor shows while it is set
constexpr int kCursorWidth = 3;

} // namespace

void UIEditIE::Load(const char* file, const char* section)
{
    UIWndButtonIE::Load(file, section);
    const char* const f = m_iniFile.c_str();
    const char* const s = m_iniSection.c_str();
    const uint32_t r = iniGetInt(f, s, "CursorR", 255) & 0xFF;
    const uint32_t g = iniGetInt(f, s, "CursorG", 255) & 0xFF;
    const uint32_t b = iniGetInt(f, s, "CursorB", 255) & 0xFF;
    const uint32_t a = iniGetInt(f, s, "CursorA", 255) & 0xFF;
    // Packed with alpha on top: red 255, green 128, blue 0 and alpha 255 give 0xFFFF8000. The
    // masks keep each part to eight bits, so 256 reads as 0.
    m_cursorColor = a << 24 | r << 16 | g << 8 | b;
    const int size = iniGetInt(f, s, "strsize", 0);
    m_maxLength =
        static_cast<int16_t>(size <= 0 || size > kUIEditMaxLength ? kUIEditMaxLength : size);
}

// Keeps the cursor in 0..length, where length is the place after the last character. Inserting or
// erasing at a position outside the text would throw.
void UIEditIE::ClampCursor()
{
    const int length = m_text.Length();
    if (m_cursor > length)
        m_cursor = static_cast<int16_t>(length);
    if (m_cursor < 0)
        m_cursor = 0;
}

void UIEditIE::SetText(const char16_t* text)
{
    UIWndButtonIE::SetText(text);
    ClampCursor();
}

void UIEditIE::SetValue(float value)
{
    // The value places the cursor and leaves the text alone. It is limited before the cast, as a
    // large number would not fit 16 bits; 2.5 rounds to 3.
    const long rounded = std::lround(value);
    m_cursor = static_cast<int16_t>(rounded > kUIEditMaxLength ? kUIEditMaxLength
                                                               : (rounded < 0 ? 0 : rounded));
    ClampCursor();
}

int UIEditIE::OnChar(int character, int lParam)
{
    (void)lParam;
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    if (character <= 31 || character == 127 || character > 0xFFFF)
        return 0;
    const char16_t one[2] = {static_cast<char16_t>(character), 0};
    // A character the font gives no width is refused, as it could not be seen in the text.
    if (!m_font || m_font->GetTextWidth(one, -1) == 0.0f)
        return 0;
    const std::u16string before(m_text.c_str());
    // One place stays unused, so a limit of 10 admits 9 characters.
    if (static_cast<int>(before.size()) >= m_maxLength - 1)
        return 0;
    ClampCursor();
    std::u16string after = before;
    after.insert(static_cast<size_t>(m_cursor), 1, one[0]);
    if (m_font->GetTextWidth(after.c_str(), -1) >= static_cast<float>(m_xs))
        return 0; // too wide: the text stays as it was
    SetText(after.c_str());
    // Stepped after SetText, whose clamp has the longer text by then: typing x into "ab" at 1
    // gives "axb" with the cursor at 2.
    ++m_cursor;
    return 1;
}

int UIEditIE::OnPress(int code, int point)
{
    (void)point;
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    ClampCursor();
    std::u16string text(m_text.c_str());
    const int length = static_cast<int>(text.size());
    switch (code) {
    case UI_KEY_BACKSPACE:
        if (m_cursor <= 0)
            return 0;
        text.erase(static_cast<size_t>(m_cursor - 1), 1);
        // Must come before SetText. With "abc" and the cursor at 3, the clamp would already move
        // it to 2, and a later step would leave it at 1.
        --m_cursor;
        SetText(text.c_str());
        return 1;
    case UI_KEY_END:
        m_cursor = static_cast<int16_t>(length);
        return 1;
    case UI_KEY_HOME:
        m_cursor = 0;
        return 1;
    case UI_KEY_LEFT:
        if (m_cursor > 0)
            --m_cursor;
        return 1;
    case UI_KEY_RIGHT:
        m_cursor = static_cast<int16_t>(m_cursor < length ? m_cursor + 1 : length);
        return 1;
    case UI_KEY_DELETE:
        if (m_cursor >= length)
            return 0;
        // Removes the character after the cursor, so the cursor itself stays put.
        text.erase(static_cast<size_t>(m_cursor), 1);
        SetText(text.c_str());
        return 1;
    default:
        return 0;
    }
}

int UIEditIE::OnRelease(int code, int point)
{
    if (const int gate = InputGate(); gate >= 0)
        return gate;
    if (uiEditMode)
        return uiEditNudge(this, code, point);
    if (code == UI_KEY_ENTER)
        return UIWnd::OnCommand(this);
    return 0;
}

int UIEditIE::Draw()
{
    if (IsHidden())
        return 0;
    UIWndButtonIE::Draw();
    // The bit gives equal stretches of 512 time units with the cursor shown and hidden.
    if ((m_state == UI_STATE_ACTIVE || m_state == UI_STATE_PRESS) && (m_time & kBlinkBit)) {
        ClampCursor();
        const char16_t* text = GetDisplayText();
        const int height = fontGetHeight(m_font);
        // The width of the characters before the cursor gives its offset, measured on the
        // displayed text.
        int cx = m_x + fontTextWidth(m_font, text, m_cursor);
        // Alignment 0 centres the text, so the cursor moves by half the free width: a box of 200
        // with text of 80 adds 60.
        if (m_xalign == 0)
            cx += (m_xs - fontTextWidth(m_font, text, -1)) / 2;
        // Centred vertically at font height: a box 40 high with a font of 20 fills from 10 to 30
        // below the top.
        grFillRect(cx, m_y + (m_ys - height) / 2, cx + kCursorWidth, m_y + (m_ys + height) / 2,
                   m_cursorColor);
    }
    return 0;
}

const char* UIEditIE::GetTypeName()
{
    return "ieEdit";
}

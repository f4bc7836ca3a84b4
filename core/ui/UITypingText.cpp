// Core::UITypingText: a text typed out character by character.
#include "core/ui/UITypingText.h"

#include "engine/config/iniApi.h"

namespace Core {

// Copies the loaded text into a buffer before emptying the window's text, then feeds it back one
// character at a time. The typing timer paces the characters, and once they run out the completion
// timer delays the report to the parent. The shown count is both the length of the shown text and
// the index of the next character.
void UITypingText::Load(const char* file, const char* section)
{
    LoadFromIni(file, section, false);
    const char16_t* text = GetText();
    m_fullLength = 0;
    while (text[m_fullLength] && m_fullLength < kTypingChars - 1) {
        m_full[m_fullLength] = text[m_fullLength];
        ++m_fullLength;
    }
    m_full[m_fullLength] = 0;
    m_shown[0] = 0;
    m_shownCount = 0;
    UIWnd::SetText(m_shown);
    m_typing.SetPeriod(iniGetInt(file, section, "period", 0));
    m_completion.SetPeriod(iniGetInt(file, section, "timeout", 0));
}

void UITypingText::Restart()
{
    m_shownCount = 0;
    m_typing.Restart();
    SetHidden(false);
}

int UITypingText::Trigger(int, int, int)
{
    if (m_shownCount < m_fullLength) {
        m_shown[m_shownCount] = m_full[m_shownCount];
        m_shown[m_shownCount + 1] = 0;
        ++m_shownCount;
    }
    // Set even when no character was left to add, so a text replaced from outside gives way to the
    // typed one.
    UIWnd::SetText(m_shown);
    SetHidden(false);
    m_typing.Stop();
    m_completion.Stop();
    return 0;
}

int UITypingText::Update(int ms)
{
    if (m_typing.Update(ms)) {
        const int32_t i = m_shownCount;
        // Typed text is exactly i characters long here, so a longer one came from elsewhere. Five
        // characters at period 100 appear by about 500 ms; the firing near 600 ms starts the
        // completion wait.
        if (i >= m_fullLength || m_text.Length() > i) {
            m_completion.Restart(); // the end, or the text was replaced from outside
        } else {
            m_shown[i] = m_full[i];
            m_shown[i + 1] = 0;
            m_shownCount = i + 1;
            UIWnd::SetText(m_shown);
            m_typing.Restart();
        }
    } else if (m_completion.Update(ms) && m_parent) {
        m_parent->OnCommand(this);
        return 1;
    }
    return UIWnd::Update(ms);
}

int UITypingText::Draw()
{
    if (IsHidden())
        return 0;
    return UITextStatic::Draw();
}

} // namespace Core

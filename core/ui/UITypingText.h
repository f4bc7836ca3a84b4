// Core::UITypingText ("typingText"): types its text out one character at a time and tells its
// parent (OnCommand) when the last one has stood for a while.
//
// Layout keys: the static text's (its text is the one typed, cut at 1023 characters),
// "period" (ms between two characters), "timeout" (ms after the end before the report).
// Nothing shows until Restart starts the typing; Trigger shows one more character and ends
// the typing without a report.
#pragma once

#include "core/util/cTimer.h"
#include "engine/ui/UITextStatic.h"

namespace Core {

class UITypingText : public UITextStatic {
public:
    static constexpr int kTypingChars = 1024; // buffer size, the end mark included

    UITypingText() = default;
    ~UITypingText() override = default;

    // Keys; the full text becomes the window's text (cut), the shown text and the window's
    // text become empty; the timers take their periods, stopped.
    void Load(const char* file, const char* section) override;
    // When the full text has a character at the shown count it is shown too; the hidden bit is
    // cleared and both timers stop; 0.
    int Trigger(int a, int b, int c) override;
    // A character when the typing timer fires (or, at the end or when the text was replaced,
    // the completion wait starts); when the completion wait ends, the parent's OnCommand and
    // answer 1; otherwise UIWnd::Update's answer.
    int Update(int ms) override;
    int Draw() override;     // hidden: 0; else as the static text
    void Restart() override; // typing from the first character; the hidden bit is cleared

    char16_t m_full[kTypingChars] = {};
    int32_t m_fullLength = 0;
    char16_t m_shown[kTypingChars] = {};
    int32_t m_shownCount = 0;
    cTimer m_typing;
    cTimer m_completion;
};

} // namespace Core

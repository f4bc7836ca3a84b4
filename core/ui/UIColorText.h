// Core::UIColorText ("colorText"): a wrapped static text in its own colour that can wait and
// then fade in over 300 ms.
//
// Layout keys: the static text's, "r", "g", "b", "a" (0-255, default 0: alpha 0 reads 255 and
// r = g = b = 0 reads white), "spacing", "xFont", "yFont" (0 or below read 1),
// "beforeAppearPeriod" (ms before the text comes up; 0 or below: shown at once). Lines break
// only at white space and "<>"; a soft hyphen is an ordinary character. No state sprite or
// outline is drawn; the children are drawn after the text.
#pragma once

#include "core/util/cTimer.h"
#include "engine/ui/UITextStatic.h"

namespace Core {

// Appear phases of the colour text.
enum : int32_t { COLORTEXT_WAITING = 0, COLORTEXT_FADING_IN = 1, COLORTEXT_SHOWN = 2 };

class UIColorText : public UITextStatic {
public:
    UIColorText() = default;
    ~UIColorText() override = default;

    void Load(const char* file, const char* section) override;
    // beforeAppearPeriod = a, the appear phases start over, the hidden bit is cleared; 0.
    int Trigger(int a, int b, int c) override;
    int Update(int ms) override; // the appear timer, then UIWnd::Update's answer
    int Draw() override;         // hidden or waiting: nothing; the lines, the children; 0
    void Restart() override;     // as Trigger with the stored beforeAppearPeriod
    // The line in the window colour (its alpha scaled while fading in) at the text scales.
    void DrawTextLine(const char16_t* text, int x, int y) override;

    float m_textSpacing = 1.0f;
    float m_textXScale = 1.0f, m_textYScale = 1.0f;
    int32_t m_beforeAppearPeriod = 0;
    cTimer m_appear;
    int32_t m_phase = COLORTEXT_SHOWN;

private:
    void StartAppear();
};

} // namespace Core

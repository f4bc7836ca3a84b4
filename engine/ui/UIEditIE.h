// UIEditIE: a one-line edit box drawn as a three-piece button, with an insertion cursor that
// blinks (512 ms on, 512 ms off) while the box is active or pressed.
//
// Characters are inserted at the cursor while the text stays shorter than the maximum length
// minus one and narrower than the box; a character the font cannot draw is refused. The keys
// Backspace, Delete, Home, End, Left and Right edit and move; releasing Enter submits the text
// (OnCommand of the parent). The cursor always lies within the text.
#pragma once

#include "engine/ui/UIWndButtonIE.h"

#include <cstdint>

constexpr int kUIEditMaxLength = 1024;

class UIEditIE : public UIWndButtonIE {
public:
    // The button keys and side pieces, then CursorR, CursorG, CursorB, CursorA (255 each) and
    // strsize (the maximum length; 0 or below, or above 1024, gives 1024).
    void Load(const char* file, const char* section) override;
    int OnPress(int code, int point) override;      // editing and cursor keys; 1 when used
    int OnRelease(int code, int point) override;    // Enter submits
    int OnChar(int character, int lParam) override; // 1 when the character went in
    int Draw() override;                            // the button, then the blinking cursor
    void SetValue(float value) override;            // cursor = rounded value, within the text
    void SetText(const char16_t* text) override;    // the cursor stays within the new text
    const char* GetTypeName() override;             // "ieEdit"

    int16_t m_cursor = 0;                   // insertion index in the text
    int16_t m_maxLength = kUIEditMaxLength; // strsize
    uint32_t m_cursorColor = 0xFFFFFFFFu;   // ARGB

private:
    void ClampCursor();
};

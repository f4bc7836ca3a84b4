// UITextStatic: text wrapped word by word at the window width at a fixed scale, laid out again
// on every draw. "<>" in the text forces a line break; the soft hyphen (173) is an invisible
// break point.
#pragma once

#include "engine/ui/UIWndSprite.h"

#include <string>
#include <vector>

class UITextStatic : public UIWndSprite {
public:
    // Sprite keys, then xFont, yFont, spacing (1.0 each; 0 or below gives 1.0).
    void LoadFromIni(const char* file, const char* section, bool reload) override;
    // The state sprite at (x, y), the outline, the lines, then the children in order; no
    // window effect.
    int Draw() override;
    const char* GetTypeName() override; // "text"

    // One line with the font at the text scales, the window colour and font state, xalign, top.
    virtual void DrawTextLine(const char16_t* text, int x, int y);

    // The lines of text broken greedily: a line takes words while its width at xScale,
    // rounded, stays within width (width <= 0: lines end only at marks); a word wider than
    // the width gets a line of its own. White space after a break is dropped. With
    // softHyphenBreaks a soft hyphen (U+00AD) also ends a word and stays at the end of its
    // part; without it the soft hyphen is an ordinary character.
    static std::vector<std::u16string> BreakLines(CGraphFont* font, const char16_t* text, int width,
                                                  float xScale, bool softHyphenBreaks = true);

    float m_xScale = 1.0f;  // xFont
    float m_yScale = 1.0f;  // yFont
    float m_spacing = 1.0f; // line-spacing factor
};

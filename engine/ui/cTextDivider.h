// cTextDivider: breaks a label's text into lines and, when they do not fit the label, lowers
// the text scale in steps of 0.02 (not below kTextDividerMinFactor of the starting scale)
// until they do. "<>" and the soft hyphen (173) force a line break. A subclass may replace
// the rule (UIWndLabel::SetDivider).
//
// cTextContainerInterface is the label as the divider sees it.
#pragma once

#include <string>
#include <vector>

class CGraphFont;

// The smallest factor the divider shrinks a text by; a text that does not fit even there is
// laid out at this factor and overflows.
constexpr float kTextDividerMinFactor = 0.1f;

class cTextContainerInterface {
public:
    virtual const char16_t* GetText() const = 0;
    virtual CGraphFont* GetFont() = 0;
    virtual float GetScale() = 0;
    virtual void SetScale(float scale) = 0;
    virtual std::vector<std::u16string>& GetLines() = 0; // filled by the divider
    virtual int GetWidth() = 0;                          // xs
    virtual int GetMargin() = 0;                         // left and right margin, whole pixels
    virtual int GetHeight() = 0;                         // ys
    virtual bool IsWrap() = 0;

protected:
    ~cTextContainerInterface() = default;
};

class cTextDivider {
public:
    // Fills the container's lines and sets its scale. Without wrapping the whole text is one
    // line, scaled down to the width when wider.
    virtual void Divide(cTextContainerInterface* container);
    virtual ~cTextDivider() = default;

    // The words of a text: split at spaces (no empty words); a soft hyphen or a "<>" mark
    // ends the word before it and adds the break word "<>".
    static std::vector<std::u16string> SplitWords(const char16_t* text);
    static bool IsBreak(const std::u16string& word) { return word == u"<>"; }
};

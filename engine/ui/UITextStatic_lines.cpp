// UITextStatic line breaking: greedy, word by word, measured at the x scale.
#include "engine/ui/UITextStatic.h"

#include "engine/fonts/font.h"

#include <cmath>

namespace {

constexpr char16_t kSoftHyphen = 173;

bool IsWhite(char16_t c)
{
    return c == u' ' || (c >= 9 && c <= 13);
}

bool IsMark(const std::u16string& text, size_t i)
{
    return i + 1 < text.size() && text[i] == u'<' && text[i + 1] == u'>';
}

size_t SkipWhite(const std::u16string& text, size_t i)
{
    while (i < text.size() && IsWhite(text[i]))
        ++i;
    return i;
}

} // namespace

std::vector<std::u16string> UITextStatic::BreakLines(CGraphFont* font, const char16_t* source,
                                                     int width, float xScale,
                                                     bool softHyphenBreaks)
{
    std::vector<std::u16string> lines;
    const std::u16string text(source ? source : u"");
    const size_t n = text.size();
    std::u16string line, fitting;
    size_t start = 0, pos = 0, resume = 0;
    bool fitted = false; // a fitting line that ends past the start of the line

    auto tooWide = [&](const std::u16string& t) {
        if (width <= 0 || !font)
            return false;
        return std::lround(font->GetTextWidth(t.c_str(), -1) * xScale) > width;
    };
    auto restart = [&](size_t at) {
        line.clear();
        fitting.clear();
        fitted = false;
        start = pos = at;
    };

    for (;;) {
        while (pos < n && !IsWhite(text[pos]) &&
               !(softHyphenBreaks && text[pos] == kSoftHyphen) && !IsMark(text, pos))
            line += text[pos++];
        const size_t boundary = pos;
        const bool forced = IsMark(text, pos);
        if (forced)
            pos += 2;

        const bool wide = tooWide(line);
        if (!forced && !wide) {
            fitting = line;
            resume = SkipWhite(text, boundary);
            fitted = resume > start;
            if (boundary >= n)
                break;
            line += text[boundary];
            pos = boundary + 1;
            continue;
        }
        if (wide && fitted) {
            // The last word does not fit (also before a mark, which is then read again).
            lines.push_back(fitting);
            restart(resume);
        } else {
            // A forced break, or a single word wider than the window.
            lines.push_back(line);
            restart(SkipWhite(text, pos));
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

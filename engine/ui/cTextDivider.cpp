// cTextDivider: words, the shrink factor that makes the lines fit, and the lines themselves.
#include "engine/ui/cTextDivider.h"

#include "engine/fonts/font.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr char16_t kSoftHyphen = 173;
constexpr float kShrinkStep = 0.02f;
constexpr float kLineEndRoom = 5.0f; // a word goes to the next line when less room is left

float Width(CGraphFont* font, const std::u16string& text)
{
    return font ? font->GetTextWidth(text.c_str(), -1) : 0.0f;
}

// Whole lines of height lineHeight in height; every line fits when the height is 0 or less.
double LinesIn(int height, double lineHeight)
{
    // The result stays a double so that the INT_MAX case can be multiplied by a width without
    // integer overflow. Height 50 at line height 20 gives 2.
    return lineHeight > 0.0 ? std::trunc(height / lineHeight) : static_cast<double>(INT_MAX);
}

} // namespace

std::vector<std::u16string> cTextDivider::SplitWords(const char16_t* source)
{
    std::vector<std::u16string> words;
    const std::u16string text(source ? source : u"");
    size_t start = 0;
    // Runs one step past the last character so that the final word is flushed by the same branch
    // as a space. "ab<>cd" gives "ab", "<>", "cd"; two marks in a row give two breaks, while a
    // lone '<' stays in its word.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const bool mark = !end && text[i] == u'<' && i + 1 < text.size() && text[i + 1] == u'>';
        if (!end && (mark || text[i] == kSoftHyphen)) {
            if (i > start)
                words.push_back(text.substr(start, i - start));
            if (mark)
                ++i;
            start = i + 1;
            words.emplace_back(u"<>");
        } else if (end || text[i] == u' ') {
            if (i > start)
                words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

void cTextDivider::Divide(cTextContainerInterface* container)
{
    std::vector<std::u16string>& lines = container->GetLines();
    lines.clear();
    const char16_t* text = container->GetText();
    if (!text || !text[0])
        return;
    CGraphFont* const font = container->GetFont();
    const float S = container->GetScale();
    const int W = container->GetWidth() - 2 * container->GetMargin();
    const int H = container->GetHeight();
    const int fh = fontGetHeight(font);

    if (!container->IsWrap()) {
        // The text is kept whole here, "<>" marks included.
        lines.emplace_back(text);
        const float wide = std::trunc(Width(font, text) * S);
        if (W < wide)
            container->SetScale(std::max(W / wide, kTextDividerMinFactor));
        return;
    }

    const std::vector<std::u16string> words = SplitWords(text);
    // A text of spaces alone has no words. It gets one empty line, and words[0] below is sure to
    // exist.
    if (words.empty()) {
        lines.emplace_back();
        return;
    }
    const float sp = Width(font, u" ");
    float total = 0.0f, widest = 0.0f;
    for (const std::u16string& word : words) {
        if (!IsBreak(word))
            total += S * (Width(font, word) + sp);
        widest = std::max(widest, Width(font, word));
    }

    float f = 1.0f;
    if (widest > W) {
        f = std::max(W / widest, kTextDividerMinFactor);
        total *= f;
    }

    // First estimate from the total length over the lines the height holds.
    const double L = static_cast<double>(S) * fh * f;
    if (LinesIn(H, L) * W < total && LinesIn(H, L * f) * W <= f * total) {
        while (!(LinesIn(H, L * f) * W > f * total) && f - kShrinkStep >= kTextDividerMinFactor)
            f -= kShrinkStep;
    }

    // Lower the factor until the lines fit the height (or the floor is reached).
    for (;;) {
        // A dry run of the line building below: both must use the same widths and the same wrap
        // test, or the chosen factor would not match the lines made. A leading break counts 2, its
        // empty line and the one after it. With W 100 and 60 used, a word costing 33 leaves 7 and
        // stays; one costing 36 leaves 4 and opens a new line.
        int count = IsBreak(words[0]) ? 2 : 1;
        float run = IsBreak(words[0]) ? 0.0f : S * f * Width(font, words[0]);
        const double limit = LinesIn(H, static_cast<double>(S) * fh * f);
        for (size_t i = 1; i < words.size(); ++i) {
            const float a = S * f * (sp + Width(font, words[i]));
            if (W - (a + run) < kLineEndRoom || IsBreak(words[i])) {
                ++count;
                run = IsBreak(words[i]) ? 0.0f : a;
            } else {
                run += a;
            }
        }
        // A lower factor narrows the words and can raise the limit: with H 50, scale 1 and font
        // height 20 the limit is 2 lines at factor 1.0 and 3 at 0.8. The loop also ends when
        // another step would pass the floor, even if the lines still overflow.
        if (count <= limit || f - kShrinkStep < kTextDividerMinFactor)
            break;
        f -= kShrinkStep;
    }

    container->SetScale(S * f);
    // Read back, so that the lines are measured with the scale the container reports.
    const float scale = container->GetScale();

    // The lines at the chosen scale. A text that starts with a break starts with an empty line.
    std::u16string line;
    float run = 0.0f;
    bool afterBreak = true;
    size_t first = 1;
    if (IsBreak(words[0]))
        lines.emplace_back();
    else {
        line = words[0];
        run = scale * Width(font, words[0]);
        afterBreak = false;
    }
    for (size_t i = first; i < words.size(); ++i) {
        const std::u16string& word = words[i];
        const float a = scale * (sp + Width(font, word));
        if (W - (a + run) < kLineEndRoom || IsBreak(word)) {
            lines.push_back(line);
            line.clear();
            run = 0.0f;
            afterBreak = true;
            if (IsBreak(word))
                continue;
            line = word;
            // Includes the width of a space that the line does not hold, just as the dry run
            // counts it.
            run = a;
            afterBreak = false;
        } else {
            if (!afterBreak)
                line += u' ';
            line += word;
            run += a;
            afterBreak = false;
        }
    }
    // The last line is still pending here. After a trailing break it is empty, so "A<>" gives "A"
    // and an empty line.
    lines.push_back(line);
}

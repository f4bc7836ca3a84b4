// Measuring node-animation texts and breaking them into lines that fit a box.
#include "core/anim/anmText.h"

#include "core/anim/anmEval.h"
#include "engine/base/strText.h"
#include "engine/fonts/font.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kAnmBoxMin = 0.00001f;
constexpr float kAnmLineFill = 0.8f; // share of the width a wrapped line aims at
constexpr int kAnmParagraphLines = 100;

struct sAnmWord {
    int start;
    int length;
};

// Words split at each space; every word but the last keeps its trailing space.
void anmSplitWords(const char16_t* text, std::vector<sAnmWord>* words)
{
    words->clear();
    int start = 0, i = 0;
    for (; text[i]; ++i)
        if (text[i] == u' ') {
            // "to be or" splits into "to ", "be " and "or". The ranges adjoin without gaps, so a
            // line is one slice of the text from its first word to its last. A second space in a
            // row becomes a word of its own.
            words->push_back({start, i + 1 - start});
            start = i + 1;
        }
    if (i > start)
        words->push_back({start, i - start});
}

float anmRangeWidth(CGraphFont* font, const char16_t* text, int length)
{
    return length > 0 ? static_cast<float>(fontTextWidth(font, text, length)) : 0.0f;
}

// Steps 5 to 7 of the word wrap: n lines of the words at scale e (updated when a line is
// wider than w).
void anmFillLines(const char16_t* text, const std::vector<sAnmWord>& words, int n, float e,
                  float textWidth, float w, CGraphFont* font, tAnmLines* lines, float* scale)
{
    lines->clear();
    // The average line width at scale e: a text 300 wide on 3 lines at scale 0.5 aims at 50 per
    // line.
    const float target = std::min(textWidth / static_cast<float>(n), textWidth) * e;
    const int count = static_cast<int>(words.size());
    int next = 0;
    // Fills every line but the last, which takes all remaining words after the loop.
    for (int line = 1; line < n && next < count; ++line) {
        const int first = next;
        float taken = 0.0f;
        while (next < count) {
            const float wordWidth = anmRangeWidth(font, text + words[next].start,
                                                  words[next].length) * e;
            if (taken + wordWidth <= target) {
                taken += wordWidth;
                ++next;
                continue;
            }
            // Taking such a word lets a line exceed the target and keeps the last line from
            // collecting too much. With target 100, 70 taken and a word of 50, the 30 left is more
            // than 25, so the line becomes 120 wide.
            if (target - taken > wordWidth * 0.5f)
                ++next; // more than half of it fits
            break;
        }
        // The target is the same for each line, so a word refused by an empty line would be
        // refused by the next one too.
        if (next == first)
            break; // no later line takes a word either
        lines->emplace_back(text + words[first].start,
                                static_cast<size_t>(words[next - 1].start + words[next - 1].length -
                                                    words[first].start));
    }
    if (next < count)
        lines->emplace_back(text + words[next].start);
    // Shrinks the scale until the widest line fits: a line of 120 at scale 0.6 in a box of 100
    // brings it to 0.5. Later lines are measured at the reduced scale, and the earlier ones only
    // get narrower.
    for (const std::u16string& line : *lines) {
        const float lineWidth = anmRangeWidth(font, line.c_str(), static_cast<int>(line.size())) * e;
        if (lineWidth > w)
            e = e * w / lineWidth;
    }
    *scale = e;
}

// Text, font and box usable for breaking, with the text's width and the font's height.
bool anmUsable(const char16_t* text, CGraphFont* font, float w, float h, float* textWidth,
               float* fontHeight)
{
    // Written as negated comparisons so that a NaN size is refused as well.
    if (!text[0] || !(w > kAnmBoxMin) || !(h > kAnmBoxMin))
        return false;
    *textWidth = anmTextWidth(font, text);
    *fontHeight = anmFontHeight(font);
    // Callers divide by both values, so neither may be 0.
    return *textWidth > 0.0f && *fontHeight > 0.0f;
}

} // namespace

float anmTextWidth(CGraphFont* font, const char16_t* text)
{
    // The length -1 measures the whole text up to its terminating zero.
    return font && text ? static_cast<float>(fontTextWidth(font, text, -1)) : 0.0f;
}

float anmFontHeight(CGraphFont* font)
{
    return font ? static_cast<float>(fontGetHeight(font)) : 0.0f;
}

const char16_t* anmFindWide(const char16_t* text, const char16_t* pattern)
{
    if (!text || !pattern || !pattern[0])
        return nullptr;
    const int textLength = wstrLength(text), patternLength = wstrLength(pattern);
    for (int i = 0; i + patternLength <= textLength; ++i)
        if (std::equal(pattern, pattern + patternLength, text + i))
            return text + i;
    return nullptr;
}

// Picks a line count from the text's width, then the largest scale that the box allows, and
// returns 1 only if the text fits without going below scale 1. Null arguments leave lines and
// scale untouched, while an unusable box or an empty text clears the lines and gives maxScale.
int anmWrapText(const char16_t* text, tAnmLines* lines, float* scale, CGraphFont* font, float w,
                float h, float maxScale)
{
    if (!text || !lines || !scale || !font)
        return 0;
    float textWidth = 0.0f, fontHeight = 0.0f;
    if (!anmUsable(text, font, w, h, &textWidth, &fontHeight)) {
        lines->clear();
        *scale = maxScale;
        return 0;
    }
    std::vector<sAnmWord> words;
    anmSplitWords(text, &words);
    const int fitting = anmTruncInt(std::floor(h / fontHeight));
    // Aiming at 80% of the width leaves room for uneven breaks: a text 200 wide in a box of 100
    // asks for 3 lines.
    int n = anmTruncInt(std::ceil(textWidth / (w * kAnmLineFill)));
    int fits = 1;
    // When that count would leave no spare line, lines are planned at full width instead. With
    // font height 20 and a box height of 70, 3 lines fit, so the 3 wanted above become 2. At a
    // height of 30 only 1 fits, and the result is 0.
    if (n > fitting - 1) {
        n = anmTruncInt(std::ceil(textWidth / w));
        if (n > fitting)
            fits = 0;
    }
    n = std::max(n, 1);
    // The smallest of three limits: n full lines holding the text's width, n line heights within
    // h, and the caller's maximum.
    const float e = std::min({static_cast<float>(n) * w / textWidth,
                              h / (static_cast<float>(n) * fontHeight), maxScale});
    anmFillLines(text, words, n, e, textWidth, w, font, lines, scale);
    // A line wider than the box may have lowered the scale in anmFillLines, so it is tested again
    // here. A maxScale below 1 therefore gives 0 in every case.
    return *scale < 1.0f ? 0 : fits;
}

void anmSplitText(const char16_t* text, tAnmLines* lines, float* scale, CGraphFont* font, float w,
                  float h, float maxScale, float shape)
{
    if (!text || !lines || !scale || !font)
        return;
    float textWidth = 0.0f, fontHeight = 0.0f;
    lines->clear();
    if (!anmUsable(text, font, w, h, &textWidth, &fontHeight)) {
        *scale = maxScale;
        return;
    }
    static const char16_t kMark[] = u"<>";
    // "<>" separates paragraphs. Each one is wrapped on its own against the full box, its own
    // scale is dropped, and the caller gets maxScale for all of them.
    if (anmFindWide(text, kMark)) {
        tAnmLines paragraphLines;
        paragraphLines.reserve(kAnmParagraphLines);
        const char16_t* start = text;
        while (start) {
            const char16_t* mark = anmFindWide(start, kMark);
            const std::u16string paragraph =
                mark ? std::u16string(start, static_cast<size_t>(mark - start)) : start;
            // Two marks in a row add no blank line.
            if (!paragraph.empty()) {
                float unused = 1.0f;
                anmWrapText(paragraph.c_str(), &paragraphLines, &unused, font, w, h, maxScale);
                lines->insert(lines->end(), paragraphLines.begin(), paragraphLines.end());
            }
            start = mark ? mark + 2 : nullptr;
        }
        *scale = maxScale;
        return;
    }
    // A result of 1 keeps this layout; otherwise the lines and the scale are replaced by the
    // balanced ones below.
    if (anmWrapText(text, lines, scale, font, w, h, maxScale) == 1)
        return;

    // Balanced: as many lines as make the text's shape follow the box's.
    std::vector<sAnmWord> words;
    anmSplitWords(text, &words);
    // Setting the block's proportions, textWidth / n to n * fontHeight, against those of the box
    // and solving for n gives this square. Width 900, font height 20, a box of 100 by 80 and shape
    // 1 give 36, so 6 lines, and the scale limit becomes 2/3.
    const double root = static_cast<double>(textWidth) * shape * h / (fontHeight * w);
    int n = root > 0.0 ? anmTruncInt(std::sqrt(root)) : 1;
    // More lines than words could not be filled, and at least one is needed because n is a divisor
    // below.
    n = std::max(std::min(n, static_cast<int>(words.size())), 1);
    const float e = std::min({static_cast<float>(n) * w / textWidth,
                              h / (static_cast<float>(n) * fontHeight), maxScale});
    anmFillLines(text, words, n, e, textWidth, w, font, lines, scale);
}

// Keeps the last layout and redoes it only when an input differs. The text is compared by content
// but the font by pointer, so a font changed in place is not noticed. The returned lines are
// overwritten by the next call with other inputs.
const tAnmLines& cAnmTextLayout::Split(const char16_t* text, CGraphFont* font, float w, float h,
                                       float maxScale, float shape, float* scale)
{
    const bool same = m_valid && font == m_font && w == m_w && h == m_h &&
                      maxScale == m_maxScale && shape == m_shape && text && m_text == text;
    if (!same) {
        m_text = text ? text : u"";
        m_font = font;
        m_w = w;
        m_h = h;
        m_maxScale = maxScale;
        m_shape = shape;
        // Starts from the caller's scale because anmSplitText leaves it alone for a null text or
        // font.
        m_scale = *scale;
        anmSplitText(text, &m_lines, &m_scale, font, w, h, maxScale, shape);
        // A null text is stored as an empty one, so it is not marked valid and the next call
        // computes afresh.
        m_valid = text != nullptr;
    }
    *scale = m_scale;
    return m_lines;
}

// Font descriptions: parsing and the list of files a font makes.
#include "tools/demodata/fontDescription.h"

#include "tools/demodata/descText.h"

#include <algorithm>

namespace {

// "a-b" or "a", codes 0 to 65535; appended in order, repeats dropped.
bool addCodes(const std::vector<std::string>& t, std::vector<int>& codes)
{
    // t[0] is the key itself, so a line without a single code fails. After a bad token, the codes
    // of the tokens before it stay in the list.
    if (t.size() < 2)
        return false;
    for (size_t i = 1; i < t.size(); ++i) {
        // The tokens "65-67 66-68" yield 65, 66, 67, 68. A leading dash leaves an empty first
        // half, which descInt refuses, so "-5" fails.
        const size_t dash = t[i].find('-');
        int from = 0, to = 0;
        if (dash == std::string::npos) {
            if (!descInt(t[i], from, 0, 65535))
                return false;
            to = from;
        } else if (!descInt(t[i].substr(0, dash), from, 0, 65535) ||
                   !descInt(t[i].substr(dash + 1), to, 0, 65535) || to < from) {
            return false;
        }
        for (int c = from; c <= to; ++c)
            if (std::find(codes.begin(), codes.end(), c) == codes.end())
                codes.push_back(c);
    }
    return true;
}

std::string stem(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "a.b/menu" stays whole, while
    // "fonts/menu.png" becomes "fonts/menu".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

} // namespace

// Fills font as the lines come, without resetting it: pass a fresh one to get the defaults, and
// expect a partly filled one after a failure. A repeated single-value key overwrites the earlier
// value, while codes and widthonly add up.
bool fontParseDescription(const std::string& text, sFontDescription& font, std::string& error)
{
    bool started = false;
    auto fail = [&](int number, const std::string& what) {
        error = descWhere(number) + what;
        return false;
    };
    for (const sDescLine& line : descLines(text)) {
        const std::vector<std::string>& t = line.tokens;
        // descLines returns only lines with at least one token, so t[0] exists.
        const std::string& key = t[0];
        if (!started) {
            if (key != "font" || t.size() != 3 || (t[2] != "glyph" && t[2] != "sheet"))
                return fail(line.number, "expected: font <path> glyph|sheet");
            font.path = t[1];
            font.kind = t[2] == "glyph" ? eFontKind::Glyph : eFontKind::Sheet;
            started = true;
            continue;
        }
        // Turns false only when a value is refused; a known key with the wrong token count matches
        // no branch and ends in the final else.
        bool ok = true;
        if (key == "face" && t.size() == 2)
            font.face = t[1];
        else if (key == "size" && t.size() == 2)
            ok = descInt(t[1], font.size, 4, 200);
        else if (key == "line" && t.size() == 2)
            ok = descInt(t[1], font.line, 4, 400);
        else if (key == "spacing" && t.size() == 2)
            ok = descInt(t[1], font.spacing, -50, 50);
        else if (key == "page" && t.size() == 3)
            ok = descInt(t[1], font.pageWidth, 8, 4096) && descInt(t[2], font.pageHeight, 8, 4096);
        else if (key == "pages" && t.size() == 2)
            ok = descInt(t[1], font.pages, 1, 16);
        else if (key == "states" && t.size() == 2)
            ok = descInt(t[1], font.states, 1, 4);
        else if (key == "codes")
            ok = addCodes(t, font.codes);
        else if (key == "widthonly")
            ok = addCodes(t, font.widthOnly);
        else
            return fail(line.number, "unknown or incomplete line '" + key + "'");
        if (!ok)
            return fail(line.number, "bad value for '" + key + "'");
    }
    if (!started)
        return fail(descLineCount(text), "no font line");
    // Zero means not given, as the accepted ranges for these start above it. A page line sets both
    // sizes or fails, so testing the width covers the height.
    if (font.face.empty() || font.size == 0 || font.line == 0 || font.pageWidth == 0 ||
        font.codes.empty())
        return fail(descLineCount(text), "face, size, line, page and codes are needed");
    return true;
}

// The order matters to the callers: fontMakeGlyph reads page i at index 1 + i, fontMakeSheet the
// image at 0 and the .fh at 1. "fonts/menu.fxml" with two pages gives itself, "fonts/menu_0.png"
// and "fonts/menu_1.png".
std::vector<std::string> fontOutputs(const sFontDescription& font)
{
    std::vector<std::string> out{font.path};
    if (font.kind == eFontKind::Sheet) {
        out.push_back(stem(font.path) + ".fh");
        return out;
    }
    for (int i = 0; i < font.pages; ++i)
        out.push_back(stem(font.path) + "_" + std::to_string(i) + ".png");
    return out;
}

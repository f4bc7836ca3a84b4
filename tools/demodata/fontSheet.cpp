// Sprite-sheet fonts: glyph cells in lines of the cell height, the block of lines repeated
// once per state in its own colour, the sheet as RGBA PNG and the ".fh" text beside it.
#include "tools/demodata/fontDescription.h"
#include "tools/demodata/fontRender.h"
#include "tools/demodata/imgWriters.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Builds one image with the characters laid out in rows, repeated for each state, and a text table
// of where they lie. fontMakeSheet renders the glyphs, assigns the cells, paints them once per
// state, then writes the image and the table. Cell positions are those of the first block; state s
// has the same cell s blocks lower. The cells point into the glyph vector, which must stay
// unchanged until the table is built.
constexpr int kSheetGap = 1;
const sRgba kStateColours[4] = {
    {255, 255, 255, 255}, {255, 224, 96, 255}, {160, 160, 160, 255}, {96, 255, 96, 255}};

// Windows-1251 letters at their UTF-16 codes.
int unicodeOf(int code)
{
    // Windows-1251 keeps these 64 letters in Unicode order, so one offset serves them: 192 becomes
    // 1040 (U+0410) and 255 becomes 1103.
    if (code >= 192 && code <= 255)
        return code + 848;
    if (code == 168)
        return 1025;
    return code;
}

struct sCell {
    const sGlyphBitmap* glyph;
    int x, y; // in the block; the cell is width x cell height
};

} // namespace

bool fontMakeSheet(const sFontDescription& font, const std::string& root,
                   std::vector<std::string>& written, std::string& error)
{
    std::vector<int> unicode;
    for (int c : font.codes)
        unicode.push_back(unicodeOf(c));
    std::vector<sGlyphBitmap> glyphs;
    sFaceMetrics metrics;
    if (!fontRenderGlyphs(font.face, font.size, font.codes, unicode, glyphs, metrics, error))
        return false;
    const int cell = font.line;
    // Half the spare height goes above the face's line: ascender 15, line height 20 and cell 26
    // give 18. A cell lower than the face's line gets no shift.
    const int baseline = metrics.ascender + std::max(0, (cell - metrics.lineHeight) / 2);

    std::vector<sCell> cells;
    int x = 0, y = 0;
    for (const sGlyphBitmap& g : glyphs) {
        if (x + g.width > font.pageWidth) {
            x = 0;
            y += cell;
        }
        cells.push_back(sCell{&g, x, y});
        x += g.width + kSheetGap;
    }
    // y only grows, so the last row is the lowest: three rows of 20 give a block of 60, and two
    // states a sheet 120 high.
    const int block = y + cell; // cell height + the largest y
    cCanvas sheet(font.pageWidth, block * font.states);
    for (int s = 0; s < font.states; ++s)
        for (const sCell& c : cells) {
            const sGlyphBitmap& g = *c.glyph;
            // With s 1, block 60, c.y 20, baseline 16 and g.top 12 the bitmap starts at row 84,
            // inside a cell of rows 80 to 99.
            const int top = s * block + c.y + baseline - g.top;
            for (int gy = 0; gy < g.height; ++gy) {
                // Blend clips only at the canvas edge, so without this test a tall glyph would
                // leave ink in a neighbouring row or state.
                if (top + gy < s * block + c.y || top + gy >= s * block + c.y + cell)
                    continue; // outside the cell
                for (int gx = 0; gx < g.width; ++gx) {
                    sRgba ink = kStateColours[s];
                    ink.a = g.coverage[static_cast<size_t>(gy) * g.width + gx];
                    if (ink.a)
                        sheet.Rect(c.x + gx, top + gy, 1, 1, ink);
                }
            }
        }

    const std::vector<std::string> outputs = fontOutputs(font);
    const std::string image = root + "/" + outputs[0];
    const std::string e = imgWriteFile(sheet, eImgFormat::PngRgba, image, false, 90);
    if (!e.empty()) {
        error = e;
        return false;
    }
    written.push_back(image);

    std::ostringstream t;
    t << font.pageWidth << " " << cell << "\n" << cells.size() << "\n";
    for (const sCell& c : cells) {
        const sGlyphBitmap& g = *c.glyph;
        // A width-only line holds four numbers (code, x, y, width), the others six, with left and
        // right around the width.
        t << g.code << " " << c.x << " " << c.y << " ";
        if (std::find(font.widthOnly.begin(), font.widthOnly.end(), g.code) != font.widthOnly.end())
            t << g.width << "\n";
        else
            t << g.left << " " << g.width << " " << g.advance - g.left - g.width << "\n";
    }
    const std::string text = root + "/" + outputs[1];
    // The directory exists by now, because the image has just been written beside this file.
    std::ofstream out(text, std::ios::binary);
    out << t.str();
    if (!out) {
        error = "cannot write " + text;
        return false;
    }
    written.push_back(text);
    return true;
}

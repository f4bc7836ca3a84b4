// Glyph fonts: glyph boxes packed into pages, the pages as RGBA PNG (white, coverage as alpha)
// and the fxml description.
#include "tools/demodata/fontDescription.h"
#include "tools/demodata/fontRender.h"
#include "tools/demodata/imgWriters.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Turns a parsed description into page images and an fxml that locates each character in them.
// fontMakeGlyph renders the codes, has pack give each bitmap a box, copies the coverage into the
// page canvases, writes the pages and last writes the fxml from the same boxes. The boxes point
// into the glyph vector, so it must not change once pack has started. A failure returns at once
// with error set; pages written before it stay on disk and in written.
constexpr int kGap = 2; // transparent pixels between boxes (no bleeding under scaling)

struct sPlaced {
    const sGlyphBitmap* glyph;
    int page, x, y, width, height; // the box; blank glyphs get an empty box of their advance
};

std::string fileName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stemName(const std::string& path)
{
    const std::string name = fileName(path);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Shelves of equal height, left to right, top to bottom, page after page.
bool pack(const sFontDescription& font, const std::vector<sGlyphBitmap>& glyphs,
          std::vector<sPlaced>& placed, std::string& error)
{
    // One height serves all rows, that of the tallest glyph; it starts at 1 because a blank glyph
    // takes a box one pixel high.
    int rowHeight = 1;
    for (const sGlyphBitmap& g : glyphs)
        rowHeight = std::max(rowHeight, g.height);
    int page = 0, x = 0, y = 0;
    for (const sGlyphBitmap& g : glyphs) {
        const bool blank = g.width == 0 || g.height == 0;
        // A character without ink, such as a space, still needs a box to carry its advance, at
        // least one pixel wide.
        const int w = blank ? std::max(1, g.advance) : g.width;
        const int h = blank ? 1 : g.height;
        // The gap need not fit at the right edge: on a page 100 wide, boxes of 30 go to x 0, 32
        // and 64, and the fourth, due at 96, starts a new row.
        if (x + w > font.pageWidth) {
            x = 0;
            y += rowHeight + kGap;
        }
        if (y + rowHeight > font.pageHeight) {
            ++page;
            x = y = 0;
        }
        // The width test catches a glyph wider than the page, which a new row cannot help.
        if (page >= font.pages || w > font.pageWidth) {
            error = "the glyphs need more than " + std::to_string(font.pages) + " page(s) of " +
                    std::to_string(font.pageWidth) + " x " + std::to_string(font.pageHeight);
            return false;
        }
        placed.push_back(sPlaced{&g, page, x, y, w, h});
        x += w + kGap;
    }
    return true;
}

} // namespace

bool fontMakeGlyph(const sFontDescription& font, const std::string& root,
                   std::vector<std::string>& written, std::string& error)
{
    std::vector<sGlyphBitmap> glyphs;
    sFaceMetrics metrics;
    if (!fontRenderGlyphs(font.face, font.size, font.codes, font.codes, glyphs, metrics, error))
        return false;
    std::vector<sPlaced> placed;
    if (!pack(font, glyphs, placed, error))
        return false;
    // The baseline below the line top: the face's line centred in the font's line.
    const int baseline = metrics.ascender + std::max(0, (font.line - metrics.lineHeight) / 2);

    const std::vector<std::string> outputs = fontOutputs(font);
    std::vector<cCanvas> pages(font.pages, cCanvas(font.pageWidth, font.pageHeight));
    for (const sPlaced& p : placed) {
        const sGlyphBitmap& g = *p.glyph;
        // A blank glyph has a zero side while both sides of its box are at least 1, so the sizes
        // differ for blanks and for nothing else.
        if (p.width != g.width || p.height != g.height)
            continue; // blank
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const uint8_t a = g.coverage[static_cast<size_t>(y) * g.width + x];
                if (a)
                    pages[p.page].Rect(p.x + x, p.y + y, 1, 1, sRgba{255, 255, 255, a});
            }
    }
    // Writes each declared page, even one that no glyph reached, because the fxml below lists
    // font.pages of them.
    for (int i = 0; i < font.pages; ++i) {
        const std::string path = root + "/" + outputs[1 + i];
        const std::string e = imgWriteFile(pages[i], eImgFormat::PngRgba, path, false, 90);
        if (!e.empty()) {
            error = e;
            return false;
        }
        written.push_back(path);
    }

    int biggest = 0;
    for (int c : font.codes)
        biggest = std::max(biggest, c);
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    x << "<font name=\"" << stemName(font.path) << "\" number=\"" << glyphs.size()
      << "\" biggest=\"" << biggest << "\" lineSpacing=\"" << font.line << "\" spacing=\""
      << font.spacing << "\" states=\"0\">\n <textures>\n";
    for (int i = 0; i < font.pages; ++i)
        x << "  <page name=\"" << fileName(outputs[1 + i]) << "\" width=\"" << font.pageWidth
          << "\" height=\"" << font.pageHeight << "\"/>\n";
    x << " </textures>\n <symbols>\n";
    for (const sPlaced& p : placed) {
        const sGlyphBitmap& g = *p.glyph;
        const bool blank = p.width != g.width || p.height != g.height;
        // A blank glyph is a box of its whole advance; others keep their bearings. The box
        // top lies yOffset above the line top.
        const int left = blank ? 0 : g.left;
        // left + width + right gives back the advance: an advance of 10 with left 1 and width 7
        // leaves 2. The result is negative when the bitmap reaches past the advance.
        const int right = blank ? 0 : g.advance - g.left - g.width;
        // With a baseline of 18 and a top of 12 this is -6: the box starts 6 pixels below the line
        // top.
        const int yOffset = blank ? 0 : g.top - baseline;
        x << "  <symbol code=\"" << g.code << "\" tex=\"" << p.page << "\" x=\"" << p.x << "\" y=\""
          << p.y << "\" left=\"" << left << "\" width=\"" << p.width << "\" right=\"" << right
          << "\" height=\"" << p.height << "\" yOffset=\"" << yOffset << "\"/>\n";
    }
    x << " </symbols>\n</font>\n";

    const std::string path = root + "/" + font.path;
    std::error_code ec;
    // ec is not examined: if the directory could not be made, the stream fails to open and the
    // test of out below reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << x.str();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    written.push_back(path);
    return true;
}

// Text on demo images: one line rendered with FreeType from the bold DejaVu face.
#include "tools/demodata/fontRender.h"
#include "tools/demodata/imgCanvas.h"

#include <vector>

namespace {

// Renders one line of text by decoding its UTF-8 into code points, fetching a coverage bitmap for
// each glyph and blending those bitmaps onto the canvas. All glyphs are rendered before the first
// pixel is touched, because centring needs the summed advances; a failure therefore leaves the
// canvas unchanged.
constexpr const char* kTextFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The code points of UTF-8 text; false on a broken sequence.
bool textCodePoints(const std::string& text, std::vector<int>& codes)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // Sequences of one to three bytes are accepted; any other lead byte gives length 0 and is
        // refused.
        int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        int code = length == 1 ? b : length == 2 ? (b & 0x1F) : (b & 0x0F);
        // Each further byte adds six bits: D0 96 gives 0x10, then 0x10 << 6 | 0x16 = 0x416.
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        codes.push_back(code);
        i += static_cast<size_t>(length);
    }
    return true;
}

} // namespace

bool cCanvas::Text(int cx, int top, int size, sRgba c, const std::string& text, std::string& error)
{
    std::vector<int> codes;
    if (!textCodePoints(text, codes)) {
        error = "text is not UTF-8";
        return false;
    }
    std::vector<sGlyphBitmap> glyphs;
    sFaceMetrics metrics;
    if (!fontRenderGlyphs(kTextFace, size, codes, codes, glyphs, metrics, error))
        return false;
    int width = 0;
    for (const sGlyphBitmap& g : glyphs)
        width += g.advance;
    int pen = cx - width / 2;
    const int baseline = top + metrics.ascender;
    for (const sGlyphBitmap& g : glyphs) {
        // left counts right from the pen and top counts up from the baseline, hence the
        // subtraction.
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                Blend(pen + g.left + x, baseline - g.top + y, c,
                      g.coverage[static_cast<size_t>(y) * g.width + x] / 255.0);
        pen += g.advance;
    }
    return true;
}

// Glyph bitmaps rendered from a TrueType face with FreeType (8-bit coverage, anti-aliased).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sGlyphBitmap {
    int code = 0;  // the code the font stores it under
    int width = 0; // bitmap size in pixels
    int height = 0;
    int left = 0;                  // pen position to the bitmap's left edge
    int top = 0;                   // baseline to the bitmap's top row (up is positive)
    int advance = 0;               // pen advance, whole pixels
    std::vector<uint8_t> coverage; // width x height, rows top first
};

struct sFaceMetrics {
    int ascender = 0;   // baseline below the line top, whole pixels
    int lineHeight = 0; // the face's own line height at the size
};

// Renders every code (rendered from unicode[i], stored as codes[i]) at the pixel size. A
// character the face lacks is an error.
bool fontRenderGlyphs(const std::string& face, int size, const std::vector<int>& codes,
                      const std::vector<int>& unicode, std::vector<sGlyphBitmap>& glyphs,
                      sFaceMetrics& metrics, std::string& error);

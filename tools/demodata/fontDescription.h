// Text descriptions of demo fonts (tools/demo-src/fonts/*.txt), one font per file. Blank lines
// and lines whose first non-blank character is '#' are skipped; tokens are separated by blanks.
// The first line names the output and its kind:
//   font <path.fxml> glyph      glyph font: the fxml and its pages "<stem>_<n>.png" beside it
//   font <path.png> sheet       sprite-sheet font: the sheet image and "<stem>.fh" beside it
// then, in any order:
//   face <file.ttf>             the TrueType face (rendered with FreeType)
//   size <pixels>               FreeType pixel size
//   line <pixels>               glyph: the line spacing; sheet: the cell height
//   spacing <n>                 glyph: subtracted from every advance (default 0)
//   page <width> <height>       glyph: the page size; sheet: the width (height is made to fit)
//   pages <n>                   glyph: the number of pages written (default 1); more glyphs
//                               than fit are an error
//   codes <a>-<b> | <a> ...     the character codes (UTF-16); several lines add up. Sheet codes
//                               192-255 and 168 are Windows-1251 letters, rendered from their
//                               Unicode forms
//   states <n>                  sheet: state blocks stacked vertically (default 1), block i in
//                               the i-th colour of white, yellow, grey, green
//   widthonly <a>-<b> | <a>     sheet: codes written as four numbers (width only, no bearings)
#pragma once

#include <string>
#include <vector>

enum class eFontKind { Glyph, Sheet };

struct sFontDescription {
    std::string path;
    eFontKind kind = eFontKind::Glyph;
    std::string face;
    int size = 0;
    int line = 0;
    int spacing = 0;
    int pageWidth = 0, pageHeight = 0;
    int pages = 1;
    int states = 1;
    std::vector<int> codes;     // in order, without repeats
    std::vector<int> widthOnly; // sheet codes written without bearings
};

// Parses a description; on failure error names the line.
bool fontParseDescription(const std::string& text, sFontDescription& font, std::string& error);

// The files a description makes, relative to the output root (the fxml or sheet first).
std::vector<std::string> fontOutputs(const sFontDescription& font);

// Renders and writes the font below root; the written paths are appended to written. False
// with error at the first failure.
bool fontMake(const sFontDescription& font, const std::string& root,
              std::vector<std::string>& written, std::string& error);
// Parses the description, then fontMake.
bool fontMakeAll(const std::string& text, const std::string& root,
                 std::vector<std::string>& written, std::string& error);
// The two kinds (fontGlyph.cpp, fontSheet.cpp), as fontMake.
bool fontMakeGlyph(const sFontDescription& font, const std::string& root,
                   std::vector<std::string>& written, std::string& error);
bool fontMakeSheet(const sFontDescription& font, const std::string& root,
                   std::vector<std::string>& written, std::string& error);

// Sprite-sheet fonts: cFontFH is the sheet (a sprite whose image holds the glyph cells) with
// its cell table read from the ".fh" text beside the image; cWrappedFontFH is the CGraphFont
// over one sheet.
//
// The ".fh" text: decimal numbers separated by any other characters, one record a line:
//   <sheet width> <cell height> [<line height>]
//   <glyph line count>
//   <code> <x> <y> <left> <width> <right>   or   <code> <x> <y> <width>   (per glyph line)
// Widths are rounded, bearings may be fractional. A glyph reaching past the sheet width (or
// lying before its left or top edge) is cleared; codes outside 0..65535 are skipped with a log
// line. Windows-1251 letters (codes 192-255 and 168) are also stored at their UTF-16 codes.
// The sheet's image holds one block of glyph lines per font state, stacked vertically; a block
// is the cell height + the largest glyph y high.
#pragma once

#include "engine/fonts/font.h"
#include "engine/graphics/CBaseSprite.h"

#include <cstdint>
#include <utility>
#include <vector>

struct sFontCell {
    uint16_t x, y; // cell position on the sheet (inside the first block)
};

struct sFontCellMetrics {
    uint16_t width;
    float left, right;
};

class cFontFH : public CBaseSprite {
public:
    cFontFH();
    ~cFontFH() override;

    // The image, then (once) the ".fh" beside it; the block count follows the image height.
    void Load(int quality) override;

    // Fills the cell table from ".fh" bytes; false when there is no first record.
    bool ParseCells(const char* bytes, int size);
    // The number of state blocks: round(image height / block height), at least 1.
    void SetBlockCount(int imageHeight);

    // The table entries of a code; null outside the table.
    const sFontCell* Cell(int code) const;
    const sFontCellMetrics* Metrics(int code) const;
    sFontCell* Cell(int code) { return const_cast<sFontCell*>(std::as_const(*this).Cell(code)); }
    sFontCellMetrics* Metrics(int code)
    {
        return const_cast<sFontCellMetrics*>(std::as_const(*this).Metrics(code));
    }
    int GetSpaceWidth() const { return m_spaceWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    int GetLineHeight() const { return m_lineHeight; } // -1 when the file gives none
    int GetHighestCode() const { return m_highestCode; }
    int GetLineCount() const { return m_lineCount; }
    int GetBlockHeight() const { return m_cellHeight + m_largestY; }
    int GetBlockCount() const { return m_blockCount; }
    bool HasCells() const { return m_parsed; }
    // The block drawn for a font state (0..3; others count as 1) with the sheet's block count
    // f: f = 1: 0; f = 2: bit 1 of the state; f = 3: 0 for state 0, else state - 1; else the
    // state.
    int BlockForState(int fontState) const;
    bool HasAlphaTexture(); // restores the sheet; its first page has an alpha channel

private:
    int m_sheetWidth = 0; // from the file; the cell table is checked against it
    int m_spaceWidth = 0; // cell height / 2
    int m_cellHeight = 0;
    int m_lineHeight = -1;
    int m_highestCode = -1;
    int m_lineCount = 0;
    int m_largestY = 0;
    int m_blockCount = 1;
    bool m_parsed = false;
    std::vector<sFontCell> m_cells;          // highest code + 1 entries
    std::vector<sFontCellMetrics> m_metrics; // likewise
};

class cWrappedFontFH : public CGraphFont {
public:
    // Takes over one counted reference to the sheet; a sheet that is not the sprite table's
    // under its name becomes this font's own.
    explicit cWrappedFontFH(cFontFH* sheet);
    ~cWrappedFontFH() override;

    // Leaves the manager, releases the sheet (deletes it when it is its own), deleted.
    void Release() override;
    float GetGlyphLeft(int code) override;
    int GetGlyphWidth(int code) override;
    float GetGlyphRight(int code) override;
    int GetGlyphX(int code) override;
    int GetGlyphY(int code) override;
    void SetGlyphLeft(int code, float value) override;
    void SetGlyphWidth(int code, int value) override;
    void SetGlyphRight(int code, float value) override;
    void SetGlyphX(int code, int value) override;
    void SetGlyphY(int code, int value) override;
    int GetHeight() override; // the line height when above 0, else the cell height
    int GetSpacing() override { return 0; }
    // Code 173 counts nothing; codes below 32, and a space whose width is 0, the space width;
    // others left + width + right. Rounded to an integer.
    float GetTextWidthUtf8(const char* text, int n) override;
    float GetTextWidth(const char16_t* text, int n) override;
    bool IsGlyphFont() override { return false; }

    // The sheet path of fontDrawText.
    void DrawText(const sRenderState& state, float x, float y, float xScale, float yScale,
                  const char16_t* text, uint32_t colour, int fontState, int xalign, int yalign);

    cFontFH* GetSheet() const { return m_sheet; }

private:
    cFontFH* m_sheet;
    bool m_ownsSheet; // the sheet is not in the sprite table: deleted with this font
};

// Occupancy map of an atlas page: one bit per cell of 8 x 8 pixels. Cell row r starts at byte
// r * (page width / 64); cell column c of that row is bit c mod 8 (least significant first) of
// byte c / 8. Space is handed out first fit from the top left.
#pragma once

#include <cstdint>

// Pixel rectangle, right and bottom exclusive.
struct sTexRect {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class gTextureSlotMap {
public:
    static constexpr int kCell = 8;

    gTextureSlotMap() = default;
    gTextureSlotMap(const gTextureSlotMap&) = delete;
    gTextureSlotMap& operator=(const gTextureSlotMap&) = delete;
    virtual ~gTextureSlotMap();

    // A zeroed bitmap for a page of width x height pixels; every cell free.
    bool Init(int pageWidth, int pageHeight);
    bool HasBitmap() const { return m_bits != nullptr; }
    // rect is (0, 0, w, h) on entry; on success it moves to the topmost, then leftmost, free place.
    // Fails at once when fewer cells are free than the rectangle needs.
    bool FindFree(sTexRect& rect) const;
    // Every cell the rectangle touches (cells outside the page are ignored); the free count
    // follows the bits that change.
    void Mark(const sTexRect& rect);
    void Free(const sTexRect& rect);
    bool IsMarked(int cellX, int cellY) const;
    int FreeCells() const { return m_freeCells; }
    int BytesPerCellRow() const
    {
        return m_pageWidth / (8 * kCell) > 0 ? m_pageWidth / (8 * kCell) : 1;
    }
    const uint8_t* Bits() const { return m_bits; }

private:
    void SetCells(const sTexRect& rect, bool marked);

    uint8_t* m_bits = nullptr; // memAlloc, none until the texture becomes an atlas page
    uint16_t m_pageWidth = 0;
    uint16_t m_pageHeight = 0;
    int16_t m_freeCells = 0;
};

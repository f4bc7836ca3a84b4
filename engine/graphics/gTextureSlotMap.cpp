/*
 * Records which 8 x 8 cells of an atlas page are taken, as a bitmap and a count of the free cells.
 * Until Init has succeeded, searches fail and marking does nothing. FindFree only proposes a place
 * and changes no bit, so the caller claims it by passing the moved rectangle to Mark, and later
 * gives it back with the same rectangle to Free. Both go through SetCells, which keeps bits and
 * count in step.
 */
#include "engine/graphics/gTextureSlotMap.h"

#include "engine/base/memAlloc.h"

#include <cstring>

gTextureSlotMap::~gTextureSlotMap()
{
    memFree(m_bits);
}

bool gTextureSlotMap::Init(int pageWidth, int pageHeight)
{
    // The cell total must fit the signed 16-bit free count. A refused size returns before the old
    // bitmap is freed, so the map stays as it was.
    if (pageWidth < kCell || pageHeight < kCell || pageWidth > 0xFFFF || pageHeight > 0xFFFF ||
        (pageWidth / kCell) * (pageHeight / kCell) > 0x7FFF)
        return false;
    memFree(m_bits);
    m_pageWidth = static_cast<uint16_t>(pageWidth);
    m_pageHeight = static_cast<uint16_t>(pageHeight);
    const size_t bytes = static_cast<size_t>(BytesPerCellRow()) * (pageHeight / kCell);
    m_bits = static_cast<uint8_t*>(memAlloc(bytes));
    std::memset(m_bits, 0, bytes);
    m_freeCells = static_cast<int16_t>((pageWidth / kCell) * (pageHeight / kCell));
    return true;
}

bool gTextureSlotMap::IsMarked(int cellX, int cellY) const
{
    if (!m_bits || cellX < 0 || cellY < 0 || cellX >= m_pageWidth / kCell ||
        cellY >= m_pageHeight / kCell)
        return false;
    return (m_bits[cellY * BytesPerCellRow() + cellX / 8] >> (cellX % 8)) & 1;
}

bool gTextureSlotMap::FindFree(sTexRect& rect) const
{
    const int w = rect.Width(), h = rect.Height();
    if (!m_bits || w < 0 || h < 0)
        return false;
    // Rounded up to whole cells, in 64 bits so that the addition cannot overflow: 20 x 9 pixels
    // need 3 columns and 2 rows.
    const long long rows = (static_cast<long long>(h) + kCell - 1) / kCell;
    const long long columns = (static_cast<long long>(w) + kCell - 1) / kCell;
    if (m_freeCells < rows * columns)
        return false;
    const int pageColumns = m_pageWidth / kCell, pageRows = m_pageHeight / kCell;
    for (int y = 0; y <= pageRows - rows; ++y) {
        for (int x = 0; x <= pageColumns - columns; ++x) {
            bool free = true;
            for (int cy = y; cy < y + rows && free; ++cy)
                for (int cx = x; cx < x + columns && free; ++cx)
                    free = !IsMarked(cx, cy);
            if (free) {
                rect = sTexRect{kCell * x, kCell * y, kCell * x + w, kCell * y + h};
                return true;
            }
        }
    }
    return false;
}

void gTextureSlotMap::SetCells(const sTexRect& rect, bool marked)
{
    if (!m_bits)
        return;
    // Rounds towards minus infinity, where plain division would turn -1 / 8 into 0: -1 gives -1
    // and 9 gives 1, while ceilCell(9) gives 2.
    auto floorCell = [](int v) { return v >= 0 ? v / kCell : -((-v + kCell - 1) / kCell); };
    auto ceilCell = [&](int v) { return -floorCell(-v); };
    const int x0 = floorCell(rect.left), x1 = ceilCell(rect.right);
    const int y0 = floorCell(rect.top), y1 = ceilCell(rect.bottom);
    for (int cy = y0 < 0 ? 0 : y0; cy < y1 && cy < m_pageHeight / kCell; ++cy) {
        for (int cx = x0 < 0 ? 0 : x0; cx < x1 && cx < m_pageWidth / kCell; ++cx) {
            uint8_t& byte = m_bits[cy * BytesPerCellRow() + cx / 8];
            const uint8_t bit = static_cast<uint8_t>(1u << (cx % 8));
            // Only a bit that flips moves the count, so marking or freeing a cell twice does not
            // distort it.
            if (marked && !(byte & bit)) {
                byte |= bit;
                --m_freeCells;
            } else if (!marked && (byte & bit)) {
                byte &= static_cast<uint8_t>(~bit);
                ++m_freeCells;
            }
        }
    }
}

void gTextureSlotMap::Mark(const sTexRect& rect)
{
    SetCells(rect, true);
}

void gTextureSlotMap::Free(const sTexRect& rect)
{
    SetCells(rect, false);
}

// cPathFinder's debug overlays: the grid with its blocked cells, and the cache line.
#include "game/map/cPathFinder.h"

#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/app/appDebugText.h"
#include "engine/graphics/grDraw.h"

#include <cstdio>

namespace {

constexpr uint32_t kGridLineColour = 0x40ffffff;
constexpr uint32_t kTerrainColour = 0x60ff0000;
constexpr uint32_t kObstacleColour = 0x600000ff;

} // namespace

void cPathFinder::DrawGrid(int layer, const gPoint& pointer) const
{
    // An empty m_walk means there is no grid to draw, so nothing below runs on it.
    if (!gameDebugSwitch(DebugSwitch::Game_Map_Show_Path_Find_Grid) || m_walk.empty())
        return;
    const int left = gameSideOffset() - kSideBand;
    const int right = left + m_columns * kCellSize;
    const int bottom = m_rows * kCellSize;
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column) {
            // Flags of layer 0 and of the asked layer are merged, so a cell is painted when either
            // layer blocks it. With layer 0 both reads give the same flags.
            const uint8_t walk =
                WalkClass(column, row, 0) | WalkClass(column, row, layer);
            const int x = left + column * kCellSize;
            const int y = row * kCellSize;
            // Two separate tests, not a choice: a cell with both flags gets both fills, the
            // obstacle colour over the terrain colour.
            if (walk & PATH_WALK_TERRAIN)
                grFillRect(x, y, x + kCellSize, y + kCellSize, kTerrainColour);
            if (walk & PATH_WALK_OBSTACLE)
                grFillRect(x, y, x + kCellSize, y + kCellSize, kObstacleColour);
        }
    // Each cell's outline: the grid's lines.
    for (int column = 0; column <= m_columns; ++column)
        grDrawLine(left + column * kCellSize, 0, left + column * kCellSize, bottom,
                   kGridLineColour);
    // The <= draws one line more than there are rows, which closes the last edge: 3 rows need 4
    // lines.
    for (int row = 0; row <= m_rows; ++row)
        grDrawLine(left, row * kCellSize, right, row * kCellSize, kGridLineColour);
    // A pointer.x of 10000 suppresses the cell readout; pointer.y is not tested. Two ints take at
    // most 11 characters each, so with the space and the terminator 24 of the 32 bytes are used.
    if (pointer.x != 10000) {
        char text[32];
        std::snprintf(text, sizeof text, "%d %d", ColumnOf(pointer.x), RowOf(pointer.y));
        appDrawDebugText(100, 100, text, 0xffffffff);
    }
}

void cPathFinder::DrawStats() const
{
    if (!gameDebugSwitch(DebugSwitch::Game_Map_Show_Path_Cache))
        return;
    // The box goes first, so that the text lies on top of it.
    grFillRect(0, 0, 300, 50, 0xff000000);
    char text[96];
    FormatStats(text, sizeof text);
    appDrawDebugText(5, 5, text, 0xffffffff);
}

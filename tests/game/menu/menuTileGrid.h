// What the player sees of a tiled layer of the menu water: the tiles a drawing gave against the
// grid its rule lays out (origin, tile size, columns and rows), seen through the clip rectangle.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct sMenuTile {
    float x, y, w, h;
};

struct sMenuTileGrid {
    float originX, originY; // where the tile of column 0, row 0 lies
    int w, h;
    int firstColumn, endColumn; // [first, end)
    int firstRow, endRow;
};

// Every tile of the grid that overlaps the clip (left, top, right, bottom) is drawn once, at its
// grid place and size; no other tile is drawn but the grid's own within a unit of the clip (where
// it adds no pixel). Returns how many tiles overlap the clip.
inline size_t expectGridSeenThroughClip(const std::vector<sMenuTile>& tiles,
                                        const sMenuTileGrid& grid, const int clip[4],
                                        const std::string& what)
{
    std::map<std::pair<long, long>, int> drawn;
    for (const sMenuTile& t : tiles) {
        const double column = (t.x - grid.originX) / grid.w, row = (t.y - grid.originY) / grid.h;
        const long i = std::lround(column), j = std::lround(row);
        EXPECT_NEAR(column, i, 1e-3) << what << ": a tile off the grid at x " << t.x;
        EXPECT_NEAR(row, j, 1e-3) << what << ": a tile off the grid at y " << t.y;
        EXPECT_FLOAT_EQ(t.w, grid.w) << what;
        EXPECT_FLOAT_EQ(t.h, grid.h) << what;
        EXPECT_TRUE(i >= grid.firstColumn && i < grid.endColumn && j >= grid.firstRow &&
                    j < grid.endRow)
            << what << ": tile (" << i << ", " << j << ") beyond the rule's grid";
        EXPECT_TRUE(t.x + t.w >= clip[0] - 1 && t.x <= clip[2] + 1 && t.y + t.h >= clip[1] - 1 &&
                    t.y <= clip[3] + 1)
            << what << ": tile (" << i << ", " << j << ") wholly off the clip";
        const int times = ++drawn[std::make_pair(i, j)];
        EXPECT_EQ(times, 1) << what << ": tile (" << i << ", " << j << ") drawn twice";
    }
    size_t seen = 0;
    for (int i = grid.firstColumn; i < grid.endColumn; ++i)
        for (int j = grid.firstRow; j < grid.endRow; ++j) {
            const float x = grid.originX + static_cast<float>(grid.w * i);
            const float y = grid.originY + static_cast<float>(grid.h * j);
            if (x + grid.w <= clip[0] || x >= clip[2] || y + grid.h <= clip[1] || y >= clip[3])
                continue;
            ++seen;
            const std::pair<long, long> cell(i, j);
            EXPECT_EQ(drawn.count(cell), 1u)
                << what << ": tile (" << i << ", " << j << ") over the clip is missing";
        }
    return seen;
}

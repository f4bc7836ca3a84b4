// Occupancy maps of atlas pages: first-fit search, cell bit order, marking and freeing.
#include "engine/graphics/gTextureSlotMap.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Runs a table of searches and three direct tests against a map that divides a texture page into
// cells of 8 x 8 pixels and keeps one bit per cell. A table row gets a fresh map, marks its
// rectangles and then asks for a free place of w by h pixels. The other tests read the bitmap
// bytes, the cell flags and the free count directly. Init has to succeed first; the last test
// covers a map without it.
struct sFindCase {
    const char* name;
    int page; // page side in pixels
    std::vector<sTexRect> marked;
    int w, h;
    bool found;
    int x, y;
};

void PrintTo(const sFindCase& c, std::ostream* os)
{
    *os << c.name;
}

class FindFreeTable : public ::testing::TestWithParam<sFindCase> {};

TEST_P(FindFreeTable, FirstFitFromTheTopLeft)
{
    const sFindCase& c = GetParam();
    gTextureSlotMap map;
    ASSERT_TRUE(map.Init(c.page, c.page));
    for (const sTexRect& r : c.marked)
        map.Mark(r);
    // The rectangle goes in at the origin and carries only the wanted size; a successful search
    // moves it to the place found and keeps its width and height.
    sTexRect rect{0, 0, c.w, c.h};
    ASSERT_EQ(map.FindFree(rect), c.found);
    if (c.found) {
        EXPECT_EQ(rect.left, c.x);
        EXPECT_EQ(rect.top, c.y);
        EXPECT_EQ(rect.Width(), c.w);
        EXPECT_EQ(rect.Height(), c.h);
    } else {
        EXPECT_EQ(rect.left, 0) << "a failed search leaves the rectangle";
    }
}

// Sizes round up to whole cells: 34 pixels take 5 columns, so the next piece starts at x = 5 * 8 =
// 40. In the last row 8 of 16 cells are free and only 2 are needed, but no two free ones lie side
// by side.
INSTANTIATE_TEST_SUITE_P(
    Pages, FindFreeTable,
    ::testing::Values(
        sFindCase{"EmptyPageStartsAtTheCorner", 512, {}, 34, 18, true, 0, 0},
        // The second piece of the same size goes to the right of the first, not below it.
        sFindCase{"SecondGoesRight", 512, {{0, 0, 34, 18}}, 34, 18, true, 40, 0},
        sFindCase{"RowFullGoesDown", 64, {{0, 0, 64, 8}}, 8, 8, true, 0, 8},
        // A hole of one free cell column is too narrow for 9 pixels.
        sFindCase{"TooNarrowAHoleIsSkipped", 64, {{0, 0, 8, 8}, {16, 0, 64, 8}}, 9, 8, true, 0, 8},
        sFindCase{"ExactFitInAHole", 64, {{0, 0, 8, 8}, {24, 0, 64, 8}}, 16, 8, true, 8, 0},
        sFindCase{"WholePage", 512, {}, 512, 512, true, 0, 0},
        sFindCase{"MoreRowsThanThePageHas", 512, {}, 8, 520, false, 0, 0},
        sFindCase{"MoreColumnsThanThePageHas", 256, {}, 257, 8, false, 0, 0},
        sFindCase{"LargestRequestFails", 512, {}, INT_MAX, INT_MAX, false, 0, 0},
        // 4095 cells free, 4096 needed: fails on the count alone.
        sFindCase{"MoreCellsThanFree", 512, {{504, 504, 512, 512}}, 512, 512, false, 0, 0},
        sFindCase{"BlockAfterAMarkedColumn", 64, {{24, 0, 32, 64}}, 32, 8, true, 32, 0},
        sFindCase{"FragmentedFails", 32, {{8, 0, 16, 32}, {24, 0, 32, 32}}, 16, 8, false, 0, 0}),
    [](const ::testing::TestParamInfo<sFindCase>& info) { return info.param.name; });

TEST(SlotMap, CellBitsFollowTheRowAndColumnOrder)
{
    gTextureSlotMap map;
    ASSERT_TRUE(map.Init(512, 512));
    EXPECT_EQ(map.BytesPerCellRow(), 8);
    EXPECT_EQ(map.FreeCells(), 4096);
    map.Mark(sTexRect{72, 16, 80, 24}); // cell (9, 2)
    // Row 2 starts at byte 2 * 8 = 16. Column 9 is in byte 9 / 8 = 1 of that row, at bit 9 % 8 =
    // 1, and the lowest bit is the leftmost column, hence 0x02.
    EXPECT_EQ(map.Bits()[2 * 8 + 1], 0x02);
    EXPECT_TRUE(map.IsMarked(9, 2));
    EXPECT_EQ(map.FreeCells(), 4095);

    gTextureSlotMap small;
    ASSERT_TRUE(small.Init(256, 256));
    EXPECT_EQ(small.BytesPerCellRow(), 4) << "a 256-pixel page has 4 bytes per cell row";
    small.Mark(sTexRect{0, 8, 8, 16}); // cell (0, 1)
    EXPECT_EQ(small.Bits()[4], 0x01);
}

TEST(SlotMap, MarkAndFreeCoverEveryTouchedCell)
{
    gTextureSlotMap map;
    ASSERT_TRUE(map.Init(64, 64));
    const sTexRect nine{3, 0, 12, 8}; // 9 pixels wide from x = 3: columns 0 and 1
    map.Mark(nine);
    EXPECT_TRUE(map.IsMarked(0, 0));
    EXPECT_TRUE(map.IsMarked(1, 0));
    EXPECT_FALSE(map.IsMarked(2, 0));
    EXPECT_EQ(map.FreeCells(), 62);
    map.Mark(nine);
    EXPECT_EQ(map.FreeCells(), 62) << "marking twice counts once";
    map.Free(nine);
    EXPECT_FALSE(map.IsMarked(0, 0));
    EXPECT_FALSE(map.IsMarked(1, 0));
    EXPECT_EQ(map.FreeCells(), 64);
    map.Free(nine);
    EXPECT_EQ(map.FreeCells(), 64) << "freeing free cells changes nothing";
    // Clipped to the page this is x 0 to 64, y 56 to 64: the 8 cells of the bottom row, so 64 - 8
    // = 56 stay free.
    map.Mark(sTexRect{-16, 56, 80, 90}); // partly outside: only the cells inside count
    EXPECT_EQ(map.FreeCells(), 56);
}

TEST(SlotMap, NoBitmapNoPlace)
{
    gTextureSlotMap map;
    sTexRect rect{0, 0, 8, 8};
    EXPECT_FALSE(map.FindFree(rect));
    map.Mark(rect);
    EXPECT_EQ(map.FreeCells(), 0);
    // A page of 4 x 4 pixels does not hold one whole cell, so Init refuses it.
    EXPECT_FALSE(map.Init(4, 4));
}

} // namespace

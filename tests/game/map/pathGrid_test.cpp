// cPathFinder's grid: cell coordinates, sizes, records outside the grid, walk classes read
// from a stream, and the demo maker's map.bin read back.
#include "pathTestKit.h"

#include "tools/demodata/mapDescription.h"

#include <fstream>
#include <iterator>

namespace {

std::string gridReadSource(const std::string& relative)
{
    // A file that cannot be opened gives an empty string and no error here; the caller's own
    // checks have to catch it.
    std::ifstream in(std::string(BRASK_DEMO_SRC) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a text.
std::vector<std::string> gridLines(const std::string& text)
{
    // A newline at the end of the text adds no empty last line: "a\nb\n" and "a\nb" both give two
    // lines. The test of the maker's file relies on this when it expects 77 rows.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline; it then runs to the end of the text, and the next
        // start lies past the end and stops the loop.
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

using PathGrid = PathTest;

TEST_F(PathGrid, MapPointsLieInCellsWhosePathPointIsTheCentre)
{
    // Column (180 + 171) / 10 = 35. The centre is 35 x 10 - 171 + 5 = 184, and each layer adds 10
    // to the height, so layer 2 gives 20.
    EXPECT_EQ(cPathFinder::ColumnOf(180), 35);
    EXPECT_EQ(cPathFinder::RowOf(390), 39);
    EXPECT_EQ(cPathFinder::CellCentre(35, 39, 0), (sPathPoint{184, 395, 0}));
    EXPECT_EQ(cPathFinder::CellCentre(0, 0, 2), (sPathPoint{-166, 5, 20}));
    // Cell (c, r) covers map x 10c - 171 .. 10c - 162.
    EXPECT_EQ(cPathFinder::ColumnOf(-171), 0);
    EXPECT_EQ(cPathFinder::ColumnOf(-162), 0);
    EXPECT_EQ(cPathFinder::ColumnOf(-161), 1);
    // Column 136 is the last of the 137 columns, and 1198 is its right-most pixel.
    EXPECT_EQ(cPathFinder::ColumnOf(1198), 136);
}

TEST_F(PathGrid, CreateGridSizesTheMapWithEmptyRecordsWithoutAStream)
{
    finder.CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, nullptr);
    EXPECT_EQ(finder.Columns(), 137);
    EXPECT_EQ(finder.Rows(), 77);
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_EQ(finder.Record(70, 40, layer).walkClass, 0);
        EXPECT_EQ(finder.Record(70, 40, layer).obstacleId, -1);
    }
    // A stream that was not opened has to behave like no stream at all.
    Core::cBinaryStream closed; // not open: nothing is read
    finder.CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, &closed);
    EXPECT_EQ(finder.Record(0, 0, 0).walkClass, 0);
}

TEST_F(PathGrid, CellsOutsideTheGridReadAsTheDefaultRecord)
{
    LoadRows({"###", "###"}, 1);
    // The grid is 3 by 2 and blocked, so a class of 0 in the checks below can only come from the
    // default record and not from a neighbouring cell.
    EXPECT_EQ(finder.Record(0, 0, 0).walkClass, 1);
    // One step past each end of the column, row and layer ranges.
    const sCell outside[] = {{-1, 0, 0}, {3, 0, 0}, {0, -1, 0}, {0, 2, 0}, {0, 0, -1}, {0, 0, 3}};
    for (const sCell& c : outside) {
        SCOPED_TRACE(testing::Message() << c);
        EXPECT_EQ(finder.Record(c.column, c.row, c.layer).walkClass, 0);
        EXPECT_EQ(finder.Record(c.column, c.row, c.layer).obstacleId, -1);
    }
}

TEST_F(PathGrid, WalkClassesKeepTheLowSevenBitsAndAShortStreamLeavesTheRestZero)
{
    // Three of the six records of a 2 x 1 grid arrive.
    LoadClasses(2, 1, {0x85, -1, 3});
    // The three layers of a cell follow each other in the stream, so the values all belong to cell
    // (0, 0). 0x85 loses its top bit and becomes 0x05, and -1 becomes 0x7f.
    EXPECT_EQ(finder.Record(0, 0, 0).walkClass, 0x05);
    EXPECT_EQ(finder.Record(0, 0, 1).walkClass, 0x7f);
    EXPECT_EQ(finder.Record(0, 0, 2).walkClass, 3);
    for (int layer = 0; layer < 3; ++layer)
        EXPECT_EQ(finder.Record(1, 0, layer).walkClass, 0);
}

TEST_F(PathGrid, TheMakersTailIsReadFromTheEndOfMapBin)
{
    const std::string walk = gridReadSource("maps/1/walk.txt");
    std::string tail, error;
    ASSERT_TRUE(mapBinBytes(walk, gridReadSource("maps/1/fog.txt"), tail, error)) << error;
    // The seek below counts back from the end by this size, so a tail of another length would
    // shift the whole grid.
    ASSERT_EQ(static_cast<int>(tail.size()), cPathFinder::kMapBinTail);
    // Leading bytes that a level ignores: all blocked if they were read as the grid.
    std::string head;
    for (int i = 0; i < 1000; ++i)
        pathPutInt(head, 1);
    work.Write("map.bin", head + tail);

    Core::cBinaryStream stream;
    ASSERT_TRUE(stream.Open("map.bin"));
    stream.SetPosition(stream.Size() - cPathFinder::kMapBinTail);
    finder.CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, &stream);
    // 87360 bytes must remain. This shows that CreateGrid took exactly its own records and left
    // the stream where the next reader starts.
    EXPECT_EQ(stream.Position(), stream.Size() - 78 * 140 * 2 * 4) << "the fog grid follows";

    const std::vector<std::string> rows = gridLines(walk);
    // An ASSERT, since the loop indexes these rows without a check of its own.
    ASSERT_EQ(rows.size(), 77u);
    int blocked = 0;
    for (int row = 0; row < 77; ++row)
        for (int column = 0; column < 137; ++column) {
            const bool wall = rows[static_cast<size_t>(row)][static_cast<size_t>(column)] == '#';
            blocked += wall;
            ASSERT_EQ(finder.Record(column, row, 0).walkClass, wall ? 1 : 0)
                << "cell " << column << "," << row;
            // The two upper layers are blocked everywhere in this level; only layer 0 follows the
            // text.
            ASSERT_EQ(finder.Record(column, row, 1).walkClass, 1);
            ASSERT_EQ(finder.Record(column, row, 2).walkClass, 1);
        }
    // Nine columns by 71 rows make 639 blocked cells. The total guards against a text and a grid
    // that agree with each other but have lost the river.
    EXPECT_EQ(blocked, 9 * (77 - 6)) << "the river: columns 64..72 except rows 36..41";
    // Cells on both sides of the river's edges, where a shift by one row or column would show
    // first.
    EXPECT_EQ(finder.Record(64, 35, 0).walkClass, 1);
    EXPECT_EQ(finder.Record(72, 42, 0).walkClass, 1);
    EXPECT_EQ(finder.Record(68, 36, 0).walkClass, 0);
    EXPECT_EQ(finder.Record(63, 10, 0).walkClass, 0);
    EXPECT_EQ(finder.Record(73, 10, 0).walkClass, 0);
}

} // namespace

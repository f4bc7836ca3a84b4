// cPathFinder's search: cell paths, step costs, the plain algorithm's choices on random
// grids, long paths beyond 16-bit costs, the collect list, and path lengths.
#include "pathReference.h"

#include <random>

namespace {

using PathSearch = PathTest;

const std::vector<std::string> kOpenRows = {
    ".......", ".......", ".......", ".......", ".......", ".......",
};
// The wall fills rows 1 to 3 of column 3. Row 0 belongs to the ring that is not entered, which
// leaves row 4 as the only way past.
const std::vector<std::string> kWallRows = {
    ".......", "...#...", "...#...", "...#...", ".......", ".......",
};

// Pins which of several equally cheap paths is returned. From (1, 1) to (3, 2) the ways through
// (2, 1) and (2, 2) both cost 24; the neighbour reached for 10 is expanded before the one reached
// for 14 and claims the goal first, in either direction.
TEST_F(PathSearch, CellPathsFollowTheExpansionOrder)
{
    // The expected cells include both ends; an empty list means that there is no path.
    struct Case {
        const char* what;
        const std::vector<std::string>* rows;
        sCell from, to;
        std::vector<sCell> cells;
    } const table[] = {
        {"straight first on a tie", &kOpenRows, {1, 1, 0}, {3, 2, 0},
         {{1, 1, 0}, {2, 1, 0}, {3, 2, 0}}},
        {"the way back ties the other way", &kOpenRows, {3, 2, 0}, {1, 1, 0},
         {{3, 2, 0}, {2, 2, 0}, {1, 1, 0}}},
        {"diagonal", &kOpenRows, {1, 1, 0}, {4, 4, 0},
         {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}}},
        {"around a wall", &kWallRows, {2, 1, 0}, {4, 1, 0},
         {{2, 1, 0}, {2, 2, 0}, {2, 3, 0}, {3, 4, 0}, {4, 3, 0}, {4, 2, 0}, {4, 1, 0}}},
        {"the same cell twice", &kOpenRows, {2, 2, 0}, {2, 2, 0}, {{2, 2, 0}, {2, 2, 0}}},
        {"a goal on the outer ring", &kOpenRows, {2, 2, 0}, {6, 2, 0}, {}},
        {"a goal in the wall", &kWallRows, {2, 2, 0}, {3, 2, 0}, {}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        LoadRows(*c.rows);
        EXPECT_EQ(Cells(c.from, c.to), c.cells);
    }
}

// Reads the costs that the search leaves in the finder's records, so no other search may run
// between the Cells call and the checks.
TEST_F(PathSearch, StepsCostTenStraightFourteenDiagonalAndNothingBetweenLayers)
{
    LoadRows({"........", "........", "........", "........", "........", "........"}, 0);
    ASSERT_FALSE(Cells({2, 2, 0}, {5, 4, 0}).empty());
    // The start's neighbours, reached in its expansion.
    EXPECT_EQ(finder.Record(3, 2, 0).cost, 10);
    EXPECT_EQ(finder.Record(2, 3, 0).cost, 10);
    EXPECT_EQ(finder.Record(3, 3, 0).cost, 14);
    // A change of layer alone is free, and one combined with a move costs just what the move
    // costs, as the two checks after this show.
    EXPECT_EQ(finder.Record(2, 2, 1).cost, 0);
    EXPECT_EQ(finder.Record(3, 2, 1).cost, 10);
    EXPECT_EQ(finder.Record(3, 3, 1).cost, 14);
    EXPECT_EQ(finder.Record(5, 4, 0).cost, 2 * 14 + 10) << "the goal: 2 diagonal, 1 straight";
}

TEST_F(PathSearch, LayersCarryAPathOverTerrainBlockedBelow)
{
    // Layer 0 blocked in column 3, layer 1 open there, layer 2 blocked.
    std::vector<int32_t> classes;
    // Three classes a cell, layer 0 first, cells column by column within a row: the order in which
    // LoadClasses is given them.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 7; ++column) {
            classes.push_back(column == 3 ? 1 : 0);
            classes.push_back(0);
            classes.push_back(1);
        }
    LoadClasses(7, 6, classes);
    const std::vector<sCell> cells = Cells({1, 2, 0}, {5, 2, 0});
    // Columns 1 to 5 in four steps. The layer changes happen within the sideways steps, so they
    // add neither cells nor cost: 4 * 10 = 40.
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[2], (sCell{3, 2, 1})) << "crosses on layer 1";
    EXPECT_EQ(cells.back(), (sCell{5, 2, 0}));
    EXPECT_EQ(finder.Record(5, 2, 0).cost, 40) << "layer changes add nothing";
}

TEST_F(PathSearch, PathsEqualThePlainAlgorithmsOnRandomGrids)
{
    // The fixed seed gives the same grids and queries on every run, so a failure can be repeated
    // from its trace.
    std::mt19937 random(38);
    for (int grid = 0; grid < 12; ++grid) {
        const int columns = 8 + static_cast<int>(random() % 20);
        const int rows = 6 + static_cast<int>(random() % 12);
        std::vector<int32_t> classes;
        // Each layer of a cell is drawn on its own, so a way blocked on one layer is often open on
        // another and paths change layers.
        for (int i = 0; i < columns * rows * 3; ++i)
            classes.push_back(random() % 100 < 22 ? 1 : 0);
        LoadClasses(columns, rows, classes);
        // Obstacles: a few rectangles of one to four cells a side on random layers.
        for (int id = 1; id <= 6; ++id) {
            // The corner lies in the grid but the rectangle may reach past its edge: on 8 columns,
            // column 7 with size 4 would end at column 11. Rectangles may also overlap.
            const int column = static_cast<int>(random() % columns);
            const int row = static_cast<int>(random() % rows);
            const int size = 1 + static_cast<int>(random() % 4);
            finder.MarkArea(gPoint{column * 10 - 171, row * 10},
                            gPoint{(column + size) * 10 - 171, (row + size) * 10}, id * 10, true,
                            static_cast<int>(random() % 3));
        }
        for (int query = 0; query < 40; ++query) {
            const sCell from{static_cast<int>(random() % columns), static_cast<int>(random() % rows), 0};
            const sCell to{static_cast<int>(random() % columns), static_cast<int>(random() % rows), 0};
            for (int mode : {PATH_MODE_ALL, PATH_MODE_TERRAIN}) {
                SCOPED_TRACE(testing::Message() << "grid " << grid << " from " << from << " to "
                                                << to << " mode " << mode);
                // The reference takes only size, walk classes and obstacle ids from the finder, so
                // costs left behind by the finder's own search cannot influence it.
                ASSERT_EQ(Cells(from, to, mode), pathReferenceSearch(finder, from, to, mode));
                std::vector<int> expected;
                pathReferenceSearch(finder, from, to, mode, &expected);
                gArray<int> collected;
                cPath centres;
                finder.SearchPath(&centres, pathCellPoint(from.column, from.row),
                                  pathCellPoint(to.column, to.row), mode, &collected);
                // Compares order as well as content. Ids are listed as the search meets them, so a
                // different expansion order can show here even when the cell paths agree.
                ASSERT_EQ(std::vector<int>(collected.begin(), collected.end()), expected);
            }
        }
    }
}

TEST_F(PathSearch, LongWindingPathsKeepTheirCostsBeyondSixteenBits)
{
    // Corridors on the odd rows joined at alternating ends: a serpent through the whole map.
    std::vector<std::string> rows(77, std::string(137, '.'));
    // Walls on the even rows 2 to 74 leave 38 corridors, each running from column 1 to column 135.
    for (int row = 2; row < 76; row += 2)
        for (int column = 1; column < 136; ++column)
            rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = '#';
    // Row 2 opens at column 135, row 4 at column 1, and so on in turn, which forces the path
    // through the full length of each corridor.
    for (int row = 2; row < 76; row += 2)
        rows[static_cast<size_t>(row)][(row / 2) % 2 ? 135 : 1] = '.';
    LoadRows(rows);
    const sCell from{1, 1, 0}, to{1, 75, 0};
    const std::vector<sCell> cells = Cells(from, to);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells, pathReferenceSearch(finder, from, to, PATH_MODE_ALL));
    // 38 corridors of 134 steps at 10 come to 50920 before the gaps are counted. A signed 16-bit
    // cost would have wrapped to a negative number long before the goal.
    EXPECT_GT(finder.Record(to.column, to.row, 0).cost, 32767);
    // Checks the path without the reference: neighbouring cells only, and none inside a wall.
    for (size_t i = 1; i < cells.size(); ++i) {
        EXPECT_LE(std::abs(cells[i].column - cells[i - 1].column), 1);
        EXPECT_LE(std::abs(cells[i].row - cells[i - 1].row), 1);
        EXPECT_EQ(rows[static_cast<size_t>(cells[i].row)][static_cast<size_t>(cells[i].column)], '.');
    }
}

TEST_F(PathSearch, ACollectListNamesEachBlockingObstacleOnceAndLeavesTheCacheAlone)
{
    // Column 4: obstacle 5 in rows 0..3, obstacle 9 in row 4, terrain in row 5.
    LoadRows({"..........", "..........", "..........", "..........", "..........",
              "....#.....", ".........."});
    // Column 4 starts at map x 4 * 10 - 171 = -131. The end point is exclusive, so y 0 to 40
    // covers rows 0 to 3 and the next rectangle starts at row 4.
    finder.MarkArea(gPoint{4 * 10 - 171, 0}, gPoint{5 * 10 - 171, 40}, 5, true, 0);
    finder.MarkArea(gPoint{4 * 10 - 171, 40}, gPoint{5 * 10 - 171, 50}, 9, true, 0);
    gArray<int> collect;
    cPath path;
    EXPECT_FALSE(finder.FindPath(&path, pathCellPoint(2, 2), pathCellPoint(7, 2), PATH_MODE_ALL,
                                 &collect));
    ASSERT_EQ(collect.Count(), 2) << "terrain names no obstacle";
    // Obstacle 5 comes first because the start in row 2 is nearer to its rows than to row 4.
    EXPECT_EQ(collect[0], 5);
    EXPECT_EQ(collect[1], 9);
    EXPECT_EQ(finder.Cache().FreeCount(), cPathCache::kSize) << "nothing stored";

    // The search appends to the list it is given and does not empty it, so the caller clears it
    // between searches.
    collect.Clear();
    collect.PushBack(9);
    EXPECT_FALSE(finder.FindPath(&path, pathCellPoint(2, 2), pathCellPoint(7, 2), PATH_MODE_ALL,
                                 &collect));
    ASSERT_EQ(collect.Count(), 2);
    EXPECT_EQ(collect[1], 5) << "9 was listed already";

    collect.Clear();
    // With obstacles ignored, column 4 is open in rows 1 to 4 and only the terrain in row 5 still
    // blocks.
    EXPECT_TRUE(finder.FindPath(&path, pathCellPoint(2, 2), pathCellPoint(7, 2),
                                PATH_MODE_TERRAIN, &collect));
    EXPECT_EQ(collect.Count(), 0) << "obstacles do not block in mode 1";
}

TEST_F(PathSearch, ACollectingSearchToAGoalOutsideTheGridEndsWithoutAPath)
{
    LoadRows({"..........", "..........", "..........", "..........", "..........",
              ".........."});
    // Covers all six rows of column 4, so the searches stay on the left side and have to meet this
    // obstacle.
    finder.MarkArea(gPoint{4 * 10 - 171, 0}, gPoint{5 * 10 - 171, 60}, 5, true, 0);
    gArray<int> collect;
    cPath path;
    // Goals far to the right, beyond the top left and far below. The search still has to work
    // through the cells it can reach, which is how the obstacle gets listed.
    for (const gPoint goal : {gPoint{5000, 300}, gPoint{-900, -700}, gPoint{200, 9000}}) {
        // Without this, the 5 from the previous goal would hide a search that listed nothing.
        collect.Clear();
        EXPECT_FALSE(finder.FindPath(&path, pathCellPoint(2, 2), goal, PATH_MODE_ALL, &collect));
        ASSERT_EQ(collect.Count(), 1);
        EXPECT_EQ(collect[0], 5);
    }
}

TEST_F(PathSearch, ACollectingSearchDoesNotReadTheCache)
{
    LoadRows({"..........", "..........", "..........", "..........", "..........",
              ".........."});
    finder.MarkArea(gPoint{4 * 10 - 171, 0}, gPoint{5 * 10 - 171, 60}, 5, true, 0);
    cPath path;
    // Fills the cache first. An answer taken from it would leave the collect list empty, which the
    // second search below would reveal.
    EXPECT_FALSE(finder.FindPath(&path, pathCellPoint(2, 2), pathCellPoint(7, 2), PATH_MODE_ALL,
                                 nullptr));
    EXPECT_EQ(finder.Cache().FreeCount(), cPathCache::kSize - 2) << "no path, cached both ways";
    gArray<int> collect;
    EXPECT_FALSE(finder.FindPath(&path, pathCellPoint(2, 2), pathCellPoint(7, 2), PATH_MODE_ALL,
                                 &collect));
    ASSERT_EQ(collect.Count(), 1) << "searched, not answered from the cache";
    EXPECT_EQ(collect[0], 5);
}

TEST_F(PathSearch, LengthsAreTheTruncatedSegmentSums)
{
    LoadRows(kOpenRows);
    // Open sight: one segment from centre to centre, 30 by 20 pixels.
    EXPECT_EQ(finder.PathLength(pathCellPoint(4, 1), pathCellPoint(1, 3), PATH_MODE_ALL), 36);
    LoadRows(kWallRows);
    // The point lies in column 17, outside this 7-column grid, yet two equal points still have
    // length 0 and not -1.
    EXPECT_EQ(finder.PathLength(gPoint{0, 0}, gPoint{0, 0}, PATH_MODE_ALL), 0);
    EXPECT_EQ(finder.PathLength(pathCellPoint(2, 2), pathCellPoint(6, 2), PATH_MODE_ALL), -1)
        << "the outer ring";
    // The points differ by a pixel or more but share cell (2, 2), and the length is taken between
    // cell centres.
    EXPECT_EQ(finder.PathLength(pathCellPoint(2, 2), gPoint{pathCellPoint(2, 2).x + 1, 25}, 3), 0)
        << "one cell: two equal centres";

    cPath path;
    ASSERT_TRUE(finder.FindPath(&path, pathCellPoint(2, 1), pathCellPoint(4, 1), PATH_MODE_ALL,
                                nullptr));
    // With a single segment the sum below could not tell cutting each segment from cutting the
    // total.
    ASSERT_GT(path.Count(), 2) << "the wall breaks the sight";
    int sum = 0;
    for (int i = 1; i < path.Count(); ++i) {
        const sPathPoint a = path.At(i - 1), b = path.At(i);
        // Each segment is cut before it is added: eight separate segments of 10 by 10 would give 8
        // * 14 = 112, whereas cutting only the total would give 113.
        sum += static_cast<int>(std::sqrt(double((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) +
                                                 (b.z - a.z) * (b.z - a.z))));
    }
    EXPECT_EQ(finder.PathLength(pathCellPoint(2, 1), pathCellPoint(4, 1), PATH_MODE_ALL), sum);
}

} // namespace

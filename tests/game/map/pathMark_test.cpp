// cPathFinder's obstacle rectangles: the cells they mark, overlapping obstacles, the side
// bands, layers, and the debug switches that change the search.
#include "pathTestKit.h"

namespace {

using PathMark = PathTest;

// The map point of a cell's top-left corner.
gPoint markCorner(int column, int row)
{
    return gPoint{column * 10 - 171, row * 10};
}

bool markBlocked(const cPathFinder& finder, int column, int row, int layer = 0)
{
    return (finder.Record(column, row, layer).walkClass & PATH_WALK_OBSTACLE) != 0;
}

TEST_F(PathMark, TheCellsUnderTheFivePixelStepsAreMarked)
{
    finder.CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, nullptr);
    // x -161, -156, -151, -146 and y 10, 15, 20, 25: cells (1..2, 1..2); the ends are outside.
    finder.MarkArea(gPoint{-161, 10}, gPoint{-141, 30}, 12, true, 0);
    for (int row = 0; row <= 3; ++row)
        for (int column = 0; column <= 3; ++column) {
            const bool inside = column >= 1 && column <= 2 && row >= 1 && row <= 2;
            SCOPED_TRACE(testing::Message() << column << "," << row);
            EXPECT_EQ(markBlocked(finder, column, row), inside);
            EXPECT_EQ(finder.Record(column, row, 0).obstacleId, inside ? 12 : -1);
            EXPECT_FALSE(markBlocked(finder, column, row, 1));
        }
    finder.MarkArea(gPoint{-161, 10}, gPoint{-141, 30}, 12, false, 0);
    EXPECT_FALSE(markBlocked(finder, 1, 1));
    EXPECT_EQ(finder.Record(1, 1, 0).obstacleId, -1);
}

TEST_F(PathMark, ClearingKeepsTheCellsOfAnotherStandingObstacle)
{
    finder.CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, nullptr);
    // Obstacle 7 over columns 10..13, obstacle 8 over columns 12..15, rows 5..6.
    for (int pass = 0; pass < 2; ++pass) // the map marks every obstacle at every sort
        finder.MarkArea(markCorner(10, 5), markCorner(14, 7), 7, true, 0);
    finder.MarkArea(markCorner(12, 5), markCorner(16, 7), 8, true, 0);
    EXPECT_EQ(finder.Record(12, 5, 0).obstacleId, 8);

    finder.MarkArea(markCorner(10, 5), markCorner(14, 7), 7, false, 0);
    for (int column = 10; column <= 15; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(markBlocked(finder, column, 6), column >= 12);
        EXPECT_EQ(finder.Record(column, 6, 0).obstacleId, column >= 12 ? 8 : -1);
    }
    finder.MarkArea(markCorner(12, 5), markCorner(16, 7), 8, false, 0);
    for (int column = 10; column <= 15; ++column)
        EXPECT_FALSE(markBlocked(finder, column, 6)) << column;

    // The other order: the first obstacle keeps the shared cells and is named there.
    finder.MarkArea(markCorner(10, 5), markCorner(14, 7), 7, true, 0);
    finder.MarkArea(markCorner(12, 5), markCorner(16, 7), 8, true, 0);
    finder.MarkArea(markCorner(12, 5), markCorner(16, 7), 8, false, 0);
    EXPECT_EQ(finder.Record(13, 5, 0).obstacleId, 7);
    EXPECT_FALSE(markBlocked(finder, 14, 5));
}

TEST_F(PathMark, AnObjectBlockingSeveralRectanglesFreesThemOneByOne)
{
    finder.CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, nullptr);
    // Object 9 blocks columns 10..11 and columns 20..21 of row 5.
    finder.MarkAreaBeside(markCorner(10, 5), markCorner(12, 6), 9, true, 0);
    finder.MarkAreaBeside(markCorner(20, 5), markCorner(22, 6), 9, true, 0);
    finder.MarkArea(markCorner(10, 5), markCorner(12, 6), 9, true, 0); // the map's re-mark
    EXPECT_TRUE(markBlocked(finder, 10, 5));
    EXPECT_TRUE(markBlocked(finder, 20, 5)) << "re-marking one keeps the other";

    finder.MarkAreaBeside(markCorner(10, 5), markCorner(12, 6), 9, false, 0);
    EXPECT_FALSE(markBlocked(finder, 10, 5));
    EXPECT_TRUE(markBlocked(finder, 21, 5));
    EXPECT_EQ(finder.Record(21, 5, 0).obstacleId, 9);

    finder.MarkAreaBeside(markCorner(10, 5), markCorner(12, 6), 9, true, 0);
    finder.MarkArea(markCorner(0, 0), markCorner(0, 0), 9, false, 0); // the object leaves
    EXPECT_FALSE(markBlocked(finder, 10, 5));
    EXPECT_FALSE(markBlocked(finder, 20, 5));
}

TEST_F(PathMark, AnObstacleOnAnotherLayerIsNotRemarked)
{
    finder.CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, nullptr);
    finder.MarkArea(markCorner(10, 5), markCorner(14, 7), 7, true, 1);
    finder.MarkArea(markCorner(10, 5), markCorner(14, 7), 8, true, 0);
    EXPECT_TRUE(markBlocked(finder, 11, 5, 1));
    EXPECT_FALSE(markBlocked(finder, 11, 5, 2));
    finder.MarkArea(markCorner(10, 5), markCorner(14, 7), 8, false, 0);
    EXPECT_FALSE(markBlocked(finder, 11, 5, 0));
    EXPECT_TRUE(markBlocked(finder, 11, 5, 1));
}

TEST_F(PathMark, TheSideBandsAreMarkedWhereTheGridReaches)
{
    finder.CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, nullptr);
    // Left band and above the map: points left of x -171 or above y 0 mark nothing.
    finder.MarkArea(gPoint{-200, -20}, gPoint{-150, 20}, 3, true, 0);
    for (int column = 0; column <= 2; ++column)
        for (int row = 0; row <= 2; ++row)
            EXPECT_EQ(markBlocked(finder, column, row), column <= 1 && row <= 1)
                << column << "," << row;
    // Right band, beyond 1024 and up to the grid's last column (map x 1198) and below it.
    finder.MarkArea(gPoint{1100, 740}, gPoint{1230, 800}, 4, true, 0);
    EXPECT_TRUE(markBlocked(finder, 128, 76));
    EXPECT_TRUE(markBlocked(finder, 136, 74));
    EXPECT_TRUE(markBlocked(finder, 127, 76)) << "x 1100";
    EXPECT_FALSE(markBlocked(finder, 126, 76));
}

TEST_F(PathMark, AMovedObstacleFreesTheCellsItMarked)
{
    // A wall in column 4 with a gap in rows 3..4 that the obstacle closes.
    LoadRows({"....#.....", "....#.....", "....#.....", "..........", "..........",
              "....#....."});
    const gPoint from = pathCellPoint(2, 2), to = pathCellPoint(7, 2);
    cPath path;
    finder.MarkArea(markCorner(4, 3), markCorner(5, 5), 6, true, 0);
    ASSERT_FALSE(finder.FindPath(&path, from, to, PATH_MODE_ALL, nullptr));

    // Moved four cells to the right, then cleared where it stands now.
    finder.MarkArea(markCorner(8, 3), markCorner(9, 5), 6, false, 0);
    EXPECT_FALSE(markBlocked(finder, 4, 3));
    EXPECT_EQ(finder.Record(4, 4, 0).obstacleId, -1);
    EXPECT_TRUE(finder.FindPath(&path, from, to, PATH_MODE_ALL, nullptr));

    // Marked again at its new place: the old cells are freed.
    finder.MarkArea(markCorner(4, 3), markCorner(5, 5), 6, true, 0);
    finder.MarkArea(markCorner(8, 3), markCorner(9, 5), 6, true, 0);
    EXPECT_FALSE(markBlocked(finder, 4, 3));
    EXPECT_TRUE(markBlocked(finder, 8, 3));
    EXPECT_TRUE(finder.FindPath(&path, from, to, PATH_MODE_ALL, nullptr));
    finder.MarkArea(markCorner(0, 0), markCorner(1, 1), 6, false, 0);
    EXPECT_FALSE(markBlocked(finder, 8, 3));
}

TEST_F(PathMark, IgnoringObstaclesCrossesThemButNotTerrain)
{
    LoadRows({"..........", "....#.....", "....#.....", "..........", "..........",
              ".........."});
    finder.MarkArea(markCorner(4, 3), markCorner(5, 5), 6, true, 0); // the rest of column 4
    cPath path;
    EXPECT_FALSE(finder.FindPath(&path, pathCellPoint(2, 2), pathCellPoint(7, 2), PATH_MODE_ALL,
                                 nullptr));
    SetSwitches("Came_Map_Ignore_Path_Obstacles=1\n");
    // Terrain walls rows 1 and 2 of column 4 and the outer ring is never entered: the way
    // leads through the obstacle's cells.
    ASSERT_TRUE(finder.FindPath(&path, pathCellPoint(2, 2), pathCellPoint(7, 2), PATH_MODE_ALL,
                                nullptr));
    EXPECT_EQ(pathPoints(path).back(), cPathFinder::CellCentre(7, 2, 0));

    // Terrain still blocks.
    LoadRows({"..........", "....#.....", "....#.....", "....#.....", "....#.....",
              ".........."});
    EXPECT_FALSE(finder.FindPath(&path, pathCellPoint(2, 2), pathCellPoint(7, 2), PATH_MODE_ALL,
                                 nullptr));
}

TEST_F(PathMark, IgnoringTheSearchGivesTheTwoPoints)
{
    LoadRows({"....#", "....#", "....#"});
    SetSwitches("Game_Map_Ignore_Path_Find=1\n");
    cPath path;
    EXPECT_TRUE(finder.FindPath(&path, gPoint{-150, 12}, gPoint{-131, 25}, PATH_MODE_ALL, nullptr));
    EXPECT_EQ(pathPoints(path), (std::vector<sPathPoint>{{-150, 12, 0}, {-131, 25, 0}}));
    EXPECT_EQ(finder.Cache().FreeCount(), cPathCache::kSize);
}

} // namespace

// cPathFinder's line of sight and smoothing: walls on a pixel row, arm doors and appearing
// obstacles that keep their points, and smoothed paths that stay on walkable cells.
#include "pathTestKit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace {

using PathSmooth = PathTest;

sPathPoint smoothCentre(int column, int row, int layer = 0)
{
    return cPathFinder::CellCentre(column, row, layer);
}

// Whether the segment keeps out of the cells that the mode blocks: no point of it, sampled
// every third of a pixel, lies more than a pixel deep inside such a cell (a diagonal cell step
// may pass a blocked cell's corner).
bool smoothSegmentWalkable(const cPathFinder& finder, const sPathPoint& a, const sPathPoint& b,
                           int mode)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = static_cast<int>(length * 3) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double x = a.x + 171 + (b.x - a.x) * t;
        const double y = a.y + (b.y - a.y) * t;
        const int layer = static_cast<int>(a.z + (b.z - a.z) * t) / 10;
        const int column = static_cast<int>(std::floor(x / 10));
        const int row = static_cast<int>(std::floor(y / 10));
        if (!(mode & finder.Record(column, row, layer).walkClass))
            continue;
        const double inX = std::min(x - column * 10, (column + 1) * 10 - x);
        const double inY = std::min(y - row * 10, (row + 1) * 10 - y);
        if (std::min(inX, inY) > 1.0)
            return false;
    }
    return true;
}

cPath smoothRow(int row, int firstColumn, int lastColumn)
{
    cPath points;
    for (int c = firstColumn; c <= lastColumn; ++c)
        points.PushBack(smoothCentre(c, row));
    return points;
}

TEST_F(PathSmooth, SightAlongAPixelRowIsTestedToo)
{
    LoadRows({"..........", "..........", "..........", ".....#....", "..........",
              ".........."});
    struct Case {
        const char* what;
        sPathPoint a, b;
        bool visible;
    } const table[] = {
        {"row 3 across the wall", smoothCentre(2, 3), smoothCentre(8, 3), false},
        {"row 3 the other way", smoothCentre(8, 3), smoothCentre(2, 3), false},
        {"row 3 up to the wall", smoothCentre(2, 3), smoothCentre(4, 3), true},
        {"row 2 passes above", smoothCentre(2, 2), smoothCentre(8, 2), true},
        {"a row with a layer step", smoothCentre(2, 3, 1), smoothCentre(8, 3, 0), false},
        {"a diagonal through the wall", smoothCentre(4, 2), smoothCentre(6, 4), false},
        {"a diagonal beside it", smoothCentre(4, 1), smoothCentre(8, 3), true},
        {"one point", smoothCentre(5, 3), smoothCentre(5, 3), false},
        {"outside the grid", sPathPoint{-400, -50, 0}, sPathPoint{-300, -50, 0}, true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(finder.LineOfSight(c.a, c.b, PATH_MODE_ALL), c.visible);
    }
    // Layers: the upper layers are blocked in this grid.
    EXPECT_FALSE(finder.LineOfSight(smoothCentre(2, 2, 1), smoothCentre(4, 2, 1), PATH_MODE_ALL));
    EXPECT_TRUE(finder.LineOfSight(smoothCentre(2, 2, 1), smoothCentre(4, 2, 1), 2));
}

// The pixel walk as written: x against y, then y against z (x and z along one pixel row),
// each point's cell looked up by division.
bool smoothReferenceSight(const cPathFinder& finder, const sPathPoint& a, const sPathPoint& b,
                          int mode)
{
    const int ax = std::abs(b.x - a.x), ay = std::abs(b.y - a.y), az = std::abs(b.z - a.z);
    const int sx = b.x < a.x ? -1 : 1, sy = b.y < a.y ? -1 : 1, sz = b.z < a.z ? -1 : 1;
    int x = a.x, y = a.y, z = a.z;
    int e1 = ay == 0 ? ax - az : ax - ay, e2 = ay - az;
    for (int i = 0; i < ax + ay + az + 1; ++i) {
        if (mode & finder.Record((x + 171) / 10, y / 10, z / 10).walkClass)
            return false;
        if (ay == 0 && e1 > 0) {
            x += sx;
            e1 -= 2 * az;
        } else if (ay == 0) {
            z += sz;
            e1 += 2 * ax;
        } else if (e1 > 0) {
            x += sx;
            e1 -= 2 * ay;
        } else if (e2 > 0) {
            y += sy;
            e1 += 2 * ax;
            e2 -= 2 * az;
        } else {
            z += sz;
            e2 += 2 * ay;
        }
    }
    return true;
}

// Random point pairs over a grid of the given columns × rows, with margins outside it: any
// direction, along one axis (x, y or z), a layer step on one pixel row, cell centres as
// smoothing meets them, short hops over cell borders and flat walks. Each is tested under
// both modes and an obstacles-only mode against the plain walk. Returns the blocked count.
int smoothCompareSights(const cPathFinder& finder, int columns, int rows, int pairs, uint32_t seed)
{
    std::mt19937 random(seed);
    const auto within = [&](int low, int high) {
        return low + static_cast<int>(random() % static_cast<uint32_t>(high - low + 1));
    };
    const int left = -171 - 40, right = (columns - 1) * 10 - 171 + 40;
    const int top = -40, bottom = (rows - 1) * 10 + 40;
    const auto point = [&] {
        return sPathPoint{within(left, right), within(top, bottom), within(-15, 35)};
    };
    const auto centre = [&] {
        return cPathFinder::CellCentre(within(0, columns - 1), within(0, rows - 1), within(0, 2));
    };
    const int modes[3] = {PATH_MODE_ALL, PATH_MODE_TERRAIN, PATH_WALK_OBSTACLE};
    int blocked = 0;
    for (int i = 0; i < pairs; ++i) {
        sPathPoint a = point(), b = point();
        switch (i % 8) {
        case 1: // along x
            b.y = a.y;
            b.z = a.z;
            break;
        case 2: // along y
            b.x = a.x;
            b.z = a.z;
            break;
        case 3: // along z
            b.x = a.x;
            b.y = a.y;
            break;
        case 4: // a layer step on one pixel row
            b.y = a.y;
            b.z = a.z + within(-20, 20);
            break;
        case 5:
            a = centre();
            b = i % 3 ? centre() : sPathPoint{a.x + within(-60, 60), a.y + within(-60, 60), a.z};
            break;
        case 6:
            b = sPathPoint{a.x + within(-25, 25), a.y + within(-25, 25), a.z + within(-12, 12)};
            break;
        case 7:
            b.z = a.z;
            break;
        default:
            break;
        }
        const int mode = modes[i % 3];
        const bool visible = finder.LineOfSight(a, b, mode);
        blocked += !visible;
        EXPECT_EQ(visible, smoothReferenceSight(finder, a, b, mode))
            << a << " to " << b << " mode " << mode;
        if (::testing::Test::HasFailure())
            return blocked;
    }
    return blocked;
}

TEST_F(PathSmooth, SightEqualsThePlainPixelWalk)
{
    std::mt19937 random(138);
    std::vector<int32_t> classes;
    for (int i = 0; i < 20 * 12 * 3; ++i)
        classes.push_back(random() % 100 < 15 ? 1 + static_cast<int>(random() % 2) : 0);
    LoadClasses(20, 12, classes);
    const int blocked = smoothCompareSights(finder, 20, 12, 30000, 139);
    EXPECT_GT(blocked, 3000);
    EXPECT_LT(blocked, 27000);
}

TEST_F(PathSmooth, SightEqualsThePlainPixelWalkOnTheDemoGrids)
{
    for (const char* grid : {"level1", "level45"}) {
        SCOPED_TRACE(grid);
        LoadNamedGrid(grid);
        // Obstacles on each layer, so that the modes differ.
        for (int id = 1; id <= 6; ++id)
            finder.MarkArea({id * 200 - 150, id * 90}, {id * 200 - 60, id * 90 + 70}, id, true,
                            id % 3);
        const int blocked = smoothCompareSights(finder, finder.Columns(), finder.Rows(), 40000,
                                                static_cast<uint32_t>(grid[5]));
        EXPECT_GT(blocked, 4000);
        EXPECT_LT(blocked, 36000);
    }
}

// FindPath's smoothed points are those of the plain walk's smoothing of the searched cells.
TEST_F(PathSmooth, SmoothedPathsFollowThePlainPixelWalk)
{
    std::mt19937 random(140);
    for (const char* grid : {"level1", "level45", "open"}) {
        SCOPED_TRACE(grid);
        LoadNamedGrid(grid);
        int found = 0;
        for (int i = 0; i < 150; ++i) {
            const int mode = i % 3 ? PATH_MODE_ALL : PATH_MODE_TERRAIN;
            const gPoint from = pathCellPoint(1 + static_cast<int>(random() % 135),
                                              1 + static_cast<int>(random() % 75));
            const gPoint to = pathCellPoint(1 + static_cast<int>(random() % 135),
                                            1 + static_cast<int>(random() % 75));
            cPath centres, path;
            const bool searched = finder.SearchPath(&centres, from, to, mode, nullptr);
            ASSERT_EQ(finder.FindPath(&path, from, to, mode, nullptr), searched);
            if (!searched)
                continue;
            ++found;
            std::vector<sPathPoint> expected{centres.At(0)};
            for (int k = 2; k < centres.Count(); ++k)
                if (!smoothReferenceSight(finder, expected.back(), centres.At(k), mode))
                    expected.push_back(centres.At(k - 1));
            if (centres.Count() > 1)
                expected.push_back(centres.At(centres.Count() - 1));
            ASSERT_EQ(pathPoints(path), expected) << from.x << "," << from.y << " to " << to.x
                                                  << "," << to.y;
        }
        EXPECT_GT(found, 60);
    }
}

TEST_F(PathSmooth, CornersAroundAWallOnTheRowStay)
{
    // Column 5 walled in rows 2..6; the way round leads through row 1.
    LoadRows({"............", "............", ".....#......", ".....#......", ".....#......",
              ".....#......", ".....#......", "............"});
    cPath path;
    ASSERT_TRUE(finder.FindPath(&path, pathCellPoint(2, 4), pathCellPoint(8, 4), PATH_MODE_ALL,
                                nullptr));
    ASSERT_GE(path.Count(), 3);
    EXPECT_EQ(path.At(0), smoothCentre(2, 4));
    EXPECT_EQ(path.At(path.Count() - 1), smoothCentre(8, 4));
    for (int i = 1; i < path.Count(); ++i)
        EXPECT_TRUE(smoothSegmentWalkable(finder, path.At(i - 1), path.At(i), PATH_MODE_ALL))
            << path.At(i - 1) << " to " << path.At(i);
    bool overTheTop = false;
    for (const sPathPoint& p : path)
        overTheTop = overTheTop || pathCellOf(p) == (sCell{5, 1, 0});
    EXPECT_TRUE(overTheTop) << "the gap's cell is a corner";
}

TEST_F(PathSmooth, OpenSightLeavesTheEnds)
{
    LoadRows({"..........", "..........", "..........", "..........", ".........."});
    gArray<sPathKeepBox> doors, appearing;
    cPath out;
    finder.Smooth(smoothRow(3, 1, 8), &out, PATH_MODE_ALL, doors, appearing);
    EXPECT_EQ(pathPoints(out), (std::vector<sPathPoint>{smoothCentre(1, 3), smoothCentre(8, 3)}));
    cPath two = smoothRow(3, 4, 4);
    two.PushBack(smoothCentre(4, 3));
    finder.Smooth(two, &out, PATH_MODE_ALL, doors, appearing);
    EXPECT_EQ(out.Count(), 2) << "a one-cell path keeps both centres";
}

TEST_F(PathSmooth, AnArmDoorKeepsTheFirstPointInsideIt)
{
    LoadRows({"..........", "..........", "..........", "..........", ".........."});
    // Centred on cell (4, 3), 12 pixels each way: the centres of columns 3, 4 and 5 lie inside.
    const sPathPoint c = smoothCentre(4, 3);
    gArray<sPathKeepBox> doors, appearing;
    doors.PushBack(sPathKeepBox{static_cast<float>(c.x), static_cast<float>(c.y), 12, 12});
    cPath out;
    finder.Smooth(smoothRow(3, 1, 8), &out, PATH_MODE_ALL, doors, appearing);
    EXPECT_EQ(pathPoints(out), (std::vector<sPathPoint>{smoothCentre(1, 3), smoothCentre(3, 3),
                                                        smoothCentre(8, 3)}));
    EXPECT_EQ(doors.Count(), 0) << "the door leaves the list";

    // A box edge is outside: half size 10 holds only the centre of column 4.
    doors.PushBack(sPathKeepBox{static_cast<float>(c.x), static_cast<float>(c.y), 10, 10});
    finder.Smooth(smoothRow(3, 1, 8), &out, PATH_MODE_ALL, doors, appearing);
    EXPECT_EQ(pathPoints(out), (std::vector<sPathPoint>{smoothCentre(1, 3), smoothCentre(4, 3),
                                                        smoothCentre(8, 3)}));
}

TEST_F(PathSmooth, AnAppearingObstacleKeepsEveryPointInsideIt)
{
    LoadRows({"..........", "..........", "..........", "..........", ".........."});
    const sPathPoint c = smoothCentre(4, 3);
    gArray<sPathKeepBox> doors, appearing;
    appearing.PushBack(sPathKeepBox{static_cast<float>(c.x), static_cast<float>(c.y), 12, 12});
    cPath out;
    finder.Smooth(smoothRow(3, 1, 8), &out, PATH_MODE_ALL, doors, appearing);
    EXPECT_EQ(pathPoints(out),
              (std::vector<sPathPoint>{smoothCentre(1, 3), smoothCentre(3, 3), smoothCentre(4, 3),
                                       smoothCentre(5, 3), smoothCentre(8, 3)}));
    EXPECT_EQ(appearing.Count(), 1);
}

} // namespace

// The path finder on the demo's level 1 (its map.bin and the objects of its map.ini placed by
// hand): the road crack closes the only gap in the river, clearing it opens the way and tells
// the watched buildings once; paths to an object's work points; obstacles marked by the map.
#include "mapTestKit.h"

#include "core/util/cBinaryStream.h"
#include "core/util/strHash.h"
#include "game/map/cPathFinder.h"

#include <algorithm>
#include <cmath>

namespace {

// A plain object of a type and sub-type at a position with up to three support offsets.
Map::cObject* demoObject(int id, const char* type, const char* subType, float x, float y,
                         std::vector<gPoint> supports)
{
    // Filled in completely before AddObject hands it to the map. The tests keep the bare pointer
    // and do not delete it themselves.
    auto* object = new Map::cObject();
    object->id = id;
    // Types and sub-types are compared as hashes of their names, so the spelling here has to match
    // the one the game code hashes.
    object->typeId = static_cast<int32_t>(strHashSafe(type));
    object->subTypeId = static_cast<int32_t>(strHashSafe(subType));
    object->x = x;
    object->y = y;
    object->supportsAmount = static_cast<int32_t>(supports.size());
    // There is no bounds check here; callers must keep to the three offsets named above.
    for (size_t i = 0; i < supports.size(); ++i)
        object->supports[i] = supports[i];
    gMap->AddObject(object);
    return object;
}

// Gives each test a path finder whose grid holds the terrain of level 1 but no objects. Tests that
// need the level's buildings and the crack call PlaceLevelOne, the others add their own objects to
// the bare terrain.
class PathDemoLevel : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        ASSERT_NE(gPathFinder, nullptr) << "made with the map";
        work.Write("data/maps/1/map.bin",
                   readFileBytes(std::string(BRASK_BUILD_DATA) + "/maps/1/map.bin"));
        Core::cBinaryStream stream;
        ASSERT_TRUE(stream.Open("data/maps/1/map.bin"));
        // CreateGrid reads from the stream's current position, and the grid sits at a fixed
        // distance from the end of the file. Without this seek the leading bytes would be taken
        // for walk classes.
        stream.SetPosition(stream.Size() - cPathFinder::kMapBinTail);
        gPathFinder->CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, &stream);
    }
    // The objects of level 1 that matter for walking, at their map.ini places.
    void PlaceLevelOne()
    {
        barn = demoObject(1, "building", "barn", 180, 330, {{0, 60}});
        crack = demoObject(3, "brokenPath", "roadcrack", 510, 390, {{-80, 0}});
        // Obstacle sizes are half extents around the position. The crack covers x 465 to 555 and y
        // 355 to 425, which is columns 63 to 72 and rows 35 to 42, enough to close the gap at
        // columns 64 to 72, rows 36 to 41.
        crack->obstacleXS = 45;
        crack->obstacleYS = 35;
        // Only the flag is set here; the cells are marked by the Sort below, once all the objects
        // are in the map.
        crack->SetFlag(Map::OBJECT_OBSTACLE, true);
        mine = demoObject(4, "building", "cBuildingMine", 760, 260, {{0, 70}});
        foodGen = demoObject(5, "building", "FoodGenerator", 800, 560, {{-70, 30}});
        gMap->Sort(); // marks every obstacle
    }
    // The ids of the buildings reported reachable, in the order of the events. The recorder keeps
    // growing, so a test that wants only new reports must clear it first.
    std::vector<int> Reachable() const
    {
        std::vector<int> ids;
        for (const Game::cEvent& e : recorder.events)
            if (e.type == GameEvent::ObjectReachableAgain)
                ids.push_back(e.objectId);
        return ids;
    }

    Map::cObject* barn = nullptr;
    Map::cObject* crack = nullptr;
    Map::cObject* mine = nullptr;
    Map::cObject* foodGen = nullptr;
};

TEST_F(PathDemoLevel, TheRoadCrackClosesTheRiverUntilItIsCleared)
{
    PlaceLevelOne();
    const gPoint barnDoor{180, 390}, mineDoor{760, 330};
    EXPECT_EQ(barn->GetSupportPoint(0).x, barnDoor.x);
    EXPECT_EQ(mine->GetSupportPoint(0).y, mineDoor.y);
    cPath path;
    EXPECT_FALSE(gPathFinder->FindPath(&path, barnDoor, mineDoor, PATH_MODE_ALL, nullptr));
    // No path is reported as -1, which keeps it apart from a length of zero.
    EXPECT_EQ(gPathFinder->PathLength(barnDoor, mineDoor, PATH_MODE_ALL), -1);
    // Cell (68, 38) has its centre at (514, 385), well inside the crack, and the record names the
    // object that blocks it.
    EXPECT_EQ(gPathFinder->Record(68, 38, 0).obstacleId, 3);

    gPathFinder->SetBarn(barn->id);
    gPathFinder->AddWatchedBuilding(mine->id);
    gPathFinder->AddWatchedBuilding(foodGen->id);
    // Checking while the river is still closed must report nothing and keep both buildings
    // watched, or the clearing below would have nobody to tell.
    gPathFinder->RevalidatePaths();
    EXPECT_TRUE(Reachable().empty());

    // Clearing the obstacle is enough to have the watched buildings checked again; the test does
    // not call RevalidatePaths a second time. Buildings that have been told leave the watch list.
    crack->SetObstacle(false);
    EXPECT_EQ(Reachable(), (std::vector<int>{4, 5})) << "each told once";
    EXPECT_EQ(gPathFinder->WatchedBuildings().Count(), 0);

    ASSERT_TRUE(gPathFinder->FindPath(&path, barnDoor, mineDoor, PATH_MODE_ALL, nullptr));
    // A path runs between cell centres and not between the points asked for. The barn's point
    // (180, 390) lies in column (180 + 171) / 10 = 35, row 39, and the mine's (760, 330) in column
    // 93, row 33.
    EXPECT_EQ(path.At(0), cPathFinder::CellCentre(35, 39, 0));
    EXPECT_EQ(path.At(path.Count() - 1), cPathFinder::CellCentre(93, 33, 0));
    // Every segment, sampled every third of a pixel, keeps to walkable cells and crosses the
    // river's columns only in the gap's rows (a diagonal cell step may touch a cell's corner).
    for (int i = 1; i < path.Count(); ++i) {
        const sPathPoint a = path.At(i - 1), b = path.At(i);
        // The added 1 keeps the divisor of t above zero even for a segment without length.
        const int steps = static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) * 3) + 1;
        for (int k = 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            // Adding 171 shifts map x to grid x, where column c starts at 10c.
            const double x = a.x + 171 + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            const int column = static_cast<int>(std::floor(x / 10));
            const int row = static_cast<int>(std::floor(y / 10));
            // The distance from the sample to the nearest side of its cell. At grid x 642 the
            // sides of column 64 are 2 and 8 pixels away. Samples within one pixel of a side are
            // skipped below, as they may only graze a corner.
            const double depth = std::min(std::min(x - column * 10, (column + 1) * 10 - x),
                                          std::min(y - row * 10, (row + 1) * 10 - y));
            if (depth <= 1.0)
                continue;
            ASSERT_EQ(gPathFinder->Record(column, row, 0).walkClass, 0)
                << "segment " << i << " in cell " << column << "," << row;
            if (column >= 64 && column <= 72) {
                ASSERT_TRUE(row >= 36 && row <= 41) << "segment " << i << " row " << row;
            }
        }
    }

    // A second clearing tells nobody.
    recorder.events.clear();
    gMap->MarkObstacle(crack->id, false);
    EXPECT_TRUE(Reachable().empty());
}

TEST_F(PathDemoLevel, ObstaclesInTheSideBandsBlockWhateverTheScreen)
{
    // On a screen 1024 wide both rocks stand outside the visible 0 to 1023, yet inside the grid,
    // which reaches from x -171 to 1198.
    gameSetScreenValues(1024, 768, 0);
    Map::cObject* rock = demoObject(7, "obstacle", "rock", 1100, 300, {});
    rock->obstacleXS = 60;
    rock->obstacleYS = 20;
    rock->SetObstacle(true);
    Map::cObject* left = demoObject(8, "obstacle", "rock", -120, 300, {});
    left->obstacleXS = 30;
    left->obstacleYS = 20;
    left->SetObstacle(true);
    // The rock spans x 1040 to 1160, so 1150 and 1045 are near its two ends. The terrain there is
    // open, which is why the class equals the obstacle bit alone.
    EXPECT_EQ(gPathFinder->Record(cPathFinder::ColumnOf(1150), 30, 0).walkClass,
              PATH_WALK_OBSTACLE);
    EXPECT_EQ(gPathFinder->Record(cPathFinder::ColumnOf(1045), 31, 0).obstacleId, 7);
    EXPECT_EQ(gPathFinder->Record(cPathFinder::ColumnOf(-140), 30, 0).obstacleId, 8);
    rock->SetObstacle(false);
    EXPECT_EQ(gPathFinder->Record(cPathFinder::ColumnOf(1150), 30, 0).walkClass, 0);
    // Clearing one rock must leave the marks of the other alone.
    EXPECT_EQ(gPathFinder->Record(cPathFinder::ColumnOf(-140), 30, 0).obstacleId, 8);
}

TEST_F(PathDemoLevel, RemovingAnObstacleWithItsParentClearsItsCells)
{
    Map::cObject* parent = demoObject(10, "building", "hut", 300, 200, {});
    Map::cObject* log = demoObject(11, "obstacle", "log", 300, 260, {});
    log->parentId = parent->id;
    log->obstacleXS = 20;
    log->obstacleYS = 10;
    log->obstacleLayer = 1;
    log->SetFlag(Map::OBJECT_OBSTACLE, true);
    gMap->Sort();
    const int column = cPathFinder::ColumnOf(300);
    EXPECT_EQ(gPathFinder->Record(column, 26, 1).obstacleId, 11);
    // This deletes the log along with its parent, so neither pointer may be used after it.
    gMap->DeleteWithChildren(parent->id);
    // Only the obstacle bit is tested, because the terrain of layer 1 is itself blocked in this
    // level and the class does not drop to 0.
    EXPECT_EQ(gPathFinder->Record(column, 26, 1).walkClass & PATH_WALK_OBSTACLE, 0);
    EXPECT_EQ(gPathFinder->Record(column, 26, 1).obstacleId, -1);
}

TEST_F(PathDemoLevel, WorkPointsAreChosenByPathLength)
{
    PlaceLevelOne();
    crack->SetObstacle(false);
    // Three work points: across the river (far), beside the walker, and inside the river.
    Map::cObject* target =
        demoObject(20, "building", "well", 300, 400, {{500, -10}, {-60, -10}, {210, -300}});
    cPath path;
    // The three points are (800, 390), (240, 390) and (510, 100). The last lies in column 68, row
    // 10, in the river, and the second is only a short walk from the barn.
    EXPECT_EQ(gPathFinder->NearestWorkPoint(barn, target, PATH_MODE_ALL), 1);
    // The last argument picks a work point by index; -1 leaves the choice to the finder, which
    // takes the nearest.
    ASSERT_TRUE(gPathFinder->FindPathToSubject(&path, barn, target, PATH_MODE_ALL, -1));
    EXPECT_EQ(path.At(path.Count() - 1), cPathFinder::CellCentre(cPathFinder::ColumnOf(240), 39, 0));
    ASSERT_TRUE(gPathFinder->FindPathToSubject(&path, barn, target, PATH_MODE_ALL, 0));
    EXPECT_EQ(path.At(path.Count() - 1), cPathFinder::CellCentre(cPathFinder::ColumnOf(800), 39, 0));
    EXPECT_FALSE(gPathFinder->FindPathToSubject(&path, barn, target, PATH_MODE_ALL, 2))
        << "a work point in the river";
    // The walk is measured from the walker's own position (180, 330), not from its work point
    // (180, 390).
    EXPECT_EQ(gPathFinder->PathLengthBetween(barn, target, PATH_MODE_ALL),
              gPathFinder->PathLength(gPoint{180, 330}, gPoint{240, 390}, PATH_MODE_ALL));

    // Walled in: no work point is reachable.
    crack->SetObstacle(true);
    Map::cObject* island = demoObject(21, "building", "well", 700, 200, {{0, 0}, {20, 0}});
    EXPECT_EQ(gPathFinder->NearestWorkPoint(barn, island, PATH_MODE_ALL), -1);
    EXPECT_FALSE(gPathFinder->FindPathToSubject(&path, barn, island, PATH_MODE_ALL, -1));
    // Unlike PathLength, this gives 0 and not -1 when nothing is reachable, so a caller cannot
    // tell "no way" from the length alone.
    EXPECT_EQ(gPathFinder->PathLengthBetween(barn, island, PATH_MODE_ALL), 0);

    // The obstacles between the barn's work point and the island's: the crack.
    gArray<int> collect;
    gPathFinder->PrecomputePaths(barn, island, &collect);
    // The route through the crack crosses many of its cells, but its id is collected once.
    ASSERT_EQ(collect.Count(), 1);
    EXPECT_EQ(collect[0], crack->id);
}

TEST_F(PathDemoLevel, SmoothingKeepsPointsInArmDoorsAndAppearingObstacles)
{
    // The door is not flagged as an obstacle, so the walk goes straight through it. On this open
    // row smoothing would otherwise leave just the two ends.
    Map::cObject* door = demoObject(30, "brokenPath", "armdoor", 300, 600, {});
    door->obstacleXS = 12;
    door->obstacleYS = 12;
    cPath path;
    const gPoint from{cPathFinder::CellCentre(40, 60, 0).x, 605};
    const gPoint to{cPathFinder::CellCentre(60, 60, 0).x, 605};
    ASSERT_TRUE(gPathFinder->FindPath(&path, from, to, PATH_MODE_ALL, nullptr));
    // Door centre (300, 600): the centres of columns 46 and 47 lie inside; 46 is kept.
    ASSERT_EQ(path.Count(), 3);
    // Column c has its centre at x 10c - 166, so 46 is at 294 and 47 at 304. Both lie within 288
    // to 312, while 45 at 284 and 48 at 314 do not.
    EXPECT_EQ(path.At(1), cPathFinder::CellCentre(46, 60, 0));

    Map::cObject* appear = demoObject(31, "appear_obstacle", "simple", 400, 600, {});
    appear->obstacleXS = 12;
    appear->obstacleYS = 12;
    gMap->MarkObstacle(31, false); // empties the cache
    // The ends and the mode are the same as before, so with a filled cache this would return the
    // earlier path of three points and miss the new object.
    ASSERT_TRUE(gPathFinder->FindPath(&path, from, to, PATH_MODE_ALL, nullptr));
    // Its centre (400, 600): columns 56 and 57 inside, each kept.
    EXPECT_EQ(std::vector<sPathPoint>(path.begin(), path.end()),
              (std::vector<sPathPoint>{cPathFinder::CellCentre(40, 60, 0),
                                       cPathFinder::CellCentre(46, 60, 0),
                                       cPathFinder::CellCentre(56, 60, 0),
                                       cPathFinder::CellCentre(57, 60, 0),
                                       cPathFinder::CellCentre(60, 60, 0)}));
}

TEST_F(PathDemoLevel, ThePathFinderGoesWithTheMap)
{
    // Any pointer to the old path finder is stale from here on. The new one starts with an empty
    // cache and without the grid that SetUp loaded.
    cMap::Destroy();
    EXPECT_EQ(gPathFinder, nullptr);
    cMap::Create();
    ASSERT_NE(gPathFinder, nullptr);
    EXPECT_EQ(gPathFinder->Cache().FreeCount(), cPathCache::kSize);
    EXPECT_EQ(gPathFinder->Columns(), 0) << "the grid comes with the level's loading";
}

} // namespace

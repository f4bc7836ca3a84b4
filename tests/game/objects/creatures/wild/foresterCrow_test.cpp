// The forester crow: every place blocked at link time with place 0's cost, the perch and fidget
// cycle, an order's flight to the current target and the landing that frees that place only
// and makes the next one current, the order without a path, and a crow without places.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/util/gameScreen.h"
#include "game/map/cFog.h"
#include "game/map/cPathFinder.h"
#include "game/objects/creatures/wild/cForesterCrow.h"

namespace {

using Map::cForesterCrow;

// Fixture for a crow at (400, 300) with up to two filled places. The order tests need a fixed
// sequence: ClearLevelAndWorker first, then the store's amounts, then Crow(), because Crow() marks
// the worker as being at home and the order is paid from that store.
class ForesterCrowTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // The lengths matter to the perch and fidget test: a perch period must be a multiple of
        // 400 ms and a fidget lasts 300 ms.
        AddAnimations({{"Crow_Perch", 400},
                       {"Crow_Fidget", 300},
                       {"Crow_Home", 500},
                       {"Crow_Fly", 200}});
        // The recorder has to listen before a crow takes off, or Heard(ForesterCrowFlew) would
        // come back empty.
        registry.Subscribe(GameEvent::ForesterCrowFlew, &recorder);
    }
    // At (400, 300): place 0 flies right to (600, 300) and blocks around (500, 300); place 1
    // flies down to (400, 500) and blocks around (400, 400).
    cForesterCrow* Crow(const std::string& keys = "")
    {
        std::string anims = "anim0=Crow_Perch\nanim1=Crow_Fidget\nanim2=Crow_Home\n";
        // The eight flight slots share one animation, so the animation's name can't tell the
        // direction flown. Tests read walker.Slot() for that.
        for (int slot = 3; slot <= 10; ++slot)
            anims += "anim" + std::to_string(slot) + "=Crow_Fly\n";
        cForesterCrow* crow = Load<cForesterCrow>(
            "Crow1", "forestercrow", "forestercrow",
            "x=400\ny=300\nPerson_Repair_Time=500\nobstacleSizeX=30\nobstacleSizeY=30\n" + anims +
                keys,
            30);
        // The worker may be null here, so a test that gives no order can still load a crow.
        if (worker)
            worker->atHome = true; // the order takes a worker as the crow asks
        return crow;
    }
    std::string Places() const
    {
        // Blocked spots are offsets from the crow, while targets are map points: 400 + 100 gives
        // the blocked x of 500 for place 0, and 300 + 100 the blocked y of 400 for place 1. The
        // offsets left out count as 0. The food costs differ, 3 and 5, so a test can tell which
        // place is current.
        return "targetX0=600\ntargetY0=300\nobstacleDeltaX0=100\nobstacleSizeX0=20\n"
               "obstacleSizeY0=20\nTakeResource0_Food=3\n"
               "targetX1=400\ntargetY1=500\nobstacleDeltaY1=100\nobstacleSizeX1=20\n"
               "obstacleSizeY1=20\nTakeResource1_Food=5\n";
    }
    // The cell under the map point blocks.
    static bool Blocked(int x, int y)
    {
        // Cells are 10 units wide and the map's x is shifted by 171 before the division: (500,
        // 300) falls in cell (67, 30), and (400, 300) in cell (57, 30).
        return (gPathFinder->Record((x + 171) / 10, y / 10, 0).walkClass & PATH_WALK_OBSTACLE) !=
               0;
    }
    void OrderAndLand(cForesterCrow* crow)
    {
        OrderAndArrive(crow, worker);
        Play([&] { return crow->stage == 2; });
        ASSERT_EQ(crow->stage, 2);
        Play([&] { return crow->stage != 2; });
    }
};

TEST_F(ForesterCrowTest, AtLinkEveryPlaceBlocksAndPlaceZeroIsCurrent)
{
    cForesterCrow* crow = Crow(Places());
    EXPECT_EQ(crow->targets[1].y, 500);
    EXPECT_EQ(crow->takeResources[1][ResourceKind::Food], 5);
    EXPECT_TRUE(Blocked(500, 300));
    EXPECT_TRUE(Blocked(400, 400));
    EXPECT_FALSE(Blocked(400, 300)) << "its own rectangle is 0 x 0";
    // Linking copies place 0's price into the Repair operation and its offset and size into the
    // crow's own obstacle fields. They follow placeIndex later, so the second order costs 5.
    EXPECT_EQ(crow->operationTable.Cost(OperationKind::Repair)[ResourceKind::Food], 3);
    EXPECT_EQ(crow->obstacleX, 100);
    EXPECT_EQ(crow->obstacleXS, 20);
    EXPECT_FALSE(crow->closed);
    // Index 3 lies beyond the three targets the editor keys can reach. Target() must answer with
    // zeros there instead of reading outside the array.
    EXPECT_EQ(crow->Target(3).x, 0) << "reads past the places give zeros";
    EXPECT_TRUE(crow->WantsWorkerFromHome());

    // Sorting builds the marks again, so a place that was blocked once at link and then forgotten
    // would show up as free here.
    gMap->Sort(); // the map re-marks its obstacles
    EXPECT_TRUE(Blocked(400, 400));
}

// Places at the integer's ends are held in the window range where they are read: the blocked
// rectangles (the crow's place plus the offset, less and plus the size) stay inside the integer.
TEST_F(ForesterCrowTest, PlacesAtTheIntegerLimitsAreHeldInTheWindowRange)
{
    // With the clamp the largest sum is 400 + 32767 + 32767 = 65934, which an int holds easily.
    // Without it, 400 + 2147483647 would already overflow.
    cForesterCrow* crow = Crow("targetX0=2147483647\ntargetY0=-2147483648\n"
                               "obstacleDeltaX0=2147483647\nobstacleDeltaY0=-2147483648\n"
                               "obstacleSizeX0=2147483647\nobstacleSizeY0=2147483647\n"
                               "targetX1=-40000\ntargetY1=40000\nobstacleSizeX1=20\n");
    ASSERT_NE(crow, nullptr);
    EXPECT_EQ(crow->targets[0].x, 32767);
    EXPECT_EQ(crow->targets[0].y, -32768);
    EXPECT_EQ(crow->obstacleDeltas[0].x, 32767);
    EXPECT_EQ(crow->obstacleDeltas[0].y, -32768);
    EXPECT_EQ(crow->obstacleSizes[0].x, 32767);
    EXPECT_EQ(crow->obstacleSizes[0].y, 32767);
    // Values just outside the range are clamped too, not wrapped: -40000 becomes -32768, where
    // keeping the low 16 bits would give 25536.
    EXPECT_EQ(crow->targets[1].x, -32768);
    EXPECT_EQ(crow->targets[1].y, 32767);
    // No expectation follows: the call makes the map work out the rectangles once more from the
    // extreme values.
    gMap->Sort(); // the map re-marks its obstacles
}

TEST_F(ForesterCrowTest, EditorKeysOneToThreeSetTheTargets)
{
    cForesterCrow* crow = Crow(Places());
    // The digit less one is the index, so '2' writes targets[1] and '3' writes targets[2].
    crow->EditSupportPoint('2', gPoint{420, 520});
    crow->EditSupportPoint('3', gPoint{700, 100});
    // By the same rule '4' would give index 3 and '0' index -1. Both must be ignored, and the
    // checks below show that the three targets keep their values.
    crow->EditSupportPoint('4', gPoint{1, 1});
    crow->EditSupportPoint('0', gPoint{2, 2});
    EXPECT_EQ(crow->targets[0].x, 600) << "untouched";
    EXPECT_EQ(crow->targets[1].x, 420);
    EXPECT_EQ(crow->targets[1].y, 520);
    EXPECT_EQ(crow->targets[2].x, 700);
    EXPECT_EQ(crow->targets[2].y, 100);
}

TEST_F(ForesterCrowTest, ItPerchesSevenToFifteenRunsThenFidgetsOnce)
{
    cForesterCrow* crow = Crow(Places());
    EXPECT_EQ(crow->stage, 0);
    // The perch lasts a whole number of animation runs, from 7 * 400 = 2800 ms to 15 * 400 = 6000
    // ms, so the fidget never cuts a run short.
    EXPECT_EQ(crow->waitTimer.period % 400, 0);
    EXPECT_GE(crow->waitTimer.period, 7 * 400);
    EXPECT_LE(crow->waitTimer.period, 15 * 400);
    Play([&] { return crow->stage == 1; });
    EXPECT_EQ(crow->currentAnim, Map::CROW_SLOT_FIDGET);
    EXPECT_EQ(crow->waitTimer.period, 300);
    Play([&] { return crow->stage == 0; }, 400);
    EXPECT_EQ(crow->currentAnim, Map::CROW_SLOT_PERCHED);
}

TEST_F(ForesterCrowTest, TwoOrdersSendItFromBothPlacesAndThenItTakesNoMore)
{
    ClearLevelAndWorker("Worker", 300, 300);
    // Ten food pays for both orders: 10 - 3 = 7 after the first and 7 - 5 = 2 after the second.
    store.amounts = Game::cResources{{0, 10, 0, 0}};
    cForesterCrow* crow = Crow(Places());
    Map::cObject* blocker = new Map::cObject();
    blocker->id = 41;
    // The name ties this plain object to the crow: when DrivenAway arrives for "Crow1", the object
    // starts to fade.
    blocker->removeBlockName.Set("Crow1");
    gMap->AddObject(blocker);
    registry.Subscribe(GameEvent::DrivenAway, blocker); // as its link subscribes it

    OrderAndArrive(crow, worker);
    EXPECT_EQ(crow->operation.walkAction, 3);
    EXPECT_EQ(crow->operation.workAction, 8);
    // The price is gone from the store once the worker has arrived, before the crow takes off.
    EXPECT_EQ(store.amounts[ResourceKind::Food], 7);
    Play([&] { return crow->stage == 2; });
    ASSERT_EQ(crow->stage, 2);
    ASSERT_EQ(Heard(GameEvent::ForesterCrowFlew).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::ForesterCrowFlew)[0].objectId, crow->id);
    EXPECT_EQ(Heard(GameEvent::ForesterCrowFlew)[0].x, 400);
    EXPECT_TRUE(crow->closed);
    // Two slots are in use during a flight: currentAnim shows what stays at the home place, and
    // the walker holds the slot of the flying bird.
    EXPECT_EQ(crow->currentAnim, Map::CROW_SLOT_HOME_IN_FLIGHT);
    EXPECT_EQ(crow->walker.Slot(), Map::CROW_SLOT_FLIGHT + 2) << "flying right";
    EXPECT_EQ(mapSoundCount("RavenStart"), 1);

    Play([&] { return crow->stage != 2; });
    EXPECT_EQ(crow->stage, 0);
    ASSERT_EQ(Effects("ForesterCrowStop").size(), 1u);
    // The landing leaves one effect at the target and another at the crow's home, x 400, where it
    // appears again for the next order.
    EXPECT_NEAR(Effects("ForesterCrowStop")[0]->x, 600, 10);
    ASSERT_EQ(Effects("ForesterCrowRespawn").size(), 1u);
    EXPECT_EQ(Effects("ForesterCrowRespawn")[0]->x, 400);
    EXPECT_FALSE(Blocked(500, 300));
    EXPECT_TRUE(Blocked(400, 400)) << "the second place stays blocked";
    ASSERT_EQ(Heard(GameEvent::DrivenAway).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::DrivenAway)[0].param0, 1);
    EXPECT_FALSE(blocker->fadeTimer.IsStopped()) << "named after the crow: fades out";
    EXPECT_EQ(crow->placeIndex, 1);
    EXPECT_FALSE(crow->closed);
    EXPECT_EQ(crow->operationTable.Cost(OperationKind::Repair)[ResourceKind::Food], 5);
    EXPECT_EQ(crow->obstacleY, 100);
    EXPECT_EQ(mapSoundCount("RavenOpen"), 1);

    // The worker must be released and at home again, or the crow could not take him for the second
    // order.
    ClearWorkers();
    worker->atHome = true;
    OrderAndArrive(crow, worker);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 2);
    Play([&] { return crow->stage == 2; });
    Play([&] { return crow->stage != 2; });
    EXPECT_FALSE(Blocked(400, 400));
    // The index moves on even though place 2 has no target. That empty place is what closes the
    // crow for good.
    EXPECT_EQ(crow->placeIndex, 2);
    EXPECT_EQ(Heard(GameEvent::DrivenAway).size(), 2u);
    EXPECT_TRUE(crow->closed) << "no third place";
    ClearWorkers();
    EXPECT_FALSE(crow->OnClick(true));
}

TEST_F(ForesterCrowTest, TheFlightOpensTheFogAlongItOnLevelsAboveFive)
{
    // gFog is global and each pass points it at a local fog, so it has to be put back before that
    // fog goes out of scope.
    Map::cFog* const saved = gFog;
    // Levels 5 and 6 lie on either side of the limit: the fog stays at 5 and opens at 6.
    for (int level : {5, 6}) {
        SCOPED_TRACE(level);
        ClearLevelAndWorker("Worker", 300, 300);
        cProfile::Instance()->SetCurrentLevel(level, false);
        store.amounts = Game::cResources{{0, 10, 0, 0}};
        Map::cFog fog;
        CoverWithFog(fog);
        cForesterCrow* crow = Crow(Places());
        OrderAndArrive(crow, worker);
        // The fog goes on after the order is given, so it can't get in the way of the click or the
        // worker's walk.
        gFog = &fog; // the crow in the open, its flight under the fog
        Play([&] { return crow->stage == 2; });
        Play([&] { return crow->stage != 2; });
        // Half-way along the flight, in game coordinates.
        EXPECT_EQ(fog.IsFogged(gPoint{500 + gameSideOffset(), 300}), level <= 5);
        // This point is 100 below the flight line, so the opened strip must be narrower than that.
        EXPECT_TRUE(fog.IsFogged(gPoint{500 + gameSideOffset(), 400})) << "off the flight";
        gFog = saved;
    }
}

TEST_F(ForesterCrowTest, WithoutAPathTheOrderIsPostedButItStaysPerched)
{
    ClearLevelAndWorker("Worker", 300, 300);
    // The target lies far to the left of the map, so no path to it can be found.
    cForesterCrow* crow = Crow("targetX0=-5000\ntargetY0=300\n");
    OrderAndArrive(crow, worker);
    // The wait is for the event, because the stage never becomes 2 in this case.
    Play([&] { return !Heard(GameEvent::ForesterCrowFlew).empty(); });
    EXPECT_EQ(Heard(GameEvent::ForesterCrowFlew).size(), 1u);
    EXPECT_EQ(crow->stage, 0);
    // The perch and fidget cycle doesn't start again after the failed flight.
    EXPECT_TRUE(crow->waitTimer.IsStopped());
}

TEST_F(ForesterCrowTest, ACrowWithoutPlacesBlocksNothingAndStaysClosed)
{
    // A place counts once it has a target. Here the offset, size and price are given without one,
    // so nothing is blocked and the crow is closed, yet the price is still copied into the
    // operation.
    cForesterCrow* crow = Crow("obstacleDeltaX0=100\nobstacleSizeX0=20\nobstacleSizeY0=20\n"
                               "TakeResource0_Gold=2\n");
    EXPECT_TRUE(crow->closed);
    EXPECT_FALSE(Blocked(500, 300));
    EXPECT_EQ(crow->operationTable.Cost(OperationKind::Repair)[ResourceKind::Gold], 2);
}

} // namespace

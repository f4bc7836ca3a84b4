// Falling obstacles and stalactites: the wait for the bonus, the fall, the block and its repair,
// the target that goes first, the squid, the shakes, and nameless events that name nothing.
#include "game/objects/economyTestKit.h"

#include "game/map/cMap.h"
#include "game/objects/obstacles/cFallingObstacle.h"
#include "game/objects/obstacles/cFallingStalactite.h"
#include "game/rules/cEventRegistry.h"

#include <string>

namespace {

// The common keys put the object at (510, 390), the same point that Blocked asks about, so the two
// must be changed together. The repair costs 5 Food and takes 3000 ms.
std::string fallKeys(const std::string& extra)
{
    return "x=510\ny=390\nobstacleXS=45\nobstacleYS=35\nboundXS=45\nboundYS=40\nsupportX=-80\n"
           "Person_Repair_Time=3000\nPerson_Repair_Time_Food=5\n" +
           extra;
}

// Loads falling obstacles and stalactites, posts the events they wait for, and steps the map by
// hand, so that each stage of a fall can be checked to within 25 ms.
class FallTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The recorder hears only the types it is subscribed to. ObstacleFell is added here, since
        // the tests count it and also rely on its absence.
        registry.Subscribe(GameEvent::ObstacleFell, &recorder);
        work.Write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=Refuse\n");
    }
    // The id is part of the name, so objects loaded with different ids also have different names.
    // The subtype picks the variant, such as the squid.
    Map::cFallingObstacle* Obstacle(const std::string& extra, int id = 3,
                                    const char* subType = "fallingobstacle")
    {
        return Load<Map::cFallingObstacle>("Fall" + std::to_string(id), "brokenPath", subType,
                                           fallKeys(extra), id);
    }
    Map::cFallingStalactite* Stalactite(const std::string& extra, int id = 5)
    {
        return Load<Map::cFallingStalactite>("Stal" + std::to_string(id), "brokenPath",
                                             "fallingstalactite", fallKeys(extra), id);
    }
    // Posts an event about an object that need not be on the map: the obstacles compare name ids
    // only, so no bonus or target has to be loaded.
    static void Post(int type, const char* name)
    {
        const int32_t id = Map::mapNameId(name);
        gamePostEvent(type, [&](Game::cEvent& e) { e.nameId = id; });
    }
    bool Blocked() const
    {
        return (gPathFinder->Record(cPathFinder::ColumnOf(510), cPathFinder::RowOf(390), 0)
                    .walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
    // Steps of 25 ms through the map for ms.
    void Run(int ms)
    {
        // A time that is no multiple of 25 is rounded up: 990 would run 40 steps, or 1000 ms. The
        // checks at exact limits therefore use multiples of 25.
        for (int t = 0; t < ms; t += 25)
            gMap->Update(25);
    }
};

TEST_F(FallTest, AnObstacleWaitsHiddenAndBlocksFromTheLoadWhenBroken)
{
    Map::cFallingObstacle* fall =
        Obstacle("isBroken=1\nDeletingBonus=Gold1\ntargetTag=Rock1\n");
    EXPECT_EQ(fall->deletingBonus.c_str(), std::string("Gold1"));
    EXPECT_EQ(fall->deletingBonusId, Map::mapNameId("Gold1"));
    EXPECT_EQ(fall->targetTag.c_str(), std::string("Rock1"));
    // Before the fall the way is already closed, although the player can neither see nor click the
    // obstacle.
    EXPECT_TRUE(fall->IsHidden());
    EXPECT_FALSE(fall->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(fall->fallState, Map::FALL_WAITING);
    // Five times the 1000 ms wait, so a wait started by mistake would have run out.
    Run(5000);
    EXPECT_EQ(fall->fallState, Map::FALL_WAITING) << "nothing happens without its bonus";

    Map::cFallingStalactite* stal = Stalactite("isBroken=1\nDeletingBonus=Gold3\n");
    EXPECT_TRUE(stal->IsHidden());
    EXPECT_FALSE(stal->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(stal->deletingBonusId, Map::mapNameId("Gold3"));
}

TEST_F(FallTest, TheBonusTakenDropsTheObstacleWhichWorkersRepair)
{
    struct Case {
        const char* name;
        int bonusEvent;
    };
    // Either event about the bonus sets off the fall, so both go through the whole course from the
    // wait to the repair.
    const Case cases[] = {{"bonus picked up", 83}, {"bonus removed", 25}};
    int id = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sounds, events and the map are emptied for each case, or the counts of exactly one event
        // would include the previous pass.
        ClearLevel();
        recorder.events.clear();
        mapPlayedSounds().clear();
        Map::cPerson* worker = AddWorker(10, 400, 390);
        Map::cFallingObstacle* fall =
            Obstacle("isBroken=1\nDeletingBonus=Gold1\ntargetTag=Rock1\n", ++id);
        Post(c.bonusEvent, "Gold1");
        // ObstacleFell is posted as soon as the bonus goes, while the obstacle is still waiting
        // and hidden, a full second before it is seen to fall.
        ASSERT_EQ(Posted({GameEvent::ObstacleFell}).size(), 1u);
        EXPECT_EQ(Last(GameEvent::ObstacleFell)->nameId, Map::mapNameId("Rock1"))
            << "names the target";
        EXPECT_TRUE(fall->fallStarted);
        EXPECT_TRUE(Blocked());
        Post(c.bonusEvent, "Gold1");
        EXPECT_EQ(Posted({GameEvent::ObstacleFell}).size(), 1u)
            << "once started, events change nothing";

        // 975 ms and then one more step of 25 fix the wait at exactly 1000 ms. The repeated event
        // above must not have restarted it.
        Run(975);
        EXPECT_EQ(fall->fallState, Map::FALL_WAITING);
        Run(25);
        EXPECT_EQ(fall->fallState, Map::FALL_FALLING) << "1000 ms after the bonus";
        EXPECT_FALSE(fall->IsHidden());
        EXPECT_EQ(fall->currentAnim, 0);
        // The fall lasts as long as the animation in slot 0, so running that period once brings
        // the obstacle to the ground.
        EXPECT_EQ(fall->fallTimer.period, fall->anims[0].timer.period);
        EXPECT_EQ(mapPlayedSounds().back(), "StalactiteRoad");
        Run(fall->anims[0].timer.period);
        EXPECT_EQ(fall->fallState, Map::FALL_LYING);
        EXPECT_TRUE(fall->HasFlag(Map::OBJECT_CLICKABLE));
        EXPECT_EQ(fall->currentAnim, 1);
        EXPECT_TRUE(Blocked());

        // Exactly the repair's cost, so the order is just affordable.
        store.amounts = Game::cResources{{0, 5, 0, 0}};
        OrderAndArrive(fall, worker);
        EXPECT_EQ(fall->fallState, Map::FALL_WORKED);
        EXPECT_EQ(Posted({GameEvent::TimedWorkStarted}).size(), 1u);
        recorder.events.clear();
        // The search by id comes first because the obstacle may be deleted once repaired. Its
        // pointer is read only while the map still has it.
        RunUntil([&] { return !gMap->FindById(id) || !fall->isBroken; });
        EXPECT_FALSE(Blocked()) << "freed at the repair";
        // The list is in posting order: 27 comes before 25, the removal.
        EXPECT_EQ(PostedAbout(id, {25, 27}), (std::vector<int>{27, 25}));
    }
}

TEST_F(FallTest, TheTargetGoneFirstReleasesTheObstacleForGood)
{
    Map::cFallingObstacle* fall =
        Obstacle("isBroken=1\nDeletingBonus=Gold1\ntargetTag=Rock1\n");
    // The target disappears before the bonus is taken. This releases the obstacle at once and
    // frees the way, though it stays hidden on the map.
    Post(GameEvent::ObjectRemoved, "Rock1");
    EXPECT_TRUE(fall->released);
    EXPECT_FALSE(Blocked()) << "no longer blocks";
    Post(GameEvent::ObjectGathered, "Gold1");
    // Three times the usual wait: the bonus taken afterwards must neither post ObstacleFell nor
    // start the fall.
    Run(3000);
    EXPECT_TRUE(Posted({GameEvent::ObstacleFell}).empty());
    EXPECT_EQ(fall->fallState, Map::FALL_WAITING) << "never falls";
    EXPECT_TRUE(fall->IsHidden());
    EXPECT_FALSE(Blocked());
}

TEST_F(FallTest, NamelessEventsNameNoObstacleAndNoStalactite)
{
    // Without targetTag or DeletingBonus, the removal of an object without a name (name id 0)
    // must neither release nor drop anything.
    Map::cFallingObstacle* fall = Obstacle("isBroken=1\n");
    Map::cFallingStalactite* stal = Stalactite("isBroken=1\n");
    // These are the two types that start a fall when they name the bonus, and the removal also
    // releases an obstacle when it names the target.
    for (int type : {GameEvent::ObjectRemoved, GameEvent::ObjectGathered})
        gamePostEvent(type, [](Game::cEvent& e) { e.nameId = 0; });
    EXPECT_FALSE(fall->released);
    EXPECT_FALSE(fall->fallStarted);
    EXPECT_TRUE(Posted({GameEvent::ObstacleFell}).empty());
    Run(3000);
    EXPECT_EQ(fall->fallState, Map::FALL_WAITING);
    EXPECT_EQ(stal->fallState, Map::FALL_WAITING);
    EXPECT_TRUE(Blocked());
}

TEST_F(FallTest, EventHundredDropsAtOnceAndWithoutABonusNothingBlocks)
{
    struct Case {
        const char* name;
        bool stalactite;
        std::string keys;
        int endState;
        bool blocks;
    };
    // The bonus key decides how the fall ends. Without it the object comes down harmless, leaving
    // the way free and nothing to click; with it the object lies there, blocks and can be
    // repaired.
    const Case cases[] = {
        {"obstacle without a bonus", false, "isBroken=1\n", Map::FALL_HARMLESS, false},
        {"obstacle with a bonus", false, "isBroken=1\nDeletingBonus=Gold1\n", Map::FALL_LYING,
         true},
        {"stalactite without a bonus", true, "isBroken=1\n", Map::FALL_HARMLESS, false},
        {"stalactite with a bonus", true, "isBroken=1\nDeletingBonus=Gold3\n", Map::FALL_LYING,
         true},
    };
    int id = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevel();
        recorder.events.clear();
        mapPlayedSounds().clear();
        ++id;
        Map::cBrokenPathPatch* patch = c.stalactite
                                           ? static_cast<Map::cBrokenPathPatch*>(Stalactite(c.keys, id))
                                           : Obstacle(c.keys, id);
        // The two classes each have their own fallState, so the shared base pointer is cast back
        // to the type that the case created. The flag must match the object, or the cast would be
        // wrong.
        auto state = [&] {
            return c.stalactite ? static_cast<Map::cFallingStalactite*>(patch)->fallState
                                : static_cast<Map::cFallingObstacle*>(patch)->fallState;
        };
        gamePostEvent(GameEvent::DrumsStarted,
                      [&](Game::cEvent& e) { e.nameId = Map::mapNameId("Other"); });
        EXPECT_EQ(state(), Map::FALL_WAITING) << "another object's drums";
        // Only the object's own name counts. The fall starts within the event itself, with no 1000
        // ms wait and no map step in between.
        gamePostEvent(GameEvent::DrumsStarted, [&](Game::cEvent& e) { e.nameId = patch->nameId; });
        EXPECT_EQ(state(), Map::FALL_FALLING) << "at once";
        EXPECT_FALSE(patch->IsHidden());
        ASSERT_FALSE(mapPlayedSounds().empty());
        EXPECT_EQ(mapPlayedSounds().back(), "StalactiteLava");
        // Only the length of the fall is run, as there was no wait before it.
        Run(patch->anims[0].timer.period);
        EXPECT_EQ(state(), c.endState);
        EXPECT_EQ(Blocked(), c.blocks);
        EXPECT_EQ(patch->HasFlag(Map::OBJECT_CLICKABLE), c.blocks);
        EXPECT_TRUE(Posted({GameEvent::ObstacleFell}).empty()) << "not by the bonus: no 231";
    }
}

TEST_F(FallTest, ASquidGoesWhenItsWorkerArrivesAndLaterRepairsAreQuick)
{
    Map::cPerson* worker = AddWorker(10, 400, 390);
    Map::cFallingObstacle* squid =
        Obstacle("isBroken=1\nDeletingBonus=Gold2\n", 3, "squidwardobstacle");
    EXPECT_EQ(squid->workAction, 9);
    ASSERT_NE(squid->effects[0], nullptr);
    // The squid goes through the same course as the other obstacles, a 1000 ms wait and then its
    // fall, but with its own sound.
    Post(GameEvent::ObjectGathered, "Gold2");
    Run(1000);
    EXPECT_EQ(squid->fallState, Map::FALL_FALLING);
    EXPECT_EQ(mapPlayedSounds().back(), "SquidwardObstacle");
    Run(squid->anims[0].timer.period);
    ASSERT_EQ(squid->fallState, Map::FALL_LYING);

    store.amounts = Game::cResources{{0, 10, 0, 0}};
    OrderAndArrive(squid, worker);
    EXPECT_EQ(squid->operation.workAction, 9);
    EXPECT_EQ(squid->fallState, Map::FALL_WORKED);
    // The running operation took its 3000 ms before the table was changed to 1000, so the quick
    // time applies from the next order on. Changing the table first would shorten this repair too.
    EXPECT_EQ(squid->operation.duration, 3000) << "the first repair takes the level's time";
    EXPECT_EQ(squid->operationTable.times[OperationKind::Repair], 1000) << "later ones are quick";
    EXPECT_TRUE(Effects("RepairDust_small").empty());
}

TEST_F(FallTest, AStalactiteRestartsItsWaitAndShakesTheMapTwice)
{
    Map::cFallingStalactite* stal = Stalactite("isBroken=1\nDeletingBonus=Gold3\n");
    EXPECT_TRUE(Blocked()) << "blocks from the load";
    Post(GameEvent::ObjectGathered, "Gold3");
    // The second event comes 600 ms into the wait and starts it anew, so the fall begins at 600 +
    // 1000 = 1600 ms. An obstacle, by contrast, ignores a second event.
    Run(600);
    Post(GameEvent::ObjectRemoved, "Gold3");
    Run(975);
    EXPECT_EQ(stal->fallState, Map::FALL_WAITING) << "the second event restarted the wait";
    EXPECT_EQ(gMap->shakeAmplitude, 0);
    Run(25);
    EXPECT_EQ(stal->fallState, Map::FALL_FALLING);
    EXPECT_EQ(gMap->shakeAmplitude, 15) << "a strong shake as it starts to fall";
    EXPECT_EQ(mapPlayedSounds().back(), "StalactiteRoad");
    // Stops one step before the landing and clears the amplitude there. The 15 found after the
    // last step can then only come from the landing, not be left over from the start of the fall.
    Run(stal->anims[0].timer.period - 25);
    gMap->shakeAmplitude = 0;
    Run(25);
    EXPECT_EQ(stal->fallState, Map::FALL_LYING);
    EXPECT_EQ(gMap->shakeAmplitude, 15) << "and again as it lands";
    EXPECT_TRUE(stal->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(Posted({GameEvent::ObstacleFell}).empty())
        << "a stalactite posts nothing of its own";
}

} // namespace

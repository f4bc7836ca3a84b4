// The builders' scene: the main builder's roses condition, order and call; the builders' idle
// start, their walks to the houses' work points, their building and the walk home; the houses'
// build fade, GameEvent::ObjectCompleted and glow; the directional sets' frame step.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/fx/sLightGlow.h"
#include "game/map/cPathFinder.h"
#include "game/map/mapDirection.h"
#include "game/objects/creatures/builders/cBuilder.h"
#include "game/objects/creatures/builders/cHouse.h"
#include "game/objects/creatures/builders/cMainBuilder.h"
#include "game/rules/gameEvents.h"

#include <cstring>

namespace {

using Map::cBuilder;
using Map::cHouse;
using Map::cMainBuilder;

// Common ground for the tests below: SetUp writes the animation data and the stock of food, the
// helpers load one object each from ini text, and Call and WalkOn drive a builder without an
// order. A test clears the level first, loads houses and builders, then posts a call and plays
// time on. The helpers' callers give main builder, builders and houses separate ids (30, 40 on, 50
// on), so objects loaded together do not share one.
class BuildersTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // All eight periods differ, so a test can tell which animation runs from the timer's
        // period alone: 1200 means MB_Work, 300 means MB_Gesture.
        AddAnimations({{"B_Idle0", 800},
                       {"B_Idle1", 900},
                       {"B_Move", 400},
                       {"B_Build0", 600},
                       {"B_Build1", 700},
                       {"MB_Idle", 500},
                       {"MB_Gesture", 300},
                       {"MB_Work", 1200}});
        // With four frames B_Move's 400 ms split into 100 ms each; the turning test counts on that
        // when it sets 250 and expects 200.
        for (const char* name : {"B_Idle0", "B_Idle1", "B_Move"})
            Core::gAnimationManager.Get(name)->frames = 4;
        std::string anims = "[Builder]\n";
        const char* kinds[] = {"idle0", "idle1", "move", "build0", "build1"};
        const char* records[] = {"B_Idle0", "B_Idle1", "B_Move", "B_Build0", "B_Build1"};
        // Writes 40 keys, idle0_anim0 to build1_anim7. The eight directions of a kind share one
        // record, so a turn changes the player in use but not its period or frame count.
        for (int k = 0; k < 5; ++k)
            for (int d = 0; d < 8; ++d)
                anims += std::string(kinds[k]) + "_anim" + std::to_string(d) + "=" + records[k] +
                         "\n";
        work.Write(Map::kBuildersFile, anims);
        work.Write("data/translation.ini", "#BUILDER_NEEDS_ROSES=%s: bring %d roses, %d%%\n");
        for (int type : {GameEvent::MainBuilderCalls, GameEvent::BuilderWorks})
            registry.Subscribe(type, &recorder);
        // Food is the second amount. One order costs 2 of it, which is why 28 remain after the
        // main builder's order.
        store.amounts = Game::cResources{{0, 30, 0, 0}};
    }
    // Extra keys are appended to the same section, so each must end with its own newline.
    // Person_Repair_Time and Person_Repair_Time_Food set the 500 ms of work and the price of 2
    // food that the order tests check.
    cMainBuilder* MainBuilder(const std::string& keys = "")
    {
        cMainBuilder* builder = Load<cMainBuilder>(
            "MainB1", "mainbuilder", "mainbuilder",
            "x=300\ny=300\nsupportY=40\nanim0=MB_Idle\nanim1=MB_Gesture\nanim2=MB_Work\n"
            "Person_Repair_Time=500\nPerson_Repair_Time_Food=2\n" +
                keys,
            30);
        return builder;
    }
    // The pictures are borrowed from the builders' records, since the house tests look at state,
    // alpha and timers and not at the images. Support and bound keys come from the caller and are
    // offsets from x and y.
    cHouse* House(const std::string& name, int x, int y, const std::string& keys, int id)
    {
        return Load<cHouse>(name, "house", "house",
                            "x=" + std::to_string(x) + "\ny=" + std::to_string(y) +
                                "\nanim0=B_Idle0\nanim1=B_Idle1\nanim2=B_Build0\n"
                                "animDelta2y=-30\n" +
                                keys,
                            id);
    }
    // The position given here also becomes startPoint, the place the builder walks back to after
    // its last house.
    cBuilder* Builder(const std::string& name, int x, int y, const std::string& keys, int id)
    {
        return Load<cBuilder>(name, "builder", "builder",
                              "x=" + std::to_string(x) + "\ny=" + std::to_string(y) + "\n" + keys,
                              id);
    }
    // Stands in for a finished main builder: only the name is filled in, and a builder reacts when
    // it equals its own MainBuilder key. No such object has to exist in the level.
    static void Call(const char* mainBuilder)
    {
        gamePostEvent(GameEvent::MainBuilderCalls,
                      [&](Game::cEvent& e) { e.nameId = Map::mapNameId(mainBuilder); });
    }
    // The builder's walk played to its end (the build started or the rest at home).
    void WalkOn(cBuilder* builder)
    {
        // Returns at once if the builder is not walking, so the walk must have begun before the
        // call. A builder with no path stays in BUILDER_MOVE, and then the check after Play fails;
        // it leaves only this helper, and the test itself runs on.
        Play([&] { return builder->animKind != Map::BUILDER_MOVE; });
        ASSERT_NE(builder->animKind, Map::BUILDER_MOVE);
    }
};

// ---- The directional sets' frame step -----------------------------------------------------------

TEST_F(BuildersTest, APlayerStartsAtItsFrameAndHoldsItsEnd)
{
    struct Case {
        int frame;
        bool stick;
        bool countdown;
        int value;
    };
    // Period 800 with 4 frames gives 200 ms a frame, so frame 2 starts at 400. Counting down
    // mirrors the value: frame 3 is 800 - 600 = 200. Frame 4 is the end itself, 800, but a player
    // that sticks on its end is held one short at 799, or 800 - 799 = 1 when counting down.
    const Case cases[] = {{0, false, false, 0},    {2, false, false, 400}, {3, false, true, 200},
                          {4, true, false, 799},  {4, false, false, 800}, {4, true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Core::cAnimationPlayer player;
        player.timer.period = 800;
        player.frames = 4;
        player.SetFlag(Core::ANIM_STICK_ON_END, c.stick);
        if (c.countdown)
            player.timer.flags |= Core::TIMER_COUNTDOWN;
        // Stopped beforehand so that the last check proves mapStartPlayerAtFrame sets the timer
        // running and does not merely move its value.
        player.Stop();
        mapStartPlayerAtFrame(player, c.frame);
        EXPECT_EQ(player.timer.value, c.value);
        EXPECT_FALSE(player.timer.IsStopped());
    }
}

// ---- Main builder ---------------------------------------------------------------------------------

TEST_F(BuildersTest, TheMainBuilderRefusesUntilRosesComeAndHisHintTakesOneCount)
{
    ClearLevelAndWorker("Worker", 300, 360);
    worker->atHome = true;
    cMainBuilder* main = MainBuilder("useRoses=1\n");
    EXPECT_TRUE(main->useRoses);
    // The name's %s, the second %d and the %% all come through as written, so the count is put in
    // by a single replacement and not by formatting the whole text.
    EXPECT_STREQ(main->GetHint(), "%s: bring 1 roses, %d%%") << "only the first %d takes it";
    // A refused click may only raise refusalCount: no operation starts and the 30 food stay
    // unspent.
    EXPECT_FALSE(main->OnClick(true));
    EXPECT_EQ(main->refusalCount, 1);
    EXPECT_EQ(main->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 30);

    // The event is posted with no field filled in, so its arrival alone satisfies the condition.
    // From then on there is no hint, and the text built for the earlier one is emptied.
    gamePostEvent(GameEvent::RosesBroughtHome, [](Game::cEvent&) {});
    EXPECT_TRUE(main->hasRoses);
    EXPECT_EQ(main->GetHint(), nullptr);
    EXPECT_STREQ(main->hintText.c_str(), "");
    OrderAndArrive(main, worker);
    EXPECT_EQ(main->operation.walkAction, 3);
    EXPECT_EQ(main->operation.workAction, 1);
    EXPECT_EQ(main->operation.releaseMode, 2);
    EXPECT_EQ(main->operation.kind, 2);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 28);
}

TEST_F(BuildersTest, AllInHeWorksThenCallsTheBuildersAndIdlesForEver)
{
    ClearLevelAndWorker("Worker", 300, 360);
    worker->atHome = true;
    cMainBuilder* main = MainBuilder();
    EXPECT_FALSE(main->useRoses);
    // Before the first order his animation timer does not run; the rounds of idling and gesturing
    // begin only after he has called the builders.
    EXPECT_TRUE(main->animTimer.IsStopped());
    EXPECT_TRUE(main->IsOperable());
    OrderAndArrive(main, worker);
    EXPECT_EQ(main->state, Map::MainBuilderState::Working);
    EXPECT_EQ(main->currentAnim, Map::MAINBUILDER_SLOT_WORK);
    EXPECT_EQ(main->animTimer.period, 1200);
    EXPECT_TRUE(main->closed);
    EXPECT_FALSE(main->IsOperable());
    EXPECT_EQ(mapSoundCount("Mainbuilder"), 1);
    // His own state turns to Working on the worker's arrival, while the operation reaches its
    // Working state separately, so it gets a little time before the blocked hint is read.
    Play([&] { return main->operation.state == Game::OperationState::Working; }, 500);
    EXPECT_STREQ(main->GetBlockedHint(), "#OBJECT_HINT_REPAIR");

    Play([&] { return !Heard(GameEvent::MainBuilderCalls).empty(); }, 2000);
    ASSERT_EQ(Heard(GameEvent::MainBuilderCalls).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::MainBuilderCalls)[0].nameId, main->nameId);
    EXPECT_EQ(main->state, Map::MainBuilderState::Idle);
    EXPECT_EQ(main->currentAnim, Map::MAINBUILDER_SLOT_IDLE);
    // The idle lasts a whole number of 500 ms loops, four at most. That makes 2000 ms the longest
    // wait for the gesture, within the 3000 allowed below.
    EXPECT_EQ(main->animTimer.period % 500, 0);
    EXPECT_LE(main->animTimer.period, 4 * 500);
    Play([&] { return main->state == Map::MainBuilderState::Gesture; }, 3000);
    EXPECT_EQ(main->animTimer.period, 300);
    Play([&] { return main->state == Map::MainBuilderState::Idle; }, 1000);
    // The condition is never true, so this simply plays 5 seconds, long enough for further idles
    // and gestures, to show that none of them posts the call again.
    Play([] { return false; }, 5000);
    EXPECT_EQ(Heard(GameEvent::MainBuilderCalls).size(), 1u) << "one call only";
}

// ---- Builders -------------------------------------------------------------------------------------

TEST_F(BuildersTest, ABuilderIdlesByALoggedDrawAtASilentFrameAndCutsItsNames)
{
    ClearLevel();
    cBuilder* builder = nullptr;
    // The load itself is wrapped because the starting kind and frame are drawn there. Only the
    // draw of the kind may show in the log; adding another logged draw to the load breaks the next
    // check.
    const std::vector<std::string> draws = LoggedDraws([&] {
        builder = Builder("Builder1", 200, 200,
                          "MainBuilder=MainB1\nFirstHouse=House1_with_a_name_much_longer_than_31\n",
                          40);
    });
    EXPECT_EQ(draws, std::vector<std::string>{"getPeriod"}) << "the kind; the frame is silent";
    EXPECT_TRUE(builder->animKind == Map::BUILDER_IDLE0 || builder->animKind == Map::BUILDER_IDLE1);
    EXPECT_EQ(builder->direction, 4);
    EXPECT_EQ(builder->startPoint.x, 200);
    // The key has 38 characters and is cut to the first 31, "House1_with_a_name_much_longer_". A
    // house whose name is longer than that could not be matched by its full name.
    EXPECT_EQ(std::strlen(builder->houseNames[0].c_str()), 31u);
    EXPECT_STREQ(builder->houseNames[1].c_str(), "");
    EXPECT_EQ(builder->anims[Map::BUILDER_MOVE].Get(3).id, Map::mapNameId("B_Move"));
    const Core::cAnimationPlayer& player = builder->Player(builder->animKind, 4);
    // The random start falls on the beginning of a frame, not inside one: 0, 200, 400 or 600 for
    // B_Idle0, and 0, 225, 450 or 675 for B_Idle1.
    EXPECT_EQ(player.timer.value, player.FrameToTime(player.GetFrame())) << "a whole frame";
    EXPECT_FALSE(player.timer.IsStopped());
    EXPECT_TRUE(Subscribed(GameEvent::MainBuilderCalls, builder));
    EXPECT_FALSE(Subscribed(GameEvent::PlayStopped, builder));
}

TEST_F(BuildersTest, BuildersSharingAHouseTakeItsPointsInTurnAndBuildFacingIt)
{
    ClearLevel();
    // Two work points, at (400 - 50, 200 + 40) = (350, 240) and (450, 240). The bound centre lies
    // 20 above the house's position, at (400, 180), and is what the builders turn to.
    cHouse* house = House("House1", 400, 200, "supportsAmount=2\nsupportX=-50\nsupportY=40\n"
                                              "support1X=50\nsupport1Y=40\nboundY=-20\n",
                          50);
    cBuilder* builders[3];
    for (int i = 0; i < 3; ++i)
        builders[i] = Builder("Builder" + std::to_string(i + 1), 100 + 20 * i, 400,
                              "MainBuilder=MainB1\nFirstHouse=House1\n", 40 + i);
    Call("Other");
    EXPECT_EQ(builders[0]->animKind == Map::BUILDER_MOVE, false) << "not its main builder";
    Call("MainB1");
    // Points are handed out in the order the builders take the call, and the third wraps round to
    // the first because the house has only two.
    const gPoint expected[3] = {{350, 240}, {450, 240}, {350, 240}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(builders[i]->animKind, Map::BUILDER_MOVE);
        const sPathPoint& last = builders[i]->walker.follower.LastPoint();
        EXPECT_NEAR(last.x, expected[i].x, 10);
        EXPECT_NEAR(last.y, expected[i].y, 10);
    }
    WalkOn(builders[1]);
    EXPECT_TRUE(builders[1]->animKind == Map::BUILDER_BUILD0 ||
                builders[1]->animKind == Map::BUILDER_BUILD1);
    // From about (450, 240) to (400, 180) the vector is (-50, -60), up and to the left, which is
    // direction 7. Directions run clockwise from 0 for up, so 2 is right and 4 is down.
    const int facing =
        mapDirectionFromVector(static_cast<float>(400 - static_cast<int>(builders[1]->x)),
                               static_cast<float>(180 - static_cast<int>(builders[1]->y)));
    EXPECT_EQ(builders[1]->direction, facing) << "to the house's bound centre";
    EXPECT_EQ(facing, 7);
    // The post ties builder and house together: nameId is the builder, value1 the house that
    // should start its fade, and param0 the building time, which equals the period of the
    // builder's own timer.
    const Game::cEvent* works = Last(GameEvent::BuilderWorks);
    ASSERT_NE(works, nullptr);
    EXPECT_EQ(works->nameId, builders[1]->nameId);
    EXPECT_EQ(works->value1, house->nameId);
    EXPECT_EQ(works->param0, 10000);
    EXPECT_EQ(builders[1]->buildTimer.period, 10000);
    EXPECT_GE(mapSoundCount("BuildersWork"), 1);

    // No second house: home after the first (walk mode 3), then at rest.
    Play([&] { return builders[1]->animKind == Map::BUILDER_MOVE; }, 11000);
    // houseIndex moves on when a building time ends, so it counts the houses done and picks the
    // next name. With no second name the same walk animation leads home, to x = 100 + 20 * 1 =
    // 120.
    EXPECT_EQ(builders[1]->houseIndex, 1);
    WalkOn(builders[1]);
    EXPECT_TRUE(builders[1]->animKind == Map::BUILDER_IDLE0 ||
                builders[1]->animKind == Map::BUILDER_IDLE1);
    EXPECT_NEAR(builders[1]->x, 120, 10);
    EXPECT_NEAR(builders[1]->y, 400, 10);
}

// A main builder of level 21 posts the same call.
TEST_F(BuildersTest, TheSecondHouseThenHomeAlsoForTheCallOfLevel21sMainBuilder)
{
    ClearLevel();
    // Without supportsAmount a house still offers one point, here (400, 240) and, for House2,
    // (200, 140).
    House("House1", 400, 200, "supportY=40\n", 50);
    House("House2", 200, 100, "supportY=40\n", 51);
    cBuilder* builder = Builder("Builder1", 100, 400,
                                "MainBuilder=MainB21\nFirstHouse=House1\nSecondHouse=House2\n", 40);
    Call("MainB21");
    WalkOn(builder);
    EXPECT_EQ(Last(GameEvent::BuilderWorks)->value1, Map::mapNameId("House1"));
    Play([&] { return builder->animKind == Map::BUILDER_MOVE; }, 11000);
    WalkOn(builder);
    EXPECT_EQ(Last(GameEvent::BuilderWorks)->value1, Map::mapNameId("House2"));
    EXPECT_NEAR(builder->y, 140, 10);
    // The index reaches 2 as the builder leaves House2 and stays there at rest. The walk home ends
    // without a BuilderWorks post, so the total remains two.
    Play([&] { return builder->houseIndex == 2; }, 11000);
    WalkOn(builder);
    EXPECT_EQ(builder->houseIndex, 2);
    EXPECT_NEAR(builder->x, 100, 10);
    EXPECT_NEAR(builder->y, 400, 10);
    EXPECT_EQ(Heard(GameEvent::BuilderWorks).size(), 2u);
}

TEST_F(BuildersTest, AMissingHouseOrNoPathLeavesTheBuilderWhereItStands)
{
    ClearLevel();
    // At x = -5000 the house exists but cannot be reached, while "Nowhere" names no house at all.
    // Both cases must end alike: the walk animation is set, the path is empty, and since nobody
    // arrives no BuilderWorks is posted.
    House("House1", -5000, 200, "supportY=40\n", 50);
    cBuilder* lost = Builder("Builder1", 100, 400, "MainBuilder=MainB1\nFirstHouse=Nowhere\n", 40);
    cBuilder* walled = Builder("Builder2", 100, 300, "MainBuilder=MainB1\nFirstHouse=House1\n", 41);
    Call("MainB1");
    Play([] { return false; }, 1000);
    for (cBuilder* builder : {lost, walled}) {
        EXPECT_EQ(builder->animKind, Map::BUILDER_MOVE);
        EXPECT_EQ(builder->walker.follower.points.Count(), 0);
        EXPECT_EQ(static_cast<int>(builder->x), 100);
    }
    EXPECT_TRUE(Heard(GameEvent::BuilderWorks).empty());
}

TEST_F(BuildersTest, TheWalkTurnsKeepingTheFrameReached)
{
    ClearLevel();
    cBuilder* builder = Builder("Builder1", 100, 400, "", 40);
    cPath path;
    path.PushBack(sPathPoint{100, 400, 0});
    // The first leg is only 10 long so that a single 50 ms update carries the builder past the
    // corner, from walking down (4) to walking right (2).
    path.PushBack(sPathPoint{100, 410, 0});
    path.PushBack(sPathPoint{200, 410, 0});
    builder->animKind = Map::BUILDER_MOVE;
    builder->walker.follower.Start(Map::kBuilderWalkSpeed, path);
    builder->FaceWalkDirection(true);
    EXPECT_EQ(builder->direction, 4);
    builder->Player(Map::BUILDER_MOVE, 4).timer.value = 250; // frame 2 of 4
    builder->Update(50);
    EXPECT_EQ(builder->direction, 2);
    // 250 lies in frame 2, which starts at 200. The player of the new direction begins at that
    // frame's start: neither the 50 ms already spent in it nor this update's 50 ms is carried
    // over, or the value would be 250 or 300.
    EXPECT_EQ(builder->Player(Map::BUILDER_MOVE, 2).timer.value, 200);
    EXPECT_NEAR(builder->x, 102, 2) << "placed at the follower's point";
}

// ---- Houses ---------------------------------------------------------------------------------------

TEST_F(BuildersTest, AHouseFadesInEightStepsThenPostsItsCompletionAndGlows)
{
    ClearLevel();
    cHouse* house = House("House1", 400, 200, "", 50);
    cHouse* other = House("House2", 500, 200, "", 51);
    EXPECT_EQ(house->state, Map::HOUSE_NOT_BUILT);
    EXPECT_EQ(house->alpha, 255);
    EXPECT_TRUE(house->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(Subscribed(GameEvent::BuilderWorks, house));
    // The house looks for its own name in value1 and takes the building time from param0; the
    // builder's name is left out here and is not needed.
    gamePostEvent(GameEvent::BuilderWorks, [](Game::cEvent& e) {
        e.value1 = Map::mapNameId("House1");
        e.param0 = 10000;
    });
    EXPECT_EQ(other->state, Map::HOUSE_NOT_BUILT) << "another name: nothing";
    EXPECT_EQ(house->state, Map::HOUSE_BUILDING);
    // Both figures are sevenths cut to whole numbers: 10000 / 7 = 1428 and 255 / 7 = 36. Seven
    // steps take off 252 and leave 3, so an eighth is needed to bring alpha to 0.
    EXPECT_EQ(house->stepTimer.period, 1428);
    EXPECT_EQ(house->alphaStep, 36);
    ASSERT_EQ(Effects("RepairDust_big").size(), 1u);
    EXPECT_EQ(Effects("RepairDust_big")[0]->layer, house->layer + 1);
    const int ms = Play([&] { return !Heard(GameEvent::ObjectCompleted).empty(); }, 20000);
    // Eight steps of 1428 make 11424 ms, longer than the builder's 10000, so a builder leaves
    // before its house is finished. The upper limit allows each step to overrun by up to 22 ms.
    EXPECT_GE(ms, 8 * 1428);
    EXPECT_LE(ms, 8 * 1450) << "about 11.4 s";
    EXPECT_EQ(Heard(GameEvent::ObjectCompleted)[0].objectId, house->id);
    EXPECT_EQ(Heard(GameEvent::ObjectCompleted)[0].nameId, house->nameId);
    EXPECT_EQ(Heard(GameEvent::ObjectCompleted)[0].x, 400);
    EXPECT_EQ(house->state, Map::HOUSE_BUILT);
    EXPECT_EQ(house->alpha, 0);
    // On completion the same timer and alphaStep are reused for the glow, with freshly drawn
    // values, so they no longer tell anything about the fade.
    EXPECT_GE(house->stepTimer.period, 1500);
    EXPECT_LE(house->stepTimer.period, 2500);
    EXPECT_GE(house->alphaStep, 200);
    EXPECT_LE(house->alphaStep, 255);
}

TEST_F(BuildersTest, ABuiltHouseGlowsAsTheLightsAndPostsOnlyWhenBuiltAgain)
{
    ClearLevel();
    // The same draws in the same order as the lights' glow.
    Random::gGameState = 1234;
    sLightGlow reference;
    reference.Restart();
    // Set back to the same seed so that the house's load draws what the reference drew. An extra
    // or reordered game draw in either would make the three comparisons fail.
    Random::gGameState = 1234;
    cHouse* house = House("House3", 400, 200, "state=2\n", 50);
    EXPECT_EQ(house->state, Map::HOUSE_BUILT);
    EXPECT_EQ(house->alpha, reference.base);
    EXPECT_EQ(house->alphaStep, reference.step);
    EXPECT_EQ(house->stepTimer.period, reference.timer.period);
    Play([] { return false; }, 5000);
    // A house loaded as built goes straight to its glow; the completion belongs to the end of a
    // fade and not to the state, so loading one must not post it.
    EXPECT_TRUE(Heard(GameEvent::ObjectCompleted).empty());
    const int before = house->alpha;
    gamePostEvent(GameEvent::BuilderWorks, [](Game::cEvent& e) {
        e.value1 = Map::mapNameId("House3");
        e.param0 = 7000;
    });
    // 7000 / 7 = 1000. A built house accepts the work like an unbuilt one, and its fade then posts
    // exactly one completion.
    EXPECT_EQ(house->stepTimer.period, 1000);
    EXPECT_EQ(house->alpha, before) << "the fade starts where the glow was";
    Play([&] { return !Heard(GameEvent::ObjectCompleted).empty(); }, 20000);
    EXPECT_EQ(Heard(GameEvent::ObjectCompleted).size(), 1u);
}

TEST_F(BuildersTest, OnLevel7TheDustGoesToLayer91)
{
    ClearLevel();
    // Set before the work is posted, as the dust's layer depends on the current level: here it is
    // the fixed 91 instead of one above the house.
    cProfile::Instance()->SetCurrentLevel(7, false);
    cHouse* house = House("House1", 400, 200, "", 50);
    gamePostEvent(GameEvent::BuilderWorks, [](Game::cEvent& e) {
        e.value1 = Map::mapNameId("House1");
        e.param0 = 10000;
    });
    ASSERT_EQ(Effects("RepairDust_big").size(), 1u);
    EXPECT_EQ(Effects("RepairDust_big")[0]->layer, 91);
    EXPECT_EQ(house->state, Map::HOUSE_BUILDING);
}

} // namespace

namespace {

TEST_F(BuildersTest, TheSaveFormsWriteWhatTheLoadReads)
{
    ClearLevel();
    cMainBuilder* main = MainBuilder("useRoses=1\n");
    cBuilder* builder = Builder("Builder1", 100, 400,
                                "MainBuilder=MainB1\nFirstHouse=House1\nSecondHouse=House2\n", 41);
    cHouse* house = House("House1", 400, 200, "state=2\n", 50);
    // The list type is spelled out because the three pointers have different types and none could
    // be deduced. All objects go to one file, each in the section of its own name.
    for (Map::cObject* object : std::initializer_list<Map::cObject*>{main, builder, house})
        object->SaveToIni("data/maps/3/saved.ini");
    // The defaults passed here, 0 and empty text, differ from the expected values, so a key the
    // save left out cannot pass unnoticed.
    EXPECT_EQ(iniGetInt("data/maps/3/saved.ini", "MainB1", "useRoses", 0), 1);
    EXPECT_STREQ(iniGetString("data/maps/3/saved.ini", "MainB1", "childScript", ""),
                 "data/obstacles/icons.ini");
    EXPECT_STREQ(iniGetString("data/maps/3/saved.ini", "Builder1", "SecondHouse", ""), "House2");
    EXPECT_STREQ(iniGetString("data/maps/3/saved.ini", "Builder1", "MainBuilder", ""), "MainB1");
    // The state is saved as its number, 2 for HOUSE_BUILT, the same form the load takes from
    // "state=2".
    EXPECT_EQ(iniGetInt("data/maps/3/saved.ini", "House1", "state", 0), 2);
}

} // namespace

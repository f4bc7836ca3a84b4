// The giant of level 20 (its pounding loop, the take that drives it off, GameEvent::Giant20Step and
// GameEvent::Giant20Dead), the giant food (the cooking order and its cost, the arrival, the
// completion, the flight to Giant281 and GameEvent::GiantFoodReady) and the giants of level 28
// (idling, their turns, the walk to the food, the first arrival waiting and the second starting the
// fight).
#include "game/objects/creatures/creatureTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/fx/cBezierPyro.h"
#include "game/objects/creatures/scenes/cGiant20.h"
#include "game/objects/creatures/scenes/cGiant28.h"
#include "game/objects/creatures/scenes/cGiantFood.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace {

using Map::cGiant20;
using Map::cGiant28;
using Map::cGiantFood;

// Fixture for both kinds of giants and the food. Objects are made one by one from short sections,
// the recorder keeps the posted events, and time moves in 25 ms steps, which is why many expected
// times below are a step away from the round number.
class GiantsTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // The lengths are chosen to be told apart, as the objects set their timers from them.
        // G20_Short is the odd one: at 150 ms it is shorter than the 200 ms that the hit sound is
        // set before the loop's end.
        AddAnimations({{"G20_Pound", 1600},
                       {"G20_Hit", 800},
                       {"G20_Leave", 1000},
                       {"G20_Gone", 1200},
                       {"G20_Short", 150},
                       {"Food_Idle", 1000},
                       {"Food_Cook", 400},
                       {"Food_Done", 1000},
                       {"G28_Idle", 1200},
                       {"G28_IdleAlt", 900},
                       {"G28_Rise", 800},
                       {"G28_StepIn", 700},
                       {"G28_Eat", 1000},
                       {"G28_Wait", 1100},
                       {"G28_Walk", 800},
                       {"G28_Fight", 600}});
        for (int type : {GameEvent::ObjectRemoved, GameEvent::Giant20Step, GameEvent::Giant20Dead,
                         GameEvent::GiantsFight, GameEvent::Giant28Step, GameEvent::GiantFoodReady})
            registry.Subscribe(type, &recorder);
    }
    // The first slot's animation can be swapped to change the length of the loop. The position and
    // layer 3 are fixed, and the checks on events and smoke repeat them.
    cGiant20* Giant20(const std::string& pound = "G20_Pound", int id = 30)
    {
        return Load<cGiant20>("Giant20", "giant20", "giant20",
                              "x=420\ny=560\nlayer=3\nanim0=" + pound +
                                  "\nanim1=G20_Hit\nanim2=G20_Leave\nanim3=G20_Gone\n"
                                  "supportY=40\nPerson_Get_Resource_Time=1000\n",
                              id);
    }
    // Two support points, 40 to the left and to the right and 20 down, serve as work points: 560
    // by 420 and 640 by 420 for the default position. The repair costs 4 Food and the other kind
    // 9, so a check on the cost reveals which kind was used.
    cGiantFood* Food(float x = 600, float y = 400, int id = 40)
    {
        return Load<cGiantFood>("GiantFood1", "giantfood", "giantfood",
                                "x=" + std::to_string(x) + "\ny=" + std::to_string(y) +
                                    "\nanim0=Food_Idle\nanim1=Food_Cook\nanim2=Food_Done\n"
                                    "supportsAmount=2\nsupportX=-40\nsupportY=20\n"
                                    "support1X=40\nsupport1Y=20\nPerson_Repair_Time=2000\n"
                                    "Person_Repair_Time_Food=4\nPerson_Get_Resource_Time=1000\n"
                                    "Person_Get_Resource_Time_Food=9\n",
                                id);
    }
    cGiant28* Giant28(const char* name, float x, float y, int index, int id)
    {
        std::string slots = "anim0=G28_Idle\nanim1=G28_IdleAlt\nanim2=G28_Rise\nanim3=G28_StepIn\n"
                            "anim4=G28_Eat\nanim5=G28_Wait\nanim15=G28_Fight\n";
        // Eight walking slots, 6 to 13, one for each direction. They share one animation because
        // the tests look at the slot's number and not at the picture; slot 14 is not given.
        for (int d = 0; d < 8; ++d)
            slots += "anim" + std::to_string(6 + d) + "=G28_Walk\n";
        cGiant28* giant = Load<cGiant28>(
            name, "giant28", "giant28",
            "x=" + std::to_string(x) + "\ny=" + std::to_string(y) + "\nsupportY=40\n" + slots, id);
        giant->giantIndex = index; // each Load reads its section alone (the level test links two)
        return giant;
    }
    // The food ordered and its worker at work.
    void Cook(cGiantFood* food)
    {
        worker = AddWorker(10, 500, 450);
        // The second amount is Food, so 20 is plenty for the cost of 4 and the order cannot fail
        // for want of it.
        store.amounts = Game::cResources{{3, 20, 0, 0}};
        OrderAndArrive(food, worker);
    }
    // The event names the giant of Giant20() by its ids and point.
    static void ExpectNamesGiant(const Game::cEvent& e, const cGiant20& giant)
    {
        EXPECT_EQ(e.objectId, giant.id);
        EXPECT_EQ(e.nameId, giant.nameId);
        EXPECT_EQ(e.typeId, giant.typeId);
        EXPECT_EQ(e.subTypeId, giant.subTypeId);
        EXPECT_EQ(e.x, 420);
        EXPECT_EQ(e.y, 560);
    }
    // One step of the map and its animations.
    static void Step()
    {
        // The map is updated before its animations, both by the same 25 ms.
        gMap->Update(25);
        gMap->UpdateAnimations(25);
    }
};

// ---- The giant of level 20 ------------------------------------------------------------------

TEST_F(GiantsTest, Giant20PostsItsLinkAndPoundsInALoop)
{
    // The event is posted while the section is loaded and linked, so it is already recorded before
    // any time is played.
    cGiant20* giant = Giant20();
    ASSERT_EQ(Heard(GameEvent::Giant20Step).size(), 1u);
    ExpectNamesGiant(Heard(GameEvent::Giant20Step)[0], *giant);
    EXPECT_EQ(giant->currentAnim, Map::GIANT20_SLOT_POUND);
    // The two other timers derive from the 1600 ms loop: the hit at 1600 less 200, the smoke at
    // 1600 less 500. The smoke's lifetime is also 500, so it is timed to end with the loop.
    EXPECT_EQ(giant->loopTimer.period, 1600);
    EXPECT_EQ(giant->hitSoundTimer.period, 1400);
    EXPECT_EQ(giant->smokeTimer.period, 1100);

    // Smoke 1100 ms and the hit 200 ms before the end of each loop.
    EXPECT_EQ(Play([&] { return Effects("Giant20Smoke").size() == 1; }), 1100);
    const Map::cEffect* smoke = Effects("Giant20Smoke")[0];
    EXPECT_EQ(smoke->layer, 5) << "the giant's layer + 2";
    EXPECT_EQ(smoke->lifetime, 500);
    EXPECT_EQ(smoke->x, 420);
    EXPECT_EQ(smoke->y, 560);
    // Counted from the smoke at 1100, so the first hit sounds at 1400.
    EXPECT_EQ(Play([] { return mapSoundCount("GiantHit20") == 1; }), 300);
    // The loop restarts the hit and smoke timers before their own update of that step, so
    // later loops hear and see them one step sooner.
    Step(); // the first smoke, without particles here, has gone
    ASSERT_TRUE(Effects("Giant20Smoke").empty());
    // The clock stands at 1425 after the extra step. The second loop starts at 1600, and 1100 more
    // would be 2700, but the restarted timer already counts the step of the restart, which gives
    // 2675, or 1250 from here.
    EXPECT_EQ(Play([&] { return Effects("Giant20Smoke").size() == 1; }), 1250) << "at 2675 ms";
    EXPECT_EQ(Play([] { return mapSoundCount("GiantHit20") == 2; }), 300) << "at 2975 ms";
    EXPECT_TRUE(Heard(GameEvent::Giant20Dead).empty());
}

// Level 24 has a smoke name of its own; 20 and the test level 116 share the other one. The name is
// checked twice, from the function directly and from the effect that a giant really spawns.
TEST_F(GiantsTest, TheSmokeIsNamedByTheProfilesLevel)
{
    const struct {
        int level;
        const char* smoke;
    } cases[] = {{24, "Giant24Smoke"}, {20, "Giant20Smoke"}, {116, "Giant20Smoke"}};
    for (const auto& c : cases) {
        // Takes away the previous pass's giant and smoke, since two passes expect the same effect
        // name and each must find exactly one.
        ClearLevel();
        cProfile::Instance()->SetCurrentLevel(c.level, false);
        EXPECT_STREQ(cGiant20::SmokeName(c.level), c.smoke);
        Giant20();
        Play([] { return false; }, 1100);
        EXPECT_EQ(Effects(c.smoke).size(), 1u) << c.level;
    }
}

// A loop of 150 ms would put the hit at 150 less 200, which is below zero. The period is held at
// 0, and the sound then comes with the first update even if no time passes in it.
TEST_F(GiantsTest, AShortLoopSoundsTheHitAtTheNextUpdate)
{
    cGiant20* giant = Giant20("G20_Short");
    EXPECT_EQ(giant->hitSoundTimer.period, 0);
    giant->Update(0);
    EXPECT_EQ(mapSoundCount("GiantHit20"), 1);
}

// The take switches the giant from pounding to its hit look, then to leaving, then to gone. It is
// an end state: no new loop, no removal from the map, and one event for the whole of it.
TEST_F(GiantsTest, TheWorkersTakeDrivesTheGiantOffAndItStays)
{
    worker = AddWorker(10, 420, 640);
    cGiant20* giant = Giant20();
    OrderAndArrive(giant, worker);
    EXPECT_EQ(giant->currentAnim, Map::GIANT20_SLOT_HIT);
    EXPECT_EQ(giant->leaveTimer.period, 1800) << "slot 1's length + 1000 ms";
    // Sounds from before the arrival are dropped, so the count below covers just the 1800 ms until
    // it leaves.
    mapPlayedSounds().clear();

    const int toLeave = Play([&] { return giant->currentAnim == Map::GIANT20_SLOT_LEAVING; });
    EXPECT_EQ(toLeave, 1800);
    EXPECT_LE(mapSoundCount("GiantHit20"), 1) << "only the loop already running";
    EXPECT_FALSE(giant->loopTimer.IsStopped() && giant->currentAnim == Map::GIANT20_SLOT_POUND);
    const int toGone = Play([&] { return !Heard(GameEvent::Giant20Dead).empty(); });
    // The leaving slot lasts 1000 ms, and the step that switched to it has used up 25 of them.
    EXPECT_EQ(toGone, 975) << "slot 2's length, counted from the step that showed it";
    EXPECT_EQ(giant->currentAnim, Map::GIANT20_SLOT_GONE);
    ExpectNamesGiant(Heard(GameEvent::Giant20Dead)[0], *giant);

    // More than two full loops of 1600 ms, enough for a loop that had wrongly survived to show
    // itself.
    Play([] { return false; }, 4000);
    EXPECT_EQ(giant->currentAnim, Map::GIANT20_SLOT_GONE) << "the pounding never resumes";
    EXPECT_EQ(giant->operation.state, Game::OperationState::Idle) << "the take is over";
    EXPECT_FALSE(giant->IsRemoved());
    // No event 25 about id 30, so the giant neither leaves the map nor reports that it did.
    EXPECT_TRUE(PostedAbout(30, {25}).empty());
    EXPECT_EQ(Heard(GameEvent::Giant20Dead).size(), 1u);
}

// ---- The giant food ---------------------------------------------------------------------------

TEST_F(GiantsTest, TheFoodsOrderAndItsCostFollowKindTwo)
{
    cGiantFood* food = Food();
    worker = AddWorker(10, 500, 450);
    Game::cResources cost;
    // Five Food covers the repair's 4 but not the 9 of the other kind, so the answer true is
    // possible with the right kind alone. Below, 3 is too little even for the repair and the order
    // is refused.
    store.amounts = Game::cResources{{3, 5, 0, 0}};
    EXPECT_TRUE(food->GetOperationCost(nullptr, &cost, nullptr)) << "4 Food, not 9";
    EXPECT_EQ(cost[ResourceKind::Food], 4);
    store.amounts = Game::cResources{{3, 3, 0, 0}};
    EXPECT_FALSE(food->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(food->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(food->operation.state, Game::OperationState::Idle);

    store.amounts = Game::cResources{{3, 5, 0, 0}};
    ASSERT_TRUE(food->OnClick(true));
    EXPECT_EQ(food->operation.kind, OperationKind::Repair);
    EXPECT_EQ(food->operation.walkAction, 3);
    EXPECT_EQ(food->operation.workAction, 0);
    EXPECT_EQ(food->operation.releaseMode, 2);
    // The click itself pays: 5 less 4 leaves 1, with no worker at the food yet.
    EXPECT_EQ(store.amounts[ResourceKind::Food], 1);
}

TEST_F(GiantsTest, TheCookHidesTheChildrenAndNoFurtherOrderStarts)
{
    cGiantFood* food = Food();
    // A plain object tied to the food by parentId alone, which is how the food finds what it has
    // to hide when the cook arrives.
    Map::cObject* child = new Map::cObject();
    child->id = 41;
    child->parentId = food->id;
    gMap->AddObject(child);
    EXPECT_EQ(food->currentAnim, Map::GIANTFOOD_SLOT_IDLE);
    Cook(food);
    EXPECT_EQ(food->currentAnim, Map::GIANTFOOD_SLOT_COOKING);
    EXPECT_EQ(mapSoundCount("GiantFoodWork"), 1);
    EXPECT_TRUE(food->closed);
    EXPECT_TRUE(child->IsHidden());
    Play([&] { return food->operation.state == Game::OperationState::Finished; });
    // One more step lets the record go from Finished back to Idle. The refused click is then due
    // to closed and not to an order still running.
    Step();
    EXPECT_FALSE(food->OnClick(true)) << "closed";
    EXPECT_EQ(food->operation.state, Game::OperationState::Idle);
}

TEST_F(GiantsTest, TheCookedFoodFliesToTheGiantAndCallsTheGiants)
{
    cGiantFood* food = Food(300, 400);
    // The flight looks for its target by name, so a plain object called Giant281 is enough. Its
    // support offset of 40 puts the landing point at 700 by 340.
    Map::cObject* target = new Map::cObject();
    target->id = 50;
    target->x = 700;
    target->y = 300;
    target->supports[0] = gPoint{0, 40};
    target->SetName("Giant281");
    gMap->AddObject(target);
    Cook(food);
    Play([&] { return food->operation.state == Game::OperationState::Finished; });
    ASSERT_EQ(Heard(GameEvent::ObjectCompleted).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::ObjectCompleted)[0].nameId, food->nameId);

    // The delivery's sound is counted later and must be the only one of its kind, so earlier ones
    // are cleared.
    mapPlayedSounds().clear();
    Step();
    EXPECT_EQ(food->currentAnim, Map::GIANTFOOD_SLOT_DONE);
    auto* flight = dynamic_cast<FxManager::cBezierPyro*>(food->effects[1]);
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->IsFlying());
    EXPECT_EQ(flight->GetDuration(), 3000);
    ASSERT_EQ(flight->GetPathCount(), 6);
    // Control x and y, then end x and y, for a flight from 300 by 420 to 700 by 340. The second
    // record stays on the start; the later ends lie at two, three, four and five fifths of the
    // straight line, so 460 by 388 is two fifths. The control heights lie halfway between those
    // fifths, while their x swings to either side of the line.
    const float expected[6][4] = {{0, 0, 300, 420},
                                  {300, 420, 300, 420},
                                  {376.66667f, 396, 460, 388},
                                  {609.44444f, 380, 540, 372},
                                  {562.12964f, 364, 620, 356},
                                  {748.2253f, 348, 700, 340}};
    for (int i = 0; i < 6; ++i) {
        const sBezierRecord& r = flight->GetPath()[i];
        EXPECT_NEAR(r.control.x, expected[i][0], 1e-3) << i;
        EXPECT_NEAR(r.control.y, expected[i][1], 1e-3) << i;
        EXPECT_NEAR(r.end.x, expected[i][2], 1e-3) << i;
        EXPECT_NEAR(r.end.y, expected[i][3], 1e-3) << i;
    }
    EXPECT_TRUE(Heard(GameEvent::GiantFoodReady).empty());
    const int toDelivery = Play([&] { return !Heard(GameEvent::GiantFoodReady).empty(); });
    EXPECT_EQ(toDelivery + 25, 3000) << "the step that saw the record finished counts";
    EXPECT_EQ(mapSoundCount("KeyFound"), 1);
    // A further second must bring no second call.
    Play([] { return false; }, 1000);
    EXPECT_EQ(Heard(GameEvent::GiantFoodReady).size(), 1u);
}

// The call to the giants must not depend on the flight. The first pass has no Giant281 on the map,
// the second has one but an effect that cannot fly, and in both the event still comes after 3000
// ms.
TEST_F(GiantsTest, WithoutATargetOrAFlyingEffectNoFlightStartsButTheGiantsAreCalled)
{
    for (bool plainEffect : {false, true}) {
        ClearLevel();
        recorder.events.clear();
        cGiantFood* food = Food();
        if (plainEffect) {
            Map::cObject* target = new Map::cObject();
            target->id = 50;
            target->SetName("Giant281");
            gMap->AddObject(target);
            // The old effect is deleted before its slot is overwritten, since the slot held the
            // pointer to it.
            food->effects[1]->Delete(); // the flight as made: a plain one takes its place
            food->effects[1] = new FxManager::cSimplePyro("MushroomBurnout");
        }
        Cook(food);
        Play([&] { return food->operation.state == Game::OperationState::Finished; });
        Step();
        // In the second pass the cast gives null and the check is skipped; in the first the flight
        // exists but must be at rest.
        if (auto* flight = dynamic_cast<FxManager::cBezierPyro*>(food->effects[1])) {
            EXPECT_FALSE(flight->IsFlying()) << "no Giant281";
        }
        EXPECT_EQ(Play([&] { return !Heard(GameEvent::GiantFoodReady).empty(); }) + 25, 3000)
            << plainEffect;
        EXPECT_EQ(mapSoundCount("KeyFound"), 1);
        // Cleared at the end of a pass so that the next one again counts a single sound.
        mapPlayedSounds().clear();
    }
}

// ---- The giants of level 28 -------------------------------------------------------------------

TEST_F(GiantsTest, Giant28IdlesAndIsNeverClickable)
{
    // Made without a section, which shows that the missing click flag comes from the constructor
    // and not from the level's data.
    const cGiant28 constructed;
    EXPECT_FALSE(constructed.HasFlag(Map::OBJECT_CLICKABLE));
    cGiant28* giant = Giant28("Giant281", 760, 240, 0, 60);
    EXPECT_EQ(giant->currentAnim, Map::GIANT28_SLOT_IDLE);
    const int32_t idle = giant->idleTimer.period;
    // The first wait is a whole number of idle loops, 5 to 10 of 1200 ms, so between 6000 and
    // 12000. The test takes the period that was drawn and then checks that the change comes
    // exactly at its end.
    EXPECT_EQ(idle % 1200, 0);
    EXPECT_GE(idle / 1200, 5);
    EXPECT_LE(idle / 1200, 10);
    EXPECT_EQ(Play([&] { return giant->currentAnim == Map::GIANT28_SLOT_IDLE_ALT; }), idle);
    EXPECT_EQ(giant->idleTimer.period, 900);
    EXPECT_EQ(Play([&] { return giant->currentAnim == Map::GIANT28_SLOT_IDLE; }), 900);
    // After the other idle slot has played once, the next wait is checked by its range alone, 5000
    // to 10000 ms.
    EXPECT_GE(giant->idleTimer.period, 5000);
    EXPECT_LE(giant->idleTimer.period, 10000);
    EXPECT_FALSE(giant->OnClick(true));
}

// Two separate loads give 0 and 0, while two giants of one level get 0 and 1. That is why the
// Giant28 helper sets the index by hand for tests that need turns.
TEST_F(GiantsTest, EveryGiantsSectionResetsTheLevelsCounter)
{
    // Each Load reads a section and links it at once, so each giant starts a counter of its own.
    const cGiant28* first = Load<cGiant28>("GiantA", "giant28", "giant28", "x=100\ny=100\n", 60);
    const cGiant28* second = Load<cGiant28>("GiantB", "giant28", "giant28", "x=100\ny=100\n", 61);
    EXPECT_EQ(first->giantIndex, 0);
    EXPECT_EQ(second->giantIndex, 0);
}

TEST_F(GiantsTest, TheGiantsWalkInTurnAndTheSecondArrivalStartsTheFight)
{
    cGiantFood* food = Food(600, 400);
    cGiant28* first = Giant28("Giant281", 760, 240, 0, 60);
    cGiant28* second = Giant28("Giant282", 860, 520, 1, 61);
    // One event calls every giant on the map, so both rise together and differ only in how long
    // they then wait.
    gamePostEvent(GameEvent::GiantFoodReady);
    for (cGiant28* giant : {first, second}) {
        EXPECT_EQ(giant->stage, Map::GIANT28_RISING);
        EXPECT_EQ(giant->currentAnim, Map::GIANT28_SLOT_RISE);
        const Core::cAnimationPlayer& rise = giant->anims[Map::GIANT28_SLOT_RISE];
        EXPECT_FALSE(rise.flags & Core::ANIM_LOOP);
        EXPECT_TRUE(rise.flags & Core::ANIM_STICK_ON_END);
        // The stage lasts as long as the rise animation, 800 ms, which is played once and held on
        // its last frame.
        EXPECT_EQ(giant->stageTimer.period, 800);
    }
    Play([&] { return first->stage == Map::GIANT28_WAITING_TURN; });
    EXPECT_EQ(first->currentAnim, Map::GIANT28_SLOT_WAIT);
    // The wait is 10 ms plus 1500 for each giant ahead in the index, so 10 for the first and 1510
    // for the second.
    EXPECT_EQ(first->stageTimer.period, 10);
    EXPECT_EQ(second->stageTimer.period, 1510);

    Play([&] { return first->stage == Map::GIANT28_WALKING; });
    EXPECT_EQ(second->stage, Map::GIANT28_WAITING_TURN) << "its turn comes 1500 ms later";
    EXPECT_GE(first->currentAnim, Map::GIANT28_SLOT_WALK);
    EXPECT_LE(first->currentAnim, Map::GIANT28_SLOT_WALK + 7);
    EXPECT_EQ(first->currentAnim, first->walker.Slot());

    Play([&] { return first->stage == Map::GIANT28_AT_FOOD_FIRST; }, 30000);
    EXPECT_EQ(Heard(GameEvent::GiantsFight).size(), 1u);
    EXPECT_TRUE(Heard(GameEvent::Giant28Step).empty());
    EXPECT_EQ(first->currentAnim, Map::GIANT28_SLOT_WAIT);
    // A giant goes to the work point with its own index, here point 0 on the left. The path ends
    // in a grid cell, hence the tolerance of 8 in the checks.
    const gPoint workPoint = food->GetSupportPoint(0);
    EXPECT_NEAR(first->x, workPoint.x, 8) << "its path's end, in the grid's cells";
    EXPECT_NEAR(first->y, workPoint.y, 8);
    EXPECT_TRUE(first->foodReached);

    // Keeps the first arrival's sounds out of the count, so the one fight sound found later
    // belongs to the second arrival.
    mapPlayedSounds().clear();
    Play([&] { return !Heard(GameEvent::Giant28Step).empty(); }, 30000);
    EXPECT_EQ(Heard(GameEvent::GiantsFight).size(), 2u);
    // Each arrival posts 235, and the second adds 236 after its own. The waiting giant is moved on
    // by that last event.
    EXPECT_EQ(Posted({GameEvent::GiantsFight, GameEvent::Giant28Step}),
              (std::vector<int>{235, 235, 236}));
    EXPECT_TRUE(second->IsRemoved()) << "it leaves the map";
    EXPECT_EQ(second->currentAnim, Map::GIANT28_SLOT_FIGHT);
    EXPECT_EQ(mapSoundCount("GiantsFightForFood"), 1);
    EXPECT_TRUE(PostedAbout(61, {25}).empty()) << "no event 25, as written";
    EXPECT_EQ(first->stage, Map::GIANT28_STEPPING_IN);
    EXPECT_EQ(first->currentAnim, Map::GIANT28_SLOT_STEP_IN);
    // The winner is put on the food's exact point, without the path's tolerance, and then plays
    // its stepping in for the 700 ms of that slot.
    EXPECT_EQ(first->x, 600);
    EXPECT_EQ(first->y, 400);
    EXPECT_EQ(Play([&] { return first->stage == Map::GIANT28_EATING; }), 700);
    EXPECT_EQ(first->currentAnim, Map::GIANT28_SLOT_AT_FOOD);
}

// The food has work points 0 and 1, so a giant with index 2 has none of its own and the food's
// position is its goal instead.
TEST_F(GiantsTest, AGiantPastTheFoodsWorkPointsWalksToTheFoodItself)
{
    cGiantFood* food = Food(600, 400);
    cGiant28* giant = Giant28("Giant283", 760, 240, 2, 60);
    gamePostEvent(GameEvent::GiantFoodReady);
    Play([&] { return giant->stage == Map::GIANT28_WALKING; });
    // An empty path would make the index of the last point below wrap around, so this has to be a
    // fatal check.
    ASSERT_GT(giant->walker.follower.points.Count(), 0);
    const sPathPoint& last = giant->walker.follower.points.At(
        static_cast<unsigned>(giant->walker.follower.points.Count() - 1));
    EXPECT_NEAR(last.x, static_cast<int>(food->x), 8) << "in the grid's cells";
    EXPECT_NEAR(last.y, static_cast<int>(food->y), 8);
    const gPoint workPoint = food->GetSupportPoint(1);
    // Work point 1 is 40 and 20 away from the food, 60 in all. The path's end may be off by 8 on
    // either axis, so more than 16 shows that it cannot be the end of a path to that point.
    EXPECT_GT(std::abs(last.x - workPoint.x) + std::abs(last.y - workPoint.y), 16);
}

TEST_F(GiantsTest, AGiantWithoutAPathStaysInStageTwo)
{
    // Two ways to have no path: no food on the map at all, and a food at x -5000 that the grid
    // does not reach.
    for (bool withFood : {false, true}) {
        ClearLevel();
        if (withFood)
            Food(-5000, 400); // off the map
        cGiant28* giant = Giant28("Giant281", 760, 240, 0, 60);
        gamePostEvent(GameEvent::GiantFoodReady);
        Play([] { return false; }, 5000);
        EXPECT_EQ(giant->stage, Map::GIANT28_WAITING_TURN) << withFood;
        // The turn came and the timer was not started again, so the giant does not try on its own
        // a second time. It stays on the map in the waiting stage.
        EXPECT_TRUE(giant->stageTimer.IsStopped());
        EXPECT_FALSE(giant->IsRemoved());
    }
}

} // namespace

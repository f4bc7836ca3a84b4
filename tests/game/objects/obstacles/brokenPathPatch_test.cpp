// Broken path patches: the walking line, keys, the repair with its dust, fade and events, the
// statue's sunshine, the refused order, the drawing, the dark crack and the big bridge.
#include "game/objects/economyTestKit.h"

#include "game/map/cObjectFactory.h"
#include "game/objects/obstacles/cBigBridge.h"
#include "game/objects/obstacles/cBrokenPathPatch.h"
#include "game/objects/obstacles/cDarkRoadcrack.h"

#include <cmath>

namespace {

// Level 1's road crack (its keys as the demo level has them; the repair time and isFogArea
// given).
std::string roadCrackKeys(int repairMs = 3000, bool drawnAfter = true)
{
    // The worker's place is supportX from the centre, at x = 510 - 80 = 430. Food=5 is the price
    // that the tests' stores of 5 (enough) and 4 (too little) are chosen around. With drawnAfter
    // false the key is left out altogether, and the patch is removed once repaired.
    return "x=510\ny=390\nisBroken=1\n" +
           std::string(drawnAfter ? "isDrawAfterRepair=1\n" : "") +
           "obstacleXS=45\nobstacleYS=35\nboundXS=45\nboundYS=40\nsupportX=-80\n"
           "personVisibleState=7\nPerson_Repair_Time=" +
           std::to_string(repairMs) +
           "\nPerson_Repair_Time_Food=5\nisFogArea=1\nfogAreaRadius=500\nfogAreaRadius2=400\n";
}

// Fixture for patches loaded from key text onto a live map. A test loads a patch with Crack, sets
// the store, and either lets a worker do the repair or calls SetBroken directly; the results are
// read from the recorded events, the effects and the path cells.
class PatchTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[roadcrack]\nsound0=RoadRepair\n");
    }
    Map::cBrokenPathPatch* Crack(const std::string& keys = roadCrackKeys(), int id = 3,
                                 const char* subType = "roadcrack")
    {
        // The name is built from the id, so patches with different ids also get different names;
        // the completion event's nameId is checked against this pattern.
        return Load<Map::cBrokenPathPatch>("RoadCrack" + std::to_string(id), "brokenPath",
                                           subType, keys, id);
    }
    bool Blocked(int x, int y) const
    {
        // Map coordinates are turned into a path cell first, so the answer holds for the whole
        // cell around the point.
        return (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0).walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
};

TEST(PatchLine, HeightOffsetAlongTheWalkingLine)
{
    struct Case {
        const char* name;
        float angle;
        int boundXS, heightMax;
        bool convex, flipX;
        float t; // along A -> B; the point is A + t (B - A)
        float expected;
    };
    const Case cases[] = {
        {"centre", 0.0f, 50, 20, true, false, 0.5f, 10.0f},
        {"end A", 0.0f, 50, 20, true, false, 0.0f, 0.0f},
        {"end B", 0.0f, 50, 20, true, false, 1.0f, 0.0f},
        {"beyond B, not clamped", 0.0f, 50, 20, true, false, 1.2f, -9.6f},
        {"sagging", 0.0f, 50, 20, false, false, 0.5f, -10.0f},
        {"flat at an angle", 0.7f, 50, 0, true, false, 0.5f, 0.0f},
        {"turned", 0.7f, 50, 20, true, false, 0.25f, 7.5f},
        {"mirrored turns by 3π/2", 0.0f, 50, 20, true, true, 0.5f, 10.0f},
        {"no length", 0.0f, 0, 20, true, false, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map::cBrokenPathPatch patch;
        // The fractions are there to be dropped: the line's centre is the whole part of the
        // position plus the bound offset, 200 + 4 = 204 and 300 - 6 = 294.
        patch.x = 200.7f;
        patch.y = 300.2f;
        patch.boundX = 4;
        patch.boundY = -6;
        patch.boundXS = c.boundXS;
        patch.angle = c.angle;
        patch.heightMax = c.heightMax;
        patch.isConvex = c.convex;
        patch.isFlipX = c.flipX;
        // 4.712389 is 3π/2, so a mirrored patch with angle 0 has a vertical walking line, from
        // (204, 244) to (204, 344).
        float theta = c.angle + (c.flipX ? 4.712389f : 0.0f);
        const float cx = 204.0f;
        const float cy = 294.0f;
        // boundXS is half the line's length: with 50 and angle 0, A is at x = 154 and B at x =
        // 254. The sine is added for A and subtracted for B because y grows downwards on the map.
        const float ax = cx - c.boundXS * std::cos(theta);
        const float ay = cy + c.boundXS * std::sin(theta);
        const float bx = cx + c.boundXS * std::cos(theta);
        const float by = cy - c.boundXS * std::sin(theta);
        gPointF a;
        gPointF b;
        patch.GetWalkingLine(&a, &b);
        EXPECT_NEAR(a.x, ax, 1e-3);
        EXPECT_NEAR(b.y, by, 1e-3);
        // Whole-number points on the line: the expectation is computed for the point itself.
        const gPoint p{static_cast<int>(std::lround(ax + c.t * (bx - ax))),
                       static_cast<int>(std::lround(ay + c.t * (by - ay)))};
        const float value = patch.GetHeightOffsetAt(p);
        // With boundXS 0 both ends coincide, and dividing by the line's length would give NaN; the
        // answer must be a plain 0.
        EXPECT_FALSE(std::isnan(value));
        // On an unturned line the points fall on whole numbers, and a flat patch gives 0 anywhere,
        // so both allow a tight tolerance. Only a turned, arched line suffers from rounding the
        // point to whole coordinates.
        if (c.angle == 0.0f || c.heightMax == 0)
            EXPECT_NEAR(value, c.expected, 0.01f);
        else
            EXPECT_NEAR(value, c.expected, 0.6f) << "rounded point on a turned line";
    }
}

// The default for isConvex depends on how the patch came about: the constructor sets it, while
// reading keys without isConvex clears it. A patch read without isBroken counts as whole, and is
// therefore closed and cannot be worked on.
TEST_F(PatchTest, KeysAndTheArchOfAPatchReadOrBuilt)
{
    Map::cBrokenPathPatch built;
    EXPECT_TRUE(built.isConvex) << "built in code: arches";
    EXPECT_TRUE(built.HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(built.alpha, 255);

    Map::cBrokenPathPatch* read =
        Crack("x=100\ny=100\nisHidden=1\nangle=0.3\nimageAngle=0.1\nheightMax=20\nboundXS=50\n"
              "isFlipY=1\n");
    EXPECT_FALSE(read->isConvex) << "read without isConvex: sags";
    EXPECT_TRUE(read->isHidden);
    EXPECT_TRUE(read->IsHidden());
    EXPECT_FLOAT_EQ(read->angle, 0.3f);
    EXPECT_FLOAT_EQ(read->imageAngle, 0.1f);
    EXPECT_EQ(read->heightMax, 20);
    EXPECT_TRUE(read->isFlipY);
    // The flip has to reach the animation players too, not just the patch's own field.
    for (const Core::cAnimationPlayer& player : read->anims)
        EXPECT_TRUE(player.flags & Core::ANIM_FLIP_Y);
    EXPECT_EQ(read->soundSet.Entry(0).name.c_str(), std::string("RoadRepair"));
    EXPECT_FALSE(read->isBroken);
    EXPECT_TRUE(read->closed) << "whole at load";
    EXPECT_FALSE(read->IsActive());
    EXPECT_FALSE(read->IsOperable());
}

// The line runs from x = 350 to x = 450, so 375 is a quarter of the way along and gets 2 * 20 *
// 0.25 * 0.75 = 7.5.
TEST_F(PatchTest, TheMapLiftsAWalkerOverTheBridgeUnderIt)
{
    Map::cBrokenPathPatch* bridge =
        Crack("x=400\ny=300\nboundXS=50\nboundYS=20\nheightMax=20\nisConvex=1\n", 3, "bridge");
    EXPECT_NEAR(gMap->GetWalkHeightAt(gPoint{400, 300}), 10.0f, 0.01f);
    EXPECT_NEAR(gMap->GetWalkHeightAt(gPoint{375, 300}), 7.5f, 0.01f);
    EXPECT_EQ(gMap->GetWalkHeightAt(gPoint{600, 300}), 0.0f) << "off the bridge";
    // The height is worked out at each query, so a changed heightMax takes effect at once.
    bridge->heightMax = 0;
    EXPECT_EQ(gMap->GetWalkHeightAt(gPoint{400, 300}), 0.0f);
}

// Loading with isBroken=1 is enough to mark the path cells; no update or SetBroken call is needed.
// Animation 1 is the broken look, 0 the whole one.
TEST_F(PatchTest, ABrokenPatchBlocksItsCellsFromTheLevelLoad)
{
    Map::cBrokenPathPatch* crack = Crack();
    EXPECT_TRUE(crack->isBroken);
    EXPECT_TRUE(crack->HasFlag(Map::OBJECT_OBSTACLE));
    EXPECT_TRUE(Blocked(510, 390));
    EXPECT_EQ(crack->currentAnim, 1);
    EXPECT_FALSE(crack->closed);
    EXPECT_TRUE(crack->IsActive());
    EXPECT_TRUE(crack->IsOperable());
}

// Follows one repair from the order to its end under three setups. The first and second differ in
// the level, which decides the dust's layer: one above the patch's 10, or 91 on level 31. The
// third leaves out isDrawAfterRepair, so the patch goes away instead of staying as whole road.
TEST_F(PatchTest, RoadCrackRepairOnLevelOne)
{
    struct Case {
        const char* name;
        int level;
        bool drawnAfter;
        int dustLayer;
    };
    const Case cases[] = {
        {"level 1, drawn whole after", 1, true, 11},
        {"level 31: dust on layer 91", 31, true, 91},
        {"removed after the repair", 1, false, 11},
    };
    int id = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the map, the recorded events and the played sounds are
        // emptied before each; otherwise the counts and orders below would include the previous
        // case.
        ClearLevel();
        recorder.events.clear();
        mapPlayedSounds().clear();
        cProfile::Instance()->SetCurrentLevel(c.level, false);
        Map::cPerson* worker = AddWorker(10, 400, 390);
        // The id is raised for each case, giving 4, 5 and 6, and it names the patch as well.
        Map::cBrokenPathPatch* crack = Crack("layer=10\n" + roadCrackKeys(3000, c.drawnAfter), ++id);
        store.amounts = Game::cResources{{0, 5, 0, 0}};

        OrderAndArrive(crack, worker);
        EXPECT_EQ(store.amounts[ResourceKind::Food], 0) << "paid";
        EXPECT_EQ(crack->operation.walkAction, 2);
        EXPECT_EQ(crack->operation.workAction, 6);
        EXPECT_EQ(crack->operation.releaseMode, 2);
        const Game::cEvent* started = Last(GameEvent::TimedWorkStarted);
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(started->objectId, crack->id);
        EXPECT_EQ(started->objectId2, crack->id);
        EXPECT_EQ(started->param0, 3000);
        const std::vector<Map::cEffect*> dust = Effects("RepairDust_small");
        ASSERT_EQ(dust.size(), 1u);
        EXPECT_EQ(dust[0]->layer, c.dustLayer);
        EXPECT_EQ(dust[0]->lifetime, 3000);
        EXPECT_EQ(static_cast<int>(dust[0]->x), 510);
        const Core::cTimer& sound = crack->soundSet.entries[0].actionTimer;
        EXPECT_FALSE(sound.IsStopped()) << "sound 0 plays for the work";
        EXPECT_EQ(sound.period, 3000);
        // The work time is split over seven fade steps: 3000 / 7, cut to a whole 428.
        EXPECT_EQ(crack->patchFadeTimer.period, 428);

        // Seven fade steps of 36 over the work.
        int steps = 0;
        // Seven steps take 7 * 36 = 252 from 255 and leave 3. The other conditions stop the loop
        // early if the timer has no period or the patch has already faded that far.
        while (crack->patchFadeTimer.period > 0 && steps < 7 && crack->alpha > 3) {
            // Only animations advance here; the patch is still broken and its cells still blocked
            // afterwards, as checked below.
            gMap->UpdateAnimations(428);
            ++steps;
        }
        EXPECT_EQ(steps, 7);
        EXPECT_EQ(crack->alpha, 3);

        // From here on only the events of the repair's end are recorded, so their order can be
        // compared as a whole.
        recorder.events.clear();
        EXPECT_TRUE(Blocked(510, 390));
        // The map lookup must come first: in the third case the patch leaves the map, and its
        // isBroken may then no longer be read.
        const int ms = RunUntil([&] { return !gMap->FindById(id) || !crack->isBroken; });
        // The upper limit is the full work time plus one 25 ms step.
        EXPECT_LE(ms, 3025);
        EXPECT_FALSE(Blocked(510, 390)) << "the cells freed";
        // A patch that stays posts no ObjectRemoved; one that goes posts it after the other two,
        // as 25.
        if (c.drawnAfter) {
            EXPECT_EQ(Posted({GameEvent::ObjectRemoved, GameEvent::ObjectCompleted,
                              GameEvent::FogAreaOpens}),
                      (std::vector<int>{27, 35}));
            EXPECT_FALSE(crack->HasFlag(Map::OBJECT_OBSTACLE));
            // Repair undoes the fade: the alpha of 3 returns to 255 and the timer stops, or the
            // whole road would stay nearly invisible.
            EXPECT_EQ(crack->alpha, 255);
            EXPECT_TRUE(crack->patchFadeTimer.IsStopped());
            EXPECT_FALSE(crack->HasFlag(Map::OBJECT_CLICKABLE));
            EXPECT_TRUE(crack->closed);
            EXPECT_EQ(crack->currentAnim, 0);
            // One more update shows that the patch is not removed later either.
            gMap->Update(25);
            EXPECT_EQ(gMap->FindById(id), crack) << "drawn whole";
        } else {
            EXPECT_EQ(Posted({GameEvent::ObjectRemoved, GameEvent::ObjectCompleted,
                              GameEvent::FogAreaOpens}),
                      (std::vector<int>{27, 35, 25}));
            EXPECT_EQ(gMap->FindById(id), nullptr);
        }
        // The checks use id and not the pointer, since the patch may be gone; the event itself
        // carries the name, subtype and position.
        const Game::cEvent* done = Last(GameEvent::ObjectCompleted);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->objectId, id);
        EXPECT_EQ(done->nameId, Map::mapNameId(("RoadCrack" + std::to_string(id)).c_str()));
        EXPECT_EQ(done->subTypeId, Map::mapNameId("roadcrack"));
        EXPECT_EQ(done->x, 510);
        EXPECT_EQ(done->y, 390);
    }
}

// SetBroken's second argument tells whether work caused the change. Only a repair by work reports
// completion and spawns the sunshine; the plain change just makes the statue whole.
TEST_F(PatchTest, AStatueSpawnsSunshineOnlyWhenRepairedByWork)
{
    Map::cBrokenPathPatch* statue = Crack("x=300\ny=200\nisBroken=1\n", 3, "statue3");
    // The sunshine takes the nearest whole position: 300.6 becomes 301, which cutting off the
    // fraction would not give, and 200.4 becomes 200.
    statue->x = 300.6f;
    statue->y = 200.4f;
    statue->SetBroken(false, false);
    EXPECT_TRUE(Effects("SunShine").empty());
    EXPECT_TRUE(Posted({GameEvent::ObjectCompleted}).empty()) << "not by work: nothing reported";
    // The statue has to be broken again first, so that the next call is a real repair; this also
    // makes it an obstacle again.
    statue->SetBroken(true, false);
    EXPECT_TRUE(statue->HasFlag(Map::OBJECT_OBSTACLE));
    statue->SetBroken(false, true);
    const std::vector<Map::cEffect*> shine = Effects("SunShine");
    ASSERT_EQ(shine.size(), 1u);
    EXPECT_EQ(shine[0]->layer, 52);
    EXPECT_EQ(shine[0]->lifetime, -1);
    EXPECT_EQ(static_cast<int>(shine[0]->x), 301);
    EXPECT_EQ(static_cast<int>(shine[0]->y), 200);

    Map::cBrokenPathPatch* road = Crack("x=300\ny=200\nisBroken=1\n", 4, "statue6");
    road->SetBroken(false, true);
    // The one effect counted here is still the first statue's; statue6 added none.
    EXPECT_EQ(Effects("SunShine").size(), 1u) << "statue1 to statue5 only";
}

// Payment is checked only for the player's own orders. The same patch with the same 4 Food answers
// Refused to true and Allowed to false, and a missing store counts as being unable to pay.
TEST_F(PatchTest, TheOrderIsRefusedWhileTheRepairCannotBePaid)
{
    AddWorker(10, 400, 390);
    Map::cBrokenPathPatch* crack = Crack();
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    EXPECT_EQ(crack->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(crack->operation.state, Game::OperationState::Idle);
    gResourceStore = nullptr;
    EXPECT_EQ(crack->TryStartOperation(true), Map::StartAnswer::Refused) << "no store";
    gResourceStore = &store;
    EXPECT_EQ(crack->TryStartOperation(false), Map::StartAnswer::Allowed)
        << "not the player's: the subject's answer";

    Game::cResources cost;
    // The return value says whether nothing stands in the way of paying: false while 5 Food is
    // wanted and only 4 is there, true once the patch is whole. The cost is filled in even when
    // the answer is false.
    EXPECT_FALSE(crack->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 5);
    // The outputs start with the opposite of what is expected, so the checks prove that all three
    // were written.
    const char* title = "x";
    const char* spend = nullptr;
    const char* get = "x";
    crack->GetHintKeys(&title, &spend, &get);
    EXPECT_EQ(title, nullptr);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(get, nullptr);
    EXPECT_EQ(crack->GetHint(), nullptr);
    // The state is set by hand to reach the hint for a patch already being worked on, then put
    // back to Idle before the patch is made whole.
    crack->operation.state = Game::OperationState::Working;
    EXPECT_STREQ(crack->GetBlockedHint(), "#OBJECT_HINT_REPAIR");
    crack->operation.state = Game::OperationState::Idle;
    crack->SetBroken(false, true);
    EXPECT_TRUE(crack->GetOperationCost(nullptr, &cost, nullptr)) << "whole: nothing to pay";
    EXPECT_FALSE(crack->OnMouseOver(gPoint{510, 390})) << "whole: no hover";
}

// A dragon's repair takes another route: its time is 2000 ms in place of the 3000 in the keys, no
// TimedWorkStarted is posted, no dust rises, and a breath effect appears at the dragon itself.
TEST_F(PatchTest, ADragonBreathesFireInsteadOfTheDust)
{
    Map::cPerson* dragon = AddWorker(10, 400, 390, false, "Dragon");
    Map::cBrokenPathPatch* crack =
        Crack(roadCrackKeys() + "workerType=Dragon\n", 3);
    EXPECT_EQ(crack->operationTable.Time(OperationKind::Repair), 2000);
    store.amounts = Game::cResources{{0, 5, 0, 0}};
    OrderAndArrive(crack, dragon);
    EXPECT_TRUE(Posted({GameEvent::TimedWorkStarted}).empty());
    EXPECT_TRUE(Effects("RepairDust_small").empty());
    const std::vector<Map::cEffect*> breath = Effects("Dragon_r");
    // The side comes from comparing positions: the dragon is at x = 400 and the crack at 510,
    // hence the _r effect.
    ASSERT_EQ(breath.size(), 1u) << "the crack lies to the dragon's right";
    EXPECT_EQ(breath[0]->lifetime, 1200);
    EXPECT_EQ(static_cast<int>(breath[0]->x), 400);
    EXPECT_EQ(Posted({GameEvent::DragonBreathesFire}), std::vector<int>{131});
    EXPECT_TRUE(crack->operation.deliver);
    EXPECT_EQ(mapPlayedSounds(), std::vector<std::string>{"BabyDragonAttack"});
}

// While alpha is below 255, drawing mixes the whole and the broken look. It may switch animations
// on the way but must end on the broken one, because the patch is still broken.
TEST_F(PatchTest, ABrokenPatchDrawnAfterRepairCrossFadesItsLooks)
{
    AddAnimations({{"Road_Whole", 1000}, {"Road_Broken", 1000}});
    Map::cBrokenPathPatch* crack =
        Crack(roadCrackKeys() + "anim0=Road_Whole\nanim1=Road_Broken\n");
    const Map::sDrawContext context;
    crack->alpha = 120;
    crack->Draw(&context);
    EXPECT_EQ(crack->currentAnim, 1) << "the broken look selected again";
    // Repeats the drawing for a turned patch.
    crack->angle = 0.3f;
    crack->Draw(&context);
    EXPECT_EQ(crack->currentAnim, 1);
    crack->Draw(nullptr); // nothing without a context
}

// The target is found by name, so the rock is named Rock1 to match targetTag. Until a DrivenAway
// event with that name arrives, a click starts nothing and costs nothing; it only highlights the
// rock.
TEST_F(PatchTest, ADarkCrackRefusesAndShowsItsTargetUntilTheTargetIsDrivenAway)
{
    AddWorker(10, 400, 390);
    Map::cObject* rock = Add("rock", 30, 0, 700, 390);
    rock->SetName("Rock1");
    auto* dark = Load<Map::cDarkRoadcrack>("Dark1", "brokenPath", "darkroadcrack",
                                           roadCrackKeys() + "targetTag=Rock1\n", 4);
    store.amounts = Game::cResources{{0, 5, 0, 0}};
    EXPECT_FALSE(dark->IsActive());
    EXPECT_EQ(dark->GetOperationStatus(), Map::OperationStatus::Impossible);
    EXPECT_FALSE(dark->OnClick(true));
    EXPECT_EQ(dark->operation.state, Game::OperationState::Idle);
    EXPECT_TRUE(rock->HasFlag(Map::OBJECT_HIGHLIGHTED));
    EXPECT_EQ(store.amounts[ResourceKind::Food], 5);

    // The event of some other object must leave the crack inactive; nameId alone decides.
    gamePostEvent(GameEvent::DrivenAway,
                  [](Game::cEvent& e) { e.nameId = Map::mapNameId("Other"); });
    EXPECT_FALSE(dark->IsActive());
    gamePostEvent(GameEvent::DrivenAway,
                  [](Game::cEvent& e) { e.nameId = Map::mapNameId("Rock1"); });
    EXPECT_TRUE(dark->IsActive());
    EXPECT_NE(dark->GetOperationStatus(), Map::OperationStatus::Impossible);
    EXPECT_EQ(dark->TryStartOperation(true), Map::StartAnswer::Started);
    EXPECT_EQ(dark->operation.state, Game::OperationState::Started);
}

// An event without a name must not pass for a match with a target that was never given, or the
// first nameless DrivenAway would open the crack.
TEST_F(PatchTest, ADarkCrackWithoutATargetStaysInactive)
{
    auto* dark = Load<Map::cDarkRoadcrack>("Dark2", "brokenPath", "darkroadcrack",
                                           roadCrackKeys(), 4);
    EXPECT_TRUE(Subscribed(GameEvent::DrivenAway, dark));
    gamePostEvent(GameEvent::DrivenAway); // nameless
    EXPECT_FALSE(dark->IsActive());
    EXPECT_EQ(dark->TryStartOperation(true), Map::StartAnswer::Refused)
        << "nothing to highlight, still refused";
}

// Adds what a big bridge needs beyond a plain patch: a global object factory, the file with its
// back side's keys, and the two animations named there. The bridge has a second object, the back
// side, which is linked to it by id.
class BridgeTest : public PatchTest {
protected:
    void SetUp() override
    {
        PatchTest::SetUp();
        gObjectFactory = new cObjectFactory();
        gObjectFactory->nextId = 100; // above the barn's and the workers' ids
        work.Write("data/obstacles/bigbridge/backsides.ini",
                   "[Test]\nlayer=-5\nanim0=Road_Whole\nanim1=Road_Broken\n");
        AddAnimations({{"Road_Whole", 1000}, {"Road_Broken", 1000}});
    }
    void TearDown() override
    {
        // The map and its objects go first, while the factory still exists; only then is the
        // factory deleted and its global pointer cleared.
        cMap::Destroy();
        delete gObjectFactory;
        gObjectFactory = nullptr;
        PatchTest::TearDown();
    }
    Map::cBigBridge* Bridge(const std::string& extra = "")
    {
        // The id is taken from the factory's own counter, so objects the factory numbers
        // afterwards cannot share the bridge's id.
        return Load<Map::cBigBridge>("Bridge1", "brokenPath", "bigbridge",
                                     roadCrackKeys() + "angle=0.3\nheightMax=20\nbackside=Test\n" +
                                         extra,
                                     gObjectFactory->nextId++);
    }
};

// The bridge's state reaches the back side at different moments: highlight and flip at once
// through the bridge's setters, hover when the back side is drawn, and alpha at the next map
// update. The checks therefore sit after the matching call.
TEST_F(BridgeTest, TheBackSideFollowsItsBridge)
{
    Map::cBigBridge* bridge = Bridge("isFlipX=1\n");
    Map::cBigBridgeBackSide* back = bridge->GetBackSide();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetOwner(), bridge);
    EXPECT_EQ(back->layer, -5) << "keys from the back sides file";
    EXPECT_EQ(static_cast<int>(back->x), 510);
    EXPECT_FALSE(back->HasFlag(Map::OBJECT_CLICKABLE));

    const Map::sDrawContext context;
    bridge->SetFlag(Map::OBJECT_HOVERED, true);
    back->Draw(&context);
    EXPECT_EQ(back->currentAnim, 1) << "broken";
    EXPECT_TRUE(back->HasFlag(Map::OBJECT_HOVERED));
    bridge->SetHighlight(true);
    EXPECT_TRUE(back->HasFlag(Map::OBJECT_HIGHLIGHTED));
    bridge->SetFlipX(false);
    EXPECT_FALSE(back->isFlipX);

    // 147 is the alpha after three fade steps: 255 - 3 * 36.
    bridge->alpha = 147;
    gMap->Update(25);
    EXPECT_FLOAT_EQ(back->alpha, 147.0f);
    back->Draw(&context);
    EXPECT_EQ(back->currentAnim, 1) << "the cross-fade ends on the broken look";

    bridge->SetBroken(false, true);
    // The repair sets the bridge's alpha to 255, but the back side picks it up only in this
    // update.
    gMap->Update(25);
    EXPECT_FLOAT_EQ(back->alpha, 255.0f);
    back->Draw(&context);
    EXPECT_EQ(back->currentAnim, 0) << "whole";
}

TEST_F(BridgeTest, ABackSideOutlivingItsBridgeDrawsTheWholeLook)
{
    Map::cBigBridge* bridge = Bridge(); // not drawn after its repair
    ASSERT_TRUE(bridge->isDrawAfterRepair);
    // The keys had set this flag; clearing it by hand before the repair makes the bridge leave the
    // map.
    bridge->isDrawAfterRepair = false;
    // Both ids are saved while the bridge exists, since the update below removes it.
    const int backId = bridge->backSideId;
    const int bridgeId = bridge->id;
    bridge->SetBroken(false, true);
    gMap->Update(25);
    EXPECT_EQ(gMap->FindById(bridgeId), nullptr);
    auto* back = dynamic_cast<Map::cBigBridgeBackSide*>(gMap->FindById(backId));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetOwner(), nullptr);
    // A half-faded back side would cross-fade towards the broken look if its bridge were there;
    // without an owner it has to settle on the whole one.
    back->alpha = 100;
    const Map::sDrawContext context;
    back->Draw(&context);
    EXPECT_EQ(back->currentAnim, 0);
}

// The same repair as on a road crack, with 428 ms fade steps and the same work event, but with the
// big dust. Level 31 is chosen because small dust goes to layer 91 there, whereas the big dust
// stays at 10 + 1 = 11.
TEST_F(BridgeTest, AWorkerOnTheBridgeRaisesBigDust)
{
    Map::cPerson* worker = AddWorker(10, 400, 390);
    Map::cBigBridge* bridge = Bridge("layer=10\n");
    cProfile::Instance()->SetCurrentLevel(31, false);
    store.amounts = Game::cResources{{0, 5, 0, 0}};
    OrderAndArrive(bridge, worker);
    const std::vector<Map::cEffect*> dust = Effects("RepairDust_big");
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(dust[0]->layer, 11) << "always one layer up";
    EXPECT_EQ(dust[0]->lifetime, 3000);
    ASSERT_NE(Last(GameEvent::TimedWorkStarted), nullptr);
    EXPECT_EQ(Last(GameEvent::TimedWorkStarted)->param0, 3000);
    EXPECT_EQ(bridge->patchFadeTimer.period, 428);
    EXPECT_TRUE(Effects("RepairDust_small").empty());
}

} // namespace

// Ragnar of level 1, his horn, Rollo of level 4 and Rollo of level 28: the scenes' timelines, the
// horn's lock and timed work, the walks and their arrivals, and the scenes that cannot walk.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/scenes/cLazyWorker.h"
#include "game/objects/creatures/scenes/cMerman.h"
#include "game/objects/creatures/scenes/cRagnarHorn.h"
#include "game/objects/creatures/scenes/cRagnar_lvl1.h"
#include "game/objects/creatures/scenes/cRollo28.h"
#include "game/objects/creatures/scenes/cRollo4.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

namespace {

// Walks of 4 frames; Ragnar waits 1200 ms (slot 11) and rouses 1000 ms (slot 10).
constexpr const char* kScenesWalkSlots = "anim2=Scene_Walk\nanim3=Scene_Walk\nanim4=Scene_Walk\n"
                                         "anim5=Scene_Walk\nanim6=Scene_Walk\nanim7=Scene_Walk\n"
                                         "anim8=Scene_Walk\nanim9=Scene_Walk\n";
constexpr int kScenesWaitMs = 1200;
constexpr int kScenesRouseMs = 1000;
// Length of Rollo's slot 10, so both his push at the ship and his meeting with the merman are
// timed against it.
constexpr int kScenesActMs = 1500;

// Fixture for the scene tests: it lengthens the recorder's subscriptions, registers animations of
// known lengths and offers loaders for Ragnar, the horn and Rollo's ini lines. Tests load the
// scene's other actors first, then step time with Play, whose returned milliseconds are compared
// with slot lengths.
class ScenesTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        for (int type : {GameEvent::ShowQuestDialog, GameEvent::ScriptedSceneStarts,
                         GameEvent::ScriptedSceneEnds, GameEvent::RagnarRousesWorker,
                         GameEvent::RagnarHornBlown, GameEvent::ShipDown})
            registry.Subscribe(type, &recorder);
        // The global points into this fixture, so it has to be reset before the fixture goes;
        // TearDown does that.
        gOperationsQueue = &queue;
        // The six horn slots all differ in length, so a measured time tells which slot it was
        // taken from: 1000 can only be Horn_0 and 700 only Horn_5.
        AddAnimations({{"Scene_Idle", 900},
                       {"Scene_IdleAlt", 700},
                       {"Scene_Walk", 800},
                       {"Scene_Rouse", kScenesRouseMs},
                       {"Scene_Wait", kScenesWaitMs},
                       {"Scene_Act", kScenesActMs},
                       {"Scene_Won", 1000},
                       {"Horn_0", 1000},
                       {"Horn_1", 800},
                       {"Horn_2", 600},
                       {"Horn_3", 500},
                       {"Horn_4", 400},
                       {"Horn_5", 700}});
        Core::gAnimationManager.Get("Scene_Walk")->frames = 4;
        ClearScene();
    }
    void TearDown() override
    {
        // Unhooked while the queue member still exists; it is destroyed with the fixture after
        // TearDown, and the global would otherwise dangle.
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    // The level cleared; the barn named "Barn1" unless told otherwise; a Worker at home.
    void ClearScene(bool namedBarn = true)
    {
        ClearLevel();
        // Ragnar's way out depends on this name: with the barn unnamed he rouses the worker, then
        // stays in RAGNAR_AT_WORKER.
        if (namedBarn)
            barn->SetName("Barn1");
        worker = AddWorker(10, 100, 340, true);
        // Emptied after the level is set up, so the tests count from zero. The table test below
        // relies on it too, since it calls this once per case and expects exactly one scene end
        // each time.
        recorder.events.clear();
        mapPlayedSounds().clear();
    }
    // Loaded with id 40, which the tests use to look him up on the map. He starts at x 300, left
    // of the lazy worker at x 600, so his first walk goes right.
    Map::cRagnar_lvl1* Ragnar()
    {
        return Load<Map::cRagnar_lvl1>(
            "Ragnar", "Ragnar1", "Ragnar1",
            std::string("x=300\ny=400\nsupportY=20\nanim0=Scene_Idle\n") + kScenesWalkSlots +
                "anim10=Scene_Rouse\nanim11=Scene_Wait\n",
            40);
    }
    std::string RolloLines(float x, float y) const
    {
        // The coordinates are cut to integers so that the ini text reads "x=500" and not
        // "x=500.000000". The two food prices differ on purpose of telling the orders apart: 2 for
        // the Get kind, 3 for the Repair kind.
        return "x=" + std::to_string(static_cast<int>(x)) +
               "\ny=" + std::to_string(static_cast<int>(y)) +
               "\nsupportY=20\nanim0=Scene_Idle\nanim1=Scene_IdleAlt\n" + kScenesWalkSlots +
               "anim10=Scene_Act\nanim11=Scene_Won\nPerson_Get_Resource_Time=400\n"
               "Person_Get_Resource_Time_Food=2\nPerson_Repair_Time=400\n"
               "Person_Repair_Time_Food=3\n";
    }
    Map::cRagnarHorn* Horn()
    {
        // The repair time of 9000 ms is there to be ignored: the blowing test expects a duration
        // built from the slots. The price of 4 food does count.
        return Load<Map::cRagnarHorn>(
            "Horn1", "ragnarhorn", "ragnarhorn",
            "x=500\ny=400\nsupportY=20\nanim0=Horn_0\nanim1=Horn_1\nanim2=Horn_2\nanim3=Horn_3\n"
            "anim4=Horn_4\nanim5=Horn_5\nPerson_Repair_Time=9000\nPerson_Repair_Time_Food=4\n",
            45);
    }
    // Event 27 of an object of the sub-type.
    void Repaired(const char* subType)
    {
        // The object id is an arbitrary 99, because the horn is unlocked by the sub-type in the
        // event and not by a particular object's id.
        gamePostEvent(GameEvent::ObjectCompleted, [subType](Game::cEvent& e) {
            e.objectId = 99;
            e.subTypeId = static_cast<int32_t>(Map::mapNameId(subType));
        });
    }

    Game::cOperationsQueue queue;
};

// ---- Ragnar of level 1 --------------------------------------------------------------------------

TEST_F(ScenesTest, RagnarWaitsRousesTheLazyWorkerAndLeavesByTheBarn)
{
    auto* lazy = Load<Map::cLazyWorker>("LazyWorker1", "lazywork", "lazywork",
                                        "x=600\ny=400\nsupportY=20\n", 50);
    Map::cRagnar_lvl1* ragnar = Ragnar();
    EXPECT_FALSE(ragnar->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(ragnar->currentAnim, Map::RAGNAR_SLOT_WAITING);
    EXPECT_TRUE(ragnar->CurrentPlayer().timer.IsPaused()) << "held until 1500 ms";

    // Play returns the time it ran, and ms adds the runs up, so the checks at 500, 1500 and 2700
    // ms are all measured from the load.
    int ms = Play([&] { return Count(GameEvent::ScriptedSceneStarts) > 0; });
    EXPECT_EQ(ms, 500);
    EXPECT_EQ(Last(GameEvent::ScriptedSceneStarts)->param1, 1);
    EXPECT_EQ(Last(GameEvent::ScriptedSceneStarts)->param0, 0);
    ms += Play([&] { return !ragnar->CurrentPlayer().timer.IsPaused(); });
    EXPECT_EQ(ms, 1500);
    // He may be in either waiting stage by now, so the stage is compared as a range; the animation
    // must not change with it.
    EXPECT_LE(ragnar->stage, Map::RAGNAR_WAIT_ALT);
    EXPECT_EQ(ragnar->currentAnim, Map::RAGNAR_SLOT_WAITING) << "the waiting stages keep it";

    ms += Play([&] { return ragnar->stage == Map::RAGNAR_TO_WORKER; });
    // The waiting slot is held for its first 1500 ms and then plays its full 1200 ms, so he sets
    // off at 2700 ms.
    EXPECT_EQ(ms, kScenesWaitMs + 1500);
    EXPECT_EQ(ragnar->currentAnim, Map::RAGNAR_SLOT_WALK + 2) << "right, to the lazy worker";
    const float startX = ragnar->x;
    // A condition that is never true makes Play run for its whole limit, here 1000 ms. At 0.045
    // px/ms that is 45 px; one 25 ms update covers 1.125 px, which the tolerance of 1.5 allows
    // for.
    Play([] { return false; }, 1000);
    EXPECT_NEAR(ragnar->x - startX, 45.0f, 1.5f) << "0.045 px/ms";

    Play([&] { return Count(GameEvent::RagnarRousesWorker) > 0; });
    ASSERT_EQ(Count(GameEvent::RagnarRousesWorker), 1);
    EXPECT_EQ(ragnar->stage, Map::RAGNAR_AT_WORKER);
    EXPECT_EQ(ragnar->currentAnim, Map::RAGNAR_SLOT_ROUSING);
    EXPECT_EQ(lazy->currentAnim, Map::LAZY_SLOT_REACTION) << "the lazy worker heard 223";
    EXPECT_NEAR(ragnar->x, 600.0f, 5.0f) << "at the lazy worker's work point";

    // Here ms is assigned, not added to: the count starts again at the rousing. The slot's 1000 ms
    // and 4500 ms more make 5500 ms before he turns to the barn.
    ms = Play([&] { return ragnar->stage == Map::RAGNAR_TO_BARN; });
    EXPECT_EQ(ms, kScenesRouseMs + 4500);
    EXPECT_EQ(Count(GameEvent::ScriptedSceneEnds), 1);
    EXPECT_EQ(Last(GameEvent::ScriptedSceneEnds)->param1, 1);

    // The level ends: he walks on and leaves the map at the barn's support point.
    for (int i = 0; i < 2000 && !ragnar->IsRemoved(); ++i)
        gMap->UpdateAfterLevelEnd(25);
    // From x 600 to x 100 is 500 px, about 11100 ms at 0.045 px/ms. The loop's 2000 updates of 25
    // ms give 50000 ms, so running out of them means he did not get there.
    EXPECT_TRUE(ragnar->IsRemoved()) << "removed at the barn";
    EXPECT_NEAR(ragnar->x, 100.0f, 5.0f);
    // The scene was ended as he set off, so leaving the map must not post a second end.
    EXPECT_EQ(Count(GameEvent::ScriptedSceneEnds), 1);
}

TEST_F(ScenesTest, RagnarWithoutHisWalkEndsTheSceneAndStays)
{
    // Three ways to lose a walk. The first two stop him before he leaves his waiting place; the
    // third lets him reach and rouse the worker, and fails on the way to the barn.
    const struct {
        const char* what;
        bool lazyWorker;
        bool namedBarn;
        bool walledIn; // the lazy worker's work point inside an obstacle
        int stage;     // where he stays
    } cases[] = {{"no lazy worker", false, true, false, Map::RAGNAR_WAIT},
                 {"no path to him", true, true, true, Map::RAGNAR_WAIT},
                 {"no barn", true, false, false, Map::RAGNAR_AT_WORKER}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearScene(c.namedBarn);
        if (c.lazyWorker)
            Load<Map::cLazyWorker>("LazyWorker1", "lazywork", "lazywork",
                                   "x=600\ny=400\nsupportY=20\n", 50);
        // The blocked rectangle, 560 to 640 by 380 to 460, surrounds the lazy worker at 600, 400.
        // It is marked before Ragnar is loaded, so it is in place when he looks for a path.
        if (c.walledIn)
            gPathFinder->MarkArea(gPoint{560, 380}, gPoint{640, 460}, 99, true, 0);
        Map::cRagnar_lvl1* ragnar = Ragnar();
        // Play also returns when its limit runs out, without failing, so the count has to be
        // asserted afterwards.
        Play([&] { return Count(GameEvent::ScriptedSceneEnds) > 0; }, 40000);
        ASSERT_EQ(Count(GameEvent::ScriptedSceneEnds), 1) << "the open-ended scene is ended";
        EXPECT_EQ(Last(GameEvent::ScriptedSceneEnds)->param1, 1);
        const float x = ragnar->x;
        // Long enough to expose a late start: at 0.045 px/ms he would cover 360 px in 8000 ms.
        Play([] { return false; }, 8000);
        // The two waiting stages may alternate while he stands, so both are folded into
        // RAGNAR_WAIT before the comparison.
        EXPECT_EQ(ragnar->stage <= Map::RAGNAR_WAIT_ALT ? Map::RAGNAR_WAIT : ragnar->stage,
                  c.stage);
        EXPECT_FLOAT_EQ(ragnar->x, x) << "he stays where he stands";
        EXPECT_NE(gMap->FindById(40), nullptr);
        EXPECT_EQ(Count(GameEvent::ScriptedSceneEnds), 1);
    }
}

// ---- The horn -----------------------------------------------------------------------------------

TEST_F(ScenesTest, TheHornOpensOnlyToARepairedShip)
{
    Map::cRagnarHorn* horn = Horn();
    // Food is the second amount. Ten covers the price of 4, so the refusals below come from the
    // lock and not from the cost.
    store.amounts = Game::cResources{{0, 10, 0, 0}};
    EXPECT_TRUE(horn->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_STREQ(horn->GetHint(), "#RAGNAR_REPAIR_THE_SHIP");
    EXPECT_FALSE(horn->IsOperable());
    EXPECT_EQ(horn->TryStartOperation(true), Map::StartAnswer::Refused);
    Game::cResources missing;
    EXPECT_TRUE(horn->GetOperationCost(nullptr, &missing, nullptr)) << "nothing to pay yet";
    Repaired("multistep");
    EXPECT_FALSE(horn->shipRepaired) << "another sub-type does not unlock it";
    EXPECT_EQ(horn->TryStartOperation(true), Map::StartAnswer::Refused);
    Repaired("ship");
    EXPECT_TRUE(horn->shipRepaired);
    EXPECT_TRUE(horn->IsOperable());
    EXPECT_EQ(horn->GetHint(), nullptr);
    // Title and get start as non-null and spend as null, so each check proves that the call wrote
    // the pointer.
    const char* title = "x";
    const char* spend = nullptr;
    const char* get = "x";
    horn->GetHintKeys(&title, &spend, &get);
    EXPECT_EQ(title, nullptr);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(get, nullptr);
    // One short of the price of 4: an unlocked horn still refuses an order that cannot be paid.
    store.amounts = Game::cResources{{0, 3, 0, 0}};
    EXPECT_EQ(horn->TryStartOperation(true), Map::StartAnswer::Refused)
        << "short of the repair's cost";
}

TEST_F(ScenesTest, TheHornIsBlownInItsSlotsForTheirLengthsWhateverTheLevelsTime)
{
    Map::cRagnarHorn* horn = Horn();
    Repaired("ship");
    store.amounts = Game::cResources{{0, 10, 0, 0}};
    // Set before the order, since the work's duration is already fixed when the Worker has
    // arrived.
    horn->operationTable.speedFactor = 2.0f;
    OrderAndArrive(horn, worker);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 6) << "paid";
    EXPECT_EQ(horn->operation.walkAction, 2);
    EXPECT_EQ(horn->operation.workAction, 0);
    EXPECT_EQ(horn->operation.releaseMode, 2);
    EXPECT_FALSE(horn->operation.workersStay);
    // The three lengths add up to 2000 ms, and the speed factor of 2 halves them to 1000 ms.
    EXPECT_EQ(horn->operation.duration, (500 + 700 + 800) / 2) << "the slots, not 9000 ms";
    EXPECT_TRUE(horn->closed);
    EXPECT_EQ(horn->stage, Map::HORN_RAISING);
    EXPECT_EQ(horn->currentAnim, Map::HORN_SLOT_RAISE);
    // The stage runs for Horn_0's length, unhalved by the speed factor. Work and raising therefore
    // both take 1000 ms and end together at the blast.
    EXPECT_EQ(horn->stageTimer.period, 1000) << "the slot shown before";

    int ms = Play([&] { return horn->stage == Map::HORN_BLOWING; });
    EXPECT_EQ(ms, 1000);
    EXPECT_EQ(mapSoundCount("RagnarHorn"), 1);
    EXPECT_EQ(horn->currentAnim, Map::HORN_SLOT_BLOW);
    EXPECT_TRUE(horn->hornBlown) << "the 1000 ms work ended at the blast";
    ASSERT_EQ(Count(GameEvent::RagnarHornBlown), 1);
    EXPECT_EQ(Last(GameEvent::RagnarHornBlown)->objectId, horn->id);
    EXPECT_EQ(Last(GameEvent::RagnarHornBlown)->nameId,
              static_cast<int32_t>(Map::mapNameId("Horn1")));
    EXPECT_FALSE(horn->IsOperable()) << "never again";
    ms = Play([&] { return horn->stage == Map::HORN_LOWERING; });
    // The stages keep their own time after the work is over: 1000 ms of blowing and 700 ms of
    // lowering follow the 1000 ms of raising.
    EXPECT_EQ(ms, 1000);
    EXPECT_EQ(horn->currentAnim, Map::HORN_SLOT_LOWER);
    ms = Play([&] { return horn->stage == Map::HORN_IDLE; });
    EXPECT_EQ(ms, 700);
    EXPECT_EQ(horn->currentAnim, Map::HORN_SLOT_IDLE);
}

TEST_F(ScenesTest, TheIdleHornTurnsToSlot1Or2ForItsLengthAndBack)
{
    Map::cRagnarHorn* horn = Horn();
    EXPECT_GE(horn->idleTimer.period, 10000);
    EXPECT_LE(horn->idleTimer.period, 20000);
    // Brings the timer to its last 25 ms, so that the next update fires it and the test need not
    // play up to 20000 ms.
    obstacleRunTimer(horn->idleTimer, 25);
    Play([] { return false; }, 25);
    ASSERT_TRUE(horn->currentAnim == Map::HORN_SLOT_IDLE_A ||
                horn->currentAnim == Map::HORN_SLOT_IDLE_B);
    // Which of the two slots comes is left open, so the period is checked against the one shown:
    // 800 ms for Horn_1, 600 ms for Horn_2. The 1000 ms limit below covers both.
    EXPECT_EQ(horn->idleTimer.period, creatureSlotLength(*horn, horn->currentAnim));
    Play([&] { return horn->currentAnim == Map::HORN_SLOT_IDLE; }, 1000);
    EXPECT_EQ(horn->currentAnim, Map::HORN_SLOT_IDLE);
    EXPECT_GE(horn->idleTimer.period, 10000);
}

// ---- Rollo of level 4 ---------------------------------------------------------------------------

TEST_F(ScenesTest, Rollo4AnswersTheHornPushesTheShipAndLaunchesIt)
{
    // The ship must stand on the map before the horn's event, because Rollo sets off while that
    // event is handled.
    NamedTarget("Ship1", 60, 800, 400);
    auto* rollo = Load<Map::cRollo4>("Rollo4", "rollo4", "rollo4", RolloLines(500, 400), 41);
    EXPECT_FALSE(rollo->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(rollo->stage, Map::ROLLO4_HIDDEN);
    EXPECT_STREQ(rollo->GetHint(), "#ROLLO_HINT1");
    gamePostEvent(GameEvent::RagnarHornBlown);
    EXPECT_EQ(Count(GameEvent::ScriptedSceneStarts), 1);
    EXPECT_EQ(rollo->stage, Map::ROLLO4_WALKING);
    EXPECT_EQ(rollo->currentAnim, Map::ROLLO_SLOT_WALK + 2);
    const int ms = Play([&] { return rollo->stage == Map::ROLLO4_PUSHING; });
    // From x 500 to x 800 at 0.165 px/ms takes about 1818 ms; the tolerance of 30 ms is a little
    // over one 25 ms update.
    EXPECT_NEAR(ms, 300 / 0.165, 30);
    EXPECT_EQ(mapSoundCount("RolloPushShip"), 1);
    EXPECT_EQ(rollo->currentAnim, Map::ROLLO_SLOT_ACT);
    EXPECT_TRUE(rollo->CurrentPlayer().flags & Core::ANIM_STICK_ON_END) << "held";
    EXPECT_EQ(Play([&] { return Count(GameEvent::ShipDown) > 0; }), kScenesActMs);
    EXPECT_EQ(Last(GameEvent::ShipDown)->param1, 1);
    EXPECT_EQ(rollo->stage, Map::ROLLO4_DONE);
    gamePostEvent(GameEvent::AllTasksCompleted);
    EXPECT_EQ(rollo->currentAnim, Map::ROLLO_SLOT_WON);
    EXPECT_EQ(Count(GameEvent::ScriptedSceneEnds), 0) << "his scene ends with the level's play";
}

TEST_F(ScenesTest, Rollo4WithoutTheShipEndsTheSceneHeStarted)
{
    auto* rollo = Load<Map::cRollo4>("Rollo4", "rollo4", "rollo4", RolloLines(500, 400), 41);
    gamePostEvent(GameEvent::RagnarHornBlown);
    // The start is posted even though there is nowhere to walk, and the end must follow it at
    // once, or the scene would stay open.
    EXPECT_EQ(Posted({GameEvent::ScriptedSceneStarts, GameEvent::ScriptedSceneEnds}),
              (std::vector<int>{202, 203}));
    EXPECT_EQ(rollo->stage, Map::ROLLO4_HIDDEN);
    // Had he set off, 3000 ms at 0.165 px/ms would have moved him 495 px.
    Play([] { return false; }, 3000);
    EXPECT_FLOAT_EQ(rollo->x, 500.0f);
}

TEST_F(ScenesTest, Rollo4sUnreachableOrderShowsDialog252ThenWantsKind2)
{
    auto* rollo = Load<Map::cRollo4>("Rollo4", "rollo4", "rollo4", RolloLines(500, 400), 41);
    store.amounts = Game::cResources{{0, 10, 0, 0}};
    EXPECT_FALSE(rollo->WantsWorkerFromHome());
    ASSERT_EQ(rollo->TryStartOperation(true), Map::StartAnswer::Started);
    EXPECT_EQ(rollo->operation.walkAction, 2);
    EXPECT_EQ(rollo->operation.workAction, 1);
    EXPECT_EQ(rollo->operation.releaseMode, 2);
    EXPECT_TRUE(rollo->closed);
    // The first order costs the Get price: 10 food less 2 leaves 8. The Repair price would have
    // left 7.
    EXPECT_EQ(store.amounts[ResourceKind::Food], 8);
    // Called directly instead of playing the work out. Completing the first order shows the
    // dialog, switches the kind to Repair and reopens him, so that a second order can follow.
    EXPECT_TRUE(rollo->OnOperationComplete());
    ASSERT_EQ(Count(GameEvent::ShowQuestDialog), 1);
    EXPECT_EQ(Last(GameEvent::ShowQuestDialog)->param0, 252);
    EXPECT_EQ(rollo->operationKind, OperationKind::Repair);
    EXPECT_FALSE(rollo->closed);
    EXPECT_TRUE(rollo->WantsWorkerFromHome());
    EXPECT_EQ(rollo->GetHint(), nullptr);
}

// ---- Rollo of level 28 --------------------------------------------------------------------------

TEST_F(ScenesTest, Rollo28IsSentByThePlayerToTheMermanAfterTheGiants)
{
    auto* merman =
        Load<Map::cMerman>("Merman", "merman", "merman", "x=800\ny=400\nsupportY=20\n", 70);
    auto* rollo = Load<Map::cRollo28>("Rollo28", "rollo28", "rollo28", RolloLines(500, 400), 42);
    EXPECT_FALSE(rollo->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(rollo->currentAnim, Map::ROLLO_SLOT_IDLE);
    const int idle = rollo->stageTimer.period;
    // The idle stage lasts a whole number of 900 ms loops, from 5 to 10, that is 4500 to 9000 ms,
    // so the turn to the other slot falls at the end of a loop.
    EXPECT_EQ(idle % 900, 0);
    EXPECT_GE(idle, 5 * 900);
    EXPECT_LE(idle, 10 * 900);
    Play([&] { return rollo->stage == Map::ROLLO28_IDLE_ALT; });
    EXPECT_EQ(rollo->currentAnim, Map::ROLLO_SLOT_IDLE_ALT);
    EXPECT_EQ(rollo->stageTimer.period, 700);

    gamePostEvent(GameEvent::Giant28Step);
    EXPECT_TRUE(rollo->HasFlag(Map::OBJECT_CLICKABLE));
    // Two food would pay for the Get kind but not for the Repair kind at 3, so the refusal shows
    // which price he asks.
    store.amounts = Game::cResources{{0, 2, 0, 0}};
    EXPECT_EQ(rollo->TryStartOperation(true), Map::StartAnswer::Refused)
        << "short of the repair's cost";
    store.amounts = Game::cResources{{0, 10, 0, 0}};
    OrderAndArrive(rollo, worker);
    EXPECT_EQ(rollo->operation.walkAction, 3);
    EXPECT_EQ(rollo->operation.workAction, 1);
    EXPECT_EQ(rollo->operation.releaseMode, 2);
    EXPECT_TRUE(rollo->closed);

    Play([&] { return rollo->stage == Map::ROLLO28_WALKING; }, 2000);
    ASSERT_EQ(rollo->stage, Map::ROLLO28_WALKING);
    // The scene starts 500 ms into the walk, not with the order or the first step.
    EXPECT_EQ(Play([&] { return Count(GameEvent::ScriptedSceneStarts) > 0; }), 500);
    Play([&] { return rollo->stage == Map::ROLLO28_MEETING; });
    ASSERT_EQ(rollo->stage, Map::ROLLO28_MEETING);
    // The merman is taken off the map as the meeting begins, while Rollo's slot 10 still has its
    // 1500 ms to play.
    EXPECT_TRUE(merman->IsRemoved());
    EXPECT_EQ(rollo->currentAnim, Map::ROLLO_SLOT_ACT);
    EXPECT_EQ(Play([&] { return rollo->stage == Map::ROLLO28_DONE; }), kScenesActMs);
    EXPECT_EQ(Count(GameEvent::ScriptedSceneEnds), 1)
        << "his scene ends with the meeting: the player's input comes back";
}

} // namespace

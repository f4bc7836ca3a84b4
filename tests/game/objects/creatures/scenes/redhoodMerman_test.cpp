// The red hood, the merman and Rollo of level 25: the deliveries on her four records and her
// hint (a translation is never a printf format), the merman's paid freedom and level 29, and
// Rollo's order, walks, meeting and way out.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/scenes/cMerman.h"
#include "game/objects/creatures/errands/cRedhood.h"
#include "game/objects/creatures/scenes/cRollo_25.h"
#include "game/rules/gameEvents.h"

namespace {

constexpr int kMeetWalkMs = 800;
// The length of the meeting. The test of Rollo plays one step of 25 ms inside it first and so
// expects the step event 1475 ms later.
constexpr int kMeetActMs = 1500;
// The thanks animation's length is also the period her gesture timer must take on when she thanks.
constexpr int kRedhoodTestThanksMs = 1600;

// The fixture lets each test load just the figures it needs, in the order it needs. That order
// matters, as Rollo is opened by an event from the merman and both take their start from the
// current level.
class RedhoodMermanTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // The figures talk to each other and to the level through these events. Recording them
        // lets the tests check the order of a scene and not just its result.
        for (int type :
             {GameEvent::ShowQuestDialog, GameEvent::ScriptedSceneStarts,
              GameEvent::ScriptedSceneEnds, GameEvent::MermanStep, GameEvent::Rollo25Step})
            registry.Subscribe(type, &recorder);
        // This points at the fixture's own queue and is cleared again in TearDown, before that
        // queue is gone.
        gOperationsQueue = &queue;
        // The lengths differ where a test has to tell slots apart by time: 800 ms for her idle,
        // 700 for the gesture, 600 for taking a mushroom.
        AddAnimations({{"Red_0", 800},
                       {"Red_1", 700},
                       {"Red_2", kRedhoodTestThanksMs},
                       {"Red_3", 600},
                       {"Meet_Idle", 1000},
                       {"Meet_Gesture", 700},
                       {"Meet_Walk", kMeetWalkMs},
                       {"Meet_Act", kMeetActMs},
                       {"Merman_0", 1000},
                       {"Merman_1", 1000}});
        Core::gAnimationManager.Get("Meet_Walk")->frames = 4;
        // The sound names are what mapSoundCount looks for: Pick at a delivery, KeyDoorOpen with
        // her thanks and MeetPick at the meeting.
        work.Write("data/obstacles/sounds.ini",
                   "[redhood]\nsound0=Pick\nsound1=KeyDoorOpen\n[Merman]\nsound0=MeetPick\n");
        ClearLevel();
        barn->SetName("Barn1");
    }
    void TearDown() override
    {
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    // Her records take their duration from the 1200 ms given here. No Food cost is set, and her
    // deliveries are expected to be free.
    Map::cRedhood* Redhood()
    {
        return Load<Map::cRedhood>("Redhood1", "berry", "redhood",
                                   "x=500\ny=400\nsupportY=20\nanim0=Red_0\nanim1=Red_1\n"
                                   "anim2=Red_2\nanim3=Red_3\nPerson_Get_Resource_Time=1200\n",
                                   80);
    }
    // The object's name matters as well as its type: the path event for the name "Merman" is what
    // opens Rollo on level 29. The repair costs 3 Food and takes 400 ms.
    Map::cMerman* Merman()
    {
        return Load<Map::cMerman>("Merman", "merman", "merman",
                                  "x=800\ny=400\nsupportY=20\nanim0=Merman_0\nanim1=Merman_1\n"
                                  "Person_Repair_Time=400\nPerson_Repair_Time_Food=3\n",
                                  70);
    }
    Map::cRollo_25* Rollo()
    {
        std::string lines = "x=500\ny=400\nsupportY=20\nanim0=Meet_Idle\nanim1=Meet_Gesture\n"
                            "anim10=Meet_Act\nPerson_Repair_Time=400\nPerson_Repair_Time_Food=2\n";
        // Slots 2 to 9 are the eight walking directions and share one animation, so a test tells
        // the direction by the slot number alone.
        for (int slot = 2; slot < 10; ++slot)
            lines += "anim" + std::to_string(slot) + "=Meet_Walk\n";
        return Load<Map::cRollo_25>("Rollo25", "rollo_25", "rollo_25", lines, 43);
    }
    // Event 96: a worker gathered a mushroom.
    void Gathered(int32_t personId)
    {
        // The second id names the gatherer, and that is the person she calls to her.
        gamePostEvent(GameEvent::KeyPartTaken, [personId](Game::cEvent& e) {
            e.objectId = 90;
            e.objectId2 = personId;
        });
    }

    Game::cOperationsQueue queue;
};

// ---- The red hood -------------------------------------------------------------------------------

TEST_F(RedhoodMermanTest, EachGathererDeliversOnAFreeRecordAndTheFourthBringsHerThanks)
{
    // The count goes into the first "%d" only: the rest of a translation is text.
    work.Write("data/translation.ini",
               "#REDHOOD_NEEDS_MUSHROOMS=%d more, 100% %s%n %d\n#REDHOOD_THANKS=Thanks!\n");
    // She starts with four mushrooms to go. The translation holds further format signs on purpose:
    // given to printf, the %s and %n in it would reach for arguments that nobody passed.
    Map::cRedhood* redhood = Redhood();
    EXPECT_FALSE(redhood->OnClick(true));
    EXPECT_STREQ(redhood->GetHint(), "4 more, 100% %s%n %d");
    // A fresh gatherer for every delivery keeps one person's leftover state from affecting the
    // next.
    std::vector<Map::cPerson*> gatherers;
    for (int i = 0; i < 6; ++i)
        gatherers.push_back(AddWorker(10 + i, 300.0f + 10 * i, 500));

    // Table of deliveries: the hint after each (1200 ms), the slot she shows then (slot 3 lasts
    // 600 ms).
    const struct {
        const char* hint;
        int slot;
    } deliveries[] = {{"3 more, 100% %s%n %d", Map::REDHOOD_SLOT_IDLE},
                      {"2 more, 100% %s%n %d", Map::REDHOOD_SLOT_IDLE},
                      {"1 more, 100% %s%n %d", Map::REDHOOD_SLOT_IDLE},
                      {"Thanks!", Map::REDHOOD_SLOT_THANKS}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Map::cPerson* gatherer = gatherers[static_cast<size_t>(i)];
        // Cleared in each pass, so the single Pick below belongs to this delivery, and the
        // KeyDoorOpen counted after the loop to the fourth.
        mapPlayedSounds().clear();
        Gathered(gatherer->id);
        // The first idle record: the earlier deliveries have ended.
        Game::cOperation& record = redhood->deliveries[0];
        ASSERT_EQ(record.state, Game::OperationState::Walking) << "its gatherer assigned";
        EXPECT_EQ(redhood->deliveries[1].state, Game::OperationState::Idle);
        // The event alone sends the gatherer to her; no click or order by the player is involved.
        EXPECT_EQ(gatherer->target, redhood->id);
        EXPECT_EQ(record.kind, OperationKind::GetResource);
        EXPECT_EQ(record.duration, 1200);
        EXPECT_TRUE(record.cost.IsZero());
        EXPECT_EQ(record.walkAction, 3);
        EXPECT_EQ(record.workAction, 16);
        EXPECT_EQ(record.releaseMode, 1);
        gatherer->ResetAction(); // GameEvent::PersonArrived at the red hood
        EXPECT_EQ(record.state, Game::OperationState::Arrived);
        Play([] { return false; }, 25); // the set plays its entries in its update
        EXPECT_EQ(mapSoundCount("Pick"), 1);
        EXPECT_EQ(redhood->currentAnim, Map::REDHOOD_SLOT_TAKING);
        // The timer takes the length of the taking animation, 600 ms. The delivery lasts 1200 ms,
        // so she is back in her idle slot before it ends, except at the fourth, where the thanks
        // take over.
        EXPECT_EQ(redhood->gestureTimer.period, 600);
        Play([&] { return redhood->delivered == i + 1; }, 3000);
        ASSERT_EQ(redhood->delivered, i + 1);
        EXPECT_STREQ(redhood->GetHint(), deliveries[i].hint);
        EXPECT_EQ(redhood->currentAnim, deliveries[i].slot);
        // One more update is needed for the finished record to become idle. Without it the next
        // pass would find the first record still in use and its gatherer would land on the second.
        Play([] { return false; }, 25); // the finished record idle again
        EXPECT_EQ(record.state, Game::OperationState::Idle);
    }
    EXPECT_EQ(mapSoundCount("KeyDoorOpen"), 1);
    EXPECT_EQ(redhood->gestureTimer.period, kRedhoodTestThanksMs);

    // Later deliveries keep the thanks.
    Gathered(gatherers[4]->id);
    // The fifth delivery runs through its record as usual and frees it, but no longer counts: she
    // stays at 4 and the hint does not go back to a number.
    gatherers[4]->ResetAction();
    Play([&] { return redhood->deliveries[0].state == Game::OperationState::Idle; }, 3000);
    EXPECT_EQ(redhood->delivered, 4);
    EXPECT_STREQ(redhood->GetHint(), "Thanks!");
}

TEST_F(RedhoodMermanTest, AMushroomWhileAllFourRecordsAreBusyIsIgnored)
{
    Map::cRedhood* redhood = Redhood();
    // The ids run from 10 to 14. The first four take a record each and nobody arrives, so nothing
    // is free for the fifth.
    for (int i = 0; i < 5; ++i)
        Gathered(AddWorker(10 + i, 300.0f + 10 * i, 500)->id);
    for (const Game::cOperation& record : redhood->deliveries)
        EXPECT_EQ(record.state, Game::OperationState::Walking);
    // A target of -1 means that the person has none.
    EXPECT_EQ(dynamic_cast<Map::cPerson*>(gMap->FindById(14))->target, -1)
        << "the fifth gatherer is not called";
    // She also turns down the arrival of a person who holds none of her records.
    EXPECT_FALSE(redhood->OnWorkerArrived(14));
}

TEST_F(RedhoodMermanTest, HerIdleTurnsToTheGestureForItsLengthAndBack)
{
    Map::cRedhood* redhood = Redhood();
    // The idle time is a whole number of 800 ms cycles, from 6 to 10, which is 4800 to 8000 ms.
    // The gesture therefore starts where an idle cycle ends and not in the middle of one.
    const int idle = redhood->gestureTimer.period;
    EXPECT_EQ(idle % 800, 0);
    EXPECT_GE(idle, 6 * 800);
    EXPECT_LE(idle, 10 * 800);
    EXPECT_EQ(Play([&] { return redhood->currentAnim == Map::REDHOOD_SLOT_GESTURE; }), idle);
    // 700 ms is the length of Red_1, so the gesture plays once and she returns to idle.
    EXPECT_EQ(Play([&] { return redhood->currentAnim == Map::REDHOOD_SLOT_IDLE; }), 700);
}

// ---- The merman ---------------------------------------------------------------------------------

TEST_F(RedhoodMermanTest, TheMermanIsFreedByAPaidOrderWithItsDialog)
{
    worker = AddWorker(10, 600, 500);
    Map::cMerman* merman = Merman();
    EXPECT_EQ(merman->state, Map::MERMAN_CAPTIVE);
    EXPECT_TRUE(merman->IsOperable());
    EXPECT_EQ(merman->GetHint(), nullptr);
    // Two Food are below the cost of 3, so the order is refused while he is still captive and
    // operable.
    store.amounts = Game::cResources{{0, 2, 0, 0}};
    EXPECT_EQ(merman->TryStartOperation(true), Map::StartAnswer::Refused)
        << "short of the repair's cost";
    store.amounts = Game::cResources{{0, 10, 0, 0}};
    OrderAndArrive(merman, worker);
    EXPECT_EQ(merman->operation.kind, OperationKind::Repair);
    EXPECT_EQ(merman->operation.walkAction, 2);
    EXPECT_EQ(merman->operation.workAction, 1);
    EXPECT_EQ(merman->operation.releaseMode, 2);
    // The dialog belongs to the arrival and is checked before any of the 400 ms of work are
    // played. The step event follows when the work is done.
    ASSERT_EQ(Count(GameEvent::ShowQuestDialog), 1) << "at the arrival";
    EXPECT_EQ(Last(GameEvent::ShowQuestDialog)->param0, 26);
    Play([&] { return Count(GameEvent::MermanStep) > 0; }, 2000);
    ASSERT_EQ(Count(GameEvent::MermanStep), 1);
    const Game::cEvent* freed = Last(GameEvent::MermanStep);
    EXPECT_EQ(freed->param0, 1);
    EXPECT_EQ(freed->nameId, static_cast<int32_t>(Map::mapNameId("Merman")));
    EXPECT_EQ(freed->typeId, static_cast<int32_t>(Map::mapNameId("merman")));
    EXPECT_EQ(freed->x, 800);
    EXPECT_EQ(merman->state, Map::MERMAN_FREE);
    EXPECT_STREQ(merman->GetHint(), "#MERMAN_HINT");
    // Once he is free the two answers part: IsOperable is false while TryStartOperation still says
    // Allowed. Allowed is therefore no proof that he takes an order.
    EXPECT_FALSE(merman->IsOperable());
    EXPECT_EQ(merman->TryStartOperation(true), Map::StartAnswer::Allowed);
}

// ---- Rollo of level 25 --------------------------------------------------------------------------

TEST_F(RedhoodMermanTest, RolloMeetsTheFreedMermanAndLeavesByTheExit)
{
    worker = AddWorker(10, 100, 340, true);
    Map::cMerman* merman = Merman();
    // The exit must exist for Rollo to leave after the meeting; the next test shows what happens
    // without it.
    NamedTarget("Exit", 75, 500, 700);
    Map::cRollo_25* rollo = Rollo();
    EXPECT_FALSE(rollo->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(rollo->GetHint(), nullptr);
    // Completing the operation directly skips the paid order and its dialog, so the single
    // ShowQuestDialog counted later is Rollo's own. The resulting event makes him clickable.
    merman->OnOperationComplete(); // freed: GameEvent::MermanStep
    EXPECT_TRUE(rollo->HasFlag(Map::OBJECT_CLICKABLE));

    store.amounts = Game::cResources{{0, 10, 0, 0}};
    ASSERT_TRUE(rollo->OnClick(true));
    EXPECT_TRUE(rollo->closed);
    // The click took 2 of the 10 Food. Cancelling gives them back and clears closed, without which
    // the second order below could not be given.
    rollo->CancelOperation();
    EXPECT_FALSE(rollo->closed) << "a cancelled order opens him again";
    EXPECT_EQ(store.amounts[ResourceKind::Food], 10) << "refunded";
    OrderAndArrive(rollo, worker);
    EXPECT_EQ(rollo->operation.walkAction, 3);
    EXPECT_EQ(rollo->operation.workAction, 1);
    EXPECT_EQ(rollo->operation.releaseMode, 2);
    EXPECT_TRUE(rollo->closed);

    Play([&] { return rollo->state == Map::ROLLO25_TO_MERMAN; }, 2000);
    ASSERT_EQ(rollo->state, Map::ROLLO25_TO_MERMAN);
    EXPECT_EQ(rollo->walker.mode, Map::WalkerMode::Copy);
    // The merman stands at x 800 and Rollo at 500, so he sets off to the right, two slots after
    // the first walking slot.
    EXPECT_EQ(rollo->currentAnim, Map::ROLLO_SLOT_WALK + 2) << "right, to the merman";
    // The scene is announced 500 ms after he sets off, not at the departure itself.
    EXPECT_EQ(Play([&] { return Count(GameEvent::ScriptedSceneStarts) > 0; }), 500);
    EXPECT_EQ(Last(GameEvent::ScriptedSceneStarts)->param1, 1);
    // Earlier sounds are dropped so that the one MeetPick found below comes from the meeting.
    mapPlayedSounds().clear();
    Play([&] { return rollo->state == Map::ROLLO25_MEETING; });
    ASSERT_EQ(rollo->state, Map::ROLLO25_MEETING);
    Play([] { return false; }, 25); // the set plays its entries in its update
    EXPECT_EQ(mapSoundCount("MeetPick"), 1);
    EXPECT_TRUE(merman->IsRemoved());
    EXPECT_EQ(rollo->currentAnim, Map::ROLLO_SLOT_ACT);
    ASSERT_EQ(Count(GameEvent::ShowQuestDialog), 1);
    EXPECT_EQ(Last(GameEvent::ShowQuestDialog)->param0, 262);

    // The meeting lasts the 1500 ms of its animation, and 25 of them were already played for the
    // sound check.
    EXPECT_EQ(Play([&] { return Count(GameEvent::Rollo25Step) > 0; }), kMeetActMs - 25);
    EXPECT_EQ(rollo->state, Map::ROLLO25_TO_EXIT);
    ASSERT_EQ(Count(GameEvent::ScriptedSceneEnds), 1);
    EXPECT_EQ(Last(GameEvent::ScriptedSceneEnds)->param1, 1);
    // The walk to the exit has to go on when the level is over, so this loop uses the update for
    // that time in place of Play. The bound of 2000 steps makes a walk that never arrives fail
    // instead of running for ever.
    for (int i = 0; i < 2000 && !rollo->IsRemoved(); ++i)
        gMap->UpdateAfterLevelEnd(25);
    EXPECT_TRUE(rollo->IsRemoved()) << "he left by the exit after the level's end";
    // He ends about 20 below the y of 700 given for the exit, with 5 allowed either way.
    EXPECT_NEAR(rollo->y, 720.0f, 5.0f);
}

TEST_F(RedhoodMermanTest, WithoutAnExitRolloEndsHisSceneAndStays)
{
    worker = AddWorker(10, 100, 340, true);
    // The merman is freed before Rollo is loaded, so Rollo has to find him free and cannot rely on
    // hearing the event.
    Merman()->OnOperationComplete();
    Map::cRollo_25* rollo = Rollo();
    store.amounts = Game::cResources{{0, 10, 0, 0}};
    OrderAndArrive(rollo, worker);
    Play([&] { return Count(GameEvent::Rollo25Step) > 0; });
    ASSERT_EQ(Count(GameEvent::Rollo25Step), 1);
    EXPECT_EQ(Count(GameEvent::ScriptedSceneEnds), 1)
        << "the scene started at his departure is ended";
    // Without an exit he must not drift: after 3000 ms his x is unchanged, he is still in the
    // meeting state and still on the map. The scene has to end all the same, as its start was
    // already announced.
    const float x = rollo->x;
    Play([] { return false; }, 3000);
    EXPECT_EQ(rollo->state, Map::ROLLO25_MEETING);
    EXPECT_FLOAT_EQ(rollo->x, x);
    EXPECT_NE(gMap->FindById(43), nullptr);
}

TEST_F(RedhoodMermanTest, OnLevel29TheMermanIsFreeAndRolloWaitsForHisPath)
{
    // The level is set before the two are loaded, because their state right after loading already
    // depends on it.
    cProfile::Instance()->SetCurrentLevel(29, false);
    worker = AddWorker(10, 100, 340, true);
    Map::cMerman* merman = Merman();
    EXPECT_EQ(merman->state, Map::MERMAN_FREE);
    // The state's value serves as the animation slot too, so the two have to keep the same
    // numbering.
    EXPECT_EQ(merman->currentAnim, Map::MERMAN_FREE);
    EXPECT_STREQ(merman->GetHint(), "#MERMAN_HINT");
    // Being on the path finder's list of watched buildings is what lets it report later that he
    // can be reached again.
    bool watched = false;
    for (int i = 0; i < gPathFinder->WatchedBuildings().Count(); ++i)
        watched = watched || gPathFinder->WatchedBuildings()[i] == merman->id;
    EXPECT_TRUE(watched);

    Map::cRollo_25* rollo = Rollo();
    store.amounts = Game::cResources{{0, 10, 0, 0}};
    EXPECT_TRUE(rollo->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_STREQ(rollo->GetHint(), "#ROLLO_MERMAN_PATH_HINT");
    // The Food is enough, as the true from GetOperationCost below shows, so the refusal comes from
    // the missing path alone.
    EXPECT_EQ(rollo->TryStartOperation(true), Map::StartAnswer::Refused);
    Game::cResources missing;
    EXPECT_TRUE(rollo->GetOperationCost(nullptr, &missing, nullptr));
    // Rollo has to compare the name in the event: mermanPath stays true, meaning that he still
    // waits, when some other object becomes reachable.
    gamePostEvent(GameEvent::ObjectReachableAgain, [](Game::cEvent& e) {
        e.nameId = static_cast<int32_t>(Map::mapNameId("Other"));
    });
    EXPECT_TRUE(rollo->mermanPath) << "another object's path";
    // Reach is judged from the barn, so the path finder must know it before the paths are checked
    // again.
    gPathFinder->SetBarn(barn->id);
    // The barn reaches him: GameEvent::ObjectReachableAgain for "Merman".
    gPathFinder->RevalidatePaths();
    EXPECT_FALSE(rollo->mermanPath);
    EXPECT_EQ(rollo->GetHint(), nullptr);

    // With the path there the same order is accepted and leads to the meeting as on level 25, but
    // without the dialog 262 shown there.
    OrderAndArrive(rollo, worker);
    Play([&] { return rollo->state == Map::ROLLO25_MEETING; });
    ASSERT_EQ(rollo->state, Map::ROLLO25_MEETING);
    EXPECT_EQ(Count(GameEvent::ShowQuestDialog), 0) << "no dialogs on level 29";
}

} // namespace

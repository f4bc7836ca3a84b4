// Mega bridges: the collapse on GameEvent::GiantHitBridge and the rebuilding in three orders with
// their tracks, kinds and work points; 159 cutting a rebuilding track short; the handrail made
// through the factory and following the bridge's states; the order refused while it cannot be paid;
// the demo animations holding every state's track.
#include "game/objects/megaBridgeTestKit.h"

#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <filesystem>

namespace {

using Map::cMegaBridge;
using Map::cMegaBridgeHandrail;
using Map::MegaBridgeState;

using tMegaNames = std::vector<std::string>;

// Plays the whole life of the bridge in one go: blow, collapse, three orders with a rebuilding
// track after each, and the freed path. It checks bridge and handrail together at each stage, so
// it shows best which state follows which.
TEST_F(MegaBridgeTest, CollapsesOnTheGiantsBlowAndIsRebuiltInThreeOrders)
{
    worker = AddWorker(10, 400, 390);
    cMegaBridge* bridge = Bridge();
    cMegaBridgeHandrail* rail = bridge->GetHandrail();
    ASSERT_NE(rail, nullptr);
    gMap->Sort();
    // Five of each of the last three kinds; the first order alone costs 5 food, so the store
    // starts with just enough of that for it.
    store.amounts = Game::cResources{{0, 5, 5, 5}};
    EXPECT_EQ(megaVisibleTracks(bridge->nodeAnim), tMegaNames{"State_Initial"});
    EXPECT_EQ(megaVisibleTracks(rail->nodeAnim), tMegaNames{"State_Initial_VeryTop"});
    EXPECT_FALSE(bridge->IsOperable());
    EXPECT_FALSE(bridge->OnClick(true));
    EXPECT_TRUE(Blocked());

    gamePostEvent(GameEvent::GiantHitBridge, [](Game::cEvent&) {});
    EXPECT_EQ(gMap->shakeAmplitude, 15) << "a strong shake";
    // The blow only starts a timer. The bridge stays intact for 1000 ms, and the collapse then
    // lasts as long as its track.
    EXPECT_EQ(RunUntil([&] { return bridge->state != MegaBridgeState::Intact; }), 1000);
    EXPECT_EQ(bridge->state, MegaBridgeState::Collapsing);
    EXPECT_EQ(megaVisibleTracks(bridge->nodeAnim), tMegaNames{"State_Destruction"});
    EXPECT_EQ(megaVisibleTracks(rail->nodeAnim), tMegaNames{"State_Destruction_VeryTop"});
    EXPECT_EQ(RunUntil([&] { return bridge->state != MegaBridgeState::Collapsing; }), 500)
        << "the collapse track's length";

    // One order: what the bridge must show and ask for while waiting, how long the work takes, and
    // what follows it. Work and rebuilding are separate times, as the rebuilding track starts only
    // after the workers have finished.
    struct Order {
        MegaBridgeState waiting;
        const char* waitingTrack;
        int kind;
        gPoint workPoint;
        int workMs;
        const char* rebuildingTrack;
        // Empty where the handrail shows nothing, which is the case for the first two orders; only
        // the third has a rebuilding track for it.
        tMegaNames railWhileRebuilding;
        int rebuildingMs;
    };
    const Order orders[] = {
        {MegaBridgeState::Collapsed,
         "State_Destructed",
         2,
         {-80, 0},
         1400,
         "State_Construction1",
         {},
         1500},
        {MegaBridgeState::WaitingUpgrade,
         "State_Construction1_Idle",
         4,
         {-70, 10},
         2100,
         "State_Construction2",
         {},
         500},
        {MegaBridgeState::WaitingUpgrade2,
         "State_Construction2_Idle",
         5,
         {70, 12},
         700,
         "State_Construction3",
         {"State_Construction3"},
         750},
    };
    // Each round continues in the state that the previous one reached. The assertion on the state
    // ends the test at the first wrong step, since the remaining rows would then only fail as a
    // consequence.
    for (const Order& order : orders) {
        SCOPED_TRACE(static_cast<int>(order.waiting));
        ASSERT_EQ(bridge->state, order.waiting);
        EXPECT_EQ(megaVisibleTracks(bridge->nodeAnim), tMegaNames{order.waitingTrack});
        EXPECT_TRUE(bridge->IsOperable());
        EXPECT_EQ(bridge->operationKind, order.kind);
        EXPECT_EQ(bridge->supports[0].x, order.workPoint.x);
        EXPECT_EQ(bridge->supports[0].y, order.workPoint.y);
        // The path stays blocked through all the waiting states and is freed only by the last
        // rebuilding.
        EXPECT_TRUE(Blocked());
        // Events and sounds are emptied per order, so the counts further down belong to this one
        // only.
        recorder.events.clear();
        mapPlayedSounds().clear();
        OrderAndArrive(bridge, worker);
        EXPECT_EQ(bridge->operation.kind, order.kind);
        EXPECT_EQ(bridge->operation.walkAction, 2);
        EXPECT_EQ(bridge->operation.workAction, 7);
        EXPECT_EQ(bridge->operation.releaseMode, 2);
        ASSERT_NE(Last(GameEvent::TimedWorkStarted), nullptr);
        EXPECT_EQ(Last(GameEvent::TimedWorkStarted)->objectId, bridge->id);
        EXPECT_EQ(Last(GameEvent::TimedWorkStarted)->param0, order.workMs);
        const std::vector<Map::cEffect*> dust = Effects("RepairDust_big");
        ASSERT_FALSE(dust.empty());
        // Only the last effect is looked at, because dust from an earlier order may still be on
        // the map.
        EXPECT_EQ(dust.back()->layer, 11);
        EXPECT_EQ(dust.back()->lifetime, order.workMs);
        EXPECT_EQ(bridge->state, order.waiting) << "worked on while waiting";

        // The limit is the work time plus a second of slack; if the state does not change by then,
        // the next check fails instead of the test hanging.
        RunUntil([&] { return bridge->state != order.waiting; }, order.workMs + 1000);
        EXPECT_EQ(bridge->state, Map::megaBridgeNextState(order.waiting));
        EXPECT_FALSE(bridge->IsOperable());
        EXPECT_EQ(megaVisibleTracks(bridge->nodeAnim), tMegaNames{order.rebuildingTrack});
        EXPECT_EQ(megaVisibleTracks(rail->nodeAnim), order.railWhileRebuilding);
        EXPECT_EQ(mapSoundCount("Bridge_and_lians"), 1);
        // Finishing an order is not finishing the bridge, so the event must not be posted here.
        EXPECT_EQ(Count(GameEvent::ObjectCompleted), 0);
        // The timer starts in the update that completes the order: one step of it has run.
        const int ms =
            RunUntil([&] { return bridge->state != Map::megaBridgeNextState(order.waiting); });
        EXPECT_NEAR(ms, order.rebuildingMs, 25) << "the rebuilding track's length";
        // The next order can only be placed on an idle operation, so its end is awaited before the
        // workers are cleared.
        RunUntil([&] { return bridge->operation.state == Game::OperationState::Idle; }, 1000);
        ClearWorkers();
    }
    EXPECT_EQ(bridge->state, MegaBridgeState::Rebuilt);
    EXPECT_EQ(megaVisibleTracks(bridge->nodeAnim), tMegaNames{"State_Initial"});
    EXPECT_EQ(megaVisibleTracks(rail->nodeAnim), tMegaNames{"State_Initial_VeryTop"});
    EXPECT_FALSE(bridge->IsOperable());
    EXPECT_TRUE(bridge->closed);
    EXPECT_FALSE(Blocked()) << "the path freed";
    // Counted since the start of the third order, when the recorder was last emptied.
    EXPECT_EQ(Count(GameEvent::ObjectCompleted), 1);
    const Game::cEvent* done = Last(GameEvent::ObjectCompleted);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->objectId, bridge->id);
    EXPECT_EQ(done->nameId, Map::mapNameId("Mega3"));
    EXPECT_EQ(done->subTypeId, Map::mapNameId("megabridge"));
    // The event carries the bridge's own position and not the work point, which lies 70 to the
    // right of it by now.
    EXPECT_EQ(done->x, 510);
    EXPECT_EQ(done->y, 390);
}

// The blow shakes the map and sets the state timer to 1000 ms in whatever state the bridge is.
// What comes of it depends on the state when the timer ends: a waiting or a rebuilt bridge has no
// step to take.
TEST_F(MegaBridgeTest, TheGiantsBlowRestartsTheStateTimerWhateverTheState)
{
    struct Case {
        const char* name;
        MegaBridgeState from;
        MegaBridgeState after; // 1000 ms after the blow
    };
    const Case cases[] = {
        {"intact: the collapse", MegaBridgeState::Intact, MegaBridgeState::Collapsing},
        {"waiting for an order: nothing", MegaBridgeState::Collapsed, MegaBridgeState::Collapsed},
        {"rebuilding (a 1500 ms track): ended early", MegaBridgeState::Rebuilding1,
         MegaBridgeState::WaitingUpgrade},
        {"rebuilt: nothing", MegaBridgeState::Rebuilt, MegaBridgeState::Rebuilt},
    };
    int id = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevel();
        cMegaBridge* bridge = Bridge(++id);
        // Reached by completing an order, because that also starts the timer for the 1500 ms
        // track; the case needs a timer that is already running.
        if (c.from == MegaBridgeState::Rebuilding1) {
            bridge->SetState(MegaBridgeState::Collapsed);
            bridge->OnOperationComplete(); // the first order done: the first rebuilding track
        } else if (c.from != MegaBridgeState::Intact) {
            bridge->SetState(c.from);
        }
        ASSERT_EQ(bridge->state, c.from);
        // Lets 200 ms pass first. For the rebuilding bridge the blow then ends the state at 200 +
        // 1000 = 1200 ms, 300 before its track would have done so.
        RunUntil([] { return false; }, 200);
        ASSERT_EQ(bridge->state, c.from);
        // Reset so that the 15 below can only come from this blow.
        gMap->shakeAmplitude = 0;
        gamePostEvent(GameEvent::GiantHitBridge, [](Game::cEvent&) {});
        EXPECT_EQ(gMap->shakeAmplitude, 15);
        EXPECT_EQ(bridge->stateTimer.period, 1000);
        // 975 and then 25 more pin the change to the update at exactly 1000 ms.
        RunUntil([] { return false; }, 975);
        EXPECT_EQ(bridge->state, c.from) << "not before 1000 ms";
        RunUntil([] { return false; }, 25);
        EXPECT_EQ(bridge->state, c.after);
    }
}

// Sets each state directly and compares everything that depends on it, without timers or workers.
// A new state or a renamed track needs its row here.
TEST_F(MegaBridgeTest, TheHandrailFollowsTheBridgesStates)
{
    struct Row {
        MegaBridgeState state;
        const char* bridgeTrack;
        tMegaNames railTracks;
        bool operable;
        int kind;
        int workPointX;
    };
    // Kind and work point change with the waiting states and are kept through the rebuilding that
    // follows, so Rebuilding1 still has 2 and -80 and the rebuilt bridge still has 5 and 70.
    const Row rows[] = {
        {MegaBridgeState::Intact, "State_Initial", {"State_Initial_VeryTop"}, false, 2, -80},
        {MegaBridgeState::Collapsing,
         "State_Destruction",
         {"State_Destruction_VeryTop"},
         false,
         2,
         -80},
        {MegaBridgeState::Collapsed, "State_Destructed", {}, true, 2, -80},
        {MegaBridgeState::Rebuilding1, "State_Construction1", {}, false, 2, -80},
        {MegaBridgeState::WaitingUpgrade, "State_Construction1_Idle", {}, true, 4, -70},
        {MegaBridgeState::Rebuilding2, "State_Construction2", {}, false, 4, -70},
        {MegaBridgeState::WaitingUpgrade2,
         "State_Construction2_Idle",
         {"State_Construction2_VeryTop"},
         true,
         5,
         70},
        {MegaBridgeState::Rebuilding3,
         "State_Construction3",
         {"State_Construction3"},
         false,
         5,
         70},
        {MegaBridgeState::Rebuilt, "State_Initial", {"State_Initial_VeryTop"}, false, 5, 70},
    };
    cMegaBridge* bridge = Bridge();
    cMegaBridgeHandrail* rail = bridge->GetHandrail();
    ASSERT_NE(rail, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        // Any value other than 0 will do: it shows that SetState winds both objects back to the
        // start of their tracks.
        bridge->time = 0.3f;
        rail->time = 0.3f;
        bridge->SetState(row.state);
        EXPECT_EQ(megaVisibleTracks(bridge->nodeAnim), tMegaNames{row.bridgeTrack});
        ASSERT_NE(bridge->trackNode, nullptr);
        EXPECT_STREQ(bridge->trackNode->m_name, row.bridgeTrack);
        EXPECT_EQ(megaVisibleTracks(rail->nodeAnim), row.railTracks);
        // A handrail without a track in this state must have no track node left over from the
        // previous one.
        EXPECT_EQ(rail->trackNode != nullptr, !row.railTracks.empty());
        EXPECT_EQ(rail->nodeAnim->m_instantiated, 1) << "instantiated again, as the bridge";
        EXPECT_EQ(bridge->time, 0.0f);
        EXPECT_EQ(rail->time, 0.0f);
        EXPECT_EQ(bridge->IsOperable(), row.operable);
        // The point is the bridge's own position, so only the state can make the answer false.
        EXPECT_EQ(bridge->OnMouseOver(gPoint{510, 390}), row.operable);
        EXPECT_EQ(bridge->operationKind, row.kind);
        EXPECT_EQ(bridge->supports[0].x, row.workPointX);
    }
    // The tracks loop; the handrail's time runs only while it shows a track.
    bridge->SetState(MegaBridgeState::Collapsed);
    Play([] { return false; }, 900);
    // 900 of the track's 1000 ms. Another 200 make 1.1 s, which wraps round to about 0.1.
    EXPECT_NEAR(bridge->time, 0.9f, 0.001f);
    EXPECT_EQ(rail->time, 0.0f);
    Play([] { return false; }, 200);
    EXPECT_NEAR(bridge->time, 0.1f, 0.03f) << "back to the start after its 1 s";
    bridge->SetState(MegaBridgeState::WaitingUpgrade2);
    Play([] { return false; }, 500);
    EXPECT_NEAR(rail->time, 0.5f, 0.001f);
}

// Goes the way of a real level, from the section in the file through the factory. It also settles
// how the two objects are tied: they find each other through the map, and neither keeps the other
// alive.
TEST_F(MegaBridgeTest, TheFactoryMakesTheBridgeWithItsHandrailFromItsDescription)
{
    work.Write("data/maps/2/map.ini",
               "[Mega1]\ntype=megabridge\nsubType=megabridge\n" + BridgeKeys());
    iniFreeAll();
    gArray<Map::cObject*> made;
    gObjectFactory->CreateFromSection("data/maps/2/map.ini", "Mega1", &made, gPoint{0, 0});
    // The factory hands back the bridge alone; the handrail has no section of its own and is
    // looked up in the map by its type.
    ASSERT_EQ(made.Count(), 1);
    auto* bridge = dynamic_cast<cMegaBridge*>(made[0]);
    ASSERT_NE(bridge, nullptr);
    gMap->AddObject(bridge);
    auto* rail = dynamic_cast<cMegaBridgeHandrail*>(
        gMap->FindByType("megabridgehandrail", "megabridgehandrail"));
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(bridge->GetHandrail(), rail);
    EXPECT_EQ(rail->GetOwner(), bridge);
    EXPECT_EQ(rail->x, 510.0f);
    EXPECT_EQ(rail->y, 390.0f);
    // The pointer is answered by the bridge only, so the handrail drawn on top does not take its
    // clicks.
    EXPECT_FALSE(rail->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(bridge->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_STREQ(rail->animationDirectory.c_str(), "data/bridge/");
    EXPECT_STREQ(rail->newAnim.c_str(), "rail.anm2");
    ASSERT_NE(rail->nodeAnim, nullptr);
    EXPECT_NE(rail->nodeAnim->FindNode("State_Construction2_VeryTop"), nullptr);
    // Called by hand because no level is loaded here; the handrail's first track is checked after
    // it.
    bridge->OnLevelLoaded();
    EXPECT_EQ(megaVisibleTracks(rail->nodeAnim), tMegaNames{"State_Initial_VeryTop"});
    bridge->SetHighlight(true);
    EXPECT_TRUE(rail->HasFlag(Map::OBJECT_HIGHLIGHTED)) << "highlighted with its bridge";
    // A second call must find the existing handrail and leave it at that.
    bridge->CreateHandrail();
    EXPECT_EQ(gMap->Count(), 3) << "one handrail per bridge (the barn, the bridge, the rail)";

    // Neither owns the other: the handrail stays when the bridge leaves, and finds it gone.
    gMap->DeleteWithChildren(bridge->id);
    gMap->PurgeRemoved();
    EXPECT_EQ(gMap->FindById(rail->id), rail);
    EXPECT_EQ(rail->GetOwner(), nullptr);
    // Must run without a bridge, as the handrail may be updated after its owner has left.
    rail->UpdateAnimation(25);
}

// Shows the two separate reasons for a refusal: a waiting bridge that cannot be paid for, and a
// rebuilding one that takes no order however full the store is.
TEST_F(MegaBridgeTest, TheOrderIsRefusedWhileItCannotBePaid)
{
    AddWorker(10, 400, 390);
    cMegaBridge* bridge = Bridge();
    bridge->SetState(MegaBridgeState::Collapsed);
    // One food short of the 5 needed, with everything else sufficient, so the refusal can only
    // come from the food.
    store.amounts = Game::cResources{{0, 4, 5, 5}};
    EXPECT_EQ(bridge->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(bridge->operation.state, Game::OperationState::Idle);
    Game::cResources cost;
    EXPECT_FALSE(bridge->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 5);
    const char* title = "x";
    // The start values are the opposite of the expected ones, so an output that is left alone is
    // noticed.
    const char* spend = nullptr;
    const char* get = "x";
    bridge->GetHintKeys(&title, &spend, &get);
    EXPECT_EQ(title, nullptr);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(get, nullptr);
    EXPECT_EQ(bridge->GetHint(), nullptr);
    bridge->operation.state = Game::OperationState::Working;
    EXPECT_STREQ(bridge->GetBlockedHint(), "#OBJECT_HINT_REPAIR");
    bridge->operation.state = Game::OperationState::Idle;
    bridge->SetState(MegaBridgeState::Rebuilding1);
    // The store is still one short, yet the answer is true because this state has no cost to
    // compare with.
    EXPECT_TRUE(bridge->GetOperationCost(nullptr, &cost, nullptr)) << "rebuilding: nothing to pay";
    // Filled up before asking again, so that lack of food is ruled out as the reason for the
    // second refusal.
    store.amounts = Game::cResources{{0, 5, 5, 5}};
    EXPECT_EQ(bridge->TryStartOperation(true), Map::StartAnswer::Refused)
        << "no order while rebuilding";
}

// Without an animation (or a track) the rebuilding states pass at once: the bridge is never
// stuck short of its end.
TEST_F(MegaBridgeTest, WithoutTracksEveryStepStillLeadsToTheRebuiltBridge)
{
    cMegaBridge* bridge = Bridge(3, BridgeKeys(""));
    ASSERT_EQ(bridge->nodeAnim, nullptr);
    bridge->OnEvent(Game::cEvent(GameEvent::GiantHitBridge));
    // Bounded at 1100 ms: 1000 for the blow's timer and a few updates for a collapse that has no
    // length. A bridge that got stuck would end the loop and fail the assertion.
    for (int ms = 0; ms < 1100 && bridge->state != MegaBridgeState::Collapsed; ms += 25)
        bridge->Update(25);
    ASSERT_EQ(bridge->state, MegaBridgeState::Collapsed) << "collapsed";
    for (MegaBridgeState waiting : {MegaBridgeState::Collapsed, MegaBridgeState::WaitingUpgrade,
                                    MegaBridgeState::WaitingUpgrade2}) {
        ASSERT_EQ(bridge->state, waiting);
        // Stands for a finished order. From Collapsed this leads to Rebuilding1, and the single
        // update after it must already bring WaitingUpgrade, since a missing track counts as no
        // time.
        bridge->OnOperationComplete();
        EXPECT_EQ(bridge->state, Map::megaBridgeNextState(waiting));
        bridge->Update(25);
        EXPECT_EQ(bridge->state, Map::megaBridgeNextState(Map::megaBridgeNextState(waiting)))
            << "the rebuilding state without a track";
    }
    EXPECT_FALSE(Blocked());
}

// The demo data's bridge and handrail animations hold a node for every track of the states,
// each bridge track with its highlight node, the timed tracks short.
TEST_F(MegaBridgeTest, TheDemoAnimationsHoldEveryStatesTrack)
{
    // The pictures are not linked, as this test looks at nodes and lengths and draws nothing.
    for (const char* file : {"maps/tiles/megabridge/handrail.ini", "anim/megabridge/bridge.anm2",
                             "anim/megabridge/bridge.apl", "anim/megabridge/handrail.anm2",
                             "anim/megabridge/handrail.apl"}) {
        const std::filesystem::path target = work.Path() / "data" / file;
        std::filesystem::create_directories(target.parent_path());
        // Clears the way for the link, which cannot replace an existing file.
        std::filesystem::remove(target);
        std::filesystem::create_symlink(std::filesystem::path(BRASK_DATA_DIR) / file, target);
    }
    iniFreeAll();
    cMegaBridge* bridge = Bridge(3, BridgeKeys("anim/megabridge/bridge.anm2", "data/"));
    cMegaBridgeHandrail* rail = bridge->GetHandrail();
    ASSERT_NE(bridge->nodeAnim, nullptr);
    ASSERT_NE(rail, nullptr);
    ASSERT_NE(rail->nodeAnim, nullptr);
    // Walks through the states by number, from 0 for the intact bridge to the rebuilt one, so the
    // two rules below depend on the order of the enumeration.
    for (int state = 0; state <= Map::kMegaBridgeRebuilt; ++state) {
        SCOPED_TRACE(state);
        bridge->SetState(static_cast<MegaBridgeState>(state));
        ASSERT_NE(bridge->trackNode, nullptr);
        // The highlight node is found by name, the track's name with an H behind it: State_Initial
        // needs State_InitialH.
        EXPECT_NE(
            bridge->nodeAnim->FindNode((std::string(bridge->trackNode->m_name) + "H").c_str()),
            nullptr);
        EXPECT_EQ(megaVisibleTracks(bridge->nodeAnim).size(), 1u);
        // True for intact and collapsing, and again from WaitingUpgrade2 on; in between the
        // handrail is down and shows nothing.
        const bool railTrack = state <= 1 || state >= 6;
        EXPECT_EQ(rail->trackNode != nullptr, railTrack);
        EXPECT_EQ(megaVisibleTracks(rail->nodeAnim).size(), railTrack ? 1u : 0u);
        // The odd numbers are the states that pass by themselves: the collapse and the three
        // rebuildings. Their track's length is the time the player waits, hence the limits of half
        // a second and one second.
        if (state % 2 == 1) {
            const float seconds = bridge->trackNode->CalcDuration();
            EXPECT_GE(seconds, 0.5f);
            EXPECT_LE(seconds, 1.0f);
        }
    }
}

} // namespace

// The lazy worker: his paid order and its kept Workers, waking by the order or by
// GameEvent::RagnarRousesWorker, the quest dialog on the first levels, the walk with its direction
// slots and his arrival.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/quests/cChestGorn.h"
#include "game/objects/creatures/scenes/cLazyWorker.h"

namespace {

// Reaction 600 ms, standing up 1500 ms, walking 800 ms in 4 frames.
constexpr const char* kLazyTestLines = "x=600\ny=400\nsupportY=20\nanim0=Lazy_0\nanim1=Lazy_1\n"
                                       "anim2=Lazy_W\nanim3=Lazy_W\nanim4=Lazy_W\nanim5=Lazy_W\n"
                                       "anim6=Lazy_W\nanim7=Lazy_W\nanim8=Lazy_W\nanim9=Lazy_W\n"
                                       "anim10=Lazy_Up\nPerson_Get_Resource_Time=400\n"
                                       "Person_Get_Resource_Time_Food=5\n";
// Both lengths go into the animations registered in SetUp and into the expected times of the
// tests, so a change here moves both together. Reaction and standing up add up to 600 + 1500 =
// 2100 ms before he can walk.
constexpr int kLazyTestReactMs = 600;
constexpr int kLazyTestStandMs = 1500;

// The fixture loads him and the chest on demand, so a test decides whether his target exists
// before he is woken. Time moves on in Play, in steps of 25 ms, which is why some expected times
// below are counted with a step of 25 added.
class LazyWorkerTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        for (int type : {GameEvent::ShowQuestDialog, GameEvent::ScriptedSceneEnds})
            registry.Subscribe(type, &recorder);
        // The global points at a member of this fixture, so TearDown has to clear it before the
        // fixture goes. Otherwise the pointer would outlive the queue.
        gOperationsQueue = &queue;
        AddAnimations({{"Lazy_0", 2000},
                       {"Lazy_1", kLazyTestReactMs},
                       {"Lazy_W", 800},
                       {"Lazy_Up", kLazyTestStandMs},
                       {"Chest_0", 1000}});
        // 800 ms in 4 frames makes 200 ms a frame. The test of the turn takes the timer modulo 200
        // and depends on this.
        Core::gAnimationManager.Get("Lazy_W")->frames = 4;
        ClearLevelAndWorker("Worker", 600, 440);
        // Food is the second amount. Ten covers one order of 5 and leaves 5, so a payment can be
        // told from a free order.
        store.amounts = Game::cResources{{0, 10, 0, 0}};
    }
    void TearDown() override
    {
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    // The blockname is the name of the object he walks to once he is up. An empty or unknown name
    // leaves him standing. His id is 50, which the tests use to look him up after he has gone.
    Map::cLazyWorker* Lazy(const std::string& blockname)
    {
        return Load<Map::cLazyWorker>("Lazy1", "lazywork", "lazywork",
                                      std::string(kLazyTestLines) + "blockname=" + blockname + "\n",
                                      50);
    }
    // Its name, Chest1, is what a blockname has to match. Its id is 70.
    Map::cChestGorn* Chest()
    {
        return Load<Map::cChestGorn>("Chest1", "chestgorn", "chestgorn",
                                     "x=900\ny=400\nsupportY=30\nanim0=Chest_0\n", 70);
    }
    // The player's order carried out by the worker; the work played to its end.
    void Rouse(Map::cLazyWorker* lazy)
    {
        // OrderAndArrive brings the worker to him, then the 400 ms of work run within the limit of
        // 2000 ms. The assertion below returns from this helper alone: a calling test goes on
        // after a failure.
        OrderAndArrive(lazy, worker);
        Play([&] { return lazy->operation.state == Game::OperationState::FinishedKept; }, 2000);
        ASSERT_EQ(lazy->operation.state, Game::OperationState::FinishedKept);
    }
    // Steps until the slot shows; the ms run.
    int UntilSlot(Map::cLazyWorker* lazy, int slot, int limit = 5000)
    {
        // Play also comes back when the limit is reached, so a slot that never shows does not fail
        // here. The caller has to check the time or the slot itself.
        return Play([&] { return lazy->currentAnim == slot; }, limit);
    }

    Game::cOperationsQueue queue;
};

TEST_F(LazyWorkerTest, TheOrderKeepsAndSendsOnItsWorkersAndHidesTheChildren)
{
    Map::cLazyWorker* lazy = Lazy("");
    EXPECT_EQ(lazy->operationKind, OperationKind::GetResource);
    EXPECT_STREQ(lazy->GetHint(), "#ROLLO_HINT1");
    // The start values are the opposite of what is expected: "x" where null should come back, null
    // where a key should. An argument that GetHintKeys left alone would therefore fail the checks.
    const char* title = "x";
    const char* spend = nullptr;
    const char* get = "x";
    lazy->GetHintKeys(&title, &spend, &get);
    EXPECT_EQ(title, nullptr);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND") << "the order costs 5 Food";
    EXPECT_EQ(get, nullptr);
    // With 3 Food against a cost of 5 the shortfall would be 2, but the missing amount is expected
    // to be the full 5.
    store.amounts = Game::cResources{{0, 3, 0, 0}};
    Game::cResources missing;
    EXPECT_FALSE(lazy->GetOperationCost(nullptr, &missing, nullptr));
    EXPECT_EQ(missing[ResourceKind::Food], 5) << "the whole cost while not clicked";
    EXPECT_EQ(lazy->TryStartOperation(true), Map::StartAnswer::Refused) << "short of Food";
    store.amounts = Game::cResources{{0, 10, 0, 0}};

    // The values below are fixed by the order itself and tell the worker how to walk, work and
    // leave. The 10 Food set above minus the cost of 5 leaves the 5 checked at the end.
    OrderAndArrive(lazy, worker);
    EXPECT_EQ(lazy->operation.walkAction, 30);
    EXPECT_EQ(lazy->operation.workAction, 29);
    EXPECT_EQ(lazy->operation.releaseMode, 30);
    EXPECT_TRUE(lazy->operation.deliver);
    EXPECT_TRUE(lazy->operation.workersStay);
    EXPECT_TRUE(lazy->closed);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 5) << "paid";
}

TEST_F(LazyWorkerTest, TheCompletedOrderWakesHimAndReleasesTheWorkers3500msLater)
{
    // Without a target he never walks off, so the release timer can run out while he is still on
    // the map. The times add up from the completed order: 600 ms reaction, 1500 ms standing up,
    // then 1400 ms more until the release at 3500.
    Map::cLazyWorker* lazy = Lazy("");
    Rouse(lazy);
    ASSERT_EQ(Posted({GameEvent::ObjectCompleted}).size(), 1u);
    const Game::cEvent* done = Last(GameEvent::ObjectCompleted);
    EXPECT_EQ(done->objectId, lazy->id);
    EXPECT_EQ(done->nameId, Map::mapNameId("Lazy1"));
    EXPECT_EQ(done->typeId, Map::mapNameId("lazywork"));
    EXPECT_EQ(done->subTypeId, Map::mapNameId("lazywork"));
    EXPECT_EQ(done->x, 600);
    EXPECT_EQ(done->y, 400);
    EXPECT_EQ(lazy->currentAnim, Map::LAZY_SLOT_REACTION);
    EXPECT_TRUE(lazy->operation.HasWorker(worker->id)) << "kept";

    // The order completed one update before the record kept its worker (state 6, then 1).
    int ms = 25 + UntilSlot(lazy, Map::LAZY_SLOT_STANDING_UP);
    EXPECT_EQ(ms, kLazyTestReactMs);
    EXPECT_TRUE(lazy->woken);
    // A condition that is never true makes Play run the whole time given. Here that is the full
    // length of standing up, after which the worker must still be kept.
    ms += Play([] { return false; }, kLazyTestStandMs);
    EXPECT_EQ(lazy->currentAnim, Map::LAZY_SLOT_STANDING_UP) << "no target: he stays standing";
    EXPECT_TRUE(lazy->operation.HasWorker(worker->id));
    ms += Play([&] { return lazy->operation.state == Game::OperationState::Idle; }, 3000);
    EXPECT_EQ(ms, 3500);
    EXPECT_EQ(lazy->operation.workers.Count(), 0);
    EXPECT_NE(worker->state, Map::PersonState::Working) << "sent on";
    // Another 5000 ms show that the release does not set him walking or take him off the map.
    Play([] { return false; }, 5000);
    EXPECT_EQ(lazy->stage, Map::LAZY_AT_PLACE);
    EXPECT_FALSE(lazy->IsRemoved());
}

TEST_F(LazyWorkerTest, Event223WakesHimAndAWorkEndingAfterItStillReleasesTheWorkers)
{
    // The name matches no object, so he wakes but has nowhere to go, and the release has to come
    // from the timer and not from his arrival.
    Map::cLazyWorker* lazy = Lazy("Nobody");
    OrderAndArrive(lazy, worker);
    gamePostEvent(GameEvent::RagnarRousesWorker);
    EXPECT_EQ(lazy->currentAnim, Map::LAZY_SLOT_REACTION);
    // The 400 ms work ends while he reacts: the slot stays, the release timer starts.
    int ms = Play([&] { return lazy->operation.state == Game::OperationState::Finished; }, 2000);
    // The work takes 400 ms and the reaction 600, so the work's end falls inside the reaction.
    EXPECT_EQ(lazy->currentAnim, Map::LAZY_SLOT_REACTION);
    // The 3500 ms are counted from the end of the work, not from the event that woke him.
    const int sinceWorkEnd =
        Play([&] { return lazy->operation.state == Game::OperationState::Idle; }, 5000);
    EXPECT_EQ(sinceWorkEnd, 3500);
    EXPECT_EQ(lazy->operation.workers.Count(), 0) << "the kept Workers let go";
    ms += sinceWorkEnd;
    EXPECT_EQ(lazy->currentAnim, Map::LAZY_SLOT_STANDING_UP);
    EXPECT_FALSE(lazy->IsRemoved()) << "an unknown target: he stays";
    EXPECT_GT(ms, kLazyTestReactMs);
}

TEST_F(LazyWorkerTest, WithoutATargetOrAPathHeStaysStanding)
{
    const struct {
        const char* what;
        const char* blockname;
        bool walledIn; // the chest's work point inside an obstacle
    } cases[] = {{"empty", "", false}, {"unknown", "Nobody", false}, {"no path", "Chest1", true}};
    // Clearing the level in each pass frees the ids 50 and 70 for the next pair of objects.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLevelAndWorker("Worker", 600, 440);
        Chest();
        // The marked area reaches from 850 to 950 and from 380 to 480, around the chest at 900,
        // 400. The target is then found by name but has no path to it, unlike the other two cases,
        // which fail at the name.
        if (c.walledIn)
            gPathFinder->MarkArea(gPoint{850, 380}, gPoint{950, 480}, 99, true, 0);
        Map::cLazyWorker* lazy = Lazy(c.blockname);
        gamePostEvent(GameEvent::RagnarRousesWorker);
        // He is up after 2100 ms. The 3000 ms on top give a late or repeated walk attempt time to
        // show itself.
        Play([] { return false; }, kLazyTestReactMs + kLazyTestStandMs + 3000);
        EXPECT_EQ(lazy->currentAnim, Map::LAZY_SLOT_STANDING_UP);
        EXPECT_EQ(lazy->stage, Map::LAZY_AT_PLACE);
        EXPECT_TRUE(lazy->wakeTimer.IsStopped()) << "it does not fire again";
        EXPECT_NE(gMap->FindById(50), nullptr);
    }
}

TEST_F(LazyWorkerTest, ArrivingBeforeTheReleaseHeLetsTheKeptWorkersGo)
{
    Chest();
    Map::cLazyWorker* lazy = Lazy("Chest1");
    // The work must outlast his waking: he is up at 2100 ms and the work ends at 2500. With the
    // usual 400 ms the workers would be kept before he walks.
    lazy->operationTable.times[OperationKind::GetResource] = 2500;
    OrderAndArrive(lazy, worker);
    gamePostEvent(GameEvent::RagnarRousesWorker); // up and walking before the work ends
    Play([&] { return lazy->operation.state == Game::OperationState::FinishedKept; }, 3000);
    ASSERT_EQ(lazy->operation.state, Game::OperationState::FinishedKept);
    ASSERT_EQ(lazy->stage, Map::LAZY_WALKING);
    const int sentHome = Count(GameEvent::PersonSentHome);
    // The limit stays below 3500 ms on purpose. Reaching it would mean that the timer could have
    // released the worker, and the test would no longer prove that his arrival did.
    Play([] { return gMap->FindById(50) == nullptr; }, 3400);
    ASSERT_EQ(gMap->FindById(50), nullptr) << "arrived within the 3500 ms";
    EXPECT_EQ(Count(GameEvent::PersonSentHome), sentHome + 1) << "the kept Worker sent on";
}

TEST_F(LazyWorkerTest, TheQuestDialogShowsOnTheFirstLevelsOnly)
{
    const struct {
        int level;
        bool posted;
    } cases[] = {{2, true}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ClearLevelAndWorker("Worker", 600, 440);
        // Events of the pass before would otherwise satisfy the wait below at once and spoil the
        // count.
        recorder.events.clear();
        cProfile::Instance()->SetCurrentLevel(c.level, false);
        Map::cLazyWorker* lazy = Lazy("");
        gamePostEvent(GameEvent::RagnarRousesWorker);
        UntilSlot(lazy, Map::LAZY_SLOT_STANDING_UP);
        // The wait starts as he begins to stand up and lasts twice that time, so on level 4 the
        // moment for the dialog has passed when nothing is found.
        const int ms = Play([&] { return !Posted({GameEvent::ShowQuestDialog}).empty(); }, 3000);
        if (!c.posted) {
            EXPECT_TRUE(Posted({GameEvent::ShowQuestDialog}).empty());
            continue;
        }
        EXPECT_EQ(ms, kLazyTestStandMs - 100) << "100 ms before he is up";
        EXPECT_EQ(Last(GameEvent::ShowQuestDialog)->param0, 2);
        EXPECT_EQ(Posted({GameEvent::ShowQuestDialog}).size(), 1u);
    }
}

TEST_F(LazyWorkerTest, HeWalksInTheSlotOfEachDirectionCarryingTheFrameAtTheTurn)
{
    Map::cLazyWorker* lazy = Lazy("Chest1");
    // The path is handed to StartWalk directly, so neither the waking nor a loaded chest is
    // needed. The first leg is 132 px, and 132 / 0.165 = 800 ms.
    cPath path;
    path.PushBack(sPathPoint{600, 420, 0});
    path.PushBack(sPathPoint{732, 420, 0}); // right: 800 ms at 0.165 px/ms
    path.PushBack(sPathPoint{732, 552, 0}); // down
    lazy->StartWalk(path);
    EXPECT_EQ(lazy->stage, Map::LAZY_WALKING);
    EXPECT_EQ(lazy->currentAnim, Map::LAZY_SLOT_WALK + 2) << "right";
    int ms = Play([&] { return lazy->currentAnim != Map::LAZY_SLOT_WALK + 2; }, 2000);
    EXPECT_EQ(ms, 800);
    EXPECT_EQ(lazy->currentAnim, Map::LAZY_SLOT_WALK + 4) << "down";
    EXPECT_EQ(lazy->anims[Map::LAZY_SLOT_WALK + 4].timer.value % 200, 25)
        << "from the start of the frame reached, then this step's 25 ms";
    // He turns exactly at the corner: the step that reaches it must not carry him past 732.
    EXPECT_FLOAT_EQ(lazy->x, 732.0f);
}

TEST_F(LazyWorkerTest, ArrivingHeLeavesTheMapAndTheChestGoesWithHim)
{
    const struct {
        const char* what;
        bool chestThere;
    } cases[] = {{"the chest there", true}, {"the chest gone before", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLevelAndWorker("Worker", 600, 440);
        recorder.events.clear();
        Map::cChestGorn* chest = Chest();
        Map::cLazyWorker* lazy = Lazy("Chest1");
        gamePostEvent(GameEvent::RagnarRousesWorker);
        UntilSlot(lazy, Map::LAZY_SLOT_STANDING_UP);
        // The limit is 100 ms longer than standing up, so the walk has to begin as soon as he is
        // up.
        Play([&] { return lazy->stage == Map::LAZY_WALKING; }, kLazyTestStandMs + 100);
        ASSERT_EQ(lazy->stage, Map::LAZY_WALKING) << "a path to the chest's work point";
        if (!c.chestThere)
            chest->Remove();
        // From here on he and the chest are looked up by id, so the checks do not depend on the
        // objects outliving their removal. In the second case the chest was removed by the test,
        // and his arrival must not report it again: the count stays at 2.
        Play([] { return gMap->FindById(50) == nullptr; }, 10000);
        EXPECT_EQ(gMap->FindById(50), nullptr) << "he left the map";
        EXPECT_EQ(gMap->FindById(70), nullptr) << "the chest too";
        ASSERT_EQ(Posted({GameEvent::ScriptedSceneEnds}).size(), 1u);
        EXPECT_EQ(Last(GameEvent::ScriptedSceneEnds)->param1, 1);
        EXPECT_EQ(Posted({GameEvent::ObjectRemoved}).size(), 2u) << "each removed once";
    }
}

} // namespace

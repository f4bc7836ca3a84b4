// The held hearts: the cage (two evil stones, then collected), the chest (the key, the opening,
// its own collection) and the ice heart (frozen, broken, collected by itself).
#include "game/objects/creatures/creatureTestKit.h"

#include "game/objects/creatures/quests/cCageHeart.h"
#include "game/objects/creatures/quests/cChestHeart.h"
#include "game/objects/creatures/quests/cIceHeart.h"

namespace {

// Plays the three held hearts through their life in simulated time and checks states, animations,
// sounds, events and worker orders at exact milliseconds. The fixture loads a heart from ini text;
// a test then orders work, lets the worker arrive by hand and steps the clock with Play until a
// condition holds. Play returns the time passed, so successive calls measure one stage after
// another. The hearts share the fixture's operations queue through gOperationsQueue, the recorder
// of posted events and the list of played sounds, and a test that loops over cases must clear
// those it checks.
class HeldHeartTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        for (int type :
             {GameEvent::HeartPicked, GameEvent::CagedHeartFreed, GameEvent::HeartChestOpened})
            registry.Subscribe(type, &recorder);
        // The hearts reach the queue through this global when they order their own collection, so
        // it has to point at the fixture's queue before such a step is played.
        gOperationsQueue = &queue;
        AddAnimations(
            {{"Held_Rest", 1000}, {"Held_Claws", 600}, {"Held_Break", 800}, {"Held_Open", 700}});
        ClearLevelAndWorker();
    }
    void TearDown() override
    {
        // The queue is a member of the fixture and dies with it, so the global must not keep
        // pointing at it after the test.
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    // Event 27 of an evil stone destroyed at the point.
    void StoneDestroyed(int x, int y)
    {
        gamePostEvent(GameEvent::ObjectCompleted, [&](Game::cEvent& e) {
            e.typeId = Map::mapNameId("evilstone");
            e.subTypeId = Map::mapNameId("evilstone");
            e.x = x;
            e.y = y;
        });
    }
    void StoneClicked()
    {
        gamePostEvent(GameEvent::SubjectClicked, [](Game::cEvent& e) {
            e.typeId = Map::mapNameId("evilstone");
            e.subTypeId = Map::mapNameId("evilstone");
        });
    }
    // The two work times belong to the cage's two orders: 500 ms for a try at the caged heart, 400
    // ms for taking the freed one. The lengths of slots 1 and 3, 600 and 800 ms, are what the
    // stage checks measure.
    Map::cCageHeart* Cage()
    {
        return Load<Map::cCageHeart>(
            "Cage1", "heart", "CageHeart",
            "x=400\ny=400\nsupportY=20\nanim0=Held_Rest\nanim1=Held_Claws\nanim2=Held_Rest\n"
            "anim3=Held_Break\nanim4=Held_Rest\nanim6=Held_Rest\nPerson_Repair_Time=500\n"
            "Person_Get_Resource_Time=400\n",
            40);
    }
    // openMs goes into Person_Get_Resource_Time because the opening with the key runs as
    // GetResource; a try without the key runs as Repair and takes 300 ms.
    Map::cChestHeart* Chest(int openMs)
    {
        auto* chest = Load<Map::cChestHeart>(
            "Chest1", "heart", "ChestHeart",
            "x=600\ny=400\nsupportY=30\nisObstacle=1\nobstacleXS=20\nobstacleYS=10\n"
            "anim0=Held_Rest\nanim1=Held_Open\nanim2=Held_Rest\nanim3=Held_Rest\n"
            "Person_Repair_Time=300\nPerson_Get_Resource_Time=" +
                std::to_string(openMs) + "\n",
            41);
        gMap->Sort(); // marks the obstacles
        return chest;
    }
    Map::cIceHeart* Ice(int required = 1)
    {
        auto* ice = Load<Map::cIceHeart>(
            "IceHeart1", "heart", "IceHeart",
            "x=500\ny=300\nsupportY=30\nisObstacle=1\nobstacleXS=20\nobstacleYS=10\n"
            "support1X=30\nsupport1Y=30\nanim0=Held_Rest\nanim1=Held_Break\n"
            "Person_Get_Resource_Time=900\n",
            42);
        ice->requiredWorkers = required;
        gMap->Sort();
        return ice;
    }
    // Each person of the crew sent (one per request), then each arrives.
    void Arrive(Map::cSubjectObject* subject, const std::vector<Map::cPerson*>& crew)
    {
        // The requests go out before the first arrival, so with a crew of two both persons have
        // their target while the order still waits for them.
        for (size_t i = 0; i < crew.size(); ++i)
            subject->RequestWorkers();
        for (Map::cPerson* person : crew) {
            EXPECT_EQ(person->target, subject->id) << person->id;
            person->ResetAction();
        }
    }
    static void Free(const std::vector<Map::cPerson*>& crew)
    {
        for (Map::cPerson* person : crew) {
            person->state = Map::PersonState::Free;
            person->target = -1;
        }
    }
    static bool Blocked(int x, int y)
    {
        return (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0).walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }

    Game::cOperationsQueue queue;
};

// ---- The cage ---------------------------------------------------------------------------------

TEST_F(HeldHeartTest, CagedTriesPost93AndFreeNothingThenTwoStonesFreeTheHeart)
{
    Map::cCageHeart* cage = Cage();
    EXPECT_TRUE(cage->IsOperable());
    OrderAndArrive(cage, worker);
    EXPECT_EQ(cage->operation.kind, OperationKind::Repair);
    EXPECT_EQ(cage->operation.walkAction, 2);
    EXPECT_EQ(cage->operation.workAction, 9);
    EXPECT_EQ(cage->operation.releaseMode, 1);
    EXPECT_FALSE(cage->operation.deliver);
    Play([&] { return !Posted({GameEvent::CagedHeartFreed}).empty(); }, 2000);
    EXPECT_EQ(Posted({GameEvent::CagedHeartFreed}).size(), 1u);
    EXPECT_EQ(cage->state, Map::CAGE_HEART_CAGED) << "the cage stays shut";
    EXPECT_EQ(worker->bagKind, 0);
    ClearWorkers();
    // A condition that stays false makes Play run its full 1000 ms, which shows that time alone
    // does not bring the claws down.
    Play([] { return false; }, 1000);
    EXPECT_EQ(cage->state, Map::CAGE_HEART_CAGED) << "the claws wait for a destroyed stone";

    StoneDestroyed(200, 200);
    auto sparkles = Effects("CageMagicSparkle");
    ASSERT_EQ(sparkles.size(), 1u);
    sparkles[0]->waiting = true; // kept on the map: no particles play in the test run
    EXPECT_EQ(sparkles[0]->lifetime, 2000);
    EXPECT_EQ(sparkles[0]->layer, cage->layer + 1);
    // On the arc from the stone S = (200, 200) to the cage P = (400, 400), control (S.x, P.y / 2).
    Play([&] { return cage->stageTimer.value >= 1000; }, 2000);
    // Halfway, at 1000 of 2000 ms, t is 0.5 and the curve's weights are 0.25, 0.5 and 0.25. With
    // the control point (200, 200), both coordinates come to 50 + 100 + 100 = 250.
    EXPECT_FLOAT_EQ(sparkles[0]->x, 0.25f * 200 + 0.5f * 200 + 0.25f * 400);
    EXPECT_FLOAT_EQ(sparkles[0]->y, 0.25f * 200 + 0.5f * 200 + 0.25f * 400);

    // The claws are due 1000 ms on because 1000 of the sparkle's 2000 ms have been played above;
    // the weakened state follows after the 600 ms of the claws animation.
    const struct {
        int state;
        int slot;
        int ms; // after the previous state
    } steps[] = {{Map::CAGE_HEART_CLAWS, 1, 1000}, {Map::CAGE_HEART_WEAKENED, 2, 600}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.state);
        EXPECT_EQ(Play([&] { return cage->state == s.state; }, 3000), s.ms);
        EXPECT_EQ(cage->currentAnim, s.slot);
        if (s.state == Map::CAGE_HEART_CLAWS) {
            EXPECT_EQ(mapSoundCount("EvilClawsFall"), 1);
            EXPECT_EQ(Effects("CageMagicExplosion").size(), 1u);
        }
    }
    EXPECT_TRUE(cage->stageTimer.IsStopped()) << "until the next stone";

    // Still caged (state 2): a try again posts GameEvent::CagedHeartFreed only.
    OrderAndArrive(cage, worker);
    EXPECT_EQ(cage->operation.kind, OperationKind::Repair);
    Play([&] { return Posted({GameEvent::CagedHeartFreed}).size() == 2u; }, 2000);
    EXPECT_EQ(cage->state, Map::CAGE_HEART_WEAKENED);
    ClearWorkers();

    // Two clicks on evil stones close its hints.
    StoneClicked();
    EXPECT_FALSE(cage->closed);
    StoneClicked();
    EXPECT_TRUE(cage->closed);
    EXPECT_FALSE(cage->OnClick(true));

    StoneDestroyed(600, 200);
    // The second sparkle flies its whole 2000 ms here, since nothing was played after the stone
    // was destroyed; the broken cage then shows slot 3 for its 800 ms.
    EXPECT_EQ(Play([&] { return cage->state == Map::CAGE_HEART_DESTROYED; }, 3000), 2000);
    EXPECT_EQ(cage->currentAnim, 3);
    EXPECT_EQ(mapSoundCount("CageDestroy"), 1);
    EXPECT_EQ(Play([&] { return cage->state == Map::CAGE_HEART_FREE; }, 3000), 800);
    EXPECT_EQ(cage->currentAnim, 4);
    EXPECT_FALSE(cage->closed) << "the hints show again";

    // Free: OperationKind::GetResource takes the heart home.
    OrderAndArrive(cage, worker);
    EXPECT_EQ(cage->operation.kind, OperationKind::GetResource);
    EXPECT_EQ(cage->operation.workAction, 8);
    EXPECT_EQ(cage->operation.releaseMode, 3);
    EXPECT_TRUE(cage->operation.deliver);
    // The bag is filled on arrival, and the cage counts as taken from then on, before the 400 ms
    // of work have been played.
    EXPECT_EQ(worker->bagKind, Map::mapNameId("heart"));
    EXPECT_EQ(cage->state, Map::CAGE_HEART_TAKEN);
    EXPECT_FALSE(cage->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(Play([&] { return cage->state == Map::CAGE_HEART_EMPTY; }, 1000), 300);
    EXPECT_EQ(cage->currentAnim, 6);
    EXPECT_TRUE(cage->closed);
    EXPECT_EQ(Posted({GameEvent::CagedHeartFreed}).size(), 2u) << "kind 1 posts nothing";
}

// Brings the second stone at three moments of the first one's course. In each case the cage must
// end free with both sounds played once, so the second stone may neither be lost nor make the
// claws fall again.
TEST_F(HeldHeartTest, TheSecondStoneCountsWhateverTheCagesState)
{
    const struct {
        const char* what;
        int stateAtSecond;
    } cases[] = {{"caged", Map::CAGE_HEART_CAGED},
                 {"claws falling", Map::CAGE_HEART_CLAWS},
                 {"weakened", Map::CAGE_HEART_WEAKENED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLevelAndWorker();
        mapPlayedSounds().clear();
        Map::cCageHeart* cage = Cage();
        StoneDestroyed(200, 200);
        // In the caged case this holds from the start, so the second stone is destroyed while the
        // first sparkle is still in flight; the other two cases wait until the first one has done
        // its work.
        Play([&] { return cage->state == c.stateAtSecond; }, 5000);
        ASSERT_EQ(cage->state, c.stateAtSecond);
        StoneDestroyed(600, 200);
        Play([&] { return cage->state == Map::CAGE_HEART_FREE; }, 10000);
        EXPECT_EQ(cage->state, Map::CAGE_HEART_FREE);
        EXPECT_EQ(mapSoundCount("EvilClawsFall"), 1);
        EXPECT_EQ(mapSoundCount("CageDestroy"), 1);
    }
}

TEST_F(HeldHeartTest, ACagedTryThatCannotBePaidIsRefused)
{
    Map::cCageHeart* cage = Cage();
    // The try would cost 5 food with 2 in the store. It must be refused before the order starts:
    // the operation stays idle and the 2 food are not touched.
    cage->operationTable.costs[OperationKind::Repair] = Game::cResources{{0, 5, 0, 0}};
    store.amounts = Game::cResources{{0, 2, 0, 0}};
    EXPECT_EQ(cage->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(cage->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 2);
}

// ---- The chest --------------------------------------------------------------------------------

TEST_F(HeldHeartTest, WithoutTheKeyAChestTryPosts94AndOpensNothing)
{
    Map::cChestHeart* chest = Chest(400);
    EXPECT_TRUE(Blocked(600, 400));
    EXPECT_TRUE(chest->IsOperable());
    OrderAndArrive(chest, worker);
    EXPECT_EQ(chest->operation.kind, OperationKind::Repair);
    EXPECT_FALSE(chest->operation.workersStay);
    // The event is already there on arrival, although the chest stays shut: a try without the key
    // reports itself and leaves the chest and its obstacle as they were.
    EXPECT_EQ(Posted({GameEvent::HeartChestOpened}).size(), 1u);
    Play([&] { return chest->operation.state == Game::OperationState::Idle; }, 2000);
    EXPECT_TRUE(chest->shut);
    EXPECT_TRUE(Blocked(600, 400));
    EXPECT_EQ(worker->state, Map::PersonState::Released);

    // The kind-2 try checks its own cost.
    ClearWorkers();
    chest->operationTable.costs[OperationKind::Repair] = Game::cResources{{0, 5, 0, 0}};
    store.amounts = Game::cResources{{0, 2, 0, 0}};
    EXPECT_EQ(chest->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(chest->operation.state, Game::OperationState::Idle);
}

// The hint is decided in steps: none without an order, none while a worker is free, then one text
// when the worker is busy and another when the level has no worker.
TEST_F(HeldHeartTest, TheChestsBlockedHintOnlyOnceOrdered)
{
    Map::cChestHeart* chest = Chest(400);
    EXPECT_EQ(chest->GetBlockedHint(), nullptr) << "not ordered";
    chest->clicked = true;
    EXPECT_EQ(chest->GetBlockedHint(), nullptr) << "a free worker can go";
    worker->state = Map::PersonState::Working;
    EXPECT_STREQ(chest->GetBlockedHint(), "#OBJECT_HINT_NOFREEWORKER");
    ClearLevel(); // no worker at all
    chest = Chest(400);
    chest->clicked = true;
    EXPECT_STREQ(chest->GetBlockedHint(), "#OBJECT_HINT_NOTENOUGHWORKERS");
}

// The key (GameEvent::KeyBroughtHome), the opening order, the opening and the collection that
// starts as soon as the opening work has ended: before the 1200 ms wait is over, after it, and long
// after it.
TEST_F(HeldHeartTest, TheKeyOpensTheChestAndItCollectsWhenTheOpeningWorkHasEnded)
{
    // The collection needs both the end of the opening work and 700 ms of animation plus 1200 ms
    // of wait. Works of 1000 and 1500 ms are over by 1900 ms, so both cases start at 1900; the
    // work of 2600 ms outlasts that, and the next 25 ms update starts the collection at 2625.
    const struct {
        const char* what;
        int openMs;       // the opening work
        int collectAfter; // ms from the arrival to the collection's start
    } cases[] = {{"work ends before the wait", 1000, 700 + 1200},
                 {"work ends during the wait", 1500, 700 + 1200},
                 {"work outlasts slot 1 + 1200 ms", 2600, 2600 + 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLevelAndWorker();
        recorder.events.clear();
        mapPlayedSounds().clear();
        Map::cChestHeart* chest = Chest(c.openMs);
        // The key must come home before the order is given: hasKey turns the worker's job from a
        // Repair try into the GetResource opening.
        gamePostEvent(GameEvent::KeyBroughtHome);
        EXPECT_TRUE(chest->hasKey);
        OrderAndArrive(chest, worker);
        EXPECT_EQ(chest->operation.kind, OperationKind::GetResource);
        EXPECT_EQ(chest->operation.walkAction, 2);
        EXPECT_EQ(chest->operation.workAction, 8);
        EXPECT_EQ(chest->operation.releaseMode, 1);
        EXPECT_TRUE(chest->operation.workersStay);
        EXPECT_EQ(chest->currentAnim, 1);
        ASSERT_EQ(Effects("Heart").size(), 1u);
        EXPECT_EQ(Effects("Heart")[0]->lifetime, 3500);
        EXPECT_EQ(mapSoundCount("ChestOpening"), 1);

        int ms = Play([&] { return !chest->shut; }, 3000);
        EXPECT_EQ(ms, 700) << "slot 1's length";
        EXPECT_EQ(chest->currentAnim, 2);
        EXPECT_FALSE(Blocked(600, 400)) << "its cells freed";
        EXPECT_FALSE(chest->IsOperable());
        ms += Play(
            [&] {
                // The opening is of kind GetResource too, so the kind alone would match at once;
                // the state going back to Started marks the new order.
                return chest->operation.kind == OperationKind::GetResource &&
                       chest->operation.state == Game::OperationState::Started;
            },
            5000);
        EXPECT_EQ(ms, c.collectAfter);
        EXPECT_TRUE(Posted({GameEvent::HeartPicked}).empty()) << "not before the collection";
        EXPECT_EQ(worker->state, Map::PersonState::Released);
        EXPECT_EQ(chest->operation.duration, 200);
        EXPECT_TRUE(chest->operation.deliver);
        EXPECT_FALSE(chest->operation.workersStay);
        EXPECT_EQ(chest->operation.releaseMode, 3);
        ASSERT_GE(queue.Count(), 1);
        EXPECT_EQ(queue.At(0).objectId, chest->id);

        ClearWorkers();
        chest->RequestWorkers();
        worker->ResetAction();
        EXPECT_EQ(worker->bagKind, Map::mapNameId("heart"));
        Play([&] { return !Posted({GameEvent::HeartPicked}).empty(); }, 1000);
        ASSERT_EQ(Posted({GameEvent::HeartPicked}).size(), 1u);
        EXPECT_FALSE(chest->HasFlag(Map::OBJECT_CLICKABLE));
        EXPECT_TRUE(chest->fading);
        EXPECT_EQ(Play([&] { return chest->currentAnim == 3; }, 1000), 175)
            << "200 ms; the update that started the fade counted 25 ms";
        // The next case's chest has the same id 41, so an entry left here could pass that case's
        // check of the front of the queue.
        queue.Clear();
    }
}

// ---- The ice heart ----------------------------------------------------------------------------

TEST_F(HeldHeartTest, AWitchFreezesTheIceHeartOnlyByItsName)
{
    Map::cIceHeart* ice = Ice();
    EXPECT_TRUE(ice->frozen) << "frozen from the start";
    gamePostEvent(GameEvent::WitchCasts,
                  [](Game::cEvent& e) { e.nameId = Map::mapNameId("Totem11"); });
    EXPECT_TRUE(ice->freezeTimer.IsStopped());
    gamePostEvent(GameEvent::WitchCasts,
                  [](Game::cEvent& e) { e.nameId = Map::mapNameId("IceHeart1"); });
    EXPECT_FALSE(ice->freezeTimer.IsStopped());
    EXPECT_EQ(Effects("HeartFreezing").size(), 1u);
    EXPECT_EQ(ice->currentAnim, 0);
    EXPECT_TRUE(ice->preFreeze);
    EXPECT_EQ(Play([&] { return !ice->preFreeze; }, 2000), 1000);
}

TEST_F(HeldHeartTest, TheIceIsBrokenThawedAndTheHeartCollectedByItself)
{
    for (int required : {1, 2}) {
        SCOPED_TRACE(required);
        ClearLevelAndWorker();
        recorder.events.clear();
        queue.Clear();
        // A foreign order goes in first. A crew of two then puts the heart's order at index 0 and
        // pushes 77 back, while a single worker's order lands behind it at index 1.
        queue.Add(77, false, false);
        Map::cIceHeart* ice = Ice(required);
        std::vector<Map::cPerson*> crew{worker};
        if (required > 1)
            crew.push_back(AddWorker(11, 520, 400));
        ASSERT_TRUE(ice->OnClick(true));
        EXPECT_EQ(ice->operation.walkAction, 2);
        EXPECT_EQ(ice->operation.workAction, 10);
        EXPECT_EQ(ice->operation.releaseMode, 1);
        EXPECT_TRUE(ice->operation.workersStay);
        Arrive(ice, crew);
        ASSERT_EQ(ice->operation.state, Game::OperationState::Arrived);

        // The break starts 350 ms into the 900 ms work. The cells are free from then on, but
        // frozen stays set until the work is over, so the two must not be treated as one step.
        EXPECT_EQ(Play([&] { return ice->currentAnim == 1; }, 1000), 350);
        EXPECT_FALSE(Blocked(500, 300));
        EXPECT_EQ(Effects("IceHeart_blow").size(), 1u);
        EXPECT_TRUE(ice->frozen) << "until the work ends";
        Play([&] { return !ice->frozen; }, 2000);
        EXPECT_FALSE(ice->IsOperable());
        EXPECT_EQ(Play([&] { return ice->operation.state == Game::OperationState::Started; }, 3000),
                  2375)
            << "2400 ms; the update that started the wait counted 25 ms";
        for (Map::cPerson* person : crew)
            EXPECT_EQ(person->state, Map::PersonState::Released);
        EXPECT_EQ(ice->operation.duration, 200);
        EXPECT_TRUE(ice->operation.deliver);
        EXPECT_FALSE(ice->operation.workersStay);
        ASSERT_EQ(queue.Count(), 2);
        EXPECT_EQ(queue.At(required > 1 ? 0 : 1).objectId, ice->id)
            << "at the front only with a crew";

        Free(crew);
        Arrive(ice, crew);
        EXPECT_EQ(worker->bagKind, Map::mapNameId("heart"));
        Play([&] { return !Posted({GameEvent::HeartPicked}).empty(); }, 1000);
        ASSERT_EQ(Posted({GameEvent::HeartPicked}).size(), 1u);
        EXPECT_TRUE(ice->closed);
        EXPECT_FALSE(ice->HasFlag(Map::OBJECT_CLICKABLE));
        // Counted from the update that posted HeartPicked. The ice heart is taken off the map in
        // the end, where the cage goes on to show an empty slot.
        EXPECT_EQ(Play([&] { return ice->IsRemoved(); }, 2000), 975);
    }
}

} // namespace

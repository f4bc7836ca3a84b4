// The bonus controller: the charge from the start of play, the uses of the bonuses with their
// costs and active periods, the ends of the periods (the Worker's dismissal, TimeStop's warning),
// seid boosts, scenes, the quiet timer, the Gift, and a level without a balance.
#include "modelTestKit.h"

#include "core/util/Random.h"
#include "game/map/cObjectFactory.h"
#include "game/model/cBonusController.h"

#include <cmath>
#include <memory>

namespace {

// The event types the controller is subscribed to. It hears nothing else from the registry, so a
// type missing here would make a post go by without effect and without an error.
constexpr int kBonusRow[] = {142, 141, 71, 76, 144, 146, 147, 150, 152, 153, 154, 18, 19, 40};

// Fixture for a controller driven by posted events and by Update in steps of 25 ms. The tests read
// the state straight after gamePostEvent, so they rely on the handlers running inside that call.
class BonusController : public ModelTest {
protected:
    void SetUp() override
    {
        // The base comes first, since the work folder, the registry and the balance used below
        // belong to it.
        ModelTest::SetUp();
        work.Write("data/person/persons.ini", "[Worker1]\ntype=person\nsubType=Worker\n");
        // Lets go of any ini read earlier, so that the persons come from the file just written.
        iniFreeAll();
        cMap::Init(0); // the object factory, for hired Workers
        gObjectFactory->nextId = 100;
        // The recorder hears only these types. The exact lists expected in the tests are therefore
        // complete for this set, but say nothing about other events.
        for (int type :
             {GameEvent::WorkerCreated, GameEvent::ResourcesChanged, GameEvent::ResourcesAdded,
              GameEvent::ResourcesSpent, GameEvent::BarnGift, GameEvent::BonusUsed,
              GameEvent::NoBonusQuiet, GameEvent::BonusSpeedOver, GameEvent::BonusFastGenOver,
              GameEvent::BonusTimeStopOver, GameEvent::BonusTimeStopEnding,
              GameEvent::BonusMoreResourcesOver, GameEvent::BonusFastOperationsOver})
            registry.Subscribe(type, &heard);
        // Leaves room for a hire; the Worker bonus adds one to this resource.
        balance.caps[ResourceKind::Worker] = 10;
        // The demo balance's bonus keys.
        balance.bonusMaxTime = 60000;
        // With a start of 20000 and a Worker cost of 30000, the first use becomes possible after
        // 10000 ms of play.
        balance.bonusStartTime = 20000;
        balance.bonusWaitPeriods[Game::BonusKind::Worker] = 30000;
        balance.bonusActivePeriods[Game::BonusKind::Worker] = 60000;
    }
    // Undoes SetUp from the end: the global pointer is cleared before the controller it points to
    // is destroyed, then the map goes, and the base last.
    void TearDown() override
    {
        gBonusController = nullptr;
        bonus.reset();
        cMap::Destroy();
        cMap::ReleaseFactoryAndFog();
        ModelTest::TearDown();
    }
    // The controller made from the balance as it stands, subscribed as the level set-up does.
    Game::cBonusController& Make()
    {
        // The registry holds plain pointers, so the old controller must be unsubscribed before the
        // assignment below destroys it; otherwise the next post would reach a dead object.
        // References returned by an earlier Make are invalid from then on.
        if (bonus)
            registry.Unsubscribe(bonus.get());
        // The constructor takes the charge's period from the balance, so tests change the balance
        // before calling Make.
        bonus = std::make_unique<Game::cBonusController>();
        gBonusController = bonus.get();
        for (const int type : kBonusRow)
            registry.Subscribe(type, bonus.get());
        return *bonus;
    }
    // Advances in whole updates of 25 ms and rounds up: Step(9975) makes 399 updates, and Step(1)
    // would still make one. The step size matters, because fractions of a boosted charge are
    // dropped per update.
    void Step(int ms)
    {
        for (int t = 0; t < ms; t += 25)
            bonus->Update(25);
    }
    // Steps until ms; the events heard meanwhile with the ms they came at.
    std::vector<std::pair<int, int>> Timeline(int ms)
    {
        std::vector<std::pair<int, int>> timeline;
        for (int t = 25; t <= ms; t += 25) {
            // Emptied before each update so that whatever is found afterwards belongs to this
            // step. Events heard before the call are lost, so check them first.
            heard.events.clear();
            bonus->Update(25);
            for (const Game::cEvent& e : heard.events)
                timeline.emplace_back(t, e.type);
        }
        return timeline;
    }
    std::vector<int> HeardTypes() const { return heard.Types(); }
    // Here controller is the fixture's keeper of persons, not the bonus controller; n counts
    // within kind 0.
    Map::cPerson* HiredWorker(int n) const
    {
        return controller.GetWorkerOfKind(0, n);
    }

    // The owner of the controller; gBonusController and the registry only point to it.
    std::unique_ptr<Game::cBonusController> bonus;
    EventRecorder heard;
};

TEST_F(BonusController, PlayStartsTheChargeAndAWorkerUseSpendsIt)
{
    Game::cBonusController& b = Make();
    EXPECT_TRUE(b.charge.IsStopped());
    EXPECT_EQ(b.charge.period, 60000);
    for (int kind = 0; kind < Game::kBalanceBonuses; ++kind) {
        EXPECT_TRUE(b.bonusTimers[kind].IsStopped()) << kind;
        // Progress is 1 for an inactive bonus as well as for a finished one. While active it
        // follows the elapsed share of the period, as the 0.5 at the end of this test shows.
        EXPECT_FLOAT_EQ(b.GetProgress(kind), 1.0f) << kind << ": inactive";
    }
    EXPECT_FALSE(b.CanActivate(0));

    gamePostEvent(GameEvent::LevelTimerStarted);
    EXPECT_EQ(b.charge.value, 20000);
    EXPECT_FALSE(b.charge.IsStopped());
    EXPECT_FALSE(b.quietTimer.IsStopped());
    // 20000 + 9975 = 29975 is just short of the cost; the next update reaches 30000, and an equal
    // charge is enough.
    Step(9975);
    EXPECT_FALSE(b.CanActivate(0));
    Step(25);
    EXPECT_TRUE(b.CanActivate(0)) << "after 10000 ms of play";
    gamePostEvent(GameEvent::LevelTimerStarted);
    EXPECT_EQ(b.charge.value, 30000) << "a running charge stays as it is";

    // Brings the charge to 35000, so that the 5000 left after the use shows that the cost is
    // subtracted and the charge is not simply emptied.
    Step(5000);
    heard.events.clear();
    gamePostEvent(GameEvent::BonusWorker);
    // The order is part of the check: the resource changes first, then the person exists, and
    // BonusUsed closes the use.
    EXPECT_EQ(HeardTypes(),
              (std::vector<int>{GameEvent::ResourcesChanged, GameEvent::ResourcesAdded,
                                GameEvent::WorkerCreated, GameEvent::BonusUsed}))
        << "the hire, then the use";
    ASSERT_EQ(controller.roster.Count(), 1);
    const Map::cPerson* hired = HiredWorker(0);
    ASSERT_NE(hired, nullptr);
    EXPECT_TRUE(hired->atHome);
    EXPECT_EQ(hired->state, Map::PersonState::Free) << "hired without the entrance";
    EXPECT_EQ(b.quietTimer.value, 0);
    EXPECT_FALSE(b.quietTimer.IsStopped());
    EXPECT_EQ(b.charge.value, 5000) << "35000 less the cost";
    EXPECT_FALSE(b.charge.IsStopped());
    EXPECT_TRUE(b.used[0]);
    EXPECT_FALSE(b.bonusTimers[0].IsStopped());
    EXPECT_FALSE(b.CanActivate(0)) << "active";
    // Half of the 60000 ms active period.
    Step(30000);
    EXPECT_FLOAT_EQ(b.GetProgress(0), 0.5f);
}

// The charge grows by the elapsed time times a factor that rises with each activated seid, and
// stops at the maximum.
TEST_F(BonusController, TheChargeGrowsWithSeidsAndStaysFull)
{
    Game::cBonusController& b = Make();
    gamePostEvent(GameEvent::LevelTimerStarted);
    Step(25);
    EXPECT_EQ(b.charge.value, 20025);
    for (int i = 0; i < 3; ++i)
        gamePostEvent(GameEvent::SeidActivated);
    EXPECT_EQ(b.boostCount, 3);
    Step(25);
    // With three boosts the factor is 1.99, and 1.99 x 25 = 49.75 adds 49. The fraction is lost in
    // each update, so two steps of 25 add 98 where one step of 50 would add 99.
    EXPECT_EQ(b.charge.value, 20025 + 49) << "1.99 x 25, truncated";

    // This Make destroys the controller behind b, so only full may be used from here on.
    Game::cBonusController& full = Make();
    gamePostEvent(GameEvent::LevelTimerStarted);
    // 20000 + 40000 reaches the maximum of 60000 exactly.
    Step(40000);
    EXPECT_EQ(full.charge.value, 60000);
    EXPECT_TRUE(full.charge.IsStopped());
    Step(5000);
    EXPECT_EQ(full.charge.value, 60000);
    // A full charge is stopped, just like one that never started, yet the start of play must not
    // put it back to 20000.
    gamePostEvent(GameEvent::LevelTimerStarted);
    EXPECT_EQ(full.charge.value, 60000) << "a full charge is not set back";
}

TEST_F(BonusController, FillingTheChargeSetsItToTheMaximumAndItStaysThere)
{
    struct Case {
        const char* name;
        int playMs; // -1: the charge never started
    };
    const Case cases[] = {{"before play", -1}, {"early in play", 1000}, {"nearly full", 39000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller for each case, so that the fill of one case does not carry over into
        // the next.
        Game::cBonusController& b = Make();
        if (c.playMs >= 0) {
            gamePostEvent(GameEvent::LevelTimerStarted);
            Step(c.playMs);
        }
        heard.events.clear();
        b.FillCharge();
        EXPECT_EQ(b.charge.value, 60000);
        EXPECT_TRUE(HeardTypes().empty()) << "nothing posted";
        EXPECT_TRUE(b.CanActivate(Game::BonusKind::Worker));
        // In the first case the charge has not been started, in the others it was still running
        // when filled; in all of them more time must leave it at 60000.
        Step(1000);
        EXPECT_EQ(b.charge.value, 60000) << "never above the maximum";
    }
}

// Uses each kind from 1 to 7 in turn and compares the events heard until a second after its
// period. An empty list means that the period ends without any recorded event beyond the three
// types filtered out below.
TEST_F(BonusController, EachKindEndsWithItsEvent)
{
    struct Case {
        int kind;
        int use;
        std::vector<int> end; // heard when the period of 1000 ms is over
    } cases[] = {
        {1, 142, {143}}, {2, 146, {}},    {3, 147, {149, 148}}, {4, 144, {145}},
        {5, 150, {151}}, {6, 152, {153}}, {7, 154, {}},
    };
    for (const Case& c : cases)
        balance.bonusActivePeriods[c.kind] = 1000;
    // Replaces the 1000 that the loop has just set for kind 3, so that kind is followed for 11000
    // ms.
    balance.bonusActivePeriods[Game::BonusKind::TimeStop] = 10000;
    Game::cBonusController& b = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Play was never started here, so a posted use takes effect even though the charge is not
        // running.
        gamePostEvent(c.use);
        EXPECT_TRUE(b.used[c.kind]);
        const int period = balance.bonusActivePeriods[c.kind];
        std::vector<int> ends;
        // Timeline has already dropped what the use itself posted. These three types are left out
        // too, so that the comparison covers only the remaining events of the period and its end.
        for (const auto& [ms, type] : Timeline(period + 1000))
            if (type != 78 && type != 79 && type != 110)
                ends.push_back(type);
        EXPECT_EQ(ends, c.end);
        EXPECT_TRUE(b.bonusTimers[c.kind].IsStopped());
        EXPECT_FLOAT_EQ(b.GetProgress(c.kind), 1.0f);
    }
    // Kinds 2 and 7, whose lists above are empty, are not part of this check.
    for (const int kind : {1, 3, 4, 5, 6})
        EXPECT_FALSE(b.used[kind]) << kind;
}

TEST_F(BonusController, TimeStopWarnsSixHundredMillisecondsBeforeItsEnd)
{
    balance.bonusActivePeriods[Game::BonusKind::TimeStop] = 10000;
    Make();
    gamePostEvent(GameEvent::BonusTimeStopOn);
    EXPECT_EQ(model.levelTimerScale, 0.0f) << "the model's level timer stands";
    // Runs 2000 ms past the end, so the exact list also shows that neither the warning at 10000 -
    // 600 = 9400 nor the end is repeated.
    const std::vector<std::pair<int, int>> timeline = Timeline(12000);
    EXPECT_EQ(timeline, (std::vector<std::pair<int, int>>{{9400, 149}, {10000, 148}}));
    EXPECT_EQ(model.levelTimerScale, 1.0f);
}

TEST_F(BonusController, TheWorkerBonusHiresOnceAndDismissesAnIdleWorker)
{
    Game::cBonusController& b = Make();
    gamePostEvent(GameEvent::LevelTimerStarted);
    // A full charge of 60000 still holds 30000 after the first use, enough to pay for another. The
    // second post is therefore refused because the bonus is active and not for want of charge.
    Step(40000); // full
    gamePostEvent(GameEvent::BonusWorker);
    gamePostEvent(GameEvent::BonusWorker);
    EXPECT_EQ(controller.roster.Count(), 1) << "a second use while active hires nobody";
    EXPECT_EQ(store.amounts[ResourceKind::Worker], 1);

    // The hired Worker idles in the barn: it leaves when the period is over.
    Map::cPerson* hired = HiredWorker(0);
    // Set by hand to the type that persons.ini gives Worker1; both tests that expect a dismissal
    // do this before the period ends.
    hired->typeId = Map::mapNameId("person");
    heard.events.clear();
    Step(60000);
    EXPECT_TRUE(hired->IsRemoved());
    EXPECT_EQ(store.amounts[ResourceKind::Worker], 0);
    // The dismissal posts only the change of the resource; the Worker bonus has no end event of
    // its own in this list.
    EXPECT_EQ(HeardTypes(),
              (std::vector<int>{GameEvent::ResourcesChanged, GameEvent::ResourcesSpent}));
    EXPECT_FALSE(b.used[0]);
}

// The dismissal needs a Worker at home. If none is there when the period ends, the bonus stays
// marked as used until a PersonCameOut event for a Worker finds one.
TEST_F(BonusController, WithEveryWorkerOutTheDismissalWaitsForOneToComeHome)
{
    Game::cBonusController& b = Make();
    gamePostEvent(GameEvent::LevelTimerStarted);
    Step(10000);
    gamePostEvent(GameEvent::BonusWorker);
    Map::cPerson* hired = HiredWorker(0);
    hired->typeId = Map::mapNameId("person");
    // Takes the only Worker out of the barn, so the end of the period finds nobody to dismiss.
    hired->atHome = false;
    Step(60000);
    EXPECT_FALSE(hired->IsRemoved());
    EXPECT_TRUE(b.used[0]) << "the dismissal waits";

    gamePostEvent(GameEvent::PersonCameOut,
                  [](Game::cEvent& e) { e.objectId = Map::mapNameId("Warrior"); });
    // Changing the flag posts nothing. The Warrior event that follows finds a Worker at home and
    // must still not dismiss him; only the event naming a Worker does.
    hired->atHome = true;
    gamePostEvent(GameEvent::PersonCameOut,
                  [](Game::cEvent& e) { e.objectId = Map::mapNameId("Warrior"); });
    EXPECT_FALSE(hired->IsRemoved()) << "not a Worker";
    gamePostEvent(GameEvent::PersonCameOut,
                  [](Game::cEvent& e) { e.objectId = Map::mapNameId("Worker"); });
    EXPECT_TRUE(hired->IsRemoved());
    EXPECT_FALSE(b.used[0]);
}

TEST_F(BonusController, ASceneFreezesTheGameTimeButNotTheQuietTimer)
{
    balance.bonusActivePeriods[Game::BonusKind::TimeStop] = 10000;
    Game::cBonusController& b = Make();
    gamePostEvent(GameEvent::LevelTimerStarted);
    gamePostEvent(GameEvent::BonusTimeStopOn);
    Step(1000);
    // Copies of the four timers, so that later updates of the controller do not change the values
    // compared against.
    struct {
        Core::cTimer charge, timeStop, warning, quiet;
    } const before{b.charge, b.bonusTimers[3], b.timeStopWarning, b.quietTimer};
    gamePostEvent(GameEvent::SceneStarted);
    Step(5000);
    EXPECT_EQ(b.charge.value, before.charge.value);
    EXPECT_EQ(b.bonusTimers[3].value, before.timeStop.value);
    EXPECT_EQ(b.timeStopWarning.value, before.warning.value);
    EXPECT_EQ(b.quietTimer.value, before.quiet.value + 5000);
    gamePostEvent(GameEvent::SceneOver);
    // One update after the scene continues from the frozen values: 25 ms are added and the 5000 ms
    // of the scene are not made up for.
    Step(25);
    EXPECT_EQ(b.charge.value, before.charge.value + 25);
    EXPECT_EQ(b.bonusTimers[3].value, before.timeStop.value + 25);

    // 180000 ms after the last use: 140, once.
    const int quietLeft = 180000 - b.quietTimer.value;
    std::vector<std::pair<int, int>> quiet;
    for (const auto& entry : Timeline(200000))
        if (entry.second == 140)
            quiet.push_back(entry);
    EXPECT_EQ(quiet, (std::vector<std::pair<int, int>>{{quietLeft, 140}}));
}

TEST_F(BonusController, TheGiftDrawsAKindAndAnAmount)
{
    balance.bonusActivePeriods[Game::BonusKind::Gift] = 1000;
    Make();
    Random::Init(4242);
    // A copy of the generator's state: drawing from it predicts the game's next two numbers
    // without using them up.
    uint32_t state = Random::gGameState;
    const float r1 = static_cast<float>(Random::Step(state)) / 32767.0f;
    const float r2 = static_cast<float>(Random::Step(state)) / 32767.0f;
    // For draws from 0 to 1 the kind is 1 to 3 and the amount 5 to 10. lrint rounds to the nearest
    // whole number, so r1 = 0.3 gives 0.6, then 1, and kind 2.
    const int kind = 1 + static_cast<int>(std::lrint(2.0f * r1));
    const int amount = 5 + static_cast<int>(std::lrint(5.0f * r2));
    heard.events.clear();
    gamePostEvent(GameEvent::BonusGift);
    // Equal states mean that the gift drew exactly twice; another draw would shift all later
    // random results of the game.
    EXPECT_EQ(Random::gGameState, state) << "two draws of the logged stream";
    EXPECT_EQ(HeardTypes(),
              (std::vector<int>{GameEvent::ResourcesChanged, GameEvent::ResourcesAdded,
                                GameEvent::BarnGift, GameEvent::BonusUsed}));
    EXPECT_EQ(store.amounts[kind], amount);
    // Index 2 is BarnGift in the order expected above.
    const Game::cEvent& gift = heard.events[2];
    EXPECT_EQ(gift.resourceKind, kind);
    EXPECT_EQ(gift.amount, amount);
    EXPECT_EQ(gift.x, 100) << "at the barn";
    EXPECT_EQ(gift.y, 300);
}

TEST_F(BonusController, WithoutABalanceAUseOnlyCounts)
{
    // Cleared before Make, because the constructor already looks at the balance; without one the
    // charge has the period 0.
    gBalance = nullptr;
    Game::cBonusController& b = Make();
    EXPECT_EQ(b.charge.period, 0);
    const uint32_t before = Random::gGameState;
    for (const int use : {141, 147, 154}) {
        heard.events.clear();
        // Any value but 0 will do: it makes the reset by the use visible.
        b.quietTimer.value = 1234;
        gamePostEvent(use);
        // Only BonusUsed is heard: no resource changes, and nobody is hired.
        EXPECT_EQ(HeardTypes(), std::vector<int>{139}) << use;
        EXPECT_EQ(b.quietTimer.value, 0) << use;
    }
    EXPECT_TRUE(b.used[0]);
    EXPECT_TRUE(b.used[3]);
    EXPECT_TRUE(b.used[7]);
    EXPECT_EQ(controller.roster.Count(), 0);
    EXPECT_TRUE(b.timeStopWarning.IsStopped());
    EXPECT_EQ(Random::gGameState, before);
    for (int kind = 0; kind < Game::kBalanceBonuses; ++kind)
        EXPECT_FALSE(b.CanActivate(kind)) << kind;
    // Puts the fixture's balance back behind the global before TearDown runs.
    gBalance = &balance;
}

} // namespace

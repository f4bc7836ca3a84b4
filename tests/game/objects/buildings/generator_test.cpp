// Production buildings: deliveries by state and bonus, the production counter through a
// generator's life, the upgrade's costs and gains, the food generator's columns and random
// draws, the gold generator's blinking column, the ore generator's smoke or bubbles.
#include "game/objects/buildingTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "core/util/dbgLog.h"
#include "game/model/cProfile.h"
#include "game/objects/buildings/cBuildingGenerator.h"
#include "game/objects/buildings/cFoodGenerator.h"
#include "game/objects/buildings/cGoldGenerator.h"
#include "game/objects/buildings/cOreGenerator.h"

#include <functional>

namespace {

using Map::cBuildingGenerator;
namespace BS = Map::BuildingState;

// Follows production buildings on two paths that share the resource store. A GameMinute event
// makes a standing generator add its level's amount to the stock and announce it, while loading,
// building, upgrading, breaking and repairing change the store's production counter and post
// ProductionChanged. Loading already posts such changes, so the recorder subscribes before any
// generator exists. Operations run from the order through the workers' arrival to the built state,
// and the animation tests write their scripts before they load a building. The profile's current
// level is shared, so it is saved first and put back at the end.
class Generator : public BuildingTest {
protected:
    void SetUp() override
    {
        BuildingTest::SetUp();
        for (int type : {GameEvent::ProductionDelivered, GameEvent::ProductionChanged})
            registry.Subscribe(type, &recorder);
        savedLevel = cProfile::Instance()->GetCurrentLevel();
    }
    void TearDown() override
    {
        cProfile::Instance()->SetCurrentLevel(savedLevel, false);
        // One test opens a log file in the work folder, so it is closed before the base fixture
        // tears down.
        dbgLogClose();
        BuildingTest::TearDown();
    }
    // A food-producing generator (3, 5 and 8 at levels 0 to 2) with the extra lines.
    template <class T = cBuildingGenerator>
    T* LoadGenerator(const std::string& lines, int id = 20)
    {
        // The subtype stays FoodGenerator whichever class T is, and buildings.ini is keyed by that
        // name. The extra lines come after the shared ones.
        return Load<T>("resource=Food\nresourceValue=3\nresourceValue1=5\nresourceValue2=8\n" +
                           lines,
                       "FoodGenerator", id);
    }
    // Generators deliver on this event and not by elapsed time, so no updates are needed.
    void Minute() { gamePostEvent(GameEvent::GameMinute); }
    int32_t Counter() const { return store.production[ResourceKind::Food]; }
    // The kinds of the GameEvent::ProductionChanged posted since the mark.
    std::vector<int> CounterEventsSince(size_t mark) const
    {
        // The kinds are kept in the order of posting, so a comparison checks number and order
        // together.
        std::vector<int> kinds;
        for (size_t i = mark; i < recorder.events.size(); ++i)
            if (recorder.events[i].type == GameEvent::ProductionChanged)
                kinds.push_back(recorder.events[i].resourceKind);
        return kinds;
    }
    void AddFreeWorker() { AddWorker(5, 100, 340, true); }
    // An ordered operation carried to its end (the building back in state 0).
    void Complete(cBuildingGenerator* generator)
    {
        // Needs a free worker and enough resources for the cost, or the order does not start. A
        // failed ASSERT here leaves this helper but not the calling test.
        ASSERT_EQ(generator->TryStartOperation(true), Map::StartAnswer::Started);
        ArriveAll(generator);
        StepUntil(generator, [&] { return generator->state == BS::Built; });
    }
    int savedLevel = 1;
};

TEST_F(Generator, DeliversTheLevelsAmountPerMinuteOnlyWhileStanding)
{
    struct Case {
        int state;
        int32_t delivered; // -1: nothing
    };
    // The three states in which the building stands deliver the amount of level 1, which is 5.
    // Broken, unbuilt and busy states deliver nothing.
    const std::vector<Case> cases = {
        {BS::Built, 5},          {BS::Upgraded, 5},  {BS::JustBuilt, 5}, {BS::Broken, -1},
        {BS::NotBuilt, -1},      {BS::Building, -1}, {BS::Upgrading, -1}, {BS::Repairing, -1},
        {BS::WaitingForWorker, -1},
    };
    cBuildingGenerator* generator = LoadGenerator("upgradeLevel=1\nupgradeLevelMax=1\n");
    EXPECT_EQ(generator->production, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Set directly, without SetState, so the change of state posts nothing itself and the
        // events after the mark come from the minute.
        generator->state = c.state;
        store.amounts = {};
        const size_t mark = Mark();
        Minute();
        const std::vector<Game::cEvent> delivered = Events(GameEvent::ProductionDelivered);
        if (c.delivered < 0) {
            EXPECT_EQ(store.amounts[ResourceKind::Food], 0);
            // An unchanged mark rules out events of every recorded kind, not just deliveries.
            EXPECT_EQ(Mark(), mark) << "nothing posted";
            continue;
        }
        EXPECT_EQ(store.amounts[ResourceKind::Food], c.delivered);
        const Game::cEvent& last = delivered.back();
        EXPECT_EQ(last.resourceKind, ResourceKind::Food);
        EXPECT_EQ(last.amount, c.delivered);
        EXPECT_EQ(last.x, 400);
        EXPECT_EQ(last.y, 400);
        // One delivery gives two events: ProductionDelivered carries the building's position,
        // ResourcesAdded a zero point.
        const Game::cEvent added = Events(GameEvent::ResourcesAdded).back();
        EXPECT_EQ(added.param0, 1) << "added as gathered";
        EXPECT_EQ(added.x, 0) << "at a zero point";
    }
}

TEST_F(Generator, FastGenDoublesWhileItRunsAndItsEffectPlaysOut)
{
    cBuildingGenerator* generator = LoadGenerator("upgradeLevel=1\nupgradeLevelMax=1\n");
    ASSERT_NE(generator->bonusEffect, nullptr);
    EXPECT_EQ(generator->bonusEffect->GetState(), FxManager::PyroState::Stopped);
    // Each pair is the event to post, 0 for none, and the delivery expected after it. The amount
    // of level 1 goes from 5 to 10 with event 144 and back to 5 with event 145.
    const std::vector<std::pair<int, int32_t>> steps = {{0, 5}, {144, 10}, {145, 5}};
    for (const auto& [bonusEvent, expected] : steps) {
        SCOPED_TRACE(bonusEvent);
        if (bonusEvent)
            gamePostEvent(bonusEvent);
        store.amounts = {};
        Minute();
        EXPECT_EQ(store.amounts[ResourceKind::Food], expected);
        EXPECT_EQ(Events(GameEvent::ProductionDelivered).back().amount, expected);
        if (bonusEvent == 144) {
            EXPECT_EQ(generator->bonusEffect->GetState(), FxManager::PyroState::Playing)
                << "playing";
        }
        if (bonusEvent == 145) {
            // The amount drops at once, but the effect is still Stopping, since it may play out
            // what it has begun.
            EXPECT_EQ(generator->bonusEffect->GetState(), FxManager::PyroState::Stopping)
                << "stopping softly";
        }
    }
}

TEST_F(Generator, WithoutAStoreTheDeliveryIsStillAnnounced)
{
    cBuildingGenerator* generator = LoadGenerator("");
    // Removed after loading, so the counter change of the load has already been posted and is the
    // one found below.
    gResourceStore = nullptr;
    Minute();
    ASSERT_EQ(Events(GameEvent::ProductionDelivered).size(), 1u);
    EXPECT_EQ(Events(GameEvent::ProductionDelivered)[0].amount, 3);
    EXPECT_TRUE(Events(GameEvent::ResourcesAdded).empty());
    // AddRate must leave the generator's own share alone as well. Otherwise the share would no
    // longer match what the store was given.
    const int32_t counted = generator->counted;
    generator->AddRate(4);
    EXPECT_EQ(generator->counted, counted) << "no counter without a store";
    EXPECT_TRUE(Events(GameEvent::ProductionChanged).size() == 1u) << "only the one of the load";
    // The global goes back for whatever runs after this test.
    gResourceStore = &store;
}

TEST_F(Generator, TheCounterHoldsTheAmountOfEveryStandingGenerator)
{
    // Plenty of each resource, so that no step can fail for its price.
    store.amounts = Game::cResources{{0, 50, 50, 50}};
    AddFreeWorker();
    // Person_Uprade_Time is the spelling the building reads, so a corrected key would not set the
    // upgrade's time.
    const std::string costs = "upgradeLevelMax=1\nisBreak=1\nPerson_Uprade_Time=1000\n"
                              "Person_Repair_Time=1000\nPerson_Build_Time=1000\n";
    // Filled in by the first step and used by the later ones, so the steps depend on their order.
    cBuildingGenerator* generator = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        int32_t counter;
        std::vector<int> posted; // the kinds of the GameEvent::ProductionChanged
    };
    // The counter runs 3, 3, 5, 0, 5. The repair brings back the amount of the reached level 1 and
    // not the 3 of level 0, and each real change posts one event. The witch's target 20 is
    // LoadGenerator's default id.
    const std::vector<Step> steps = {
        {"stands built at load", [&] { generator = LoadGenerator(costs); }, 3, {1}},
        {"a minute changes nothing", [&] { Minute(); }, 3, {}},
        {"upgrade 0 to 1", [&] { Complete(generator); }, 5, {1}},
        {"broken",
         [&] { gamePostEvent(GameEvent::WitchCasts, [&](Game::cEvent& e) { e.objectId = 20; }); },
         0,
         {1}},
        {"repaired", [&] { Complete(generator); }, 5, {1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const size_t mark = Mark();
        step.act();
        EXPECT_EQ(Counter(), step.counter);
        // With a single generator its own share and the store's counter must agree after each
        // step.
        EXPECT_EQ(generator->counted, step.counter);
        EXPECT_EQ(CounterEventsSince(mark), step.posted);
    }
}

TEST_F(Generator, LoadingAndBuildingCountOnce)
{
    struct Case {
        const char* lines;
        int32_t afterLoad;
        std::vector<int> posted; // kinds of the GameEvent::ProductionChanged while loading
    };
    // A change of kind 4 is posted once per upgrade level, even for an unbuilt generator. The Food
    // is counted in one go and just for a standing one: level 2 adds 8 once, not 3, 5 and 8 in
    // turn.
    const std::vector<Case> cases = {
        {"state=0\n", 3, {1}},
        {"state=1\n", 0, {}},
        {"state=4\n", 0, {}},
        {"state=0\nupgradeLevel=2\nupgradeLevelMax=2\n", 8, {4, 4, 1}},
        {"state=1\nupgradeLevel=1\nupgradeLevelMax=1\n", 0, {4}},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // Reset so that each case starts from zero, whatever the one before it counted.
        store.production = {};
        const size_t mark = Mark();
        LoadGenerator(c.lines, id);
        // Steps of 20 leave ids free between the buildings.
        id += 20;
        EXPECT_EQ(Counter(), c.afterLoad);
        EXPECT_EQ(CounterEventsSince(mark), c.posted);
    }
    // Built during play: counted once at the build's end.
    store.production = {};
    // Exactly the Ore and Gold that the build costs.
    store.amounts = Game::cResources{{0, 0, 5, 5}};
    AddFreeWorker();
    cBuildingGenerator* generator =
        LoadGenerator("state=1\nPerson_Build_Time=1000\nPerson_Build_Time_Ore=5\n"
                      "Person_Build_Time_Gold=5\n");
    // Taken after loading, so the single event expected below is the one of the finished build.
    const size_t mark = Mark();
    Complete(generator);
    EXPECT_EQ(Counter(), 3);
    EXPECT_EQ(CounterEventsSince(mark), (std::vector<int>{1}));
}

TEST_F(Generator, OperationCostShowsTheGainAndTheNextLevels)
{
    // Ore is 2 against a cost of 5, hence the first answer is false. The gain is the amount of
    // level 0 and the next one that of level 1.
    store.amounts = Game::cResources{{0, 0, 2, 0}};
    cBuildingGenerator* generator =
        LoadGenerator("upgradeLevelMax=1\nPerson_Uprade_Time_Ore=5\n");
    Game::cResources gain;
    Game::cResources spend;
    Game::cResources next;
    EXPECT_FALSE(generator->GetOperationCost(&gain, &spend, &next));
    EXPECT_EQ(gain[ResourceKind::Food], 3);
    EXPECT_EQ(spend[ResourceKind::Ore], 5);
    EXPECT_EQ(next[ResourceKind::Food], 5);

    // The answer turns true although the Ore is still short, so a busy building is not measured
    // against the stock.
    generator->state = BS::Upgrading;
    EXPECT_TRUE(generator->GetOperationCost(&gain, &spend, &next)) << "busy: nothing to pay";
    generator->state = BS::Built;
    generator->upgradeLevel = 1;
    // Cleared because the earlier calls left 5 in it. A resourceValue2 of 8 is loaded, but the
    // maximum level is 1, so it must not be offered.
    next = {};
    EXPECT_TRUE(generator->GetOperationCost(&gain, &spend, &next));
    EXPECT_EQ(next[ResourceKind::Food], 0) << "no level beyond the maximum";
    // Levels outside the table, above or below, give 0 instead of reading past it.
    EXPECT_EQ(generator->LevelAmount(4), 0);
    EXPECT_EQ(generator->LevelAmount(-1), 0);
    EXPECT_EQ(generator->GetResourceKind(), ResourceKind::Food);
}

// Gives the food generator an animation script with one idle state and two actions for each of its
// three columns, and one state for the viking. The periods 1000, 700 and 1500 differ, so a timer's
// period tells which kind of state set it.
class FoodGeneratorColumns : public Generator {
protected:
    void SetUp() override
    {
        Generator::SetUp();
        work.Write("data/buildings/buildings.ini",
                   "[FoodGenerator]\nanimScript=data/buildings/food.ini\n");
        std::string script;
        for (const char* state : {"Idle1", "Idle2", "Idle3"})
            script += std::string("[") + state + "]\nperiod=1000\n";
        for (const char* state : {"Action11", "Action12", "Action21", "Action22", "Action31",
                                  "Action32"})
            script += std::string("[") + state + "]\nperiod=700\n";
        script += "[Viking]\nperiod=1500\n";
        work.Write("data/buildings/food.ini", script);
        // Drops the ini files already read, so that the next load sees the ones just written.
        iniFreeAll();
    }
    // Which of the three columns run.
    std::vector<bool> Running(Map::cFoodGenerator* generator) const
    {
        // Relies on the three operation scripts having consecutive indices. A column counts as
        // running while its timer is not stopped.
        std::vector<bool> running;
        for (int i = Map::kScriptWorkerOperation; i <= Map::kScriptWorkerOperation3; ++i)
            running.push_back(!generator->scripts[i].timer.IsStopped());
        return running;
    }
    int Count(const std::string& text, const std::string& what) const
    {
        // Each search starts one character after the last hit, which ends the loop once no further
        // match is found.
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(FoodGeneratorColumns, OneColumnPerLevelReached)
{
    // Level n runs n + 1 columns, and an unbuilt generator runs none.
    const std::vector<std::pair<const char*, std::vector<bool>>> cases = {
        {"", {true, false, false}},
        {"upgradeLevel=1\nupgradeLevelMax=2\n", {true, true, false}},
        {"upgradeLevel=2\nupgradeLevelMax=2\n", {true, true, true}},
        {"state=1\n", {false, false, false}},
    };
    int id = 20;
    for (const auto& [lines, expected] : cases) {
        SCOPED_TRACE(lines);
        auto* generator = LoadGenerator<Map::cFoodGenerator>(lines, id);
        id += 20;
        EXPECT_EQ(Running(generator), expected);
        // The idle and joy scripts stay empty, because the states go to the columns: one idle and
        // two actions make the 3 counted for the first column.
        EXPECT_EQ(generator->scripts[Map::kScriptIdle].StateCount(), 0);
        EXPECT_EQ(generator->scripts[Map::kScriptWorkerJoy].StateCount(), 0);
        EXPECT_EQ(generator->scripts[Map::kScriptWorkerOperation].StateCount(), 3);
        EXPECT_EQ(generator->viking.StateCount(), 1);
    }
}

TEST_F(FoodGeneratorColumns, EachPeriodAndActionIsOneLoggedDraw)
{
    // Opened before the load, since the draws made while loading are part of the count.
    dbgLogOpen("log.txt");
    dbgLogEnable();
    // A fixed seed makes the drawn periods the same on every run.
    Random::Init(7);
    auto* generator = LoadGenerator<Map::cFoodGenerator>("");
    // The log is read back from the file, so what is still buffered must be written out first.
    dbgLogFlush();
    // Started twice at load (by the built step and by the load step): each time the first
    // column's idle period and the viking's pause.
    EXPECT_EQ(Count(work.Read("log.txt"), "[Random - getPeriod ]"), 4);
    // A reference, so the checks after each StepUntil see the timer's new values.
    const Core::cTimer& column = generator->columnTimers[0];
    // The pause is drawn between 5000 and 10000 ms; the idle state's own period of 1000 is not
    // used for it.
    EXPECT_GE(column.period, 5000);
    EXPECT_LE(column.period, 10000);

    // The idle period ends: one action draw, the action's period; then idle again: one period.
    const int32_t idleMs = column.period - column.value;
    // nextIdle is 1 while an action runs, meaning that idling comes next, and 0 while the column
    // idles.
    StepUntil(generator, [&] { return generator->nextIdle[0] == 1; }, idleMs + 25);
    EXPECT_EQ(column.period, 700);
    const Core::sAnimScriptState* action = generator->scripts[1].CurrentState();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->period, 700);
    StepUntil(generator, [&] { return generator->nextIdle[0] == 0; }, 725);
    EXPECT_GE(column.period, 5000);
    dbgLogFlush();
    const std::string log = work.Read("log.txt");
    EXPECT_EQ(Count(log, "[Random - get ]"), 1) << "one choice of action";
    // Four draws at load and the column's new pause make five. The viking can draw a pause of its
    // own in the same time, hence no exact count.
    EXPECT_GE(Count(log, "[Random - getPeriod ]"), 5);
}

TEST_F(FoodGeneratorColumns, TheVikingAlternatesBetweenPauseAndOneRun)
{
    // The viking uses slot 3 of nextIdle, after the three columns.
    auto* generator = LoadGenerator<Map::cFoodGenerator>("");
    const int32_t pause = generator->vikingTimer.period - generator->vikingTimer.value;
    StepUntil(generator, [&] { return generator->nextIdle[3] == 1; }, pause + 25);
    EXPECT_FALSE(generator->viking.timer.IsStopped()) << "the viking runs";
    // The script and the timer that switches it both take 1500 ms, so the viking goes through its
    // state once and then stops.
    EXPECT_EQ(generator->viking.timer.period, 1500);
    EXPECT_EQ(generator->vikingTimer.period, 1500);
    StepUntil(generator, [&] { return generator->nextIdle[3] == 0; }, 1525);
    EXPECT_TRUE(generator->viking.timer.IsStopped()) << "paused again";
    EXPECT_GE(generator->vikingTimer.period, 5000);
}

TEST_F(Generator, GoldGeneratorFillsItsScriptsInReverseAndBlinksFromLevelTwo)
{
    // The three periods differ, which shows where each section ends up.
    work.Write("data/buildings/buildings.ini",
               "[GoldGenerator]\nanimScript=data/buildings/gold.ini\n");
    work.Write("data/buildings/gold.ini", "[WorkerOperation]\nperiod=900\n"
                                          "[WorkerOperation2]\nperiod=800\n"
                                          "[WorkerOperation3]\nperiod=600\n");
    iniFreeAll();
    auto* generator = Load<Map::cGoldGenerator>(
        "resource=Gold\nresourceValue=1\nupgradeLevel=2\nupgradeLevelMax=2\n", "GoldGenerator");
    // The order is turned round: the section WorkerOperation with 900 fills the third script, and
    // WorkerOperation3 with 600 fills the first, the one that blinks.
    EXPECT_EQ(generator->scripts[Map::kScriptWorkerOperation3].timer.period, 900);
    EXPECT_EQ(generator->scripts[Map::kScriptWorkerOperation2].timer.period, 800);
    Core::cAnimScript& first = generator->scripts[Map::kScriptWorkerOperation];
    EXPECT_TRUE(first.timer.IsStopped()) << "blinking starts with a pause";
    EXPECT_GE(generator->blinkTimer.period, 5000);
    // The blink timer alternates between a pause of at least 5000 ms and one run of the script, so
    // its period becomes the script's 600 while the column shows.
    const int32_t pause = generator->blinkTimer.period;
    StepUntil(generator, [&] { return !first.timer.IsStopped(); }, pause + 25);
    EXPECT_EQ(first.timer.period, 600);
    EXPECT_EQ(generator->blinkTimer.period, 600);
    StepUntil(generator, [&] { return first.timer.IsStopped(); }, 625);
    EXPECT_TRUE(first.timer.IsStopped());

    // At level 0 the third script alone runs of the two checked, and the blink timer never starts.
    auto* low = Load<Map::cGoldGenerator>("resource=Gold\nresourceValue=1\n", "GoldGenerator",
                                          60);
    EXPECT_FALSE(low->scripts[Map::kScriptWorkerOperation3].timer.IsStopped());
    EXPECT_TRUE(low->scripts[Map::kScriptWorkerOperation2].timer.IsStopped());
    EXPECT_TRUE(low->blinkTimer.IsStopped());
}

TEST_F(Generator, OreGeneratorSmokesOrBubblesByLevelAndStopsAtWork)
{
    // The campaign level picks the effect: bubbles on 7 and 31, smoke on 10.
    const std::vector<std::pair<int, const char*>> cases = {
        {7, "OreGeneratorBubbles"}, {10, "OreGeneratorSmoke"}, {31, "OreGeneratorBubbles"}};
    int id = 20;
    for (const auto& [level, effect] : cases) {
        SCOPED_TRACE(level);
        // Set before the load, because the generator already holds its effect when loading ends.
        cProfile::Instance()->SetCurrentLevel(level, false);
        auto* generator =
            Load<Map::cOreGenerator>("resource=Ore\nresourceValue=2\nupgradeLevelMax=1\n",
                                     "OreGenerator", id);
        id += 20;
        ASSERT_NE(generator->effects[1], nullptr);
        EXPECT_STREQ(generator->effects[1]->GetName(), effect);
        EXPECT_EQ(generator->effects[1]->GetState(), FxManager::PyroState::Playing)
            << "started standing built";
        // The check asks for anything but Playing, since an effect told to stop may still be
        // fading out.
        generator->SetState(BS::Upgrading, false);
        EXPECT_NE(generator->effects[1]->GetState(), FxManager::PyroState::Playing)
            << "stopped at work";
    }
}

} // namespace

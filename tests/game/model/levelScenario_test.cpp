// The level scenario kit on a tiny test level: read from dataTest/maps, loaded through the life
// cycle, played by a click and 25 ms steps until the gold bag's Gold is in the store; a
// condition never reached fails with the recorded events; a second level loads clean.
#include "game/scenario/levelScenario.h"

#include "game/model/cGameModel.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cWorkersController.h"
#include "game/map/cPerson.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "game/rules/cResources.h"

#include <gtest/gtest-spi.h>

namespace {

// Two sections in all, the barn's and the bag's, which is the count the first case expects. The
// bag's 10 Gold and its 1500 ms take are the numbers that case checks.
const std::string kTinyMap = std::string(kScenarioBarnSection) + R"([Bag1]
type=bonus
subType=goldbag
x=600
y=400
childScript=data/bonus/icons.ini
anim0=GoldBag
resource=Gold
resourceValue=10
Person_Get_Resource_Time=1500
boundXS=25
boundYS=25
supportY=25
)";

// One Worker, so every order falls to the same person, and no starting Gold, so a store of exactly
// 10 can only be the bag's. The maximum of 50 does not cut that short.
const char* const kTinyBalance = R"([Main]
tLevelTime=300000
tGoldTime=150000
tSilverTime=220000
bIsFog=0
MinuteTime=12000
[Resources]
Worker=1
[ResourcesMax]
Worker=10
Food=50
Ore=50
Gold=50
[ResourceHarvest]
Food=1
Ore=1
Gold=1
)";

class TinyLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        // The base comes first, since the level files are written into the folder it prepares.
        LevelScenario::SetUp();
        WriteLevelFile(100, "map.ini", kTinyMap);
        WriteLevelFile(100, "balance.ini", kTinyBalance);
    }
};

TEST_F(TinyLevel, AClickedGoldBagEndsAsGoldInTheStore)
{
    ASSERT_TRUE(LoadLevel(100));
    EXPECT_EQ(sections, 2);
    EXPECT_EQ(gGameModel->state, Game::ModelState::Waiting) << "the Worker is still entering";
    ASSERT_TRUE(StartPlay());
    EXPECT_EQ(Posted(GameEvent::LevelTimerStarted).size(), 1u);
    ASSERT_TRUE(Click("Bag1"));
    ASSERT_TRUE(RunUntil([] { return gResourceStore->amounts[ResourceKind::Gold] == 10; }, 20000,
                         "the bag's Gold at the barn"));
    // The bag has left the map by now, so its event is looked up by name among the recorded ones,
    // and the check at the end takes the object's id from that event.
    const std::vector<sScenarioEvent> taken = PostedAbout("Bag1", GameEvent::ObjectGathered);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].event.amount, 10);
    EXPECT_GT(taken[0].ms, 1500) << "after the walk and the 1500 ms take";
    EXPECT_EQ(TypesAbout("Bag1", {GameEvent::ObjectGathered, GameEvent::ObjectRemoved}),
              (std::vector<int>{GameEvent::ObjectGathered, GameEvent::ObjectRemoved}));
    EXPECT_FALSE(gOperationsQueue->Contains(taken[0].event.objectId));
}

TEST_F(TinyLevel, TheWorkerBackFromWorkIsInsideTheBarnAndStaysThere)
{
    ASSERT_TRUE(LoadLevel(100));
    ASSERT_TRUE(StartPlay());
    ASSERT_TRUE(Click("Bag1"));
    const int32_t worker = Game::gameWorkerKind(0);
    ASSERT_TRUE(RunUntil([] { return gResourceStore->amounts[ResourceKind::Gold] == 10; }, 20000,
                         "the bag's Gold at the barn"));
    // A second wait, because the Gold reaching the store does not yet mean that the Worker is idle
    // inside.
    ASSERT_TRUE(RunUntil([&] { return gWorkersController->CountFreeWorkers(worker, true) == 1; },
                         30000, "the Worker idle inside the barn"));
    // Noted before the 3000 ms: a Worker who went out and came back in that time would look the
    // same at the end, but would have added an event.
    const size_t cameOut = Posted(GameEvent::PersonCameOut).size();
    Run(3000);
    EXPECT_EQ(gWorkersController->CountFreeWorkers(worker, true), 1) << "not sent home again";
    EXPECT_EQ(Posted(GameEvent::PersonCameOut).size(), cameOut);
    ASSERT_EQ(Persons().size(), 1u);
    EXPECT_TRUE(Persons()[0]->IsHidden());
}

TEST_F(TinyLevel, AConditionNeverReachedFailsWithTheEventsRecorded)
{
    ASSERT_TRUE(LoadLevel(100));
    ASSERT_TRUE(StartPlay());
    // StartPlay() has already used up some time, so only the difference can be compared with the
    // limit: 100 ms, four steps of 25.
    const int started = Now();
    // Passes only if the wait fails exactly once, with a message containing this text.
    EXPECT_NONFATAL_FAILURE(RunUntil([] { return false; }, 100, "a condition never true"),
                            "a condition never true: not reached in 100 ms");
    const std::string described = Describe();
    EXPECT_NE(described.find("0 ms: 76"), std::string::npos) << described;
    EXPECT_EQ(Now() - started, 100);
}

TEST_F(TinyLevel, ALevelLeftAndLoadedAgainStartsClean)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(LoadLevel(100));
        // The clock starts again with each load, even though the first round had played on.
        EXPECT_EQ(Now(), 0);
        EXPECT_EQ(gResourceStore->amounts[ResourceKind::Worker], 1);
        ASSERT_TRUE(StartPlay());
        ASSERT_TRUE(Click("Bag1"));
        // Shorter than the 1500 ms take, so the level is left with the Worker's order unfinished.
        Run(500);
        Leave();
        EXPECT_EQ(gMap, nullptr);
        EXPECT_EQ(gGameModel, nullptr);
        EXPECT_EQ(gEventRegistry, nullptr);
    }
}

} // namespace

// A tiny test level played through the level life cycle: the fountain repaired by a click, its
// work started and finished as the player sees it; the money changer beside it loads and waits.
#include "game/scenario/levelScenario.h"

#include "game/objects/buildings/cFountain.h"
#include "game/objects/buildings/cMoneyChanger.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/cResources.h"
#include "game/rules/gameEvents.h"

namespace {

// The fountain's repair takes 1400 ms and costs 3 ore, and the test reads both numbers back. The
// changer lies 200 below it and offers 7 gold, which must still be there at the end because no one
// orders it.
const std::string kFountainAndChangerMap = std::string(kScenarioBarnSection) + R"([Fountain1]
type=fountain
subType=fountain
x=600
y=300
anim0=Road_Broken
anim1=Road_Whole
boundXS=30
boundYS=30
supportY=40
Person_Repair_Time=1400
Person_Repair_Time_Ore=3

[Changer1]
type=moneyChanger
subType=merchant
x=600
y=500
anim0=GoldBag
boundXS=25
boundYS=25
supportY=30
resource=Gold
resourceValue=7
Person_Get_Resource_Time=1000
Person_Get_Resource_Time_Food=4
)";

// Ore starts at 5, so the fountain's price of 3 leaves 2, the amount the test expects straight
// after the click.
const char* const kFountainAndChangerBalance = R"([Main]
tLevelTime=300000
tGoldTime=150000
tSilverTime=220000
bIsFog=0
MinuteTime=12000
[Resources]
Worker=1
Food=10
Ore=5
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

class RepairAndTradeLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then both files of level 100, and only then the load that
        // reads them. A failed load or start ends the test here, before its body looks up any
        // object.
        LevelScenario::SetUp();
        WriteLevelFile(100, "map.ini", kFountainAndChangerMap);
        WriteLevelFile(100, "balance.ini", kFountainAndChangerBalance);
        ASSERT_TRUE(LoadLevel(100));
        ASSERT_TRUE(StartPlay());
    }
};

TEST_F(RepairAndTradeLevel, TheFountainIsRepairedByAClick)
{
    auto* fountain = Get<Map::cFountain>("Fountain1");
    auto* changer = Get<Map::cMoneyChanger>("Changer1");
    ASSERT_NE(fountain, nullptr);
    ASSERT_NE(changer, nullptr);

    ASSERT_TRUE(Click("Fountain1"));
    EXPECT_EQ(gResourceStore->amounts[ResourceKind::Ore], 2) << "the repair paid";
    // The limit of 20000 ms has to cover the worker's walk as well as the repair, so the repair's
    // own length is measured from the events below.
    ASSERT_TRUE(RunUntil([fountain] { return fountain->stage == 2; }, 20000, "Fountain1 repaired"));
    EXPECT_EQ(TypesAbout("Fountain1", {GameEvent::TimedWorkStarted, GameEvent::ObjectCompleted}),
              (std::vector<int>{GameEvent::TimedWorkStarted, GameEvent::ObjectCompleted}));
    const std::vector<sScenarioEvent> started =
        PostedAbout("Fountain1", GameEvent::TimedWorkStarted);
    const std::vector<sScenarioEvent> done = PostedAbout("Fountain1", GameEvent::ObjectCompleted);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(started[0].event.param0, 1400);
    // The time between the two events leaves the walk out. It may exceed 1400 ms by at most 50,
    // since the end is noticed in an update and not at the exact millisecond.
    EXPECT_GE(done[0].ms - started[0].ms, 1400) << "the repair's time";
    EXPECT_LE(done[0].ms - started[0].ms, 1450);
    EXPECT_EQ(fountain->alpha, 3);

    EXPECT_TRUE(changer->IsOperable());
    EXPECT_EQ(changer->resourceKind, ResourceKind::Gold);
    EXPECT_EQ(changer->amount, 7);
}

} // namespace

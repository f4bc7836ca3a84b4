// Demo level 1's economy played headless through the level life cycle (the scenario kit): the
// bush is gathered and regrows, the road is repaired with its Food, the ore mine is dug empty,
// and the food generator is built, produces every game minute and produces more once upgraded.
#include "game/scenario/levelScenario.h"

#include "core/anim/cAnimationManager.h"
#include "core/ui/uiScreenSwitch.h"
#include "game/model/cWorkersController.h"
#include "game/objects/buildings/cBuildingMine.h"
#include "game/objects/buildings/cFoodBush.h"
#include "game/objects/buildings/cFoodGenerator.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace {

class LevelOneEconomy : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        ASSERT_TRUE(LoadLevel(1));
        ASSERT_TRUE(StartPlay());
        ASSERT_TRUE(PassOpeningScene("Ragnar1")); // its scene takes no clicks
        gamePostEvent(GameEvent::SceneOver);      // as the view does: the game minutes run again
    }
    int32_t Amount(int kind) const { return gResourceStore->amounts[kind]; }
    // Every Worker free again (an order's workers home).
    static bool AllFree()
    {
        return gWorkersController->CountFreeWorkers(0, false) ==
               gResourceStore->amounts[ResourceKind::Worker];
    }
};

TEST_F(LevelOneEconomy, BushRoadMineAndGenerator)
{
    auto* bush = Get<Map::cFoodBush>("Food1");
    auto* mine = Get<Map::cBuildingMine>("OreMine1");
    auto* generator = Get<Map::cFoodGenerator>("FoodGen1");
    ASSERT_NE(bush, nullptr);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(generator, nullptr);

    // The bush: 83 with 5 Food, the Food at the barn, then 8000 + 200 ms of regrowth.
    ASSERT_TRUE(Click("Food1"));
    ASSERT_TRUE(RunUntil([&] { return !PostedAbout("Food1", 83).empty(); }, 20000, "gathered"));
    const Game::cEvent gathered = PostedAbout("Food1", 83).back().event;
    EXPECT_EQ(gathered.resourceKind, ResourceKind::Food);
    EXPECT_EQ(gathered.amount, 5);
    const int gatheredAt = Now();
    ASSERT_TRUE(RunUntil([&] { return bush->stage == Map::SourceStage::Ripe; }, 10000, "ripe"));
    EXPECT_EQ(Now() - gatheredAt, 8200);
    ASSERT_TRUE(RunUntil([&] { return Amount(ResourceKind::Food) == 5 && AllFree(); }, 20000,
                         "the Food at the barn"));

    // The road opens the way to the mine with that Food.
    ASSERT_TRUE(Click("RoadCrack1"));
    ASSERT_TRUE(RunUntil([&] { return !PostedAbout("RoadCrack1", 27).empty() && AllFree(); },
                         30000, "the road repaired"));
    EXPECT_EQ(Amount(ResourceKind::Food), 0);

    // The mine: four digs of 5; the fourth empties it.
    for (int dig = 1; dig <= 4; ++dig) {
        SCOPED_TRACE(dig);
        ASSERT_TRUE(Click("OreMine1"));
        ASSERT_TRUE(RunUntil(
            [&] {
                return Posted(GameEvent::MineGave).size() == static_cast<size_t>(dig) && AllFree();
            },
            30000, "a dig"));
        EXPECT_EQ(Posted(GameEvent::BuildingBroke).size(), dig == 4 ? 1u : 0u);
    }
    EXPECT_EQ(Amount(ResourceKind::Ore), 20);
    EXPECT_EQ(mine->currentAnim, 1);
    const Core::cAnimationPlayer* empty = Core::gAnimationManager.Get("Mine_Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(mine->anims[1].sprite, empty->sprite) << "Mine_Empty";
    EXPECT_EQ(Posted(GameEvent::BuildingBroke).back().event.x, 0) << "no fields";

    // The generator: built with 5 Ore and 5 Gold, 2 Food a minute; 4 once upgraded.
    const struct {
        const char* what;
        int32_t rate;
    } phases[] = {{"built", 2}, {"upgraded", 4}};
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.what);
        gResourceStore->Add(ResourceKind::Gold, 5, 0);
        const size_t counted = Posted(GameEvent::ProductionChanged).size();
        ASSERT_TRUE(Click("FoodGen1"));
        ASSERT_TRUE(RunUntil(
            [&] {
                return generator->state == Map::BuildingState::Built && AllFree() &&
                       Posted(GameEvent::ProductionChanged).size() > counted;
            },
            30000, phase.what));
        EXPECT_EQ(gResourceStore->production[ResourceKind::Food], phase.rate);
        EXPECT_EQ(Posted(GameEvent::ProductionChanged).back().event.resourceKind,
                  ResourceKind::Food);
        const size_t minutes = Posted(GameEvent::GameMinute).size();
        const int32_t food = Amount(ResourceKind::Food);
        ASSERT_TRUE(RunUntil([&] { return Posted(GameEvent::GameMinute).size() == minutes + 1; },
                             12000, "a minute"));
        EXPECT_EQ(Posted(GameEvent::ProductionDelivered).back().event.amount, phase.rate);
        EXPECT_EQ(Posted(GameEvent::ProductionDelivered).back().event.resourceKind,
                  ResourceKind::Food);
        EXPECT_EQ(Amount(ResourceKind::Food), food + phase.rate);
    }
    EXPECT_EQ(generator->upgradeLevel, 1);
}

} // namespace

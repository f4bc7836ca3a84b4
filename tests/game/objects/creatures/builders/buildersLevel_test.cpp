// Test level 125 played through for the white wolf and the builders' scene: the player pays
// WhiteWolf1 three times (it runs, howls and lies down and "SaveWolf" completes); a Worker brings
// the roses and a Worker serves MainB1; the builders build House1 and House2 and walk home; both
// houses post GameEvent::ObjectCompleted and GameEvent::AllTasksCompleted ends the level.
#include "game/scenario/levelScenario.h"

#include "game/objects/creatures/builders/cBuilder.h"
#include "game/objects/creatures/builders/cHouse.h"
#include "game/objects/creatures/builders/cMainBuilder.h"
#include "game/objects/creatures/errands/cWhiteWolf.h"
#include "game/rules/gameEvents.h"

namespace {

class BuildersLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(125);
        ASSERT_TRUE(LoadLevel(125));
        ASSERT_TRUE(StartPlay());
    }
};

TEST_F(BuildersLevel, TheWolfIsSavedAndTheBuildersBuildBothHouses)
{
    auto* wolf = Get<Map::cWhiteWolf>("WhiteWolf1");
    auto* main = Get<Map::cMainBuilder>("MainB1");
    auto* house1 = Get<Map::cHouse>("House1");
    auto* house2 = Get<Map::cHouse>("House2");
    auto* house3 = Get<Map::cHouse>("House3");
    ASSERT_TRUE(wolf && main && house1 && house2 && house3);
    EXPECT_EQ(house3->state, Map::HOUSE_BUILT);
    Map::cBuilder* builders[3];
    for (int i = 0; i < 3; ++i) {
        builders[i] = Get<Map::cBuilder>(("Builder" + std::to_string(i + 1)).c_str());
        ASSERT_NE(builders[i], nullptr);
    }

    // Three paid runs; the task completes as the third starts, and the wolf howls, runs on and
    // lies down.
    const int prices[3] = {3, 4, 5};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(RunUntil([&] { return !wolf->closed && AllFree(); }, 30000, "the wolf open"));
        const int food = Amount(ResourceKind::Food);
        ASSERT_TRUE(Click("WhiteWolf1"));
        EXPECT_EQ(Amount(ResourceKind::Food), food - prices[run]);
        ASSERT_TRUE(RunUntil([&] { return wolf->stage == run + 1; }, 30000, "the run's end"));
    }
    EXPECT_EQ(PostedAbout("WhiteWolf1", GameEvent::DrivenAway).size(), 3u);
    ASSERT_FALSE(Posted(GameEvent::TaskCompleted).empty());
    EXPECT_EQ(Posted(GameEvent::TaskCompleted)[0].event.param1, Map::mapNameId("SaveWolf"));
    ASSERT_TRUE(RunUntil([&] { return wolf->action == Map::WhiteWolfAction::Rest; }, 10000,
                         "the wolf at rest"));
    EXPECT_NEAR(wolf->x, 380, 10);
    EXPECT_NEAR(wolf->y, 540, 10);
    EXPECT_TRUE(wolf->closed);
    EXPECT_TRUE(wolf->isFlipX);

    // The roses first, then the main builder's order.
    ASSERT_TRUE(RunUntil([&] { return AllFree(); }, 30000, "everyone free"));
    EXPECT_FALSE(Click("MainB1")) << "no roses yet";
    ASSERT_TRUE(Click("Roses1"));
    ASSERT_TRUE(RunUntil([&] { return main->hasRoses; }, 30000, "the roses home"));
    ASSERT_TRUE(RunUntil([&] { return AllFree(); }, 30000, "everyone free"));
    ASSERT_TRUE(Click("MainB1"));
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::MainBuilderCalls).empty(); }, 30000,
                         "the builders called"));
    EXPECT_EQ(Posted(GameEvent::MainBuilderCalls)[0].event.nameId, main->nameId);
    for (Map::cBuilder* builder : builders)
        EXPECT_EQ(builder->animKind, Map::BUILDER_MOVE);

    // Builder2 has no second house: it builds House1 and walks home; the others go on to House2
    // and leave it for home before its fade ends.
    ASSERT_TRUE(RunUntil([&] { return builders[1]->houseIndex == 1 &&
                                      builders[1]->animKind <= Map::BUILDER_IDLE1; },
                         40000, "Builder2 home"));
    EXPECT_NEAR(builders[1]->x, 40, 10);
    EXPECT_NEAR(builders[1]->y, 180, 10);
    ASSERT_TRUE(RunUntil([&] { return house1->state == Map::HOUSE_BUILT &&
                                      house2->state == Map::HOUSE_BUILT; },
                         60000, "both houses built"));
    EXPECT_TRUE(Heard("House1", GameEvent::ObjectCompleted));
    EXPECT_TRUE(Heard("House2", GameEvent::ObjectCompleted));
    EXPECT_FALSE(Heard("House3", GameEvent::ObjectCompleted));
    EXPECT_EQ(builders[0]->houseIndex, 2) << "on its way home";
    EXPECT_EQ(builders[2]->houseIndex, 2);
    EXPECT_EQ(Posted(GameEvent::BuilderWorks).size(), 5u);
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::AllTasksCompleted).empty(); }, 5000,
                         "every task done"));
    ASSERT_TRUE(DrawFrame());
}

} // namespace

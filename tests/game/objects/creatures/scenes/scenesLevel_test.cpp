// Test level 122 played through: Ragnar's scene rouses LazyWorker1, who joins the Workers; a
// giant's step (GameEvent::Giant28Step) lets the player send Rollo 28 to the merman; Workers repair
// Ship1 and blow the horn; Rollo 4 pushes the ship, the "ShipDown" task completes and
// GameEvent::AllTasksCompleted ends the level. Also the level without LazyWorker1: Ragnar's scene
// is ended and he stays.
#include "game/scenario/levelScenario.h"

#include "game/objects/creatures/scenes/cMerman.h"
#include "game/objects/creatures/scenes/cRagnarHorn.h"
#include "game/objects/creatures/scenes/cRagnar_lvl1.h"
#include "game/objects/creatures/scenes/cRollo28.h"
#include "game/objects/creatures/scenes/cRollo4.h"
#include "game/objects/obstacles/cShip.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace {

class ScenesLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(122);
    }
};

TEST_F(ScenesLevel, RagnarRousesTheLazyWorkerTheHornCallsRolloAndTheShipGoesDown)
{
    ASSERT_TRUE(LoadLevel(122));
    ASSERT_TRUE(StartPlay());
    auto* ragnar = Get<Map::cRagnar_lvl1>("Ragnar");
    auto* horn = Get<Map::cRagnarHorn>("Horn1");
    auto* rollo4 = Get<Map::cRollo4>("Rollo4");
    auto* rollo28 = Get<Map::cRollo28>("Rollo28");
    ASSERT_TRUE(ragnar && horn && rollo4 && rollo28 && Get<Map::cShip>("Ship1"));
    const size_t workers = Persons().size();

    // Ragnar's scene: started, the lazy worker roused, ended as Ragnar sets off for the barn.
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::ScriptedSceneStarts).empty(); }, 5000,
                         "Ragnar's scene"));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::RagnarRousesWorker).empty(); }, 20000,
                         "Ragnar at the lazy worker"));
    ASSERT_TRUE(RunUntil([] { return Gone("LazyWorker1"); }, 30000, "the lazy worker at the barn"));
    EXPECT_EQ(Persons().size(), workers + 1) << "he joined the Workers";
    EXPECT_EQ(Posted(GameEvent::ScriptedSceneEnds).size(), 1u) << "the lazy worker's";
    ASSERT_TRUE(RunUntil([&] { return ragnar->stage == Map::RAGNAR_TO_BARN; }, 20000,
                         "Ragnar off to the barn"));
    EXPECT_EQ(Posted(GameEvent::ScriptedSceneEnds).size(), 2u) << "Ragnar's";
    ASSERT_TRUE(RunUntil([] { return Gone("Ragnar"); }, 30000, "Ragnar gone by the barn"));

    // The horn waits for the ship; a giant's step opens Rollo 28 to the player.
    EXPECT_FALSE(Click("Horn1")) << "the ship is not repaired";
    EXPECT_FALSE(Click("Rollo28")) << "not clickable yet";
    gamePostEvent(GameEvent::Giant28Step);
    const int food = Amount(ResourceKind::Food);
    ASSERT_TRUE(Click("Rollo28"));
    EXPECT_EQ(Amount(ResourceKind::Food), food - 3);
    ASSERT_TRUE(Click("Ship1"));
    ASSERT_TRUE(RunUntil([this] { return Heard("Ship1", GameEvent::ObjectCompleted); }, 30000,
                         "the ship repaired"));
    EXPECT_TRUE(horn->shipRepaired);
    ASSERT_TRUE(
        RunUntil([&] { return horn->operation.state == Game::OperationState::Idle && AllFree(); },
                 30000, "a Worker free for the horn"));
    ASSERT_TRUE(Click("Horn1"));
    ASSERT_TRUE(RunUntil([this] { return Heard("Horn1", GameEvent::RagnarHornBlown); }, 30000,
                         "the horn blown"));
    EXPECT_FALSE(Click("Horn1")) << "blown once";

    // Rollo 28 on his way to the merman, Rollo 4 to the ship.
    ASSERT_TRUE(RunUntil([&] { return rollo28->stage >= Map::ROLLO28_MEETING; }, 30000,
                         "Rollo 28 at the merman"));
    EXPECT_TRUE(Gone("Merman"));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::ShipDown).empty(); }, 30000,
                         "Rollo 4 pushed the ship"));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::AllTasksCompleted).empty(); }, 5000,
                         "the ShipDown task"));
    Run(100);
    EXPECT_EQ(rollo4->currentAnim, Map::ROLLO_SLOT_WON);
    ASSERT_TRUE(DrawFrame());
}

TEST_F(ScenesLevel, WithoutTheLazyWorkerRagnarsSceneIsEndedAndHeStays)
{
    ASSERT_TRUE(LoadLevel(122));
    Find("LazyWorker1")->Remove(); // gone before Ragnar sets off
    ASSERT_TRUE(StartPlay());
    auto* ragnar = Get<Map::cRagnar_lvl1>("Ragnar");
    ASSERT_NE(ragnar, nullptr);
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::ScriptedSceneEnds).empty(); }, 10000,
                         "the scene ended"));
    const float x = ragnar->x;
    Run(5000);
    EXPECT_FLOAT_EQ(ragnar->x, x);
    EXPECT_FALSE(Gone("Ragnar"));
    EXPECT_TRUE(Posted(GameEvent::RagnarRousesWorker).empty());
}

} // namespace

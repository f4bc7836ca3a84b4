// Test level 126 played through: the player orders each of the six ice stones; the fire brother
// calls a Worker for each, who takes fire, is handed to the stone and thaws it; Workers then
// break it (27, 215). The sixth 215 dissolves the dome and the dragon's hint changes; the
// task's end (GameEvent::AllTasksCompleted) ends the level.
#include "game/scenario/levelScenario.h"

#include "game/fx/cTorch.h"
#include "game/objects/buildings/cIceHouse.h"
#include "game/objects/creatures/dragons/cDome.h"
#include "game/objects/creatures/dragons/cDragon.h"
#include "game/objects/creatures/errands/cFireBrother.h"
#include "game/objects/obstacles/cIceStone.h"
#include "game/rules/gameEvents.h"

#include <string>

namespace {

class DomeLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(126);
        ASSERT_TRUE(LoadLevel(126));
        ASSERT_TRUE(StartPlay());
        brother = Get<Map::cFireBrother>("Brother1");
        dragon = Get<Map::cDragon>("Dragon1");
        ASSERT_NE(brother, nullptr);
        ASSERT_NE(dragon, nullptr);
        ASSERT_NE(Get<Map::cDome>("Dome1"), nullptr);
    }

    Map::cFireBrother* brother = nullptr;
    Map::cDragon* dragon = nullptr;
};

TEST_F(DomeLevel, SixThawedStonesDissolveTheDomeAndTheLevelEnds)
{
    EXPECT_EQ(brother->state, Map::FireBrotherState::Ready);
    EXPECT_FLOAT_EQ(brother->light.radius, 200.0f);
    EXPECT_STREQ(dragon->GetHint(), "#DRAGON_HINT_UNDER_THE_DOME");
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "Ice" + std::to_string(i);
        SCOPED_TRACE(name);
        ASSERT_TRUE(RunUntil([this] { return brother->CanAct(); }, 30000, "the brother able"));
        Click(name.c_str());
        EXPECT_TRUE(Get<Map::cIceStone>(name.c_str())->closed) << "handed to the brother";
    }
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "Ice" + std::to_string(i);
        SCOPED_TRACE(name);
        ASSERT_TRUE(RunUntil([&] { return Heard(name.c_str(), GameEvent::IceStoneBroken); },
                             120000, "broken"));
        EXPECT_TRUE(Heard(name.c_str(), GameEvent::ObjectCompleted));
    }
    EXPECT_EQ(Posted(GameEvent::DomeOpened).size(), 1u);
    EXPECT_STREQ(dragon->GetHint(), "#DRAGON_HINT_NORMAL");
    ASSERT_TRUE(RunUntil([] { return Gone("Dome1"); }, 5000, "the dome faded"));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::AllTasksCompleted).empty(); },
                         10000, "event 6"));
}

// A torch takes no click: its request asks the brother, whose Worker lights it. The ice house's
// click asks him too; his Worker thaws it, then Workers repair it.
TEST_F(DomeLevel, TheBrotherLightsTheTorchAndThawsTheIceHouse)
{
    auto* torch = Get<Map::cTorch>("Torch1");
    auto* house = Get<Map::cIceHouse>("IceHouse1");
    ASSERT_NE(torch, nullptr);
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(torch->IsUnlit());
    ASSERT_TRUE(RunUntil([this] { return brother->CanAct(); }, 30000, "the brother able"));
    EXPECT_EQ(torch->TryStartOperation(true), Map::StartAnswer::Allowed);
    ASSERT_TRUE(RunUntil([torch] { return !torch->IsUnlit(); }, 30000, "the torch lit"));
    EXPECT_TRUE(Heard("Torch1", GameEvent::ObjectCompleted));
    EXPECT_TRUE(torch->registered) << "its light joins the night";

    ASSERT_TRUE(RunUntil([this] { return brother->CanAct(); }, 30000, "the brother able again"));
    Click("IceHouse1");
    EXPECT_TRUE(house->closed) << "handed to the brother";
    ASSERT_TRUE(RunUntil([house] { return house->stage == 2; }, 30000, "thawed"));
    Click("IceHouse1");
    ASSERT_TRUE(RunUntil([house] { return house->stage == 4; }, 30000, "repaired"));
    EXPECT_TRUE(Heard("IceHouse1", GameEvent::ObjectCompleted));
}

} // namespace

// Test level 126 played through: the player orders each of the six ice stones; the fire brother
// calls a Worker for each, who takes fire, is handed to the stone and thaws it; Workers then
// break it (27, 215). The sixth 215 dissolves the dome and the dragon's hint changes; the
// task's end (event 6) ends the level.
#include "game/scenario/levelScenario.h"

#include "game/objects/creatures/cDome.h"
#include "game/objects/creatures/cDragon.h"
#include "game/objects/creatures/cFireBrother.h"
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
    EXPECT_EQ(brother->state, 1);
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

} // namespace

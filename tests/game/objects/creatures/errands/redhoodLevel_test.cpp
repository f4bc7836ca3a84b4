// Test level 123 played through: Workers gather five mushrooms, each gatherer called to the red
// hood, who thanks at the fourth; Workers free the merman; Rollo of level 25 meets him and leaves
// by Exit; the "DefeatMerman" task completes and GameEvent::AllTasksCompleted ends the level.
#include "game/scenario/levelScenario.h"

#include "game/objects/creatures/scenes/cMerman.h"
#include "game/objects/creatures/errands/cRedhood.h"
#include "game/objects/creatures/scenes/cRollo_25.h"
#include "game/rules/gameEvents.h"

#include <cstring>

namespace {

class RedhoodLevel : public LevelScenario {
protected:
    // The base setup runs first, then the fixture files of level 123 are chosen before the load
    // asks for them. A failed ASSERT here is fatal, so the test body does not run on a level that
    // never started.
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(123);
        ASSERT_TRUE(LoadLevel(123));
        ASSERT_TRUE(StartPlay());
    }
};

TEST_F(RedhoodLevel, MushroomsForTheRedHoodTheMermanFreedAndRolloLeaves)
{
    // The three objects are looked up once and their pointers kept for the whole play; the ASSERT
    // below must come before the first use of any of them.
    auto* redhood = Get<Map::cRedhood>("Redhood1");
    auto* merman = Get<Map::cMerman>("Merman");
    auto* rollo = Get<Map::cRollo_25>("Rollo25");
    ASSERT_TRUE(redhood && merman && rollo);
    EXPECT_FALSE(Click("Redhood1")) << "she takes no clicks";
    EXPECT_NE(std::strstr(redhood->GetHint(), "4"), nullptr) << redhood->GetHint();
    EXPECT_EQ(std::strstr(redhood->GetHint(), "%"), nullptr) << "the count took the %d";

    // One errand is finished before the next begins: everyone is free before the click, and the
    // mushroom is gone before the loop moves on.
    for (const char* mushroom : {"Mush1", "Mush2", "Mush3", "Mush4", "Mush5"}) {
        SCOPED_TRACE(mushroom);
        ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "everyone free"));
        ASSERT_TRUE(Click(mushroom));
        ASSERT_TRUE(RunUntil([&] { return Gone(mushroom); }, 30000, "the mushroom gathered"));
    }
    // Five mushrooms are gathered but the counter stops at 4, so the fifth must change neither the
    // count nor the hint, while KeyPartTaken is still posted five times.
    ASSERT_TRUE(RunUntil([&] { return redhood->delivered == 4; }, 30000, "four deliveries"));
    const std::string thanks = redhood->GetHint();
    EXPECT_EQ(thanks, "Thank you for the mushrooms!");
    EXPECT_EQ(Posted(GameEvent::KeyPartTaken).size(), 5u);
    ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "everyone free"));
    EXPECT_EQ(redhood->delivered, 4);
    EXPECT_EQ(redhood->GetHint(), thanks) << "the fifth keeps the thanks";

    EXPECT_FALSE(Click("Rollo25")) << "not clickable before the merman is free";
    // The stock is read just before the click, so the price of 5 is checked as a difference,
    // whatever the gathering did to the amount.
    const int food = Amount(ResourceKind::Food);
    ASSERT_TRUE(Click("Merman"));
    EXPECT_EQ(Amount(ResourceKind::Food), food - 5);
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::MermanStep).empty(); }, 30000,
                         "the merman free"));
    // The list must be known to hold an event before front() is called on it.
    ASSERT_FALSE(Posted(GameEvent::ShowQuestDialog).empty());
    EXPECT_EQ(Posted(GameEvent::ShowQuestDialog).front().event.param0, 26);
    EXPECT_EQ(merman->state, Map::MERMAN_FREE);
    ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "everyone free"));
    ASSERT_TRUE(Click("Rollo25"));
    ASSERT_TRUE(RunUntil([&] { return rollo->state == Map::ROLLO25_MEETING; }, 30000,
                         "Rollo at the merman"));
    ASSERT_TRUE(RunUntil([] { return Gone("Merman"); }, 1000, "the merman gone"));
    // By now several dialogs may be listed; back() reads the latest, where the merman's release
    // was checked at the front.
    EXPECT_EQ(Posted(GameEvent::ShowQuestDialog).back().event.param0, 262);
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::Rollo25Step).empty(); }, 5000,
                         "Rollo off to the exit"));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::AllTasksCompleted).empty(); }, 5000,
                         "the DefeatMerman task"));
    ASSERT_TRUE(RunUntil([] { return Gone("Rollo25"); }, 30000, "Rollo gone by the exit"));
    ASSERT_TRUE(DrawFrame());
}

} // namespace

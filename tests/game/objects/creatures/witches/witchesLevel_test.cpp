// Test level 117 played through: Workers close the four wind holes round IceWitch1; the Dragon,
// then the Exorcist defeat her; two orders send the crow from the river's gap, then from the
// second way; the Exorcist takes HorseWitch1; the tasks complete and GameEvent::AllTasksCompleted
// ends the level.
#include "game/scenario/levelScenario.h"

#include "game/objects/creatures/wild/cForesterCrow.h"
#include "game/objects/creatures/witches/cHorseWitch.h"
#include "game/objects/creatures/witches/cIceWitch.h"
#include "game/rules/gameEvents.h"

namespace {

// Plays one level by clicks and checks how the crow and two witches react along the way. SetUp
// loads and starts the level and finds all three by name; the test then orders them in turn,
// waiting with RunUntil for each stage before the next click. The ice witch has to be opened by
// the four wind holes first, and the crow has to perch between its two flights. Blocked shows
// which way each flight opens. The constant limits a single wait, in milliseconds.
constexpr int kWitchesLevelMs = 60000;

class WitchesLevel : public LevelScenario {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the three pointers are not null when
    // the body uses them.
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(117);
        ASSERT_TRUE(LoadLevel(117));
        ASSERT_TRUE(StartPlay());
        crow = Get<Map::cForesterCrow>("Crow1");
        ice = Get<Map::cIceWitch>("IceWitch1");
        horse = Get<Map::cHorseWitch>("HorseWitch1");
        ASSERT_TRUE(crow && ice && horse);
    }
    // Clicks until the object takes the order (the Workers may all be out).
    bool Order(const char* name)
    {
        return RunUntil([&] { return Click(name); }, kWitchesLevelMs, name);
    }

    Map::cForesterCrow* crow = nullptr;
    Map::cIceWitch* ice = nullptr;
    Map::cHorseWitch* horse = nullptr;
};

TEST_F(WitchesLevel, TheWitchesAreDefeatedTheCrowSentOnAndTheLevelWon)
{
    EXPECT_TRUE(Blocked(514, 400)) << "place 0 closes the river's gap";
    EXPECT_TRUE(Blocked(300, 600)) << "place 1 blocks the other way";
    EXPECT_TRUE(ice->closed);

    for (const char* hole : {"Wind1", "Wind2", "Wind3", "Wind4"})
        ASSERT_TRUE(Order(hole));
    ASSERT_TRUE(RunUntil([&] { return ice->windHoleCount == 4; }, kWitchesLevelMs,
                         "the four wind holes closed"));
    // Closing the holes is not enough for an order: she takes orders at stages 1 and 3, so stage 1
    // is awaited as well.
    ASSERT_TRUE(RunUntil([&] { return ice->stage == 1; }, kWitchesLevelMs, "stage 1"));
    ASSERT_TRUE(Order("IceWitch1")) << "the Dragon sent";
    ASSERT_TRUE(RunUntil([&] { return ice->stage == 3; }, kWitchesLevelMs, "stage 3"));
    ASSERT_TRUE(Order("IceWitch1")) << "the Exorcist sent";
    ASSERT_TRUE(RunUntil([&] { return ice->stage == 4; }, kWitchesLevelMs, "stage 4"));
    EXPECT_TRUE(Heard("IceWitch1", GameEvent::IceWitchDefeated));
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::Dragon23GotEgg).empty(); },
                         kWitchesLevelMs, "232 after her defeat"));

    ASSERT_TRUE(Order("Crow1"));
    ASSERT_TRUE(RunUntil([&] { return crow->placeIndex == 1; }, kWitchesLevelMs,
                         "the gap opened"));
    EXPECT_FALSE(Blocked(514, 400));
    EXPECT_TRUE(Blocked(300, 600)) << "place 1 stays blocked";
    // The placeIndex can change before the crow has perched, so the second order also waits for
    // the stage to leave 2.
    ASSERT_TRUE(RunUntil([&] { return crow->stage != 2; }, kWitchesLevelMs, "perched"));
    ASSERT_TRUE(Order("Crow1"));
    ASSERT_TRUE(RunUntil([&] { return crow->placeIndex == 2; }, kWitchesLevelMs,
                         "the second way opened"));
    EXPECT_FALSE(Blocked(300, 600));
    EXPECT_EQ(Posted(GameEvent::ForesterCrowFlew).size(), 2u);

    ASSERT_TRUE(Order("HorseWitch1"));
    ASSERT_TRUE(RunUntil([] { return Gone("HorseWitch1"); }, kWitchesLevelMs,
                         "the horse witch taken"));
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::AllTasksCompleted).empty(); },
                         kWitchesLevelMs, "6: every task done"));
    ASSERT_TRUE(DrawFrame());
}

} // namespace

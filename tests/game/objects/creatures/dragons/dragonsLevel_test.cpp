// Test level 114 played through: a Worker takes the egg to the dragon of level 23 and serves its
// first stage, whose fire clears the rock blocked by its name; the player orders the second and
// third stages, GameEvent::Dragon23GotEgg comes and the three tasks end the level. The dragon of
// level 26 takes its one order once its overlay has faded in, and at its end the Dragon hero comes
// out.
#include "game/scenario/levelScenario.h"

#include "game/map/cPerson.h"
#include "game/objects/creatures/dragons/cDragon23.h"
#include "game/objects/creatures/dragons/cDragon26.h"
#include "game/objects/creatures/dragons/cDragonEgg.h"
#include "game/rules/gameEvents.h"

namespace {

constexpr int kDragonsStageMs = 30000;

class DragonsLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(114);
        ASSERT_TRUE(LoadLevel(114));
        ASSERT_TRUE(StartPlay());
    }
};

TEST_F(DragonsLevel, TheEggsWorkerServesTheDragonWhoseStagesWinTheLevel)
{
    auto* dragon = Get<Map::cDragon23>("Dragon23");
    auto* egg = Get<Map::cDragonEgg>("Egg1");
    ASSERT_NE(dragon, nullptr);
    ASSERT_NE(egg, nullptr);
    EXPECT_TRUE(Blocked(360, 420)) << "the egg stands in the way";

    EXPECT_TRUE(Click("Egg1"));
    ASSERT_TRUE(RunUntil([&] { return egg->carrierId != -1; }, kDragonsStageMs, "the egg taken"));
    const int32_t carrier = egg->carrierId;
    ASSERT_TRUE(RunUntil([] { return Gone("Egg1"); }, kDragonsStageMs, "the egg gone"));
    EXPECT_FALSE(Blocked(360, 420)) << "its cells free";
    EXPECT_EQ(dragon->operation.givenPerson, carrier) << "the same Worker";

    ASSERT_TRUE(RunUntil([&] { return dragon->stage == 1; }, kDragonsStageMs, "stage 1"));
    EXPECT_FALSE(Posted(GameEvent::Dragon23Fire).empty());
    ASSERT_TRUE(RunUntil([] { return Gone("Block1"); }, kDragonsStageMs, "the rock burnt"));
    EXPECT_TRUE(Heard("Dragon23", GameEvent::ObjectCompleted));

    ASSERT_TRUE(RunUntil([&] { return dragon->stage == 2; }, kDragonsStageMs, "stage 2"));
    EXPECT_TRUE(Click("Dragon23"));
    ASSERT_TRUE(RunUntil([&] { return dragon->stage == 4; }, kDragonsStageMs, "stage 4"));
    EXPECT_FALSE(Posted(GameEvent::Dragon23FireAtForge).empty());
    EXPECT_TRUE(Click("Dragon23"));
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::Dragon23GotEgg).empty(); },
                         kDragonsStageMs, "232"));
    EXPECT_EQ(dragon->stage, 6);
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::AllTasksCompleted).empty(); },
                         kDragonsStageMs, "6: every task done"));
    EXPECT_EQ(Posted(GameEvent::TaskCompleted).size(), 3u);
}

TEST_F(DragonsLevel, TheOtherDragonTakesItsOrderAndTheDragonHeroComesOut)
{
    auto* dragon = Get<Map::cDragon26>("Dragon26");
    ASSERT_NE(dragon, nullptr);
    EXPECT_FALSE(Click("Dragon26")) << "not before its overlay has faded in";
    ASSERT_TRUE(RunUntil([&] { return dragon->stage == 2; }, kDragonsStageMs, "stage 2"));
    EXPECT_TRUE(Click("Dragon26"));
    ASSERT_TRUE(RunUntil([&] { return dragon->stage == 5; }, kDragonsStageMs, "stage 5"));
    EXPECT_TRUE(Heard("Dragon26", GameEvent::Dragon26Step));
    bool hero = false;
    for (const Map::cPerson* person : Persons())
        hero = hero || person->kind == Map::mapNameId("Dragon");
    EXPECT_TRUE(hero) << "the Dragon hero came out of the repaired hut";
}

} // namespace

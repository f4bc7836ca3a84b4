// Test level 116 played through: a Worker drives Giant20 off (GameEvent::Giant20Dead, the giant
// staying on the map); the player has GiantFood1 cooked at its repair cost; its effect flies to
// Giant281 and GameEvent::GiantFoodReady calls the giants, who walk to the food in turn and fight;
// the tasks complete and GameEvent::AllTasksCompleted ends the level. The giants' indices follow
// the link order on every load.
#include "game/scenario/levelScenario.h"

#include "game/fx/cBezierPyro.h"
#include "game/model/cAchievements.h"
#include "game/objects/creatures/scenes/cGiant20.h"
#include "game/objects/creatures/scenes/cGiant28.h"
#include "game/objects/creatures/scenes/cGiantFood.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace {

// Plays the level with clicks and conditions where the giants' unit tests build each object by
// hand. The four pointers belong to the level now loaded and are fetched anew by every Load.
class GiantsLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        // The achievements are loaded before the level starts because the test reads entry 54 and
        // expects the giant's leaving to raise it. TearDown releases them after the level's own
        // clean-up, in the reverse order.
        gameLoadAchievements();
        UseFixtureLevel(116);
        Load();
    }
    void TearDown() override
    {
        LevelScenario::TearDown();
        gameReleaseAchievements();
    }
    // Called by SetUp and once more by the test that leaves and returns. A fatal failure in here
    // ends only this function, not the test that called it.
    void Load()
    {
        ASSERT_TRUE(LoadLevel(116));
        ASSERT_TRUE(StartPlay());
        giant20 = Get<Map::cGiant20>("Giant20");
        food = Get<Map::cGiantFood>("GiantFood1");
        first = Get<Map::cGiant28>("Giant281");
        second = Get<Map::cGiant28>("Giant282");
        ASSERT_TRUE(giant20 && food && first && second);
    }

    Map::cGiant20* giant20 = nullptr;
    Map::cGiantFood* food = nullptr;
    Map::cGiant28* first = nullptr;
    Map::cGiant28* second = nullptr;
};

// The second load is the point of the test: a count carried over from the first would give the
// giants 2 and 3, and their turns and places at the food depend on these numbers.
TEST_F(GiantsLevel, TheGiantsIndicesFollowTheLinkOrderOnEveryLoad)
{
    EXPECT_EQ(first->giantIndex, 0);
    EXPECT_EQ(second->giantIndex, 1);
    EXPECT_TRUE(Heard("Giant20", GameEvent::Giant20Step)) << "at link";
    Leave();
    Load();
    EXPECT_EQ(first->giantIndex, 0);
    EXPECT_EQ(second->giantIndex, 1);
}

TEST_F(GiantsLevel, TheGiantIsDrivenOffTheFoodCookedAndTheGiantsFightForIt)
{
    // Read beforehand so that the check is on the growth by one, whatever the entry held at the
    // start.
    const int progress = gAchievements->entries.At(54u).progress;
    ASSERT_TRUE(Click("Giant20")) << "no resource: always takeable";
    ASSERT_TRUE(RunUntil([this] { return Heard("Giant20", GameEvent::Giant20Dead); }, 30000,
                         "the giant gone"));
    EXPECT_EQ(giant20->currentAnim, Map::GIANT20_SLOT_GONE);
    EXPECT_FALSE(Gone("Giant20")) << "the giant stays on the map";
    EXPECT_EQ(gAchievements->entries.At(54u).progress - progress, 1);
    EXPECT_FALSE(Click("Giant20")) << "taken";

    // The Worker that drove the giant off may still be under way, so the test waits for all of
    // them before ordering the cook.
    ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "the Workers free"));
    EXPECT_EQ(Amount(ResourceKind::Food), 40);
    ASSERT_TRUE(Click("GiantFood1"));
    // The cost is taken at the click, before anyone has arrived: 40 less 4 leaves 36.
    EXPECT_EQ(Amount(ResourceKind::Food), 36) << "the repair's cost";
    EXPECT_EQ(food->operation.kind, OperationKind::Repair);
    ASSERT_TRUE(RunUntil([this] { return food->currentAnim == Map::GIANTFOOD_SLOT_COOKING; }, 30000,
                         "the cook at work"));
    EXPECT_TRUE(food->closed);
    ASSERT_TRUE(RunUntil([this] { return food->currentAnim == Map::GIANTFOOD_SLOT_DONE; }, 10000,
                         "the food done"));
    EXPECT_TRUE(Heard("GiantFood1", GameEvent::ObjectCompleted));
    // The flight's time is measured from here, the step in which the finished look was first seen.
    const int done = Now();
    auto* flight = dynamic_cast<FxManager::cBezierPyro*>(food->effects[1]);
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->IsFlying());
    // The last record of the path holds the landing point. It is compared with the giant's
    // position plus its support offset, within 5 units.
    const sBezierRecord& end = flight->GetPath()[flight->GetPathCount() - 1];
    EXPECT_NEAR(end.end.x, first->x + 171, 5) << "to Giant281's support point";
    EXPECT_NEAR(end.end.y, first->y + 40, 5);

    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::GiantFoodReady).empty(); }, 5000,
                         "the food at the giant"));
    // The flight takes 3000 ms, and the step that showed the food done had already counted its
    // first 25.
    EXPECT_EQ(Posted(GameEvent::GiantFoodReady)[0].ms - done, 3000 - 25);
    EXPECT_EQ(first->stage, Map::GIANT28_RISING);
    EXPECT_EQ(second->stage, Map::GIANT28_RISING);

    ASSERT_TRUE(RunUntil([this] { return first->stage == Map::GIANT28_AT_FOOD_FIRST; }, 30000,
                         "the first giant at the food"));
    EXPECT_NE(second->stage, Map::GIANT28_AT_FOOD_FIRST) << "in turn";
    ASSERT_TRUE(RunUntil([] { return Gone("Giant282"); }, 30000, "the second giant's fight"));
    // Both arrivals announce the fight, but only the second one sends the step that brings the
    // waiting giant in, so the counts are two and one.
    EXPECT_EQ(Posted(GameEvent::GiantsFight).size(), 2u);
    EXPECT_EQ(Posted(GameEvent::Giant28Step).size(), 1u);
    EXPECT_EQ(first->stage, Map::GIANT28_STEPPING_IN);
    EXPECT_EQ(static_cast<int>(first->x), static_cast<int>(food->x));
    ASSERT_TRUE(RunUntil([this] { return first->stage == Map::GIANT28_EATING; }, 2000,
                         "the first giant eating"));
    ASSERT_TRUE(DrawFrame());
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::AllTasksCompleted).empty(); }, 5000,
                         "every task done"));
}

} // namespace

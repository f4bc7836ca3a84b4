// Campaign level 13 (the red hood and the merman) played through on the demo data: the girl's
// and the mushroom king's errands, the mushrooms for the red hood, the merman freed and Rollo's
// meeting; every task done.
#include "game/scenario/levelScenario.h"

#include "game/objects/creatures/errands/cRedhood.h"
#include "game/rules/gameEvents.h"

namespace {

class CampaignLevel13 : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        ASSERT_TRUE(LoadLevel(13));
        ASSERT_TRUE(StartPlay());
    }
    // Every person free, then the order taken and its event heard.
    bool Serve(const char* name, int event)
    {
        SCOPED_TRACE(name);
        const size_t before = Posted(event).size();
        return RunUntil([this] { return AllFree(); }, 30000, "everyone free") &&
               RunUntil([&] { return Click(name); }, 30000, name) &&
               RunUntil([&] { return Posted(event).size() > before; }, 30000, name);
    }
};

TEST_F(CampaignLevel13, EveryTaskIsDoneByOrders)
{
    ASSERT_TRUE(Serve("Redhood13", GameEvent::RedhoodStep));
    ASSERT_TRUE(Serve("King13", GameEvent::MushroomKingStep));
    for (const char* mushroom : {"Mush1", "Mush2", "Mush3", "Mush4"}) {
        ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "everyone free"));
        ASSERT_TRUE(Click(mushroom)) << mushroom;
        ASSERT_TRUE(RunUntil([&] { return Gone(mushroom); }, 30000, mushroom));
    }
    ASSERT_TRUE(RunUntil([this] { return Get<Map::cRedhood>("Redhood1")->delivered == 4; },
                         30000, "four mushrooms delivered"));
    ASSERT_TRUE(Serve("Merman", GameEvent::MermanStep));
    // Rollo's 4 Food: the bush's harvest on top of what is left.
    ASSERT_LT(Amount(ResourceKind::Food), 4);
    ASSERT_TRUE(RunUntil([this] { return AllFree() && Click("Bush13"); }, 30000, "the bush"));
    ASSERT_TRUE(RunUntil([] { return Amount(ResourceKind::Food) >= 4; }, 30000, "Food for Rollo"));
    ASSERT_TRUE(Serve("Rollo25", GameEvent::Rollo25Step));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::AllTasksCompleted).empty(); }, 30000,
                         "every task done"));
}

} // namespace

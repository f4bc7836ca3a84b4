// Test level 124 played through for the errand characters: Workers run the girl of level 13's,
// the mushroom king's and the monk's errands and the first of the girl of level 16; Ragnar of the
// built hut runs her second; a Worker heals the sick deer; the tasks complete, event 6 ends the
// level, the monk rejoices and Monk21 and Monk31 go.
#include "game/scenario/levelScenario.h"

#include "game/objects/buildings/cHunterBuilding.h"
#include "game/objects/creatures/cMonk.h"
#include "game/objects/creatures/cRedhood16.h"
#include "game/objects/creatures/cSickAnimal.h"
#include "game/rules/gameEvents.h"

namespace {

class ErrandsLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(124);
        ASSERT_TRUE(LoadLevel(124));
        ASSERT_TRUE(StartPlay());
        // A hut built before the level makes no hero at the load: Ragnar is made here.
        auto* hut = Get<Map::cHunterBuilding>("RagnarHut1");
        ASSERT_NE(hut, nullptr);
        hut->CreateHero();
    }
    bool AllFree() const
    {
        for (const Map::cPerson* person : Persons())
            if (person->state != Map::PersonState::Free)
                return false;
        return true;
    }
    // The object's errand ordered and run until its event 27, then every person free again.
    void RunErrand(const char* name)
    {
        SCOPED_TRACE(name);
        const size_t before = Posted(GameEvent::ObjectCompleted).size();
        ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "everyone free"));
        ASSERT_TRUE(Click(name));
        ASSERT_TRUE(RunUntil([&] { return Posted(GameEvent::ObjectCompleted).size() > before; },
                             30000, "the errand done"));
        EXPECT_TRUE(Heard(name, GameEvent::ObjectCompleted));
    }
};

TEST_F(ErrandsLevel, TheErrandsAreRunAndTheMonksRejoice)
{
    auto* girl16 = Get<Map::cRedhood16>("Redhood16");
    auto* monk = Get<Map::cMonk>("Monk1");
    auto* deer = Get<Map::cSickAnimal>("Deer1");
    ASSERT_TRUE(girl16 && monk && deer);

    RunErrand("Redhood13");
    EXPECT_FALSE(Click("Redhood13")) << "her errand is run";
    EXPECT_FALSE(Posted(GameEvent::RedhoodStep).empty());
    RunErrand("King1");
    EXPECT_FALSE(Posted(GameEvent::MushroomKingStep).empty());

    RunErrand("Redhood16");
    ASSERT_TRUE(RunUntil([&] { return girl16->phase == 1; }, 1000, "the second errand"));
    const int food = Amount(ResourceKind::Food);
    RunErrand("Redhood16");
    EXPECT_EQ(Amount(ResourceKind::Food), food - 3) << "Ragnar's errand costs 3 Food";
    ASSERT_TRUE(RunUntil([&] { return girl16->closed; }, 10000, "the girl done")) << girl16->operation.state;

    RunErrand("Monk1");
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::MonksTalked).empty(); }, 1000,
                         "the monks talked to"));
    RunErrand("Deer1");
    ASSERT_TRUE(RunUntil([&] { return deer->stage == Map::SICKANIMAL_HEALED; }, 5000,
                         "the deer healed"));

    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::AllTasksCompleted).empty(); }, 5000,
                         "every task done"));
    ASSERT_TRUE(RunUntil([] { return Gone("Monk21") && Gone("Monk31"); }, 5000,
                         "the other monks gone"));
    EXPECT_TRUE(monk->happy);
    EXPECT_EQ(monk->currentAnim, Map::MONK_SLOT_HAPPY);
    EXPECT_FALSE(Gone("Monk1"));
    ASSERT_TRUE(DrawFrame());
}

} // namespace

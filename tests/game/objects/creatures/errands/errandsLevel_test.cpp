// Test level 124 played through for the errand characters: a Worker drives Giant20 off and
// Workers serve MainB21 (157); Workers run the girl of level 13's, the mushroom king's and the
// monk's errands and the first of the girl of level 16; Ragnar of the hut standing built runs her
// second; a Worker heals the sick deer; Workers blow up the totem and the witch appears; the two
// Exorcists, then Ragnar defeat Wolf44; the tasks complete, GameEvent::AllTasksCompleted ends the
// level, the monk rejoices and Monk21 and Monk31 go.
#include "game/scenario/levelScenario.h"

#include "game/objects/buildings/cHunterBuilding.h"
#include "game/objects/creatures/builders/cMainBuilder21.h"
#include "game/objects/creatures/errands/cMonk.h"
#include "game/objects/creatures/errands/cRedhood16.h"
#include "game/objects/creatures/errands/cSickAnimal.h"
#include "game/objects/creatures/witches/cWitch12.h"
#include "game/objects/creatures/scenes/cWolf44.h"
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
    }
    // The persons of the kind.
    std::vector<Map::cPerson*> PersonsOf(const char* kind) const
    {
        std::vector<Map::cPerson*> found;
        for (Map::cPerson* person : Persons())
            if (person->kind == Map::mapNameId(kind))
                found.push_back(person);
        return found;
    }
    // Clicks until the object takes the order (its workers may all be out).
    bool Order(const char* name)
    {
        return RunUntil([&] { return Click(name); }, 30000, name);
    }
    // The object's errand ordered and run until its GameEvent::ObjectCompleted, then every person
    // free again.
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

TEST_F(ErrandsLevel, TheHutsStandingBuiltMakeTheirHeroesAtLoad)
{
    const std::vector<Map::cPerson*> ragnars = PersonsOf("Ragnar");
    ASSERT_EQ(ragnars.size(), 1u);
    auto* hut = Get<Map::cHunterBuilding>("RagnarHut1");
    ASSERT_NE(hut, nullptr);
    EXPECT_EQ(hut->heroId, ragnars[0]->id);
    EXPECT_EQ(ragnars[0]->homeId, hut->id);
    EXPECT_EQ(PersonsOf("Exorcist").size(), 2u);
}

TEST_F(ErrandsLevel, TheErrandsTheWitchTheWolfAndTheBuilderAreDoneAndTheMonksRejoice)
{
    auto* girl16 = Get<Map::cRedhood16>("Redhood16");
    auto* monk = Get<Map::cMonk>("Monk1");
    auto* deer = Get<Map::cSickAnimal>("Deer1");
    auto* witch = Get<Map::cWitch12>("Witch12");
    auto* wolf = Get<Map::cWolf44>("Wolf44");
    auto* builder = Get<Map::cMainBuilder21>("MainB21");
    ASSERT_TRUE(girl16 && monk && deer && witch && wolf && builder);

    // The main builder waits for the giant to go.
    EXPECT_FALSE(Click("MainB21"));
    EXPECT_TRUE(Find("Giant20")->HasFlag(Map::OBJECT_HIGHLIGHTED)) << "the giant pointed at";
    ASSERT_TRUE(Order("Giant20"));
    ASSERT_TRUE(RunUntil([this] { return Heard("Giant20", GameEvent::Giant20Dead); }, 30000,
                         "the giant gone"));
    EXPECT_TRUE(builder->giantGone);
    ASSERT_TRUE(Order("MainB21"));
    ASSERT_TRUE(RunUntil([this] { return Heard("MainB21", GameEvent::MainBuilderCalls); }, 30000,
                         "the builders called"));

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
    ASSERT_TRUE(RunUntil([&] { return girl16->closed; }, 10000, "the girl done"))
        << static_cast<int>(girl16->operation.state);

    RunErrand("Monk1");
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::MonksTalked).empty(); }, 1000,
                         "the monks talked to"));
    RunErrand("Deer1");
    ASSERT_TRUE(RunUntil([&] { return deer->stage == Map::SICKANIMAL_HEALED; }, 5000,
                         "the deer healed"));

    // The totem blown up; the witch appears.
    ASSERT_TRUE(Order("Witch12"));
    ASSERT_TRUE(RunUntil([&] { return witch->currentAnim == Map::WITCH12_SLOT_STAY; }, 30000,
                         "the witch appeared"));
    EXPECT_FALSE(Posted(GameEvent::WitchTotemExploded).empty());

    // The two Exorcists at once, then Ragnar at the Ragnar point.
    ASSERT_TRUE(Order("Wolf44"));
    ASSERT_TRUE(RunUntil([&] { return wolf->stage == Map::WOLF44_WAITS_RAGNAR; }, 30000,
                         "the Exorcists' casts"));
    EXPECT_EQ(wolf->firePoints.Count(), 2);
    EXPECT_TRUE(Heard("Wolf44", GameEvent::WolfDefeated));
    for (Map::cPerson* exorcist : PersonsOf("Exorcist"))
        EXPECT_EQ(exorcist->state, Map::PersonState::WaitingForCoWorkers);
    ASSERT_TRUE(Order("Wolf44"));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::Wolf44Step).empty(); }, 30000,
                         "Ragnar's end"));
    EXPECT_EQ(Posted(GameEvent::ShowQuestDialog).back().event.param0, 44);
    EXPECT_FALSE(Posted(GameEvent::ScriptedSceneEnds).empty());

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

// Heroes' huts and the daughters' tent: when the hero is made, the dragon hut on
// GameEvent::Dragon26Step, the hero moved into the tent, and the girl animations' modes.
#include "game/objects/buildingTestKit.h"

#include "core/util/Random.h"
#include "game/objects/buildings/cDaughtersTent.h"
#include "game/objects/buildings/cHunterBuilding.h"

namespace {

using Map::cDaughtersTent;
using Map::cHunterBuilding;
namespace BS = Map::BuildingState;
namespace GM = Map::GirlMode;

class Heroes : public BuildingTest {
protected:
    void SetUp() override
    {
        BuildingTest::SetUp();
        AddAnimations({{"Girl0", 800}, {"Girl1", 1100}, {"Girl2", 1200}, {"Girl3", 1300}});
    }
    // The persons of the roster of the kind.
    std::vector<Map::cPerson*> PersonsOf(const char* kind)
    {
        std::vector<Map::cPerson*> found;
        for (int32_t id : controller.roster)
            if (Map::cPerson* person = controller.GetPerson(id))
                if (person->kind == Map::mapNameId(kind))
                    found.push_back(person);
        return found;
    }
    // Runs the phases of a build or a repair without workers: arrival state, then completion.
    void Finish(Map::cBuilding* building, int working)
    {
        building->SetState(working, false);
        building->OnOperationComplete();
    }
};

TEST_F(Heroes, HutStandingBuiltAtLoadMakesItsHero)
{
    auto* hut = Load<cHunterBuilding>("hunter=Warrior\n", "WarriorHut");
    const std::vector<Map::cPerson*> heroes = PersonsOf("Warrior");
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(hut->heroId, heroes[0]->id);
    EXPECT_EQ(heroes[0]->homeId, hut->id);
    EXPECT_EQ(heroes[0]->x, 400.0f);
    EXPECT_EQ(heroes[0]->y, 400.0f);
    EXPECT_TRUE(heroes[0]->IsHidden());
    EXPECT_EQ(Events(GameEvent::WorkerCreated).size(), 0u) << "a hero is no new Worker";
    EXPECT_EQ(hut->GetInfoKind(), Map::InfoKind::Dwelling);
}

TEST_F(Heroes, HutGetsItsHeroOnceItStandsBuilt)
{
    struct Case {
        const char* label;
        const char* keys;
        int working; // the work phase that ends
    };
    const std::vector<Case> cases = {{"repaired", "state=4\n", BS::Repairing},
                                     {"built during play", "state=1\n", BS::Building}};
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* hut = Load<cHunterBuilding>(std::string("hunter=Cracksman\n") + c.keys,
                                          "CracksmanHut", id);
        id += 10;
        EXPECT_EQ(hut->heroId, -1);
        const size_t before = PersonsOf("Cracksman").size();
        Finish(hut, c.working);
        EXPECT_EQ(PersonsOf("Cracksman").size(), before + 1);
        EXPECT_NE(hut->heroId, -1);
    }
}

TEST_F(Heroes, DragonHutMakesItsHeroOnTheDragonsEvent)
{
    auto* dragonHut = Load<cHunterBuilding>("state=1\nhunter=Dragon\n", "DragonHut", 20);
    auto* otherHut = Load<cHunterBuilding>("state=1\nhunter=Warrior\n", "WarriorHut", 30);
    gamePostEvent(GameEvent::Dragon26Step);
    EXPECT_EQ(PersonsOf("Dragon").size(), 1u);
    EXPECT_NE(dragonHut->heroId, -1);
    EXPECT_EQ(otherHut->heroId, -1);
    ASSERT_EQ(Events(GameEvent::ObjectCompleted).size(), 1u) << "repaired";
    EXPECT_EQ(Events(GameEvent::ObjectCompleted)[0].objectId, dragonHut->id);
}

// The Dragon's hut waits as a site (or broken) until the dragon's event repairs it: from then on
// it stands built, drawn with its built picture and described with no "Not built" or "Broken".
TEST_F(Heroes, TheDragonsEventLeavesTheHutStandingRepaired)
{
    int id = 20;
    for (const int waiting : {BS::NotBuilt, BS::Broken}) {
        SCOPED_TRACE(waiting);
        gMap->DeleteAll(); // the last case's hut stands repaired: it hears the event no more
        auto* hut = Load<cHunterBuilding>(
            "state=" + std::to_string(waiting) + "\nhunter=Dragon\nanim0=Barn\n", "DragonHut", id);
        id += 10;
        ASSERT_EQ(hut->state, waiting);
        ASSERT_STRNE(hut->GetHint(), "");
        const size_t mark = Mark();
        gamePostEvent(GameEvent::Dragon26Step);
        EXPECT_EQ(hut->state, BS::Built);
        EXPECT_EQ(hut->currentAnim, 0) << "drawn as the site or the ruin it was";
        EXPECT_STREQ(hut->GetHint(), "") << "described as not built or broken";
        EXPECT_NE(hut->heroId, -1);
        EXPECT_EQ(TypesSince(mark), (std::vector<int>{234, 27})) << "repaired once";
    }
}

TEST_F(Heroes, TentMovesItsHeroInWithTheSupportPoint)
{
    auto* tent = Load<cDaughtersTent>("hunter=DaughtersSpell\n", "DaughtersTent");
    Map::cPerson* hero = controller.GetPerson(tent->heroId);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->kind, Map::mapNameId("DaughtersSpell"));
    EXPECT_EQ(hero->x, tent->x);
    EXPECT_EQ(hero->y, tent->y);
    EXPECT_EQ(hero->GetSupportOffset(0).x, -20);
    EXPECT_EQ(hero->GetSupportOffset(0).y, 0);
}

TEST_F(Heroes, TentGirlsFollowTheirModes)
{
    Random::Init(11);
    uint32_t expectedState = Random::gGameState;
    auto* tent = Load<cDaughtersTent>(
        "hunter=DaughtersSpell\ngirlanimDelta0x=30\ngirlanimDelta0y=-10\ngirlanim0_0=Girl0\n"
        "girlanim0_1=Girl1\ngirlanim0_2=Girl2\ngirlanim0_3=Girl3\n",
        "DaughtersTent");
    EXPECT_EQ(tent->girlX, 30);
    EXPECT_EQ(tent->girlY, -10);
    ASSERT_EQ(tent->girlMode, GM::Idle);
    EXPECT_EQ(tent->girlIndex, 0);
    const int32_t r = Random::Step(expectedState);
    EXPECT_EQ(tent->girlTimer.period, static_cast<int32_t>(5000.0f + r * 5000.0f / 32768.0f));

    // The idle time runs out: a random action of 1..3 for its animation's period.
    StepUntil(tent, [&] { return tent->girlMode != GM::Idle; });
    ASSERT_EQ(tent->girlMode, GM::Action);
    EXPECT_GE(tent->girlIndex, 1);
    EXPECT_LE(tent->girlIndex, 3);
    EXPECT_EQ(tent->girlTimer.period, tent->girls[tent->girlIndex].timer.period);
    // The action ends: idle again.
    StepUntil(tent, [&] { return tent->girlMode != GM::Action; });
    EXPECT_EQ(tent->girlMode, GM::Idle);

    // The daughters' spell starting a walk calls the girls; another kind does not.
    gamePostEvent(GameEvent::PersonStartsWalk,
                  [](Game::cEvent& e) { e.typeId = Map::mapNameId("Worker"); });
    EXPECT_EQ(tent->girlMode, GM::Idle);
    gamePostEvent(GameEvent::PersonStartsWalk,
                  [](Game::cEvent& e) { e.typeId = Map::mapNameId("DaughtersSpell"); });
    EXPECT_EQ(tent->girlMode, GM::Called);
    EXPECT_EQ(tent->girlIndex, 3);
    EXPECT_EQ(tent->girlTimer.period, 1300);
    StepUntil(tent, [&] { return tent->girlMode != GM::Called; });
    EXPECT_EQ(tent->girlMode, GM::Idle);
}

TEST_F(Heroes, BrokenTentShowsNoGirlsUntilRepaired)
{
    auto* tent = Load<cDaughtersTent>("state=4\nhunter=DaughtersSpell\ngirlanim0_0=Girl0\n",
                                      "DaughtersTent");
    EXPECT_EQ(tent->girlMode, GM::Off);
    EXPECT_EQ(tent->heroId, -1);
    StepUntil(tent, [] { return false; }, 12000);
    EXPECT_EQ(tent->girlMode, GM::Off) << "no timer runs";
    Finish(tent, BS::Repairing);
    EXPECT_EQ(tent->girlMode, GM::Idle);
    EXPECT_NE(tent->heroId, -1);
}

TEST_F(Heroes, TentBuiltDuringPlayGetsItsHeroAndGirls)
{
    auto* tent = Load<cDaughtersTent>("state=1\nhunter=DaughtersSpell\n", "DaughtersTent");
    EXPECT_EQ(tent->girlMode, GM::Off);
    Finish(tent, BS::Building);
    EXPECT_EQ(tent->state, BS::JustBuilt);
    EXPECT_NE(tent->heroId, -1);
    EXPECT_EQ(tent->girlMode, GM::Idle);
}

} // namespace

// The daughters' spell: the warp before a job, the arrival at home at once, its keys, its own
// ladder rule and its drawing by its effect alone.
#include "mapSoundCapture.h"
#include "workTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/map/cDaughtersSpell.h"
#include "game/map/cObjectFactory.h"
#include "game/map/mapLevel.h"
#include "game/map/personTables.h"
#include "game/rules/gameEvents.h"

#include <typeinfo>

namespace {

using Map::cDaughtersSpell;
namespace SpellWarp = Map::SpellWarp;
namespace PersonState = Map::PersonState;

// Fixture for the spell on top of WorkTest: it pins the two global worker speeds, writes the ini
// sections and empties the sound list, so the times and counts in the tests come out the same on
// every run.
class DaughtersSpell : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        registry.Subscribe(GameEvent::PersonStartsWalk, &recorder);
        savedBase = gWorkerBaseSpeed;
        savedSpeed = gWorkerSpeed;
        // At 0.1 px/ms a 25 ms update covers 2.5 px; the arrival times and step lengths expected
        // below rest on this.
        gWorkerBaseSpeed = 0.1f;
        gWorkerSpeed = 0.1f;
        work.Write("data/person/persons.ini",
                   "[DaughtersSpell1]\ntype=person\nsubType=DaughtersSpell\n"
                   "effect=GirlsSpell\nGatherSoundKey=SpellGather\nworkerType=Worker\n"
                   "[Plain]\ntype=person\nsubType=DaughtersSpell\n");
        work.Write("data/person/sounds.ini", "[SpellGather]\nsound0=Hum\n");
        iniFreeAll();
        // The list outlives a single test; emptied here so that the count of "GirlsWarp" starts
        // from zero.
        mapPlayedSounds().clear();
    }
    void TearDown() override
    {
        gWorkerBaseSpeed = savedBase;
        gWorkerSpeed = savedSpeed;
        WorkTest::TearDown();
    }
    // Builds a spell from an ini section and puts it through loading, placing, joining the map and
    // registering for events. After AddObject the tests do not delete it themselves.
    cDaughtersSpell* Spell(const char* section = "DaughtersSpell1")
    {
        auto* spell = new cDaughtersSpell();
        spell->id = 20;
        spell->homeId = barn->id;
        // EXPECT, not ASSERT: a gtest ASSERT needs a function that returns void.
        EXPECT_TRUE(spell->LoadFromIni("data/person/persons.ini", section));
        // The first point of every path used below, so progress is measured from x = 100.
        spell->x = 100.0f;
        spell->y = 300.0f;
        spell->SetKind(Map::mapNameId("DaughtersSpell"));
        gMap->AddObject(spell);
        spell->RegisterInLists(&registry);
        spell->OnLevelLoaded();
        return spell;
    }
    static cPath Line(std::initializer_list<sPathPoint> points)
    {
        cPath path;
        for (const sPathPoint& p : points)
            path.PushBack(p);
        return path;
    }

    float savedBase = 0.0f;
    float savedSpeed = 0.0f;
};

TEST_F(DaughtersSpell, TheFactoryMakesTheSpellOfItsSubType)
{
    cObjectFactory factory;
    Map::cObject* spell = factory.Create("person", "DaughtersSpell");
    Map::cObject* worker = factory.Create("person", "Worker");
    // typeid on the dereferenced pointer compares the exact dynamic type, so a worker made as a
    // class derived from cPerson would fail too.
    EXPECT_EQ(typeid(*spell), typeid(cDaughtersSpell));
    EXPECT_EQ(typeid(*worker), typeid(Map::cPerson));
    // These two never joined gMap, so the test deletes them itself.
    Map::mapDeleteObject(spell);
    Map::mapDeleteObject(worker);
}

TEST_F(DaughtersSpell, KeysGiveItsEffectAndGatherSounds)
{
    cDaughtersSpell* spell = Spell();
    ASSERT_NE(spell->effects[0], nullptr);
    EXPECT_STREQ(spell->effects[0]->GetName(), "GirlsSpell");
    EXPECT_STREQ(spell->gatherSounds.Entry(0).name.c_str(), "Hum");
    EXPECT_STREQ(spell->workerType.c_str(), "Worker"); // the subject keys follow
    EXPECT_TRUE(spell->LoadAnimationsFromIni("data/person/persons.ini", "DaughtersSpell1"));
    EXPECT_EQ(spell->voiceSounds.Entry(0).name.Length(), 0); // no voice
    EXPECT_FLOAT_EQ(spell->speed, 0.1f);
    EXPECT_EQ(spell->warpPhase, SpellWarp::None);
}

TEST_F(DaughtersSpell, WithoutAnEffectNothingIsMadeOrDrawn)
{
    cDaughtersSpell* spell = Spell("Plain");
    EXPECT_EQ(spell->effects[0], nullptr); // no running trail either
    EXPECT_EQ(spell->effects[1], nullptr);
    const Map::sDrawContext context{};
    spell->Draw(&context);
    spell->WalkTo(Line({{100, 300, 0}, {300, 300, 0}}), 5, false, 0.0f);
    // 200 updates of 25 ms make 5000 ms, enough to pass both warp phases and start travelling with
    // no effect present.
    for (int i = 0; i < 200; ++i)
        spell->Update(25);
    EXPECT_EQ(spell->effects[0], nullptr);
}

// The timeline from the order on: waiting until 1500 ms, warping until 3000 ms, then travel, with
// the layer back at 4500 ms. The 300 px take about 3000 ms more, so arrival falls near 6000 ms and
// the loop's 6500 ms leave some slack.
TEST_F(DaughtersSpell, AJobOrderTravelsOnlyAfterTwoWarpPhases)
{
    cDaughtersSpell* spell = Spell();
    spell->WalkTo(Line({{100, 300, 0}, {400, 300, 0}}), 5, false, 0.0f);
    EXPECT_EQ(spell->state, PersonState::Walking);
    EXPECT_EQ(spell->warpPhase, SpellWarp::Waiting);
    EXPECT_EQ(spell->layer, 1);
    // Posted with the order itself, before any update, not when the spell first moves.
    EXPECT_EQ(Count(GameEvent::PersonStartsWalk), 1);

    // -1 means not seen yet; the "< 0" tests below keep just the first time of each.
    int firstMove = -1;
    int warpedAt = -1;
    int layerBackAt = -1;
    for (int ms = 25; ms <= 6500; ms += 25) {
        spell->Update(25);
        if (firstMove < 0 && spell->x != 100.0f)
            firstMove = ms;
        if (warpedAt < 0 && mapSoundCount("GirlsWarp") > 0)
            warpedAt = ms;
        if (layerBackAt < 0 && spell->layer == 0)
            layerBackAt = ms;
        if (ms == 1500) {
            EXPECT_EQ(spell->warpPhase, SpellWarp::Warping);
            EXPECT_EQ(spell->effects[0]->GetState(), FxManager::PyroState::Playing);
        }
    }
    EXPECT_EQ(warpedAt, 1500);
    EXPECT_EQ(mapSoundCount("GirlsWarp"), 1);
    EXPECT_EQ(firstMove, 3000);
    EXPECT_EQ(layerBackAt, 4500);
    EXPECT_EQ(spell->warpPhase, SpellWarp::None);
    // 3000 ms of travel at 0.1 px/ms: the 300 pixels are done.
    EXPECT_EQ(spell->state, PersonState::Free);
    EXPECT_FLOAT_EQ(spell->x, 400.0f);
    EXPECT_EQ(Count(GameEvent::PersonArrived), 1);
}

TEST_F(DaughtersSpell, SentHomeItArrivesAtOnce)
{
    cDaughtersSpell* spell = Spell();
    // A state other than Free, so the Free expected below must come from WalkTo.
    spell->state = PersonState::Working;
    // No update follows: the arrival has to be complete when WalkTo returns. The path ends at
    // (700, 500), yet the position is checked against the barn.
    spell->WalkTo(Line({{100, 300, 0}, {700, 500, 0}}), barn->id, true, 0.0f);
    EXPECT_FLOAT_EQ(spell->x, barn->x);
    EXPECT_FLOAT_EQ(spell->y, barn->y);
    EXPECT_EQ(spell->state, PersonState::Free);
    // ASSERT, because back() on an empty list is undefined.
    ASSERT_EQ(Count(GameEvent::PersonArrived), 1);
    EXPECT_EQ(recorder.events.back().objectId2, barn->id);
    EXPECT_EQ(Count(GameEvent::PersonStartsWalk), 0);
    EXPECT_EQ(spell->warpPhase, SpellWarp::None);

    // A home that is gone: the path's last point.
    spell->WalkTo(Line({{100, 300, 0}, {700, 500, 0}}), 99, true, 0.0f);
    EXPECT_FLOAT_EQ(spell->x, 700.0f);
    EXPECT_FLOAT_EQ(spell->y, 500.0f);
    // The count runs on from the first arrival: one from each order.
    EXPECT_EQ(Count(GameEvent::PersonArrived), 2);
}

TEST_F(DaughtersSpell, WorkStopsTheEffectAndEventsAreIgnored)
{
    cDaughtersSpell* spell = Spell();
    // Started by hand, as otherwise the check that it is not playing could pass without StartWork
    // stopping anything.
    spell->StartEffect(0);
    spell->StartWork(OperationKind::Repair, 1000, 2);
    EXPECT_EQ(spell->state, PersonState::Working);
    EXPECT_NE(spell->effects[0]->GetState(), FxManager::PyroState::Playing);

    gamePostEvent(GameEvent::BonusSpeedOn);
    gamePostEvent(GameEvent::BonusMoreResourcesOn);
    EXPECT_FLOAT_EQ(spell->speed, 0.1f);
    EXPECT_EQ(spell->moreResources, 0);
}

TEST_F(DaughtersSpell, LaddersSlowItWithoutClimbing)
{
    auto* ladder = new Map::cObject();
    ladder->id = 6;
    ladder->x = 250.0f;
    ladder->y = 300.0f;
    ladder->boundXS = 20;
    ladder->boundYS = 20;
    ladder->isFlipX = true;
    ladder->typeId = Map::mapNameId("brokenPath");
    ladder->subTypeId = Map::mapNameId("VLadder");
    gMap->AddObject(ladder);
    cDaughtersSpell* spell = Spell();
    spell->WalkTo(Line({{100, 300, 0}, {400, 300, 0}}), 5, false, 0.0f);
    std::vector<float> steps; // distance per update once travelling
    float last = spell->x;
    bool sawAnchor = false;
    // The 9000 ms limit ends the loop even if the spell never arrives.
    for (int ms = 25; ms <= 9000 && spell->state == PersonState::Walking; ms += 25) {
        spell->Update(25);
        // Skips the warp phases and the update at 3000 ms in which travel begins, so the first
        // step kept is a full 2.5 px.
        if (ms > 3000)
            steps.push_back(spell->x - last);
        last = spell->x;
        if (spell->climbing) {
            sawAnchor = true;
            EXPECT_EQ(spell->action, PersonAction::Stay); // no climbing action
            EXPECT_EQ(spell->ladderAnchorX, 242);
            EXPECT_EQ(spell->ladderAnchorY, 300);
            EXPECT_FLOAT_EQ(spell->speedScale, cDaughtersSpell::kLadderSpeedScale);
        }
    }
    // Without this the checks inside the loop could pass by never running.
    EXPECT_TRUE(sawAnchor);
    EXPECT_FALSE(spell->climbing);
    EXPECT_FLOAT_EQ(spell->speedScale, 1.0f);
    // front() and the dereferenced min_element both need at least one step.
    ASSERT_FALSE(steps.empty());
    const float slow = *std::min_element(steps.begin(), steps.end());
    // 25 * 0.1 * 0.195 = 0.4875 px per update. The factor is written out, so it does not follow a
    // change of kLadderSpeedScale.
    EXPECT_NEAR(slow, 25.0f * 0.1f * 0.195f, 0.01f);
    EXPECT_FLOAT_EQ(steps.front(), 2.5f);
}

} // namespace

// Test level 127 played through: Workers repair the castle, bring the roses of two ice-bound
// bushes and finish it (27); Workers break both autumn rocks, which free the deer, and feed it
// (44); Workers scare the troll and its cloud hears it (105); a Worker beats the drums (the
// hidden berries appear, the fire goes out, 99); the giant of level 10 has struck the bridge,
// which collapses; the tasks complete and GameEvent::AllTasksCompleted ends the level.
#include "game/scenario/levelScenario.h"

#include "game/fx/cTrollCloud.h"
#include "game/objects/bonuses/cFire.h"
#include "game/objects/buildings/cBerry.h"
#include "game/objects/creatures/errands/cAutumnChains.h"
#include "game/objects/creatures/builders/cCastle.h"
#include "game/objects/creatures/builders/cDrums.h"
#include "game/objects/creatures/scenes/cGiant_10lvl.h"
#include "game/objects/creatures/scenes/cTroll.h"
#include "game/objects/obstacles/cMegaBridge.h"
#include "game/rules/gameEvents.h"

namespace {

class CastleLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(127);
        ASSERT_TRUE(LoadLevel(127));
        ASSERT_TRUE(StartPlay());
        castle = Get<Map::cCastle>("Castle1");
        chains = Get<Map::cAutumnChains>("Chains1");
        drums = Get<Map::cDrums>("Drums1");
        ASSERT_NE(castle, nullptr);
        ASSERT_NE(chains, nullptr);
        ASSERT_NE(drums, nullptr);
    }

    Map::cCastle* castle = nullptr;
    Map::cAutumnChains* chains = nullptr;
    Map::cDrums* drums = nullptr;
};

TEST_F(CastleLevel, TheCastleTheDeerTheTrollTheDrumsAndTheGiant)
{
    // The giant's scene runs from the load: he strikes the bridge, which collapses.
    auto* mega = Get<Map::cMegaBridge>("Mega1");
    ASSERT_NE(mega, nullptr);
    ASSERT_NE(Get<Map::cGiant_10lvl>("Giant10"), nullptr);

    // The castle's first repair.
    Click("Castle1");
    ASSERT_TRUE(RunUntil([this] { return castle->stage == Map::CASTLE_WAITING_ROSES; }, 30000,
                         "the castle's first stage"));
    EXPECT_EQ(castle->operationKind, 4);
    EXPECT_FALSE(Click("Castle1")) << "roses missing: refused";

    // The roses of both bushes come home.
    Click("Roses1");
    Click("Roses2");
    ASSERT_TRUE(RunUntil([this] { return castle->rosesDelivered >= 2; }, 60000, "two roses"));
    EXPECT_EQ(castle->GetHint(), nullptr) << "none missing";
    ASSERT_TRUE(RunUntil([this] { return Click("Castle1"); }, 30000, "the castle's second order"));
    ASSERT_TRUE(RunUntil([this] { return Heard("Castle1", GameEvent::ObjectCompleted); }, 30000,
                         "the castle finished"));
    EXPECT_EQ(castle->stage, Map::CASTLE_FINISHED);
    EXPECT_FALSE(Blocked(560, 200));

    // Both rocks fall: the chains break and the deer is freed, then fed.
    EXPECT_FALSE(chains->HasFlag(Map::OBJECT_CLICKABLE));
    Click("RockL");
    Click("RockR");
    ASSERT_TRUE(RunUntil([this] { return Posted(GameEvent::AutumnRockBroken).size() == 2; }, 60000,
                         "both rocks broken"));
    ASSERT_TRUE(RunUntil([this] { return chains->state == Map::ChainsState::Free; }, 20000,
                         "the deer free"));
    ASSERT_TRUE(RunUntil([this] { return Click("Chains1"); }, 30000, "the deer's order"));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::ChainedDeerStep).empty(); }, 60000,
                         "the deer uncharmed"));
    EXPECT_EQ(chains->currentAnim, Map::CHAINS_SLOT_UNCHARMED);

    // The troll scared; its cloud hears it once.
    auto* cloud = Get<Map::cTrollCloud>("Cloud1");
    ASSERT_NE(cloud, nullptr);
    ASSERT_TRUE(RunUntil([this] { return Click("Troll1"); }, 30000, "the troll's order"));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::TrollFed).empty(); }, 60000,
                         "event 105"));
    EXPECT_EQ(cloud->fedCount, 1);
    EXPECT_FALSE(Blocked(340, 200));

    // The drums: the rain, the berries, the fire out, 99.
    auto* berry = Get<Map::cBerry>("Berry1");
    auto* fire = Get<Map::cFire>("Fire1");
    ASSERT_NE(berry, nullptr);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(berry->stage, Map::BerryStage::Waiting);
    ASSERT_TRUE(RunUntil([this] { return Click("Drums1"); }, 30000, "the drums' order"));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::DrumsStarted).empty(); }, 60000,
                         "the drums beaten"));
    const int beaten = Posted(GameEvent::DrumsStarted)[0].ms;
    EXPECT_EQ(drums->layer, 101);
    EXPECT_EQ(berry->layer, 101);
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::DrumsLastStage).empty(); }, 20000,
                         "event 99"));
    ASSERT_EQ(Posted(GameEvent::DrumsBeat).size(), 1u);
    EXPECT_EQ(Posted(GameEvent::DrumsBeat)[0].ms - beaten, 10500);
    EXPECT_EQ(Posted(GameEvent::DrumsLastStage)[0].ms - beaten, 11000);
    EXPECT_NE(berry->stage, Map::BerryStage::Waiting) << "the berries appear";
    EXPECT_TRUE(fire->closed) << "the fire out";
    ASSERT_TRUE(RunUntil([this] { return drums->layer == 0; }, 5000, "the layers back"));

    // The giant struck the bridge long ago (dialog 101 first) and is gone.
    ASSERT_EQ(Posted(GameEvent::GiantHitBridge).size(), 1u);
    ASSERT_EQ(Posted(GameEvent::ShowQuestDialog).size(), 1u);
    EXPECT_EQ(Posted(GameEvent::ShowQuestDialog)[0].event.param0, 101);
    EXPECT_LT(Posted(GameEvent::ShowQuestDialog)[0].ms, Posted(GameEvent::GiantHitBridge)[0].ms);
    EXPECT_NE(mega->state, Map::MegaBridgeState::Intact) << "the bridge collapses";
    EXPECT_TRUE(Gone("Giant10"));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::AllTasksCompleted).empty(); }, 10000,
                         "event 6"));
}

} // namespace

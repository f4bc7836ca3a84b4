// Test level 121 played through (the sea's quest objects): Workers free the four jailed mermaids
// (each rising to its support point 1, GameEvent::JailedMermaidFreed; the merman leaves after the
// fourth), the mermaid of level 8 (GameEvent::SeaMermaidFreed and GameEvent::ShowQuestDialog, the
// quest window's dialog 8) and the whale's three nets (GameEvent::WhaleGridRemoved, then the
// whale's 246), and heal the whale (GameEvent::WhaleRepaired), which swims away unseen but stays;
// they build the tavern, whose drinkers clear the creatures: the Warrior Beast1
// (GameEvent::MermanUnderwaterStep, GameEvent::ObjectCompleted, GameEvent::SuperBonusTaken; its
// Gold 5 reaches the store), a Worker Beast2, two Workers the octopus, which falls and stays; the
// tasks complete and GameEvent::AllTasksCompleted ends the level. Taking Gold1 drops FallS1, whose
// GameEvent::ObstacleFell makes Squid1 cast; a posted GameEvent::TreeFolkCast makes Witch17 cast.
#include "game/scenario/levelScenario.h"

#include "game/interface/UIQuestWnd.h"
#include "game/model/cGameView.h"
#include "game/objects/buildings/cTavern.h"
#include "game/objects/creatures/sea/cMermaidJail.h"
#include "game/objects/creatures/sea/cOctopus.h"
#include "game/objects/creatures/sea/cSquidward.h"
#include "game/objects/creatures/sea/cSuperBonus.h"
#include "game/objects/creatures/sea/cWhale.h"
#include "game/objects/creatures/witches/cWitch17.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <string>

namespace {

class SeaQuestLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(121);
        ASSERT_TRUE(LoadLevel(121));
        ASSERT_TRUE(StartPlay());
    }
    // The Workers build the tavern; its drinkers clear Beast2 (a Worker), the octopus (two
    // Workers) and last Beast1 (the Warrior), the last task.
    void ServeTheTavernsCreatures()
    {
        auto* tavern = Get<Map::cTavern>("Tavern1");
        auto* warriors = Get<Map::cSuperBonus>("Beast1");
        auto* workers = Get<Map::cSuperBonus>("Beast2");
        auto* octopus = Get<Map::cOctopus>("Octo1");
        ASSERT_NE(tavern, nullptr);
        ASSERT_NE(warriors, nullptr);
        ASSERT_NE(workers, nullptr);
        ASSERT_NE(octopus, nullptr);
        EXPECT_FALSE(Click("Beast1"));
        EXPECT_FALSE(warriors->ordered) << "the tavern not built";
        EXPECT_EQ(warriors->refusalCount, 1);
        EXPECT_TRUE(tavern->HasFlag(Map::OBJECT_HIGHLIGHTED));

        Order("Tavern1");
        ASSERT_TRUE(RunUntil([tavern] { return tavern->IsReady(); }, 30000, "the tavern"));
        ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "the Workers free"));
        Click("Beast2");
        EXPECT_TRUE(workers->ordered);
        ASSERT_TRUE(RunUntil([workers] { return workers->stageFade; }, 30000, "Beast2 worked"));
        ASSERT_TRUE(DrawFrame()) << "the stage fade";
        ASSERT_TRUE(RunUntil([] { return Gone("Beast2"); }, 30000, "Beast2 cleared"));

        ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "the Workers free"));
        Click("Octo1");
        EXPECT_TRUE(octopus->closed);
        ASSERT_TRUE(
            RunUntil([octopus] { return octopus->currentAnim == 7; }, 30000, "the octopus fallen"));
        ASSERT_TRUE(RunUntil([this] { return Heard("Octo1", GameEvent::SuperBonusTaken); }, 30000,
                             "the octopus cleared"));
        EXPECT_FALSE(Gone("Octo1")) << "it stays";
        EXPECT_TRUE(Posted(GameEvent::AllTasksCompleted).empty()) << "Beast1 is left";

        ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "the Workers free"));
        // The hint's gain: Gold 5, paid into the store when the Warrior's work ends.
        Game::cResources gain;
        Game::cResources cost;
        Game::cResources third;
        warriors->GetOperationCost(&gain, &cost, &third);
        EXPECT_EQ(gain[ResourceKind::Gold], 5);
        const int goldBefore = Amount(ResourceKind::Gold);
        Click("Beast1");
        EXPECT_TRUE(warriors->ordered);
        EXPECT_TRUE(Heard("Beast1", GameEvent::MermanUnderwaterStep));
        ASSERT_TRUE(RunUntil([] { return Gone("Beast1"); }, 30000, "Beast1 cleared"));
        EXPECT_TRUE(Heard("Beast1", GameEvent::SuperBonusTaken));
        EXPECT_TRUE(Heard("Beast1", GameEvent::ObjectCompleted));
        EXPECT_EQ(Amount(ResourceKind::Gold), goldBefore + 5) << "the gain reached the store";
    }
    // Every Worker free, then the order.
    void Order(const char* name)
    {
        ASSERT_TRUE(RunUntil([this] { return AllFree(); }, 30000, "the Workers free"));
        ASSERT_TRUE(Click(name)) << name;
    }
};

TEST_F(SeaQuestLevel, TheWorkersFreeTheSeaAndTheTavernsDrinkersWinTheLevel)
{
    auto* whale = Get<Map::cWhale>("Whale1");
    ASSERT_NE(whale, nullptr);
    EXPECT_FALSE(Click("Whale1")) << "held by its nets";

    for (int i = 1; i <= 4; ++i) {
        const std::string name = "Jail" + std::to_string(i);
        auto* jail = Get<Map::cMermaidJail>(name.c_str());
        ASSERT_NE(jail, nullptr);
        Order(name.c_str());
        ASSERT_TRUE(RunUntil([&] { return jail->stage == Map::JAIL_FREE; }, 30000, name));
        EXPECT_EQ(static_cast<int>(jail->y), 220) << "at its support point 1";
        EXPECT_EQ(jail->isFlipX, i % 2 == 1);
    }
    EXPECT_EQ(Posted(GameEvent::JailedMermaidFreed).size(), 4u);
    EXPECT_EQ(Amount(ResourceKind::Food), 56) << "one Food a jail";
    ASSERT_TRUE(RunUntil([] { return Gone("Merman1"); }, 5000, "the merman gone"));

    Order("Mermaid8");
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::ShowQuestDialog).empty(); }, 30000,
                         "the quest dialog"));
    EXPECT_TRUE(Heard("Mermaid8", GameEvent::ObjectCompleted));
    EXPECT_EQ(Posted(GameEvent::SeaMermaidFreed).size(), 1u);
    EXPECT_EQ(Posted(GameEvent::ShowQuestDialog)[0].event.param0, 8);

    for (const char* net : {"Net1", "Net2", "Net3"}) {
        Order(net);
        ASSERT_TRUE(RunUntil([net] { return Gone(net); }, 30000, net));
    }
    EXPECT_EQ(Posted(GameEvent::WhaleGridRemoved).size(), 3u);
    EXPECT_EQ(Posted(GameEvent::WhaleStep).size(), 1u);
    EXPECT_EQ(whale->stage, Map::WHALE_FREE);

    Order("Whale1");
    ASSERT_TRUE(RunUntil([whale] { return !whale->visible; }, 30000, "the whale away"));
    EXPECT_EQ(Posted(GameEvent::WhaleRepaired).size(), 1u);
    EXPECT_FALSE(Gone("Whale1")) << "it stays, unseen";
    ASSERT_TRUE(DrawFrame());
    EXPECT_TRUE(Posted(GameEvent::AllTasksCompleted).empty()) << "Beast1 is left";

    ServeTheTavernsCreatures();
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::AllTasksCompleted).empty(); }, 5000,
                         "every task done"));
}

TEST_F(SeaQuestLevel, TheFreedSeaMermaidOpensQuestDialog8)
{
    UseInterface();
    Order("Mermaid8");
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::ShowQuestDialog).empty(); }, 30000,
                         "the quest dialog"));
    Step();
    ASSERT_NE(gGameView, nullptr);
    ASSERT_NE(gGameView->questWnd, nullptr);
    EXPECT_FALSE(gGameView->questWnd->IsHidden());
    EXPECT_STREQ(gGameView->questWnd->animationName, "data/menu/dialogs/dialog8.anm2");
    EXPECT_NE(gGameView->questWnd->animation, nullptr);
}

TEST_F(SeaQuestLevel, TheSquidAndTheWitchCastAtTheirSignals)
{
    auto* squid = Get<Map::cSquidward>("Squid1");
    auto* witch = Get<Map::cWitch17>("Witch17");
    ASSERT_NE(squid, nullptr);
    ASSERT_NE(witch, nullptr);
    ASSERT_TRUE(Click("Gold1"));
    ASSERT_TRUE(RunUntil([] { return Gone("Gold1"); }, 30000, "Gold1 taken"));
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::ObstacleFell).empty(); }, 10000,
                         "FallS1 down"));
    EXPECT_EQ(squid->currentAnim, 2) << "casting";
    EXPECT_FALSE(squid->castTimer.IsStopped());
    ASSERT_TRUE(RunUntil([squid] { return squid->currentAnim == 0; }, 3000, "the cast over"));

    EXPECT_EQ(witch->currentAnim, 0);
    gamePostEvent(GameEvent::TreeFolkCast);
    EXPECT_EQ(witch->currentAnim, 1);
    EXPECT_FALSE(witch->idleActive);
    ASSERT_TRUE(RunUntil([witch] { return witch->idleActive; }, 3000, "the witch's cast over"));
    ASSERT_TRUE(DrawFrame());
}

} // namespace

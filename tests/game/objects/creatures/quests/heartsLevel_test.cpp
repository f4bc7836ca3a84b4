// Test level 128 played through: Workers chase BatHeart1 through two flights and carry it home;
// repair Crack1, whose fog opens over the jumping heart, and collect it; destroy both evil stones
// and collect the cage's heart; open the caves until the key is home (138); collect Chest1's
// heart; a witch's spell (195) freezes IceHeart1, which they break and collect. The five hearts
// home; the first completes the level's heart task (a second task keeps the level going).
#include "game/scenario/levelScenario.h"

#include "game/map/mapSoundCapture.h"
#include "game/objects/creatures/quests/cBatHeart.h"
#include "game/objects/creatures/quests/cCageHeart.h"
#include "game/objects/creatures/quests/cCaveWithKey.h"
#include "game/objects/creatures/quests/cChestHeart.h"
#include "game/objects/creatures/quests/cIceHeart.h"
#include "game/objects/creatures/quests/cJumpingHeart.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace {

class HeartsLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(128);
        ASSERT_TRUE(LoadLevel(128));
        ASSERT_TRUE(StartPlay());
        mapPlayedSounds().clear();
    }
    size_t HeartsHome() const { return Posted(GameEvent::HeartBroughtHome).size(); }
    // Clicks the object until the click is taken (the workers may all be busy).
    bool ClickWhenFree(const char* name, int limitMs)
    {
        return RunUntil([&] { return Click(name); }, limitMs, std::string("clicked ") + name);
    }
};

TEST_F(HeartsLevel, TheFiveHeartsAreBroughtHome)
{
    auto* bat = Get<Map::cBatHeart>("BatHeart1");
    auto* jump = Get<Map::cJumpingHeart>("JumpHeart1");
    auto* cage = Get<Map::cCageHeart>("Cage1");
    auto* chest = Get<Map::cChestHeart>("Chest1");
    auto* ice = Get<Map::cIceHeart>("IceHeart1");
    ASSERT_NE(bat, nullptr);
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(cage, nullptr);
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(ice, nullptr);
    for (const char* cave : {"Cave1", "Cave2", "Cave3"})
        ASSERT_NE(Get<Map::cCaveWithKey>(cave), nullptr) << cave;
    EXPECT_EQ(bat->stagesMax, 2);

    // The bat heart: two flights, then home.
    for (int flight = 1; flight <= 2; ++flight) {
        SCOPED_TRACE(flight);
        ASSERT_TRUE(ClickWhenFree("BatHeart1", 30000));
        ASSERT_TRUE(RunUntil([&] { return bat->stage == flight; }, 60000, "the flight"));
        EXPECT_EQ(mapSoundCount("BatsFly"), flight);
        ASSERT_TRUE(
            RunUntil([&] { return bat->state == Map::BAT_HEART_RESTING; }, 10000, "the bats gone"));
    }
    ASSERT_TRUE(ClickWhenFree("BatHeart1", 30000));
    ASSERT_TRUE(RunUntil([] { return Gone("BatHeart1"); }, 60000, "the bat heart taken"));
    ASSERT_TRUE(RunUntil([&] { return HeartsHome() == 1; }, 60000, "the bat heart home"));
    EXPECT_EQ(Posted(GameEvent::TaskCompleted).size(), 1u) << "PickaHeart";

    // The jumping heart: hidden until Crack1's repair opens the fog over it.
    Run(3000);
    EXPECT_EQ(jump->state, Map::JUMPING_HEART_HIDDEN);
    ASSERT_TRUE(ClickWhenFree("Crack1", 30000));
    ASSERT_TRUE(RunUntil([&] { return jump->state == Map::JUMPING_HEART_LANDED; }, 60000,
                         "the heart jumped"));
    ASSERT_TRUE(ClickWhenFree("JumpHeart1", 30000));
    ASSERT_TRUE(RunUntil([] { return Gone("JumpHeart1"); }, 60000, "the jumping heart faded"));
    EXPECT_EQ(TypesAbout("JumpHeart1", {GameEvent::HeartPicked}).size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return HeartsHome() == 2; }, 60000, "the jumping heart home"));

    // The cage: both evil stones, then the heart.
    ASSERT_TRUE(ClickWhenFree("Evil1", 30000));
    ASSERT_TRUE(ClickWhenFree("Evil2", 30000));
    EXPECT_TRUE(cage->closed) << "two stone clicks close its hints";
    ASSERT_TRUE(
        RunUntil([&] { return cage->state == Map::CAGE_HEART_FREE; }, 60000, "the cage destroyed"));
    ASSERT_TRUE(ClickWhenFree("Cage1", 30000));
    ASSERT_TRUE(
        RunUntil([&] { return cage->state == Map::CAGE_HEART_EMPTY; }, 60000, "the cage emptied"));
    ASSERT_TRUE(RunUntil([&] { return HeartsHome() == 3; }, 60000, "the cage's heart home"));

    // The chest is locked: a try posts 94.
    ASSERT_TRUE(ClickWhenFree("Chest1", 30000));
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::HeartChestOpened).empty(); }, 60000,
                         "the chest tried"));
    EXPECT_TRUE(chest->shut);

    // The caves, one after the other, until the key is home.
    int opened = 0;
    for (const char* name : {"Cave1", "Cave2", "Cave3"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ClickWhenFree(name, 60000));
        ASSERT_TRUE(RunUntil(
            [&] {
                return Heard(name, GameEvent::CaveKeyFound) || Heard(name, GameEvent::FoundEmpty);
            },
            60000, "the cave searched"));
        ++opened;
        if (opened == 1) {
            EXPECT_TRUE(Heard(name, GameEvent::FoundEmpty)) << "the first cave is empty";
        }
        if (Heard(name, GameEvent::CaveKeyFound))
            break;
    }
    ASSERT_EQ(Posted(GameEvent::CaveKeyFound).size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return chest->hasKey; }, 60000, "the key home"));
    EXPECT_EQ(Posted(GameEvent::KeyBroughtHome).size(), 1u);

    // The chest opens and collects its heart by itself.
    ASSERT_TRUE(ClickWhenFree("Chest1", 30000));
    ASSERT_TRUE(RunUntil([&] { return Heard("Chest1", GameEvent::HeartPicked); }, 60000,
                         "the chest emptied"));
    EXPECT_FALSE(chest->HasFlag(Map::OBJECT_CLICKABLE));
    ASSERT_TRUE(RunUntil([&] { return HeartsHome() == 4; }, 60000, "the chest's heart home"));

    // A witch's spell freezes the ice heart; the workers break it and collect the heart.
    gamePostEvent(GameEvent::WitchCasts,
                  [](Game::cEvent& e) { e.nameId = Map::mapNameId("IceHeart1"); });
    EXPECT_FALSE(ice->freezeTimer.IsStopped());
    ASSERT_TRUE(ClickWhenFree("IceHeart1", 30000));
    ASSERT_TRUE(RunUntil([&] { return !ice->frozen; }, 60000, "the ice broken"));
    ASSERT_TRUE(RunUntil([] { return Gone("IceHeart1"); }, 60000, "the ice heart collected"));
    ASSERT_TRUE(RunUntil([&] { return HeartsHome() == 5; }, 60000, "the ice heart home"));
    EXPECT_TRUE(Posted(GameEvent::AllTasksCompleted).empty()) << "the gold task stays open";
}

} // namespace

// Test level 129 played through: the witch's scenes of levels 1, 33 and 8 run from the level's
// load to their end; Workers drive off Wolf_SE1 for the scene of level 37; the two necromancers
// send the witch of level 47 to her place, where a Warrior and an Exorcist beat her.
// Test level 130: Workers put out four fire torches (the unfaced's 208), break the winter ice
// twice and bring it the heart (46); GameEvent::AllTasksCompleted ends the level.
#include "game/scenario/levelScenario.h"

#include "game/objects/creatures/errands/cUnfaced.h"
#include "game/objects/creatures/errands/cWinterIce.h"
#include "game/objects/creatures/witches/cWitchCutScene.h"
#include "game/objects/creatures/witches/cWitch_37lvl.h"
#include "game/objects/creatures/witches/cWitch_47lvl.h"
#include "game/objects/creatures/witches/cWitch_8lvl.h"
#include "game/objects/buildings/cWell.h"
#include "game/rules/gameEvents.h"

namespace {

// Plays two levels by clicking named objects and waiting for the outcome, so the scenes are
// checked inside a loaded level. Each test loads and starts a fixture level, takes pointers to the
// objects it will watch, then alternates orders with RunUntil waits on a state, a stage, a posted
// event or an object's disappearance. The steps build on one another, so their order matters:
// Witch47, for example, must have landed and be clickable before she is ordered. The constant
// limits a single wait, in milliseconds.
constexpr int kWitchScenesLevelMs = 60000;

class WitchScenesLevel : public LevelScenario {
protected:
    // Repeats the click until it is taken, since an object may refuse for a while. The predicate
    // acts as well as tests: each try is a click, and the first accepted one ends the wait.
    bool Order(const char* name)
    {
        return RunUntil([&] { return Click(name); }, kWitchScenesLevelMs, name);
    }
};

TEST_F(WitchScenesLevel, Level129PlaysTheFourScenesAndTheWitchOf47IsBeaten)
{
    UseFixtureLevel(129);
    ASSERT_TRUE(LoadLevel(129));
    ASSERT_TRUE(StartPlay());
    ASSERT_TRUE(Get<Map::cWitch_1lvl>("Witch1"));
    ASSERT_TRUE(Get<Map::cWitch_33lvl>("Witch33"));
    ASSERT_TRUE(Get<Map::cWitch_8lvl>("Witch8"));
    // Kept as pointers because state and mode are read later, while the witch is still on the map;
    // her departure is checked by name.
    auto* witch37 = Get<Map::cWitch_37lvl>("Witch37");
    auto* witch47 = Get<Map::cWitch_47lvl>("Witch47");
    ASSERT_TRUE(witch37 && witch47);

    ASSERT_TRUE(RunUntil([] { return Gone("Witch1") && Gone("Witch33") && Gone("Witch8"); },
                         kWitchScenesLevelMs, "the three scenes played"));
    EXPECT_TRUE(Heard("Totem11", GameEvent::WitchCasts));
    EXPECT_TRUE(Heard("IceHeart1", GameEvent::WitchCasts));
    EXPECT_TRUE(Heard("EvilSmoke1", GameEvent::WitchCasts));
    // Samples from both casts of Witch8: Fire4 and Fire8 are hit by the first, Fire1 by the
    // second.
    for (const char* fire : {"Fire1", "Fire4", "Fire8"})
        EXPECT_TRUE(Heard(fire, GameEvent::WitchCasts)) << fire;
    EXPECT_EQ(Posted(GameEvent::Witch33Step).size(), 1u);
    EXPECT_EQ(witch37->state, Map::Witch37State::WaitingForWolf) << "she waits for the wolf";

    ASSERT_TRUE(Order("Wolf_SE1"));
    ASSERT_TRUE(RunUntil([] { return Gone("Witch37"); }, kWitchScenesLevelMs,
                         "the level-37 scene played"));
    EXPECT_EQ(Posted(GameEvent::Witch37SendsSnow).size(), 1u);
    EXPECT_FALSE(Find("StoneXXLSnow21")->IsHidden());

    ASSERT_TRUE(Order("Necro_SE1"));
    ASSERT_TRUE(Order("Necro_SE2"));
    ASSERT_TRUE(RunUntil([&] { return witch47->mode == 3; }, kWitchScenesLevelMs,
                         "102: her flight"));
    ASSERT_TRUE(RunUntil([&] { return witch47->HasFlag(Map::OBJECT_CLICKABLE); },
                         kWitchScenesLevelMs, "landed"));
    ASSERT_TRUE(Order("Witch47")) << "a Warrior and an Exorcist sent";
    ASSERT_TRUE(RunUntil([&] { return witch47->mode == 4; }, kWitchScenesLevelMs, "beaten"));
    EXPECT_EQ(Posted(GameEvent::Witch47FlewAway).size(), 1u);
    ASSERT_TRUE(RunUntil([] { return Gone("Witch47"); }, kWitchScenesLevelMs, "flown away"));
    ASSERT_TRUE(DrawFrame());
}

TEST_F(WitchScenesLevel, Level130TheTorchesAndTheWinterIceEndTheLevel)
{
    UseFixtureLevel(130);
    ASSERT_TRUE(LoadLevel(130));
    ASSERT_TRUE(StartPlay());
    auto* unfaced = Get<Map::cUnfaced>("Unfaced1");
    auto* ice = Get<Map::cWinterIce>("WinterIce1");
    ASSERT_TRUE(unfaced && ice);
    EXPECT_FALSE(Click("Unfaced1")) << "it takes no orders";

    ASSERT_TRUE(Order("Well1"));
    ASSERT_TRUE(RunUntil([&] { return Get<Map::cWell>("Well1")->IsRepaired(); },
                         kWitchScenesLevelMs, "the well repaired"));
    // One click for each torch, its answer not checked; the wait below counts the torches put out
    // and allows 3 * 60000 = 180000 ms for all four.
    for (const char* torch : {"Torch1", "Torch2", "Torch3", "Torch4"})
        Click(torch); // the water is carried from the well
    ASSERT_TRUE(RunUntil([&] { return unfaced->torches == 4; }, 3 * kWitchScenesLevelMs,
                         "four torches out"));
    EXPECT_EQ(Posted(GameEvent::UnfacedAsksMasks).size(), 1u);

    ASSERT_TRUE(Order("WinterIce1"));
    // An accepted order changes the stage only some time later, so the stage is awaited before the
    // next click: 2 after the first order, 4 after the second.
    ASSERT_TRUE(RunUntil([&] { return ice->stage == 2; }, kWitchScenesLevelMs, "first crack"));
    ASSERT_TRUE(Order("WinterIce1"));
    ASSERT_TRUE(RunUntil([&] { return ice->stage == 4; }, kWitchScenesLevelMs, "second crack"));
    ASSERT_TRUE(Order("WinterIce1")) << "the heart";
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::FrozenGirlStep).empty(); },
                         kWitchScenesLevelMs, "46: the girl back"));
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::AllTasksCompleted).empty(); },
                         kWitchScenesLevelMs, "6: every task done"));
    ASSERT_TRUE(DrawFrame());
}

} // namespace

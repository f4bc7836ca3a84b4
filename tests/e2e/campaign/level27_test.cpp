// Slot 21, level 27: the castle repaired, given two roses and finished; the autumn rocks broken
// and the freed deer fed; the troll scared; the drums beaten, which puts the fire out.
#include "campaignKit.h"

#include "game/objects/creatures/errands/cAutumnChains.h"
#include "game/objects/creatures/builders/cCastle.h"

// Plays the level as one fixed chain of steps, each waited out before the next, so the first
// condition not met ends the test. Progress is read from the objects' own fields, from the
// recorder's event counts and from the level's tasks, which are awaited in the order 2, 0, 1.
class CampaignLevel27 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {21, 27}; }
    // Looked up anew at each call, so a condition polled over many frames keeps no old pointer;
    // null when the name finds no castle.
    const Map::cCastle* Castle() const { return dynamic_cast<const Map::cCastle*>(Object("Castle1")); }
};

TEST_F(CampaignLevel27, CampaignSlot21IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil(
        "Castle1", [&] { return Castle() && Castle()->stage == Map::CASTLE_WAITING_ROSES; },
        "the castle's first stage"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "Roses1", [&] { return Castle()->rosesDelivered >= 1; }, "the first rose"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "Roses2", [&] { return Castle()->rosesDelivered >= 2; }, "the second rose"));
    ASSERT_TRUE(PressWhileIdleUntil("Castle1", [] { return TaskDone(2); }, "the castle finished"));

    ASSERT_TRUE(PressWhileIdleUntil(
        "RockL", [&] { return recorder.Count(GameEvent::AutumnRockBroken) >= 1; }, "RockL"));
    // The count is per kind of event, not per rock: RockL has already made it 1, so RockR must
    // bring it to 2.
    ASSERT_TRUE(PressWhileIdleUntil(
        "RockR", [&] { return recorder.Count(GameEvent::AutumnRockBroken) >= 2; }, "RockR"));
    // Only waited for, with no press: Chains1 is first pressed once its state reads Free.
    ASSERT_TRUE(Until(
        [&] {
            const auto* chains = dynamic_cast<const Map::cAutumnChains*>(Object("Chains1"));
            return chains && chains->state == Map::ChainsState::Free;
        },
        "the deer free"));
    ASSERT_TRUE(PressWhileIdleUntil("Chains1", [] { return TaskDone(0); }, "the deer fed"));

    ASSERT_TRUE(PressWhileIdleUntil(
        "Troll1", [&] { return recorder.Count(GameEvent::TrollFed) > 0; }, "the troll scared"));
    ASSERT_TRUE(PressWhileIdleUntil("Drums1", [] { return TaskDone(1); }, "the drums beaten"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

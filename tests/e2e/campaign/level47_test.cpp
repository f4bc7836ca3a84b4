// Slot 32, level 47: the food bag calls the wolf and the witch, standing in the river's crossing,
// throws a fireball at it; the wolf and both necromancers driven off; the witch comes down in the
// crossing, where a Warrior and an Exorcist beat her; the gold beyond the river taken once she has
// flown away.
#include "campaignKit.h"

#include "game/objects/creatures/witches/cWitch_47lvl.h"

class CampaignLevel47 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {32, 47}; }
    const Map::cWitch_47lvl* Witch() const
    {
        return dynamic_cast<const Map::cWitch_47lvl*>(Object("Witch47"));
    }
    // Presses on the gold whenever it is idle, for the frames; whether its task got done.
    bool GoldTakenWithin(int frames)
    {
        for (int frame = 0; frame < frames && !HasFatalFailure(); ++frame) {
            CloseTip();
            if (TakesPresses() && frame % kClickFrames == 0 && Idle("GoldBag47"))
                Press("GoldBag47");
            Frame();
        }
        return TaskDone(3);
    }
    // Waits for the witch to land in the crossing and presses her until she flies away.
    void BeatTheWitchInTheCrossing()
    {
        ASSERT_TRUE(Until(
            [&] { return Witch() && Witch()->animBase == Map::WITCH47_SET_LANDED; },
            "the witch in the crossing"));
        ASSERT_TRUE(PressWhileIdleUntil(
            "Witch47", [&] { return recorder.Count(GameEvent::Witch47FlewAway) > 0; },
            "the witch beaten"));
    }
};

TEST_F(CampaignLevel47, CampaignSlot32IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil(
        "FoodBag47", [&] { return recorder.Count(GameEvent::WolvesAppear) > 0; },
        "the wolf called"));
    ASSERT_TRUE(Until([&] { return Witch() && Witch()->mode == 2; }, "the witch casting"));
    ASSERT_TRUE(PressWhileIdleUntil("Wolf47", [] { return TaskDone(0); }, "the wolf driven off"));
    ASSERT_TRUE(PressWhileIdleUntil("Necro_SE1", [] { return TaskDone(1); }, "the first necro"));
    ASSERT_TRUE(PressWhileIdleUntil("Necro_SE2", [] { return TaskDone(2); }, "the second necro"));
    ASSERT_NO_FATAL_FAILURE(BeatTheWitchInTheCrossing());
    ASSERT_TRUE(Until([&] { return !Witch(); }, "the witch gone"));
    ASSERT_NO_FATAL_FAILURE(FindCollectionItem("Item4")); // on the far bank of the river
    ASSERT_TRUE(PressWhileIdleUntil("GoldBag47", [] { return TaskDone(3); }, "the gold"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

// The necromancer nearest the river driven off first: the gold beyond the river is still out of
// reach, and the level is won only through the witch.
TEST_F(CampaignLevel47, CampaignSlot32GoldIsReachedOnlyPastTheWitch)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil("Necro_SE2", [] { return TaskDone(2); }, "the second necro"));
    EXPECT_FALSE(GoldTakenWithin(1500)) << "the gold taken before the witch was met";
    ASSERT_TRUE(PressWhileIdleUntil(
        "FoodBag47", [&] { return recorder.Count(GameEvent::WolvesAppear) > 0; },
        "the wolf called"));
    ASSERT_TRUE(PressWhileIdleUntil("Wolf47", [] { return TaskDone(0); }, "the wolf driven off"));
    ASSERT_TRUE(PressWhileIdleUntil("Necro_SE1", [] { return TaskDone(1); }, "the first necro"));
    EXPECT_FALSE(TaskDone(3));
    ASSERT_NO_FATAL_FAILURE(BeatTheWitchInTheCrossing());
    ASSERT_TRUE(PressWhileIdleUntil("GoldBag47", [] { return TaskDone(3); }, "the gold"));
    FinishToLevelMap();
}

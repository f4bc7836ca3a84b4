// Slot 15, level 16: the girl's two errands (the second Ragnar's), the monk's errand, the sick
// deer healed, Food from the bushes.
#include "campaignKit.h"

class CampaignLevel16 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {15, 16}; }
    // Presses a bush whenever it is idle until the store holds the amount of Food.
    bool FoodFor(int amount, const char* what)
    {
        return Until(
            [&] {
                if (Amount(ResourceKind::Food) >= amount)
                    return true;
                for (const char* bush : {"Bush16", "Bush16b"})
                    if (Idle(bush))
                        PressObject(bush);
                return false;
            },
            what, 4 * kActionFrames);
    }
};

TEST_F(CampaignLevel16, CampaignSlot15IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil(
        "Redhood16", [&] { return recorder.Count(GameEvent::ObjectCompleted) > 0; },
        "the girl's first errand"));
    ASSERT_TRUE(FoodFor(5, "Food for the monk"));
    ASSERT_TRUE(PressWhileIdleUntil("Monk1", [] { return TaskDone(1); }, "the monks talked to"));
    ASSERT_TRUE(FoodFor(5, "Food for the deer"));
    ASSERT_TRUE(PressWhileIdleUntil("Deer1", [] { return TaskDone(2); }, "the deer healed"));
    ASSERT_TRUE(FoodFor(3, "Food for Ragnar's errand"));
    ASSERT_TRUE(PressWhileIdleUntil("Redhood16", [] { return TaskDone(0); }, "Ragnar's errand"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

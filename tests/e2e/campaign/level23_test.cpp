// Slot 17, level 23: a Worker carries the egg to the dragon and serves it; its fire burns the rock
// in front of the gold; two more feedings (Food from the bush) and the dragon forges its baby.
#include "campaignKit.h"

class CampaignLevel23 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {17, 23}; }
    // The bush worked until the store holds the Food of the dragon's next feeding.
    bool FoodFor(int amount, const char* what)
    {
        return WorkUntil({"Food1"}, [&] { return Amount(ResourceKind::Food) >= amount; }, what);
    }
};

TEST_F(CampaignLevel23, CampaignSlot17IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil("Egg1", [&] { return !Object("Egg1"); }, "the egg taken"));
    ASSERT_TRUE(WaitTask(0, "the dragon's fire"));
    ASSERT_TRUE(Until([&] { return !Object("Rock1"); }, "the rock burnt"));
    ASSERT_TRUE(PressWhileIdleUntil("GoldBag1", [] { return TaskDone(1); }, "the gold picked"));

    ASSERT_TRUE(FoodFor(10, "Food for the second feeding"));
    ASSERT_TRUE(PressWhileIdleUntil("Dragon23", [] { return TaskDone(2); }, "the second feeding"));
    ASSERT_TRUE(FoodFor(10, "Food for the third feeding"));
    ASSERT_TRUE(PressWhileIdleUntil("Dragon23", [] { return TaskDone(3); }, "the baby forged"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

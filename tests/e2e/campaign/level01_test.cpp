// Slot 1, level 1: gather food, repair the road, dig ore, pick up the gold, build the farm.
#include "campaignKit.h"

class CampaignLevel1 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {1, 1}; }
};

TEST_F(CampaignLevel1, CampaignSlot1IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    PressObject("Food1");
    ASSERT_TRUE(WaitAmount(ResourceKind::Food, 5, "5 Food"));
    PressObject("RoadCrack1");
    ASSERT_TRUE(WaitTask(0, "the road repaired"));
    ASSERT_TRUE(PressWhileIdleUntil("OreMine1", [&] { return Amount(ResourceKind::Ore) >= 15; },
                                    "15 Ore"));
    PressObject("GoldBag1");
    ASSERT_TRUE(WaitAmount(ResourceKind::Gold, 5, "the gold"));
    PressObject("FoodGen1");
    FinishToLevelMap();
    EXPECT_EQ(stars, 3);
}

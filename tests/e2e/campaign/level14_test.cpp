// Slot 14, level 14: the warehouse and the treasures. The sphere by the barn charges the bonus
// panel; berries build the warehouse; the chest below the barn is opened and emptied, its bag
// brought home, and the gold across the river picked up.
#include "campaignKit.h"

class CampaignLevel14 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {14, 14}; }
};

TEST_F(CampaignLevel14, CampaignSlot14IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil(
        "Sphere1", [&] { return recorder.Count(GameEvent::RespawnBonusUsed) > 0; },
        "the sphere used"));
    ASSERT_TRUE(WorkUntil({"Food1", "Food2", "Warehouse1"}, [] { return TaskDone(0); },
                          "the warehouse built"));
    EXPECT_GT(recorder.Count(GameEvent::WarehouseLevel), 0);
    ASSERT_TRUE(PressWhileIdleUntil("Chest1", [] { return TaskDone(1); },
                                    "the chest emptied and its bag brought home"));
    PressObject("GoldBag1");
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

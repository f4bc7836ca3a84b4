// Slot 20, level 26: the Workers mend the daughters' tent; the daughters' spell calms the dragon,
// whose flight hands its hut to a Dragon; the Dragon drives the little dragon from the gold.
#include "campaignKit.h"

class CampaignLevel26 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {20, 26}; }
};

TEST_F(CampaignLevel26, CampaignSlot20IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil("DaughtersTent1", [] { return TaskDone(0); }, "the tent mended"));
    ASSERT_TRUE(WorkUntil({"Food1"}, [&] { return Amount(ResourceKind::Food) >= 5; },
                          "Food for the spell"));
    ASSERT_TRUE(PressWhileIdleUntil("Dragon26", [] { return TaskDone(1); }, "the dragon's hut"));
    ASSERT_TRUE(
        PressWhileIdleUntil("DragonMini1", [] { return TaskDone(2); }, "the little dragon"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

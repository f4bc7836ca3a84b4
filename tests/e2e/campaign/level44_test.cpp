// Slot 31, level 44: the two Exorcists light the wolf, then Ragnar drives it under.
#include "campaignKit.h"

class CampaignLevel44 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {31, 44}; }
};

TEST_F(CampaignLevel44, CampaignSlot31IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil("Wolf44", [] { return TaskDone(0); }, "the wolf lit"));
    ASSERT_TRUE(PressWhileIdleUntil("Wolf44", [] { return TaskDone(1); }, "Ragnar's end"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

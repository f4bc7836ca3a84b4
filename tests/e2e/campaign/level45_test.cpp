// The campaign's last slot, level 45 at night in the rain: its quest dialog, food from the one
// bush, the gold; the win leads through the last comic to the win screen.
#include "campaignKit.h"

class CampaignLevel45 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {kCampaignLastSlot, 45}; }
};

TEST_F(CampaignLevel45, CampaignLastSlotIsWonByPressesToTheWinScreen)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil("Bush45", [&] { return TaskDone(0); }, "10 Food"));
    ASSERT_NO_FATAL_FAILURE(FindCollectionItem("Item1"));
    PressObject("GoldBag2");
    FinishToWinScreen();
}

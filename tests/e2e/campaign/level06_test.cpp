// Slot 6, level 6 under the water at night in the rain: lamps on both banks, showers coming and
// going while the Workers gather.
#include "campaignKit.h"

class CampaignLevel6 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {6, 6}; }
};

TEST_F(CampaignLevel6, CampaignSlot6IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(WorkUntil({"Food13", "Food2"}, [&] { return Amount(ResourceKind::Food) >= 5; },
                          "5 Food"));
    PressObject("GoldBag1");
    ASSERT_TRUE(WaitTask(2, "the gold picked up"));
    ASSERT_TRUE(WaitEvent(GameEvent::RainStarts, "the rain"));
    ASSERT_NE(Object("Night"), nullptr);
    ASSERT_TRUE(WorkUntil({"OreMine1", "Food13", "Food2"},
                          [] { return TaskDone(0) && TaskDone(1); }, "15 Food and 10 Ore"));
    FinishToLevelMap();
}

// Slot 5, level 5 under the water: fog. The first road's repair clears the fog around the mine and
// the river's crossing, the second's the far bank with the gold.
#include "campaignKit.h"

class CampaignLevel5 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {5, 5}; }
};

TEST_F(CampaignLevel5, CampaignSlot5IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(WorkUntil({"Food1", "Food2", "RoadCrack1"}, [] { return TaskDone(0); },
                          "the first road repaired"));
    ASSERT_TRUE(WaitEvent(GameEvent::FogAreaOpens, "the fog opening around the road"));
    ASSERT_TRUE(WorkUntil({"OreMine1", "Food1", "Food2", "RoadCrack2"},
                          [] { return TaskDone(1) && TaskDone(2); },
                          "the crossing repaired and 10 Ore"));
    EXPECT_EQ(recorder.Count(GameEvent::FogAreaOpens), 2) << "each road clears its fog";
    ASSERT_NO_FATAL_FAILURE(FindCollectionItem("item_01")); // on the far bank, out of the fog
    PressObject("GoldBag1");
    FinishToLevelMap();
}

// Slot 3, level 3: repairs and barriers. The barricade in the river's one crossing is cleared,
// the gate and the road across it mended with food from the bushes, the gold picked up; the money
// changer takes food for gold on the way.
#include "campaignKit.h"

class CampaignLevel3 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {3, 3}; }
};

TEST_F(CampaignLevel3, CampaignSlot3IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(WorkUntil({"Food1", "Food2", "Barricade1"}, [] { return TaskDone(0); },
                          "the barricade cleared"));
    ASSERT_TRUE(WorkUntil({"Food1", "Food2", "MoneyChanger1"},
                          [&] { return recorder.Count(GameEvent::MoneyExchanged) > 0; },
                          "food changed for gold"));
    ASSERT_TRUE(WorkUntil({"Food1", "Food2", "Gate1"}, [] { return TaskDone(1); },
                          "the gate mended"));
    ASSERT_TRUE(WorkUntil({"Food1", "Food2", "RoadCrack11"}, [] { return TaskDone(2); },
                          "the road repaired"));
    PressObject("GoldBag1");
    FinishToLevelMap();
}

// Slot 8, level 8 under the water: the big beasts and the witch. The witch's scene plays at the
// start; the big wolf is fed until it is caught; the big spider holding the river's crossing is
// driven off; the captive mermaid is freed, the gold picked up, food stored.
#include "campaignKit.h"

class CampaignLevel8 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {8, 8}; }
};

TEST_F(CampaignLevel8, CampaignSlot8IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    EXPECT_NE(Object("Witch8"), nullptr) << "the witch of level 8";
    ASSERT_TRUE(WorkUntil({"Wolf1", "Food1", "Food2"},
                          [&] { return recorder.Count(GameEvent::WolfCaught) > 0; },
                          "the big wolf fed and caught"));
    EXPECT_GE(recorder.Count(GameEvent::BigWolfFed), 1);
    ASSERT_TRUE(WorkUntil({"Spider1", "Food1", "Food2", "Gold1"}, [] { return TaskDone(1); },
                          "the spider driven off, the gold picked up"));
    ASSERT_TRUE(WorkUntil({"Mermaid8", "Food1", "Food2"}, [] { return TaskDone(0); },
                          "the mermaid freed"));
    ASSERT_TRUE(WorkUntil({"Food1", "Food2"}, [] { return TaskDone(2); }, "20 Food"));
    FinishToLevelMap();
}

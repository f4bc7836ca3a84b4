// Slot 9, level 9 under the water: keys and chests and the lazy workers. Three key parts are
// carried to the key door, which opens; a lazy worker roused with food joins the Workers, the
// other takes the chest out of the river's crossing; the gold lies beyond.
#include "campaignKit.h"

class CampaignLevel9 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {9, 9}; }
};

TEST_F(CampaignLevel9, CampaignSlot9IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(WorkUntil({"Key1", "Key2", "Key3", "Food17", "Food2"}, [] { return TaskDone(0); },
                          "the key door opened"));
    EXPECT_GT(recorder.Count(GameEvent::KeyDoorOpened), 0);
    ASSERT_TRUE(WorkUntil({"Lazy2", "Food17", "Food2"}, [] { return TaskDone(1); },
                          "the lazy worker roused"));
    ASSERT_TRUE(WorkUntil({"Lazy1", "Food17", "Food2", "Gold1"}, [] { return TaskDone(2); },
                          "the chest taken away and the gold picked up"));
    FinishToLevelMap();
}

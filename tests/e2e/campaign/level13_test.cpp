// Slot 13, level 13: the girl's and the mushroom king's errands, four mushrooms for the red hood,
// the merman freed, Food from the bush and Rollo sent to the merman.
#include "campaignKit.h"

class CampaignLevel13 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {13, 13}; }
};

TEST_F(CampaignLevel13, CampaignSlot13IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil("Redhood13", [] { return TaskDone(0); }, "the girl's errand"));
    ASSERT_TRUE(PressWhileIdleUntil("King13", [] { return TaskDone(1); }, "the king's errand"));
    for (const char* mushroom : {"Mush1", "Mush2", "Mush3", "Mush4"})
        ASSERT_TRUE(PressWhileIdleUntil(mushroom, [&] { return !Object(mushroom); }, mushroom));
    ASSERT_TRUE(WaitTask(2, "a mushroom brought"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "Merman", [&] { return recorder.Count(GameEvent::MermanStep) > 0; }, "the merman freed"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "Bush13", [&] { return Amount(ResourceKind::Food) >= 4; }, "Food for Rollo"));
    ASSERT_TRUE(PressWhileIdleUntil("Rollo25", [] { return TaskDone(3); }, "Rollo met the merman"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

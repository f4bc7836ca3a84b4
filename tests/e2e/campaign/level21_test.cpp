// Slot 16, level 21: a Worker drives the giant off; the main builder, refusing until then, takes a
// Worker and calls his builders, who rebuild the two ruined houses.
#include "campaignKit.h"

class CampaignLevel21 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {16, 21}; }
};

TEST_F(CampaignLevel21, CampaignSlot16IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil(
        "Giant201", [&] { return recorder.Count(GameEvent::Giant20Dead) > 0; }, "the giant gone"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "MainBuilder211", [&] { return recorder.Count(GameEvent::MainBuilderCalls) > 0; },
        "the builders called"));
    ASSERT_TRUE(WaitTask(0, "both houses rebuilt", 4 * kActionFrames));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

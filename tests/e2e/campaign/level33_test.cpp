// Slot 25, level 33 under the sea: the witch's ice ball freezes the heart and she leaves; the
// frozen heart broken and brought home, the gold fetched.
#include "campaignKit.h"

class CampaignLevel33 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {25, 33}; }
};

TEST_F(CampaignLevel33, CampaignSlot25IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(WaitEvent(GameEvent::Witch33Step, "the witch's scene ended"));
    EXPECT_FALSE(Object("Witch33"));
    EXPECT_GE(recorder.Count(GameEvent::WitchCasts), 2) << "the ice ball and the smoke";
    const Map::cObject* smoke = Object("EvilSmoke1");
    ASSERT_NE(smoke, nullptr);
    EXPECT_GE(smoke->x, 0.0f) << "the smoke rises where a narrow screen shows it";
    ASSERT_TRUE(PressWhileIdleUntil("IceHeart1", [] { return TaskDone(0); }, "the heart home"));
    ASSERT_TRUE(PressWhileIdleUntil("GoldBag33", [] { return TaskDone(1); }, "the gold"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

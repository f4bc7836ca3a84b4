// Slot 10, level 10: the giant walks in and strikes the bridge, which falls; it is rebuilt in
// three orders; across the river the keep's doors are opened and the enemy catapult blown up.
#include "campaignKit.h"

#include "game/objects/obstacles/cMegaBridge.h"

class CampaignLevel10 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {10, 10}; }
    const Map::cMegaBridge* Bridge() const
    {
        return dynamic_cast<const Map::cMegaBridge*>(Object("Mega1"));
    }
};

TEST_F(CampaignLevel10, CampaignSlot10IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(WaitEvent(GameEvent::GiantHitBridge, "the giant's blow"));
    ASSERT_TRUE(Until([&] { return Bridge() && Bridge()->WaitsForOrder(); }, "the bridge fallen"));
    ASSERT_TRUE(WorkUntil({"Mega1", "Food1", "Food2"}, [] { return TaskDone(0); },
                          "the bridge rebuilt"));
    EXPECT_EQ(Object("Giant10"), nullptr) << "the giant has walked off";
    ASSERT_TRUE(WorkUntil({"Doors1", "Food1", "Food2"}, [] { return TaskDone(1); },
                          "the keep's doors opened"));
    ASSERT_TRUE(WorkUntil({"Cat1", "Food1", "Food2"}, [] { return TaskDone(2); },
                          "the catapult blown up"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

// Slot 2, level 2: production and upgrades. Food builds the ore workshop, ore from the mine
// builds the farm, which is then upgraded, as is the barn; the store fills with food and ore.
#include "campaignKit.h"

class CampaignLevel2 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {2, 2}; }
};

TEST_F(CampaignLevel2, CampaignSlot2IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(WorkUntil({"Food1", "Food2"}, [&] { return Amount(ResourceKind::Food) >= 10; },
                          "10 Food"));
    PressObject("OreGenerator1");
    ASSERT_TRUE(WaitTask(0, "the ore workshop built"));
    ASSERT_TRUE(PressWhileIdleUntil("OreMine1", [&] { return Amount(ResourceKind::Ore) >= 5; },
                                    "5 Ore"));
    PressObject("FoodGen1");
    ASSERT_TRUE(WaitTask(1, "the farm built"));

    // The farm upgraded with ore, the barn with food.
    const size_t beforeUpgrades = recorder.heard.size();
    ASSERT_TRUE(PressWhileIdleUntil("OreMine1", [&] { return Amount(ResourceKind::Ore) >= 5; },
                                    "5 Ore for the upgrade"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "FoodGen1", [&] { return recorder.Count(GameEvent::BuildingUpgraded, beforeUpgrades) > 0; },
        "the farm upgraded"));
    ASSERT_TRUE(WorkUntil({"Food1", "Food2"}, [&] { return Amount(ResourceKind::Food) >= 10; },
                          "10 Food for the barn"));
    const size_t beforeBarn = recorder.heard.size();
    ASSERT_TRUE(PressWhileIdleUntil(
        "Barn1", [&] { return recorder.Count(GameEvent::BuildingUpgraded, beforeBarn) > 0; },
        "the barn upgraded"));

    ASSERT_TRUE(WorkUntil({"Food1", "Food2", "OreMine1"},
                          [&] { return TaskDone(2) && TaskDone(3); }, "30 Food and 20 Ore"));
    FinishToLevelMap();
}

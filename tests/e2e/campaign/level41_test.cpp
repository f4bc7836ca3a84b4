// Slot 29, level 41: Food for the cave; the gold taken and the stalactite it brings down mended;
// the ice in the cave mouth melted by two Workers, then the dark crack mended; the stone man
// struck awake across the river once the lever, mended with Food, has opened the lock gate in its
// crossing; the cave block dug free. The tentacles wait in the dark corner until the dark crack's
// light clears it, then sink.
#include "campaignKit.h"

#include "game/objects/obstacles/cArmDoor.h"
#include "game/objects/obstacles/cDarkRoadcrack.h"

class CampaignLevel41 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {29, 41}; }
    bool CrackActive() const
    {
        const auto* crack = dynamic_cast<const Map::cDarkRoadcrack*>(Object("Dark1"));
        return crack && crack->active;
    }
    // The tentacles' animation slot: 0 waiting, 1 sinking; -1 when gone.
    int TentaclesSlot() const
    {
        const Map::cObject* tentacles = Object("Tentacles1");
        return tentacles ? tentacles->currentAnim : -1;
    }
    bool DoorOpen() const
    {
        const auto* door = dynamic_cast<const Map::cArmDoor*>(Object("Door1"));
        return door && door->doorState == Map::DOOR_OPEN;
    }
};

TEST_F(CampaignLevel41, CampaignSlot29IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    EXPECT_EQ(TentaclesSlot(), 0) << "the tentacles wait in the dark";
    ASSERT_TRUE(PressWhileIdleUntil(
        "Food1", [&] { return Amount(ResourceKind::Food) >= 1; }, "Food for the cave"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "Gold1", [] { return TaskDone(0); }, "the gold taken"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "Stal1", [] { return TaskDone(1); }, "the stalactite mended"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "Ice1", [&] { return CrackActive(); }, "the ice melted"));
    EXPECT_EQ(TentaclesSlot(), 0) << "the tentacles still in the dark";
    ASSERT_TRUE(PressWhileIdleUntil(
        "Dark1", [] { return TaskDone(2); }, "the dark crack mended"));
    ASSERT_TRUE(Until([&] { return TentaclesSlot() == 1; }, "the tentacles sinking"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "Food1", [&] { return Amount(ResourceKind::Food) >= 3; },
        "Food for the lever and the cave"));
    ASSERT_FALSE(DoorOpen());
    ASSERT_TRUE(PressWhileIdleUntil(
        "Arm1", [&] { return DoorOpen(); }, "the lever mended, the lock gate open"));
    ASSERT_NO_FATAL_FAILURE(FindCollectionItem("Item6")); // behind the lock gate
    ASSERT_TRUE(PressWhileIdleUntil(
        "StoneMan1", [] { return TaskDone(3); }, "the stone man"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "Cave1", [] { return TaskDone(4); }, "the cave dug free"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

// Slot 22, level 28: the lever mended opens the lock gate; across the river the merman is freed
// and the giants' cauldron cooked; the giants walk to it and fight; Rollo, paid, walks to the
// merman, who leaves with him, and the gold on the sandbank is picked up. The gate shuts
// behind the Workers after a while: the lever is pulled again whenever it has.
#include "campaignKit.h"

#include "game/objects/creatures/scenes/cGiant28.h"
#include "game/objects/obstacles/cArm.h"
#include "game/objects/obstacles/cArmDoor.h"

class CampaignLevel28 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {22, 28}; }

    // Presses each idle object once a second, as WorkUntil does, and the lever whenever the gate
    // has shut and the lever is ready to be pulled.
    bool WorkAcrossUntil(const std::vector<const char*>& names,
                         const std::function<bool()>& condition, const char* what)
    {
        int frame = 0;
        return Until(
            [&] {
                if (condition())
                    return true;
                if (TakesPresses() && frame++ % kClickFrames == 0) {
                    const auto* door = dynamic_cast<const Map::cArmDoor*>(Object("Door1"));
                    const auto* arm = dynamic_cast<const Map::cArm*>(Object("Arm1"));
                    if (door && arm && door->doorState == Map::DOOR_CLOSED &&
                        arm->armState == Map::ARM_READY && Idle("Arm1"))
                        Press("Arm1");
                    for (const char* name : names)
                        if (Idle(name))
                            Press(name);
                }
                return false;
            },
            what, 4 * kActionFrames);
    }
};

TEST_F(CampaignLevel28, CampaignSlot22IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(WorkUntil({"Arm1", "Food1"}, [] { return TaskDone(0); }, "the lever mended"));
    ASSERT_TRUE(WorkAcrossUntil(
        {"Merman", "Food1", "Food2"},
        [&] { return recorder.Count(GameEvent::MermanStep) > 0; }, "the merman freed"));
    ASSERT_TRUE(WorkAcrossUntil({"GiantFood1", "Food1", "Food2"}, [] { return TaskDone(1); },
                                "the giants' meal cooked"));
    ASSERT_TRUE(WaitTask(2, "the giants brought together"));
    ASSERT_TRUE(WorkAcrossUntil({"Rollo28", "Food1", "Food2"}, [&] { return !Object("Merman"); },
                                "Rollo met the merman"));
    ASSERT_TRUE(WorkAcrossUntil({"GoldBag3"}, [] { return TaskDone(3); }, "the gold picked up"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

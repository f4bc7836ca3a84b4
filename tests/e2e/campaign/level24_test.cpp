// Slot 18, level 24 at night: the fire brother's Worker thaws the six ice stones the player points
// out, which dissolves the dome over the dragon; then the ice house, thawed by him and repaired by
// the Workers.
#include "campaignKit.h"

#include "game/objects/buildings/cIceHouse.h"
#include "game/objects/creatures/errands/cFireBrother.h"

class CampaignLevel24 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {18, 24}; }
    // The brother free to send his fire (the press is refused while he is busy).
    bool BrotherReady(const char* what)
    {
        return Until(
            [&] {
                auto* brother = dynamic_cast<Map::cFireBrother*>(Object("Brother1"));
                return brother && brother->CanAct();
            },
            what);
    }
    int HouseStage() const
    {
        const auto* house = dynamic_cast<const Map::cIceHouse*>(Object("IceHouse1"));
        return house ? house->stage : -1;
    }
};

TEST_F(CampaignLevel24, CampaignSlot18IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    for (const char* stone : {"Ice1", "Ice2", "Ice3", "Ice4", "Ice5", "Ice6"}) {
        ASSERT_TRUE(BrotherReady(stone));
        PressObject(stone);
    }
    ASSERT_TRUE(WaitTask(0, "the six stones broken", 4 * kActionFrames));
    ASSERT_TRUE(WaitEvent(GameEvent::DomeOpened, "the dome opened"));
    ASSERT_NO_FATAL_FAILURE(FindCollectionItem("Item8")); // by the dome's lamp
    ASSERT_TRUE(BrotherReady("the brother for the ice house"));
    PressObject("IceHouse1");
    ASSERT_TRUE(Until([&] { return HouseStage() == 2; }, "the ice house thawed"));
    ASSERT_TRUE(PressWhileIdleUntil("IceHouse1", [] { return TaskDone(1); }, "the house repaired"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

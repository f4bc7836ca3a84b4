// Slot 26, level 37: the wolf driven off wakes the witch on the slope, whose snow brings down
// three snow stones that the Workers clear; the four wind holes closed round the ice witch, then
// the Dragon and the Exorcist defeat her; comic 5 after the win.
#include "campaignKit.h"

#include "game/objects/bonuses/cWindHole.h"
#include "game/objects/creatures/witches/cIceWitch.h"

class CampaignLevel37 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {26, 37}; }
    const Map::cIceWitch* IceWitch() const
    {
        return dynamic_cast<const Map::cIceWitch*>(Object("IceWitch1"));
    }
    bool HoleClosed(const char* name) const
    {
        const auto* hole = dynamic_cast<const Map::cWindHole*>(Object(name));
        return hole && hole->holeState == 1;
    }
};

TEST_F(CampaignLevel37, CampaignSlot26IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil("Wolf_SE1", [] { return TaskDone(0); }, "the wolf driven off"));
    ASSERT_TRUE(WaitEvent(GameEvent::Witch37SendsSnow, "the snow down the slope"));
    const char* stones[] = {"StoneXXLSnow21", "StoneXXLSnow31", "StoneXXLSnow32"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PressWhileIdleUntil(stones[i], [i] { return TaskDone(1 + i); }, stones[i]));
    for (const char* hole : {"Wind371", "Wind372", "Wind373", "Wind374"})
        ASSERT_TRUE(PressWhileIdleUntil(hole, [&] { return HoleClosed(hole); }, hole));
    ASSERT_TRUE(Until([&] { return IceWitch() && IceWitch()->stage == 1; }, "the ice witch"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "IceWitch1", [&] { return IceWitch()->stage == 3; }, "the Dragon's attack"));
    ASSERT_TRUE(PressWhileIdleUntil("IceWitch1", [] { return TaskDone(4); }, "the Exorcist"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

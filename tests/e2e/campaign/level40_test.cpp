// Slot 28, level 40: Food from the bush for the snowball, rolled twice by two Workers; the block
// of ice melted by three at once; the ice statues broken until the girl is found.
#include "campaignKit.h"

#include "game/objects/bonuses/cBonusIceStatue.h"
#include "game/objects/obstacles/cSnowball.h"

class CampaignLevel40 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {28, 40}; }
    int SnowballStage() const
    {
        const auto* ball = dynamic_cast<const Map::cSnowball*>(Object("Snow1"));
        return ball ? ball->stage : -1;
    }
    bool StatueBroken(const char* name) const
    {
        const auto* statue = dynamic_cast<const Map::cBonusIceStatue*>(Object(name));
        return statue && statue->statueState != Map::StatueState::Whole &&
               !statue->HasFlag(Map::OBJECT_CLICKABLE);
    }
};

TEST_F(CampaignLevel40, CampaignSlot28IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil(
        "Food1", [&] { return Amount(ResourceKind::Food) >= 4; }, "Food for the snowball"));
    ASSERT_TRUE(PressWhileIdleUntil("Snow1", [&] { return SnowballStage() >= 1; }, "first roll"));
    ASSERT_TRUE(PressWhileIdleUntil("Snow1", [&] { return SnowballStage() >= 2; }, "second roll"));
    ASSERT_TRUE(PressWhileIdleUntil("BigIce1", [] { return TaskDone(0); }, "the ice melted"));
    for (const char* statue : {"Statue1", "Statue2", "Statue3"}) {
        if (TaskDone(1))
            break;
        ASSERT_TRUE(PressWhileIdleUntil(statue, [&] { return StatueBroken(statue); }, statue));
    }
    ASSERT_TRUE(WaitTask(1, "the girl found"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

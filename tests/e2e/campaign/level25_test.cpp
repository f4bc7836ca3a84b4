// Slot 19, level 25: the white wolf paid for its three runs; the roses brought to the main
// builder, whose builders build the two ruined houses.
#include "campaignKit.h"

#include "game/objects/creatures/builders/cMainBuilder.h"
#include "game/objects/creatures/errands/cWhiteWolf.h"

class CampaignLevel25 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {19, 25}; }
    Map::cWhiteWolf* Wolf() const { return dynamic_cast<Map::cWhiteWolf*>(Object("WhiteWolf1")); }
};

TEST_F(CampaignLevel25, CampaignSlot19IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    for (int run = 1; run <= 3; ++run)
        ASSERT_TRUE(PressWhileIdleUntil(
            "WhiteWolf1", [&] { return Wolf() && Wolf()->stage >= run; }, "the wolf's run"));
    ASSERT_TRUE(WaitTask(0, "the wolf saved"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "Roses1",
        [&] {
            const auto* main = dynamic_cast<const Map::cMainBuilder*>(Object("MainB1"));
            return main && main->hasRoses;
        },
        "the roses at the main builder"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "MainB1", [&] { return recorder.Count(GameEvent::MainBuilderCalls) > 0; },
        "the builders called"));
    ASSERT_TRUE(WaitTask(1, "both houses built", 4 * kActionFrames));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

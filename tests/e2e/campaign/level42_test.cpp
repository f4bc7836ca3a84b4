// Slot 30, level 42: Food for the bridge, the big bridge mended; the trap at its far end freed by
// clicks whenever it holds a Worker; the gold of the far bank taken, the stones that then appear
// carried off; the crossing mended and upgraded.
#include "campaignKit.h"

#include "game/objects/bonuses/cSlowDown.h"
#include "game/objects/obstacles/cAppearObstacle.h"
#include "game/objects/obstacles/cMultiStep.h"

class CampaignLevel42 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {30, 42}; }
    // The condition, with a click on the trap once a second while it holds a Worker.
    std::function<bool()> FreeingTrap(std::function<bool()> condition)
    {
        return [this, condition] {
            const auto* trap = dynamic_cast<const Map::cSlowDown*>(Object("Trap1"));
            if (trap && trap->trapState == Map::TRAP_HOLDING && TakesPresses() &&
                trapFrames++ % kClickFrames == 0)
                Press("Trap1");
            return condition();
        };
    }
    int AppearState() const
    {
        const auto* stones = dynamic_cast<const Map::cAppearObstacle*>(Object("Appear1"));
        return stones ? stones->appearState : -1;
    }
    int CrossingStep() const
    {
        const auto* crossing = dynamic_cast<const Map::cMultiStep*>(Object("Multi1"));
        return crossing ? crossing->step : -1;
    }
    int trapFrames = 0;
};

TEST_F(CampaignLevel42, CampaignSlot30IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil(
        "Food1", [&] { return Amount(ResourceKind::Food) >= 7; }, "Food for the bridge"));
    ASSERT_TRUE(PressWhileIdleUntil("Bridge1", [] { return TaskDone(0); }, "the bridge mended"));
    ASSERT_TRUE(PressWhileIdleUntil("Gold1", FreeingTrap([] { return TaskDone(1); }), "the gold"));
    ASSERT_TRUE(Until(FreeingTrap([&] { return AppearState() == Map::APPEAR_STANDING; }),
                      "the stones appeared"));
    ASSERT_TRUE(
        PressWhileIdleUntil("Appear1", FreeingTrap([&] { return !Object("Appear1"); }), "stones"));
    ASSERT_TRUE(PressWhileIdleUntil("Multi1", FreeingTrap([&] { return CrossingStep() >= 2; }),
                                    "the crossing mended"));
    ASSERT_TRUE(PressWhileIdleUntil("Multi1", FreeingTrap([&] { return CrossingStep() >= 4; }),
                                    "the crossing upgraded"));
    ASSERT_TRUE(Until(FreeingTrap([] { return TaskDone(2); }), "the crossing's task"));
    EXPECT_GT(recorder.Count(GameEvent::TrapCaught), 0u) << "the trap met";
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

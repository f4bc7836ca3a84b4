// Slot 27, level 39: the well repaired and its water carried to four fire torches for the
// unfaced; the winter ice broken twice and given the heart.
#include "campaignKit.h"

#include "game/objects/buildings/cWell.h"
#include "game/objects/creatures/errands/cUnfaced.h"
#include "game/objects/creatures/errands/cWinterIce.h"

// Plays the level in a fixed order, polling the counters of two objects through helpers that look
// the object up at each call. Every step is asserted, so a later one starts only after the earlier
// one's condition has held.
class CampaignLevel39 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {27, 39}; }
    // A missing object gives -1, which no awaited count can match, as the lowest is 1.
    int TorchesOut() const
    {
        const auto* unfaced = dynamic_cast<const Map::cUnfaced*>(Object("Unfaced1"));
        return unfaced ? unfaced->torches : -1;
    }
    int IceStage() const
    {
        const auto* ice = dynamic_cast<const Map::cWinterIce*>(Object("WinterIce1"));
        return ice ? ice->stage : -1;
    }
};

TEST_F(CampaignLevel39, CampaignSlot27IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil(
        "Well1",
        [&] {
            const auto* well = dynamic_cast<const Map::cWell*>(Object("Well1"));
            return well && well->IsRepaired();
        },
        "the well repaired"));
    int out = 0;
    for (const char* torch : {"Torch1", "Torch2", "Torch3", "Torch4"}) {
        // Raised before the press, so it is the total awaited: Torch1 waits for 1, Torch4 for 4.
        ++out;
        ASSERT_TRUE(PressWhileIdleUntil(torch, [&] { return TorchesOut() >= out; }, torch));
    }
    ASSERT_TRUE(WaitTask(0, "the unfaced answered"));
    // The two cracks are told apart by stage, 2 and then 4; the last press on the same object
    // waits for the task instead.
    ASSERT_TRUE(PressWhileIdleUntil("WinterIce1", [&] { return IceStage() >= 2; }, "first crack"));
    ASSERT_TRUE(PressWhileIdleUntil("WinterIce1", [&] { return IceStage() >= 4; }, "second crack"));
    ASSERT_TRUE(PressWhileIdleUntil("WinterIce1", [] { return TaskDone(1); }, "the heart given"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

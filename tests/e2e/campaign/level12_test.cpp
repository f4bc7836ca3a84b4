// Slot 12, level 12: the witch's totem blown up (she shows up among her bats), Food fished at the
// pond, the evil totem blown up, the wind hole over the road closed, the seid woken and the witch
// on horseback driven off by the Exorcist.
#include "campaignKit.h"

#include "game/objects/buildings/cFishingPlace.h"

class CampaignLevel12 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {12, 12}; }
    const Map::cFishingPlace* Pond() const
    {
        return dynamic_cast<const Map::cFishingPlace*>(Object("FishingPlace_SW1"));
    }
};

TEST_F(CampaignLevel12, CampaignSlot12IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(PressWhileIdleUntil("Witch12", [] { return TaskDone(0); }, "the witch's totem"));
    ASSERT_NE(Pond(), nullptr);
    ASSERT_TRUE(PressWhileIdleUntil(
        "FishingPlace_SW1", [&] { return Amount(ResourceKind::Food) >= 5; }, "Food fished"));
    EXPECT_GT(Pond()->taken, 0);
    ASSERT_TRUE(Until([&] { return Pond()->stage == Map::FishingStage::Ready; },
                      "the pond ready again"));
    ASSERT_TRUE(PressWhileIdleUntil("Totem12", [] { return TaskDone(1); }, "the evil totem"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "FishingPlace_SW1", [&] { return Amount(ResourceKind::Food) >= 2; },
        "Food for the wind hole"));
    ASSERT_TRUE(PressWhileIdleUntil("Wind12", [] { return TaskDone(2); }, "the wind hole closed"));
    ASSERT_TRUE(PressWhileIdleUntil("Seid12", [] { return TaskDone(3); }, "the seid woken"));
    ASSERT_NO_FATAL_FAILURE(FindCollectionItem("Item3")); // beside the seid
    ASSERT_TRUE(
        PressWhileIdleUntil("HorseWitch1", [] { return TaskDone(4); }, "the horse witch gone"));
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

// Slot 3, level 3: repairs and barriers. The barricade in the river's one crossing is cleared,
// the gate and the road across it mended with food from the bushes; the money changer takes food
// for gold on the way; the forester crow, paid five food, flies off with its thicket before the
// gold, and the flare that then runs to the gold stops once the gold is clicked.
#include "campaignKit.h"

#include "game/map/cPathHelper.h"
#include "game/objects/creatures/wild/cForesterCrow.h"

class CampaignLevel3 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {3, 3}; }
    const Map::cForesterCrow* Crow() const
    {
        return dynamic_cast<const Map::cForesterCrow*>(Object("ForesterCrow1"));
    }
    const Map::cPathHelper* Helper() const
    {
        return dynamic_cast<const Map::cPathHelper*>(Object("PathHelper1"));
    }
};

TEST_F(CampaignLevel3, CampaignSlot3IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_NE(Crow(), nullptr);
    ASSERT_NE(Helper(), nullptr);
    ASSERT_TRUE(WorkUntil(
        {"Food1", "Food2", "Barricade1"}, [] { return TaskDone(0); }, "the barricade cleared"));
    ASSERT_TRUE(WorkUntil(
        {"Food1", "Food2", "MoneyChanger1"},
        [&] { return recorder.Count(GameEvent::MoneyExchanged) > 0; }, "food changed for gold"));
    ASSERT_NO_FATAL_FAILURE(FindCollectionItem("Item7")); // by the money changer
    ASSERT_TRUE(WorkUntil(
        {"Food1", "Food2", "Gate1"}, [] { return TaskDone(1); }, "the gate mended"));
    ASSERT_TRUE(WorkUntil(
        {"Food1", "Food2", "RoadCrack11"}, [] { return TaskDone(2); }, "the road repaired"));
    // The crow: paid once; it flies to the forest and its thicket fades.
    ASSERT_TRUE(WorkUntil(
        {"Food1", "Food2"}, [&] { return Amount(ResourceKind::Food) >= 5; }, "food for the crow"));
    EXPECT_FALSE(Helper()->active);
    ASSERT_TRUE(Until(
        [&] {
            if (Idle("ForesterCrow1") && Crow()->stage != 2 && Crow()->placeIndex == 0 &&
                TakesPresses())
                Press("ForesterCrow1");
            return recorder.Count(GameEvent::ForesterCrowFlew) > 0;
        },
        "the crow paid", 4 * kActionFrames));
    ASSERT_TRUE(
        Until([&] { return Crow()->placeIndex == 1 && Crow()->stage == 0; }, "the crow landed"));
    EXPECT_EQ(recorder.Count(GameEvent::ForesterCrowFlew), 1);
    ASSERT_TRUE(Until([&] { return Helper()->active; }, "the flare running", 40));
    PressObject("GoldBag1");
    EXPECT_TRUE(
        Until([&] { return !Helper()->active; }, "the flare stopped by the click on the gold", 40));
    FinishToLevelMap();
}

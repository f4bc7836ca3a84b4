// Slot 11, level 11: a press on the river by the crossing points at the well; the well mended,
// then its water sent to the fire on the crossing, the burning rose bush (whose roses come home)
// and the torch; berries and apples pay for the gold generator on the far bank, whose gold mends
// the fountain; a dry tree felled, the warehouse built and a rose bush picked on the way.
#include "campaignKit.h"

#include "game/objects/buildings/cFountain.h"
#include "game/objects/buildings/cWell.h"

class CampaignLevel11 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {11, 11}; }
    const Map::cWell* Well() const { return dynamic_cast<const Map::cWell*>(Object("Well1")); }
};

TEST_F(CampaignLevel11, CampaignSlot11IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    PressObject("Highlighter1"); // the river by the crossing points at the well
    ASSERT_TRUE(Until([&] { return Well() && Well()->HasFlag(Map::OBJECT_HIGHLIGHTED); },
                      "the well pointed out"));
    ASSERT_TRUE(PressWhileIdleUntil(
        "Well1", [&] { return Well() && Well()->IsRepaired(); }, "the well mended"));

    ASSERT_TRUE(WorkUntil({"Fire1", "FireRoses1", "FireTorch1"},
                          [&] {
                              return TaskDone(0) && recorder.Count(GameEvent::FireTorchOut) > 0 &&
                                     recorder.Count(GameEvent::RosesBroughtHome) > 0;
                          },
                          "the three fires put out with the well's water"));

    ASSERT_TRUE(WorkUntil({"FoodBush21", "AppleTree1", "DryTree1", "Warehouse1"},
                          [&] {
                              return recorder.Count(GameEvent::WarehouseLevel) > 0 &&
                                     Object("DryTree1") &&
                                     Object("DryTree1")->currentAnim == 3;
                          },
                          "the warehouse built, the dry tree felled"));
    ASSERT_TRUE(WorkUntil({"FoodBush21", "AppleTree1", "SimpleRoses1", "GoldGenerator1"},
                          [&] {
                              return TaskDone(1) && recorder.Count(GameEvent::HeartPicked) > 0;
                          },
                          "the gold generator built, the roses picked"));
    ASSERT_TRUE(PressWhileIdleUntil("Fountain1", [] { return TaskDone(2); }, "the fountain mended"));
    ASSERT_NO_FATAL_FAILURE(FindCollectionItem("Item2")); // beside the apple tree
    FinishToLevelMap();
    EXPECT_GE(stars, 1);
}

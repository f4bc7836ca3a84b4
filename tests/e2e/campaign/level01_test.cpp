// Slot 1, level 1: as the level opens the witch's fireball raises the totem and Ragnar rouses the
// lazy worker, who joins the Workers at the barn (his quest scroll shows meanwhile); then food
// from the bush, the road repaired, ore dug, the gold picked up and the farm built.
#include "campaignKit.h"

#include "game/model/cWorkersController.h"

class CampaignLevel1 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {1, 1}; }
};

TEST_F(CampaignLevel1, CampaignSlot1IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(WaitEvent(GameEvent::RagnarRousesWorker, "Ragnar at the lazy worker"));
    ASSERT_TRUE(WaitEvent(GameEvent::ShowQuestDialog, "the lazy worker's quest"));
    EXPECT_EQ(recorder.Find(GameEvent::ShowQuestDialog)->param0, 1);
    ASSERT_TRUE(Until([] { return gWorkersController->roster.Count() == 3; },
                      "the lazy worker among the Workers"));
    ASSERT_TRUE(Until(TakesPresses, "the scene over", kLoadFrames));
    EXPECT_FALSE(Object("LazyWorker1")) << "gone into the barn";
    ASSERT_TRUE(Until([&] { return recorder.Count(GameEvent::WitchCasts) == 2; },
                      "the witch's casts on the totem and the smoke"));
    PressObject("Food1");
    ASSERT_TRUE(WaitAmount(ResourceKind::Food, 5, "5 Food"));
    PressObject("RoadCrack1");
    ASSERT_TRUE(WaitTask(0, "the road repaired"));
    ASSERT_TRUE(PressWhileIdleUntil("OreMine1", [&] { return Amount(ResourceKind::Ore) >= 15; },
                                    "15 Ore"));
    PressObject("GoldBag1");
    ASSERT_TRUE(WaitAmount(ResourceKind::Gold, 5, "the gold"));
    PressObject("FoodGen1");
    FinishToLevelMap();
    EXPECT_EQ(stars, 3);
}

// Slot 7, level 7 under the water: the first creatures. The dog, bell and hammer answer clicks, a
// gopher that pops out is knocked back, the eagle carries a Worker over the river to the gold,
// which the bats guard; the gold mine and the bushes fill the store.
#include "campaignKit.h"
#include "game/objects/creatures/wild/cGopher.h"

class CampaignLevel7 : public CampaignPlayer {
protected:
    // The gopher that is out of its hole; null when none.
    Map::cGopher* GopherOut() const
    {
        for (const char* name : {"Gopher1", "Gopher2", "Gopher3"})
            if (auto* gopher = dynamic_cast<Map::cGopher*>(Object(name)))
                if (gopher->currentAnim == Map::GOPHER_SLOT_OUT)
                    return gopher;
        return nullptr;
    }
    sCampaignSlot Slot() const override { return {7, 7}; }
};

TEST_F(CampaignLevel7, CampaignSlot7IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    PressObject("Dog1");
    PressObject("Bell1");
    PressObject("Hammer1");
    ASSERT_TRUE(WaitEvent(GameEvent::CreatureClicked1, "a creature answering a click"));
    ASSERT_NO_FATAL_FAILURE(FindCollectionItem("Item5")); // below the eagle's perch

    Map::cGopher* gopher = nullptr;
    ASSERT_TRUE(Until([&] { return (gopher = GopherOut()) != nullptr; }, "a gopher out"));
    ASSERT_TRUE(Until(TakesPresses, "the level taking presses"));
    Press(gopher);
    EXPECT_EQ(gopher->currentAnim, Map::GOPHER_SLOT_KNOCKED);

    PressObject("Gold1");
    ASSERT_TRUE(WaitTask(0, "the gold picked up"));
    EXPECT_GT(recorder.Count(GameEvent::EagleStep), 0) << "the eagle carried the Worker";
    ASSERT_TRUE(WorkUntil({"GoldMine1", "Food1", "Food2"}, [] { return TaskDone(1) && TaskDone(2); },
                          "20 Gold and 15 Food"));
    FinishToLevelMap();
}

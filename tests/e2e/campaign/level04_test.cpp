// Slot 4, level 4: bonuses and the bonus panel, and Rollo's ship. Bags, a bonus place and the
// buoy in the river give food and ore, the panel's Worker bonus calls an extra Worker; the ship,
// mended with food and the gold, unlocks the horn, whose blast calls Rollo to launch the ship; the
// story comic then comes before the level map.
#include "campaignKit.h"

#include "game/objects/bonuses/cBonusPlace.h"

class CampaignLevel4 : public CampaignPlayer {
protected:
    sCampaignSlot Slot() const override { return {4, 4}; }
    // Whether the buoy has given its food (a take of the bag it surfaced with).
    bool BuoyGave() const
    {
        const int32_t buoy = Map::mapNameId("SeaBonus1");
        for (const sSliceEvent& heard : recorder.heard)
            if (heard.type == GameEvent::BonusPlaceGave && heard.nameId == buoy)
                return true;
        return false;
    }
    // The bonus place and the buoy are pressed through the bag they have out, which stands
    // over them.
    const Map::cObject* Target(const char* name) const override
    {
        const auto* place = dynamic_cast<const Map::cBonusPlace*>(Object(name));
        if (!place)
            return Object(name);
        return place->spawnedId != -1 && gMap ? gMap->FindById(place->spawnedId) : nullptr;
    }
};

TEST_F(CampaignLevel4, CampaignSlot4IsWonByPresses)
{
    ASSERT_TRUE(EnterLevel());
    ASSERT_TRUE(WorkUntil({"GoldBag1", "FoodBag1", "Food1", "Food2"},
                          [] { return TaskDone(0) && TaskDone(1); }, "the bags picked up"));
    ASSERT_TRUE(UseBonus("Worker"));
    ASSERT_TRUE(WaitEvent(GameEvent::BonusWorker, "the Worker bonus used", 40));
    ASSERT_TRUE(WorkUntil({"Food1", "Food2", "Place1", "SeaBonus1", "OreBag1"},
                          [&] { return Amount(ResourceKind::Food) >= 15 && BuoyGave(); },
                          "15 Food, some of it from the buoy"));
    ASSERT_TRUE(WorkUntil({"Ship1", "Food1", "Food2"},
                          [&] { return recorder.Count(GameEvent::ObjectCompleted) > 0; },
                          "the ship mended"));
    ASSERT_TRUE(WorkUntil({"Food1", "Food2", "Horn1"},
                          [&] { return recorder.Count(GameEvent::RagnarHornBlown) > 0; },
                          "the horn blown"));
    FinishToLevelMap();
}

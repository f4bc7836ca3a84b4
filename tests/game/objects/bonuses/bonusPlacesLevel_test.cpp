// Test level 102 played through: a bonus place and a sea bonus give their bonuses again after
// their periods; the wolf in the river's gap is driven off, the gold beyond it calls the slug;
// the sphere fills the bonus charge, the three statues give one prize, the catapult is bombed and
// the collection item is picked up.
#include "game/scenario/levelScenario.h"

#include "game/model/cBonusController.h"
#include "game/model/cGameModel.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cProfile.h"
#include "game/objects/bonuses/cBonus.h"
#include "game/objects/bonuses/cBonusPlace.h"
#include "game/objects/obstacles/cObstacleCreature.h"
#include "game/objects/bonuses/cSeaBonus.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace {

// Plays level 102 with clicks like a player's and reads the outcome from the posted events, the
// stored amounts and the objects left. Each test loads the level afresh.
class BonusPlacesLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        // The profile is shared by the whole program and picking up the item changes it, so the
        // found items are saved here and put back in TearDown.
        savedFound = cProfile::Instance()->collectionFound;
        UseFixtureLevel(102);
        ASSERT_TRUE(LoadLevel(102));
        ASSERT_TRUE(StartPlay());
    }
    void TearDown() override
    {
        LevelScenario::TearDown();
        // Put back after the base's teardown, so nothing done there can overwrite it.
        cProfile::Instance()->collectionFound = savedFound;
    }
    // A click on the object of the id, as the view gives it; whether it is queued afterwards.
    static bool ClickId(int32_t id)
    {
        // The object is looked up by id because spawned bonuses have no section name for a test to
        // click on.
        Map::cObject* object = gMap->FindById(id);
        if (!object || !gGameModel)
            return false;
        Game::cAction action;
        action.kind = Game::ActionKind::ClickObject;
        action.objectId = id;
        action.x = static_cast<int32_t>(object->x);
        action.y = static_cast<int32_t>(object->y);
        action.flag = 1;
        gGameModel->OnAction(action);
        // False also covers a click that was carried out without queueing work, so a false answer
        // does not prove that nothing happened.
        return gOperationsQueue && gOperationsQueue->Contains(id);
    }
    // Takes the place's bonus and waits until its resource is home.
    void TakeFrom(Map::cBonusPlace* place, int kind, int amount)
    {
        ASSERT_NE(place->spawnedId, -1);
        const int before = Amount(kind);
        ASSERT_TRUE(ClickId(place->spawnedId));
        // The wait is for the exact sum, so no other income of this resource may arrive meanwhile.
        // With 10 in store and an amount of 3, it ends at 13.
        ASSERT_TRUE(RunUntil([&] { return Amount(kind) == before + amount; }, 20000,
                             std::string(place->name.c_str()) + "'s bonus at the barn"));
    }
    // The type is taken from the profile's field, so the copy follows if that field changes.
    decltype(cProfile::collectionFound) savedFound;
};

TEST_F(BonusPlacesLevel, APlaceAndASeaBonusGiveAgainAfterTheirPeriods)
{
    EXPECT_TRUE(Gone("Place2")) << "once only";
    auto* place = Get<Map::cBonusPlace>("Place1");
    auto* sea = Get<Map::cSeaBonus>("Sea1");
    auto* gift = Get<Map::cBonusPlace>("Place3");
    ASSERT_NE(place, nullptr);
    ASSERT_NE(sea, nullptr);
    ASSERT_NE(gift, nullptr);
    auto* giftBonus = dynamic_cast<Map::cBonus*>(gMap->FindById(gift->spawnedId));
    ASSERT_NE(giftBonus, nullptr);
    // Place3's bonus carries no resource, unlike those of the other two places.
    EXPECT_EQ(giftBonus->core.resourceKind, ResourceKind::None);
    auto* seaBonus = dynamic_cast<Map::cBonus*>(gMap->FindById(sea->spawnedId));
    ASSERT_NE(seaBonus, nullptr);
    EXPECT_EQ(seaBonus->x, 375) << "mirrored Food: 5 to the left";
    EXPECT_TRUE(seaBonus->isFlipX);

    TakeFrom(place, ResourceKind::Food, 3);
    const std::vector<sScenarioEvent> gave = PostedAbout("Place1", GameEvent::BonusPlaceGave);
    ASSERT_EQ(gave.size(), 1u);
    EXPECT_EQ(gave[0].event.amount, 3);
    // The period runs from the take, and part of it has passed by the time the Food is home, so
    // the moment is read from the event and not from the clock now.
    const int takenAt = gave[0].ms;
    // The limit is 1000 ms above the period, so a late bonus reaches the exact check below instead
    // of running out of time.
    ASSERT_TRUE(RunUntil([&] { return place->spawnedId != -1; }, 21000, "Place1's next bonus"));
    EXPECT_EQ(Now() - takenAt, 20000) << "the period";
    // One announcement stands for the second bonus; the ones put out at load are silent.
    EXPECT_EQ(Posted(GameEvent::BonusAppeared).size(), 1u);
    TakeFrom(place, ResourceKind::Food, 3);
    EXPECT_EQ(PostedAbout("Place1", GameEvent::BonusPlaceGave).size(), 2u);

    TakeFrom(sea, ResourceKind::Food, 2);
    // The resource has been carried home by now and the dive may already be over, so the check is
    // just that the sea bonus is no longer Shown.
    EXPECT_NE(sea->seaState, Map::SeaState::Shown) << "it dived";
    ASSERT_TRUE(RunUntil([&] { return sea->seaState == Map::SeaState::Surfacing; }, 7000,
                         "Sea1 surfacing"));
    // Both conditions are needed: the new bonus can come while the surfacing still plays, before
    // the state is Shown.
    ASSERT_TRUE(RunUntil(
        [&] { return sea->seaState == Map::SeaState::Shown && sea->spawnedId != -1; }, 3000,
        "Sea1 shown with its next bonus"));
}

TEST_F(BonusPlacesLevel, TheWolfHoldsTheGapAndTheGoldCallsTheSlug)
{
    // The click is refused while the wolf stands in the way; the same click is accepted below once
    // it is gone.
    EXPECT_FALSE(Click("Gold1")) << "the wolf closes the only crossing";
    const int food = Amount(ResourceKind::Food);
    ASSERT_TRUE(Click("Wolf1"));
    ASSERT_TRUE(RunUntil([] { return Gone("Wolf1"); }, 20000, "Wolf1 driven off"));
    ASSERT_TRUE(RunUntil([&] { return Amount(ResourceKind::Food) == food + 20; }, 20000,
                         "the wolf's Food at the barn"));
    // The wolf gives Food, so its end is posted as ObjectGathered. The slug's end below is posted
    // as DrivenAway.
    EXPECT_EQ(PostedAbout("Wolf1", GameEvent::ObjectGathered).size(), 1u);

    auto* slug = Get<Map::cObstacleCreature>("Slug1");
    ASSERT_NE(slug, nullptr);
    EXPECT_TRUE(slug->IsWaiting());
    ASSERT_TRUE(Click("Gold1"));
    // Taking the gold posts WolvesAppear, and that event ends the slug's waiting.
    ASSERT_TRUE(RunUntil([&] { return !slug->IsWaiting(); }, 20000, "Slug1 called"));
    EXPECT_EQ(Posted(GameEvent::WolvesAppear).size(), 1u);
    // The slug blocks the way as soon as it is called, while its appearing delay may still be
    // running.
    EXPECT_TRUE(slug->HasFlag(Map::OBJECT_OBSTACLE));
    ASSERT_TRUE(RunUntil([&] { return Amount(ResourceKind::Gold) >= 10; }, 20000,
                         "Gold1's Gold at the barn"));
    // A creature is not drawn during its delay, so the test clicks it after the delay has ended.
    ASSERT_TRUE(RunUntil([&] { return slug->appearDelay.IsStopped(); }, 3000, "Slug1 shown"));
    ASSERT_TRUE(Click("Slug1"));
    ASSERT_TRUE(RunUntil([] { return Gone("Slug1"); }, 20000, "Slug1 driven off"));
    EXPECT_EQ(PostedAbout("Slug1", GameEvent::DrivenAway).size(), 1u);
}

TEST_F(BonusPlacesLevel, SphereStatuesCatapultAndItem)
{
    ASSERT_TRUE(Click("Sphere1"));
    ASSERT_TRUE(RunUntil([&] { return !Posted(GameEvent::RespawnBonusUsed).empty(); }, 20000,
                         "Sphere1 used"));
    ASSERT_NE(gBonusController, nullptr);
    // Using the sphere brings the bonus charge to 60000.
    EXPECT_EQ(gBonusController->charge.value, 60000);

    for (const char* statue : {"Statue1", "Statue2", "Statue3"}) {
        ASSERT_TRUE(Click(statue)) << statue;
        ASSERT_TRUE(RunUntil(
            [&] {
                // A statue ends in one of two ways, empty or with the prize. Waiting for either
                // leaves open whether the second or the third holds it.
                return !PostedAbout(statue, GameEvent::FoundEmpty).empty() ||
                       !PostedAbout(statue, GameEvent::IceStatueBroken).empty();
            },
            20000, std::string(statue) + " broken"));
    }
    // The counts cover the three statues together: one prize and two empty.
    EXPECT_EQ(Posted(GameEvent::IceStatueBroken).size(), 1u) << "one prize";
    EXPECT_EQ(Posted(GameEvent::FoundEmpty).size(), 2u);
    EXPECT_TRUE(PostedAbout("Statue1", GameEvent::IceStatueBroken).empty()) << "never the first";

    ASSERT_TRUE(Click("Cat1"));
    ASSERT_TRUE(RunUntil([] { return Gone("Cat1"); }, 20000, "Cat1 blown up"));
    EXPECT_EQ(PostedAbout("Cat1", GameEvent::DrivenAway).size(), 1u);
    // The catapult's end is reported once, as DrivenAway, and not as a plain removal too.
    EXPECT_TRUE(PostedAbout("Cat1", GameEvent::ObjectRemoved).empty());

    // The click itself picks the item up, so nothing is queued and ClickId's kind of answer is
    // false; the event and the profile show that it worked.
    EXPECT_FALSE(Click("Item1")) << "no worker";
    EXPECT_EQ(Posted(GameEvent::CollectionItemFound).size(), 1u);
    EXPECT_TRUE(cProfile::Instance()->HasCollectionItem(3));
    // The item is still on the map right after the click and leaves it in the next step.
    Step();
    EXPECT_TRUE(Gone("Item1"));
}

} // namespace

// Catapults and collection items: the shot's arc, the throws, the bomb and the explosion; an
// item found once per game mode and picked up by a click.
#include "game/objects/economyTestKit.h"

#include "game/demoDataTables.h"
#include "game/model/cAchievements.h"
#include "game/objects/bonuses/cCatapult.h"
#include "game/objects/bonuses/cCollectionItem.h"

#include <filesystem>

namespace {

// Fixture for the catapult and the collection items, with a throw animation of known length and
// the events of removed objects and found items recorded.
class CatapultTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        for (int type : {GameEvent::ObjectRemoved, GameEvent::CollectionItemFound})
            registry.Subscribe(type, &recorder);
        // The Throwing state lasts as long as this animation, so the 800 ms set here are the 800
        // expected by the tests.
        AddAnimations({{"Catapult_Throw", 800}});
    }
    void TearDown() override
    {
        cMap::Destroy();
        EconomyTest::TearDown();
    }
    // The catapult stands at (100, 500) with id 20 and blocks its cells. Only one is loaded at a
    // time, since name and id are fixed.
    Map::cCatapult* Catapult(int targetX, int targetY, const std::string& extra = "")
    {
        return Load<Map::cCatapult>("Cat1", "bonus", "catapult",
                                    "x=100\ny=500\ntargetX=" + std::to_string(targetX) +
                                        "\ntargetY=" + std::to_string(targetY) +
                                        "\nanim1=Catapult_Throw\nsupportY=30\nisObstacle=1\n"
                                        "obstacleXS=10\nobstacleYS=10\n" +
                                        extra,
                                    20);
    }
};

TEST_F(CatapultTest, TheShotFliesAnArcBulgingUpwards)
{
    struct Case {
        const char* name;
        int targetX, targetY;
        gPointF control, halfway;
    };
    // The control point lies above the middle of the way, by half the distance. For 300 units to
    // the right that is (250, 350). Halfway along the curve y is 500 / 4 + 350 / 2 + 500 / 4 =
    // 425. A target on the catapult itself has distance 0 and gives no arc.
    const Case cases[] = {
        {"to the right", 400, 500, {250, 350}, {250, 425}},
        {"to the left", -200, 500, {-50, 350}, {-50, 425}},
        {"on itself", 100, 500, {100, 500}, {100, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevel();
        Map::cCatapult* catapult = Catapult(c.targetX, c.targetY);
        // Entering Throwing works out the control point, so this has to come before control or
        // ShotPoint is read.
        catapult->SetShotState(Map::ShotState::Throwing);
        EXPECT_NEAR(catapult->control.x, c.control.x, 0.01f);
        EXPECT_NEAR(catapult->control.y, c.control.y, 0.01f);
        const gPointF half = catapult->ShotPoint(0.5f);
        EXPECT_NEAR(half.x, c.halfway.x, 0.01f);
        EXPECT_NEAR(half.y, c.halfway.y, 0.01f);
        const gPointF end = catapult->ShotPoint(1.0f);
        EXPECT_NEAR(end.x, static_cast<float>(c.targetX), 0.01f);
        EXPECT_NEAR(end.y, static_cast<float>(c.targetY), 0.01f);
    }
    // The shot is drawn a tenth larger at the top of its arc and at its plain size at both ends.
    EXPECT_FLOAT_EQ(Map::cCatapult::ShotScale(0.5f), 1.1f);
    EXPECT_FLOAT_EQ(Map::cCatapult::ShotScale(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Map::cCatapult::ShotScale(1.0f), 1.0f);
}

TEST_F(CatapultTest, IdleAndThrowingAlternate)
{
    ClearLevel();
    Map::cCatapult* catapult = Catapult(400, 500);
    EXPECT_EQ(catapult->shotState, Map::ShotState::Idle);
    mapPlayedSounds().clear();
    int ms = Play([&] { return catapult->shotState == Map::ShotState::Throwing; }, 10000);
    // The catapult waits 7000 ms in Idle before it throws.
    EXPECT_EQ(ms, 7000);
    EXPECT_EQ(catapult->currentAnim, 1);
    EXPECT_TRUE(catapult->inFlight);
    EXPECT_EQ(mapSoundCount("CatapultShoot"), 1);
    ms = Play([&] { return catapult->shotState == Map::ShotState::Idle; }, 10000);
    EXPECT_EQ(ms, 800) << "the throw animation's length";
    // The flight is kept apart from the state. It takes 2000 ms against 800 for the throw, so the
    // catapult is Idle again long before the shot lands.
    EXPECT_TRUE(catapult->inFlight) << "the shot still flies";
    ms = Play([&] { return !catapult->inFlight; }, 10000);
    // The step that began the throw already counted as 25 ms of flight, so 1975 ms remain from the
    // moment the state was seen to change.
    EXPECT_EQ(800 + ms, 2000 - 25) << "2000 ms of flight, counted from the throw's own step";
    const std::vector<Map::cEffect*> landed = Effects("CatapultExplode");
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0]->x, 400);
    EXPECT_EQ(landed[0]->y, 500);
    EXPECT_EQ(mapSoundCount("CatapultExplosion"), 1);
}

TEST_F(CatapultTest, ABombTakesASecondAndTheCatapultGoesTwoSecondsLater)
{
    ClearLevelAndWorker();
    Map::cCatapult* catapult = Catapult(400, 500);
    gMap->Sort();
    // The cells are marked as blocked first, so the later check that they are free has something
    // to show.
    gMap->MarkObstacle(catapult->id, true);
    recorder.events.clear();
    // The idle time is 7000, so 2000 ms are left. The bomb goes off the order at 1000 and the fuse
    // burns until 3000, which puts the throw in the middle of it.
    catapult->shotTimer.value = 5000; // the next throw 2000 ms on, during the fuse
    OrderAndArrive(catapult, worker);
    EXPECT_EQ(catapult->operation.workAction, 28);
    EXPECT_EQ(catapult->operation.walkAction, 3);
    // The worker goes back to the controller after setting the bomb, and the closed catapult takes
    // no second order in the meantime.
    EXPECT_TRUE(catapult->operation.deliver);
    EXPECT_TRUE(catapult->closed);
    EXPECT_EQ(mapSoundCount("SetupBomb"), 1);
    ASSERT_EQ(Effects("Explosion_Smoke").size(), 1u);

    int ms = Play([&] { return !Posted({GameEvent::DrivenAway}).empty(); }, 5000);
    EXPECT_NEAR(ms, 1000, 50) << "the bomb's time";
    EXPECT_FALSE(catapult->HasFlag(Map::OBJECT_OBSTACLE)) << "the cells freed at the take";
    EXPECT_FALSE(gPathFinder->Record(cPathFinder::ColumnOf(100), cPathFinder::RowOf(500), 0)
                     .walkClass &
                 PATH_WALK_OBSTACLE);
    EXPECT_NE(gMap->FindById(20), nullptr) << "it stays for the fuse";
    bool threw = false;
    ms = Play(
        [&] {
            // Checked before the catapult is touched, because its pointer is dead once it has left
            // the map.
            if (gMap->FindById(20) == nullptr)
                return true;
            // Remembered in a flag because the throw lasts 800 ms, from about 2000 to 2800, and is
            // over when the catapult goes at 3000.
            threw = threw || catapult->shotState == Map::ShotState::Throwing;
            return false;
        },
        10000);
    EXPECT_NEAR(ms, 2000, 50) << "the fuse";
    EXPECT_TRUE(threw) << "still shooting meanwhile";
    // Unlike a bonus that fades, the catapult leaves without this event, so code that waits for 25
    // will not hear of it.
    EXPECT_TRUE(PostedAbout(20, {25}).empty()) << "no event 25";
    EXPECT_EQ(Effects("Explosion_Boom").size(), 1u);
    EXPECT_EQ(mapSoundCount("BombExplosion"), 1);
}

TEST_F(CatapultTest, ABombIsRefusedWithoutAStore)
{
    ClearLevelAndWorker();
    Map::cCatapult* catapult = Catapult(400, 500);
    gResourceStore = nullptr;
    EXPECT_EQ(catapult->TryStartOperation(true), Map::StartAnswer::Refused);
    gResourceStore = &store;
    // The answer is false, unlike that of a plain bonus, because the catapult has to stay on the
    // map until the fuse has burnt down.
    EXPECT_FALSE(catapult->IsRemovedWhenTaken());
}

// ---- Collection items -------------------------------------------------------------------------

TEST_F(CatapultTest, AnItemFoundInAModeIsGoneInThatModeOnly)
{
    cProfile* profile = cProfile::Instance();
    // A copy, not a reference. The profile is a single shared instance, so marks made here would
    // reach later tests if they were not put back.
    const auto savedFound = profile->collectionFound;
    struct Case {
        const char* name;
        int mode;
        std::string switches;
        bool present;
    };
    const Case cases[] = {
        {"Normal again", GameMode::Normal, "", false},
        {"Multiclick", GameMode::Multiclick, "", true},
        {"Normal with the collection switch", GameMode::Normal, "Game_Collection=1\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The marks are reset for each case. Otherwise the item picked up in the case before would
        // already count as found when it is loaded.
        profile->collectionFound = savedFound;
        profile->mode = GameMode::Normal;
        SetSwitches("");
        auto* item = Load<Map::cCollectionItem>("Item1", "collection_item", "item",
                                                "x=300\ny=200\nitem=3\n", 30);
        EXPECT_TRUE(item->HasFlag(Map::OBJECT_CLICKABLE));
        recorder.events.clear();
        // The answer is false because no worker is ordered, yet the click has done its work: the
        // item is marked, announced and removed.
        EXPECT_FALSE(item->OnClick(true)) << "no worker";
        EXPECT_TRUE(profile->HasCollectionItem(3));
        const Game::cEvent* found = Last(GameEvent::CollectionItemFound);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->param0, 3);
        // The event carries the place where the item lay. The item's own x is already 0 after the
        // click, so the place has to be read before it is reset.
        EXPECT_EQ(found->x, 300);
        EXPECT_TRUE(item->IsRemoved());
        EXPECT_EQ(item->x, 0);
        // A step is run after the removal, before an item of the same name is loaded again.
        gMap->Update(25);

        profile->mode = c.mode;
        // Mode and switches are set before the load, since the item decides there whether it
        // appears.
        SetSwitches(c.switches);
        auto* again = Load<Map::cCollectionItem>("Item1", "collection_item", "item",
                                                 "x=300\ny=200\nitem=3\n", 31);
        EXPECT_EQ(!again->IsRemoved(), c.present);
        gMap->Update(25);
    }
    profile->collectionFound = savedFound;
}

TEST_F(CatapultTest, AnItemOutsideTheCollectionIsPickedUpWithoutMarking)
{
    cProfile* profile = cProfile::Instance();
    const auto savedFound = profile->collectionFound;
    // The collection has nine items, numbered 0 to 8, so 9 is the first number outside it.
    auto* item = Load<Map::cCollectionItem>("Item9", "collection_item", "item", "item=9\n", 30);
    EXPECT_FALSE(item->IsRemoved());
    item->OnClick(true);
    EXPECT_TRUE(item->IsRemoved());
    ASSERT_NE(Last(GameEvent::CollectionItemFound), nullptr);
    EXPECT_EQ(Last(GameEvent::CollectionItemFound)->param0, 9);
    // Compares the marks of the current mode with the copy taken before the click, so a mark set
    // for a wrong item would show.
    for (int i = 0; i < Map::kCollectionItems; ++i)
        EXPECT_EQ(profile->HasCollectionItem(i), savedFound.At(profile->mode).At(i) != 0) << i;
    profile->collectionFound = savedFound;
}

// A new player who picks up every collection item the campaign's levels place has the whole
// collection and the achievements that count it: one item, five and all nine (the demo's
// targets).
TEST_F(CatapultTest, TheCampaignsItemsEarnTheCollectionAchievements)
{
    std::filesystem::create_directories("data/interface");
    // copy_file without an overwrite option fails if the target exists, so these two files must
    // not be in the data folder yet. They are needed before gameLoadAchievements runs.
    for (const char* file : {"interface/achievements.ini", "translation.ini"})
        std::filesystem::copy_file(std::filesystem::path(BRASK_DATA_DIR) / file,
                                   std::filesystem::path("data") / file);
    gameLoadAchievements();
    ASSERT_NE(gAchievements, nullptr);
    cProfile* profile = cProfile::Instance();
    const auto savedFound = profile->collectionFound;
    // Clears the marks of the current mode, since an item already found would not appear when
    // loaded.
    for (int i = 0; i < Map::kCollectionItems; ++i)
        profile->collectionFound.At(profile->mode).At(i) = 0;
    int id = 30;
    // Goes through the map file of each campaign slot and loads the sections that are collection
    // items, so the result depends on what the levels really place.
    for (const auto& [slot, level] : demoData::CampaignSlots())
        for (const auto& [section, keys] : demoData::Sections(demoData::MapFile(level))) {
            if (demoData::Value(keys, "type") != "collection_item")
                continue;
            SCOPED_TRACE("slot " + std::to_string(slot) + " [" + section + "]");
            auto* item = Load<Map::cCollectionItem>(section, "collection_item", "item",
                                                    "item=" + demoData::Value(keys, "item"), id++);
            // Emptied before the click, so that the event passed on below can only come from this
            // item.
            recorder.events.clear();
            item->OnClick(true);
            ASSERT_NE(Last(GameEvent::CollectionItemFound), nullptr);
            // The event is handed to the achievements directly, once per item, which lets their
            // progress grow with the collection.
            gameTrackAchievements(*Last(GameEvent::CollectionItemFound));
            gMap->Update(25);
        }
    for (int i = 0; i < Map::kCollectionItems; ++i)
        EXPECT_TRUE(profile->HasCollectionItem(i)) << "collection item " << i;
    // An order other than 0 stands here for an achievement that has been earned. On failure the
    // message shows how far the progress got.
    for (int number : {51, 52, 53}) {
        const Game::cAchievementEntry& entry = gAchievements->entries.At(number);
        EXPECT_NE(entry.order, 0) << "achievement " << number << ": " << entry.progress << " of "
                                  << entry.valueToAchieve;
    }
    // The achievements are released and the marks put back, so later tests start without either.
    gameReleaseAchievements();
    profile->collectionFound = savedFound;
}

} // namespace

// Bonus places and sea bonuses: the spawn from the bonus table, the wait after a take with its
// growth effects, the once-only place, the player's respawn, a bonus that leaves without a
// take, a section that gives no bonus, and the sea bonus's positions and surfacing.
#include "game/objects/economyTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/objects/fakeParticlesKit.h"
#include "game/map/cObjectFactory.h"
#include "game/objects/bonuses/cBonus.h"
#include "game/objects/bonuses/cBonusPlace.h"
#include "game/objects/bonuses/cSeaBonus.h"

namespace {

// The sections differ in what the tests need: Worker has a lifetime of 3000 ms, Gift is a bonus
// without a resource, and Plain is no bonus. Ore is left out, so a place asking for it finds no
// section until a test adds one.
constexpr const char* kPlaceBonusTable =
    "[Food]\ntype=bonus\nsubType=goldbag\nresource=Food\nresourceValue=1\n"
    "Person_Get_Resource_Time=1500\nsupportY=25\n"
    "[Gold]\ntype=bonus\nsubType=goldbag\nresource=Gold\nresourceValue=1\n"
    "[Worker]\ntype=bonus\nsubType=goldbag\nresource=Worker\nresourceValue=1\nlifeTime=3000\n"
    "[Gift]\ntype=bonus\nsubType=goldbag\n"
    "[Plain]\ntype=simple\nsubType=thing\n";

// Gives the tests a map with an object factory, a small bonus table and the sea animations. A test
// loads places with Place, finds what they put out with Spawned, and ends a bonus with Take.
class BonusPlaceTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        gObjectFactory = new cObjectFactory();
        // Ids handed out by the factory start at 100, clear of the ids from 20 up that the tests
        // give their places.
        gObjectFactory->nextId = 100;
        // The recorder must hear these two events, because Posted and Last are asked about them.
        for (int type : {GameEvent::BonusAppeared, GameEvent::BonusPlaceGave})
            registry.Subscribe(type, &recorder);
        work.Write("data/bonus/bonuses.ini", kPlaceBonusTable);
        // The lengths matter to the dive test: Sea_Down lasts 800 ms and Sea_Up 1000 ms, and the
        // state changes are timed against them.
        AddAnimations({{"Sea_Water", 1000}, {"Sea_Shown", 1000}, {"Sea_Up", 1000},
                       {"Sea_Wait", 1000}, {"Sea_Down", 800}});
    }
    void TearDown() override
    {
        // The map goes first, so its objects are destroyed while the factory still exists; the
        // base's teardown comes last.
        cMap::Destroy();
        delete gObjectFactory;
        gObjectFactory = nullptr;
        EconomyTest::TearDown();
    }
    // A place of the class at (400, 300) with its keys; the factory's subscription to 83 too.
    template <class T = Map::cBonusPlace>
    T* Place(const std::string& keys, int id = 20, const char* type = "bonusPlace")
    {
        // The position and support points come first and the test's own keys are added after them.
        // The id is part of the section name, so places with different ids can share a map.
        T* place = Load<T>("Place" + std::to_string(id), type, "place",
                           "x=400\ny=300\nsupport1X=7\nsupport1Y=9\n" + keys, id);
        // A plain place is subscribed by hand here. A sea bonus is not, since the dive test checks
        // that it is subscribed after loading.
        if (std::string(type) == "bonusPlace")
            registry.Subscribe(GameEvent::ObjectGathered, place);
        return place;
    }
    FakeParticles particles;

    Map::cBonus* Spawned(const Map::cBonusPlace* place) const
    {
        // Null when the id finds no object or the object is not a bonus, so tests check the result
        // before they use it.
        return dynamic_cast<Map::cBonus*>(gMap->FindById(place->spawnedId));
    }
    // The bonus taken as a take ends: its GameEvent::ObjectGathered or GameEvent::DrivenAway, then
    // it leaves.
    void Take(Map::cBonus* bonus)
    {
        // The event must come before the removal: it tells the place that this was a take. A bonus
        // that is removed without it restarts the wait but gives no BonusPlaceGave.
        bonus->core.PostTaken(*bonus);
        bonus->Remove();
    }
    // The map's objects but effects.
    int Objects() const
    {
        int n = 0;
        for (int i = 0; i < gMap->Count(); ++i)
            n += dynamic_cast<Map::cEffect*>(gMap->At(i)) == nullptr;
        // The comparison counts as 1 for an object that is not an effect and 0 for an effect, so
        // passing effects do not disturb the count.
        return n;
    }
    std::vector<int> Running(const Map::cBonusPlace* place) const
    {
        std::vector<int> running;
        // Lists the indexes of the growth effects still playing, in rising order, so {0, 1} means
        // that the first two run and the later ones do not.
        for (int i = 0; i < Map::kBonusPlaceGrowthEffects; ++i)
            if (place->growth[i] && !place->growth[i]->IsStopped(false))
                running.push_back(i);
        return running;
    }
};

// Follows one full cycle on a single clock: bonus at load, take at 5000 ms, growth effects joining
// during the wait, and the next bonus, which stops them.
TEST_F(BonusPlaceTest, APlaceWaitsItsPeriodAfterATakeShowingTheGrowth)
{
    auto* place = Place("resource=Food\nresourceValue=3\nperiod=20000\n");
    Map::cBonus* first = Spawned(place);
    ASSERT_NE(first, nullptr) << "a bonus at load";
    const int32_t firstId = first->id; // the taken bonus is deleted: its memory may be reused
    EXPECT_EQ(first->core.resourceKind, ResourceKind::Food);
    EXPECT_EQ(first->core.resourceValue, 3) << "the place's amount";
    EXPECT_EQ(first->core.spawnerId, place->id);
    EXPECT_EQ(first->x, 400);
    EXPECT_EQ(first->y, 300);
    EXPECT_EQ(first->GetSupportOffset(1).x, 7) << "the place's support points";
    EXPECT_EQ(first->GetSupportOffset(1).y, 9);
    EXPECT_TRUE(Posted({GameEvent::BonusAppeared}).empty()) << "no announcement at load";
    EXPECT_TRUE(Effects("BonusRespawn").empty());

    // Effects without particles would end at their first step: these loop until stopped.
    for (FxManager::cSimplePyro* effect : place->growth)
        effect->SetPlayOnce(false);
    // The condition is never true, so Play runs the whole 5000 ms. The same form is used below
    // wherever a test just lets time pass.
    Play([] { return false; }, 5000);
    EXPECT_TRUE(Running(place).empty()) << "no growth while the bonus is out";
    Take(first);
    const Game::cEvent* gave = Last(GameEvent::BonusPlaceGave);
    ASSERT_NE(gave, nullptr);
    EXPECT_EQ(gave->nameId, place->nameId);
    EXPECT_EQ(gave->resourceKind, ResourceKind::Food);
    EXPECT_EQ(gave->amount, 3);
    // The place lets go of the bonus during the take itself, before another step is played.
    EXPECT_EQ(place->spawnedId, -1);

    Play([] { return false; }, 25);
    EXPECT_EQ(Running(place), (std::vector<int>{0})) << "growth 0 from the take";
    // 5000 + 25 + 7950 = 12975 ms, which is 7975 ms into the wait and one step short of the third
    // effect. Stopping here pins its start to a single step.
    Play([] { return false; }, 7950); // 12975 ms
    EXPECT_EQ(Running(place), (std::vector<int>{0, 1}));
    // The step to 13000 ms brings the wait to 8000 of its 20000 ms, where growth 2 starts.
    Play([] { return false; }, 25); // 13000 ms
    EXPECT_EQ(Running(place), (std::vector<int>{0, 1, 2})) << "growth 2 from 13000 ms";

    Play([&] { return place->spawnedId != -1; }, 20000);
    EXPECT_EQ(place->waitTimer.IsStopped(), true);
    Map::cBonus* next = Spawned(place);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->id, firstId);
    // The numbers show the order: 84 is BonusPlaceGave from the take and 48 is BonusAppeared from
    // the new bonus. One 48 is enough, since the bonus at load was not announced.
    EXPECT_EQ(Posted({GameEvent::BonusAppeared, GameEvent::BonusPlaceGave}),
              (std::vector<int>{84, 48}));
    EXPECT_EQ(Last(GameEvent::BonusAppeared)->x, 400);
    EXPECT_EQ(Last(GameEvent::BonusAppeared)->y, 300);
    ASSERT_EQ(Effects("BonusRespawn").size(), 1u);
    // The respawn effect lies one layer above the place.
    EXPECT_EQ(Effects("BonusRespawn")[0]->layer, place->layer + 1);
    EXPECT_FALSE(next->IsRemoved());
    EXPECT_TRUE(Running(place).empty()) << "stopped at the spawn";
}

TEST_F(BonusPlaceTest, TheNextBonusComesAtTwentyFiveSeconds)
{
    auto* place = Place("resource=Food\nresourceValue=3\nperiod=20000\n");
    Play([] { return false; }, 5000);
    Take(Spawned(place));
    const int ms = Play([&] { return place->spawnedId != -1; }, 30000);
    // The wait is counted from the take, not from the load: taken at 5000 ms with a period of
    // 20000, the next bonus comes at 25000.
    EXPECT_EQ(5000 + ms, 25000);
}

TEST_F(BonusPlaceTest, AOnceOnlyPlaceLeavesItsBonusAndGoes)
{
    auto* place = Place("resource=Gold\nresourceValue=4\nperiod=1000\nisOnce=1\n");
    Map::cBonus* bonus = Spawned(place);
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->core.resourceValue, 4);
    // The place is marked as removed during loading, but it leaves the map in the next update, so
    // the lookups by id come after one step.
    EXPECT_TRUE(place->IsRemoved());
    gMap->Update(25);
    EXPECT_EQ(gMap->FindById(20), nullptr);
    EXPECT_EQ(gMap->FindById(bonus->id), bonus);
}

TEST_F(BonusPlaceTest, TheRespawnBonusFillsEveryEmptyPlaceAtOnce)
{
    auto* empty = Place("resource=Food\nresourceValue=3\nperiod=20000\n", 20);
    auto* full = Place("resource=Gold\nresourceValue=2\nperiod=20000\n", 21);
    Map::cBonus* out = Spawned(full);
    // One place is emptied and the other keeps its bonus, so a single event meets both situations.
    Take(Spawned(empty));
    Play([] { return false; }, 1000);
    // The take's own events are dropped, so the list checked below holds what the respawn caused.
    recorder.events.clear();

    gamePostEvent(GameEvent::BonusRespawn);
    EXPECT_NE(empty->spawnedId, -1) << "spawned at once";
    EXPECT_EQ(Spawned(full), out) << "a place with its bonus out spawns nothing";
    EXPECT_EQ(Posted({GameEvent::BonusAppeared}), (std::vector<int>{48}));
    // The emptied place still had about 19000 of its 20000 ms to wait; the spawn ends that wait
    // early.
    EXPECT_TRUE(empty->waitTimer.IsStopped());
    EXPECT_TRUE(full->waitTimer.IsStopped());
}

TEST_F(BonusPlaceTest, ABonusThatLeavesWithoutATakeRestartsTheWait)
{
    struct Case {
        const char* name;
        std::string keys;
        std::function<void(Map::cBonus*)> leave;
    };
    // The first case does nothing itself: Worker's lifetime of 3000 ms in the table ends the
    // bonus. Gift has no resource, so its take posts event 108 and not the gathered event that a
    // place answers with BonusPlaceGave.
    const Case cases[] = {
        {"its lifetime", "resource=Worker\nresourceValue=1\n", [](Map::cBonus*) {}},
        {"a take without a kind (event 108)", "scoreBonus=Gift\n",
         [this](Map::cBonus* bonus) { Take(bonus); }},
        {"a quest's removal", "resource=Gold\nresourceValue=1\n",
         [](Map::cBonus* bonus) { bonus->Remove(); }},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        // Earlier places stay on the map, so each case takes a new id.
        auto* place = Place(c.keys + "period=5000\n", ++id);
        Map::cBonus* bonus = Spawned(place);
        ASSERT_NE(bonus, nullptr);
        bonus->OnLevelLoaded(); // the level's after-load pass
        // The id is kept because the bonus is deleted once it leaves; asking the map for the id is
        // safe where using the pointer would not be.
        const int32_t bonusId = bonus->id;
        c.leave(bonus);
        Play([&] { return !gMap->FindById(bonusId); }, 5000);
        // One more step lets the place notice that its bonus is gone and begin the wait.
        Play([] { return false; }, 25);
        EXPECT_EQ(place->spawnedId, -1);
        EXPECT_FALSE(place->waitTimer.IsStopped()) << "waiting again";
        EXPECT_TRUE(Posted({GameEvent::BonusPlaceGave}).empty()) << "no event 84 without a take";
        // The limit of 6000 ms leaves room beyond the period of 5000.
        Play([&] { return place->spawnedId != -1; }, 6000);
        EXPECT_NE(Spawned(place), nullptr) << "a new bonus after the period";
    }
}

TEST_F(BonusPlaceTest, ASectionWithoutABonusAddsNothingAndIsTriedAgain)
{
    struct Case {
        const char* name;
        std::string keys;
    };
    // The two cases fail differently: Ore has no section at all, while Plain has one whose object
    // is of another type. Both must leave nothing behind on the map.
    const Case cases[] = {{"a missing section", "resource=Ore\nresourceValue=1\n"},
                          {"a first object that is no bonus", "scoreBonus=Plain\n"}};
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the place is loaded, so the expected growth is exactly one: the place
        // itself.
        const int before = Objects();
        auto* place = Place(c.keys + "period=2000\n", ++id);
        gMap->Update(25);
        EXPECT_EQ(place->spawnedId, -1);
        EXPECT_EQ(Objects(), before + 1) << "only the place";
        // With a period of 2000 ms, 4100 ms covers the tries at about 2000 and 4000 and ends well
        // before a third.
        const int ms = Play([] { return false; }, 4100);
        EXPECT_EQ(ms, 4100);
        EXPECT_EQ(Objects(), before + 1) << "tried twice, nothing added";
        EXPECT_FALSE(place->waitTimer.IsStopped()) << "still trying";
        // The table mended: the next try gives the bonus.
        work.Write("data/bonus/bonuses.ini", std::string(kPlaceBonusTable) +
                                                 "[Ore]\ntype=bonus\nsubType=x\nresource=Ore\n");
        // The table has been read already, so the loaded ini files are dropped to have the next
        // try read the new one.
        iniFreeAll();
        // Adding Ore does not help the place that asks for Plain, which is still no bonus, so that
        // place is pointed to Gift instead.
        if (c.keys.find("Plain") != std::string::npos)
            place->scoreBonus.Set("Gift");
        Play([&] { return place->spawnedId != -1; }, 2100);
        EXPECT_NE(Spawned(place), nullptr);
        // The table without Ore is put back for the next case.
        work.Write("data/bonus/bonuses.ini", kPlaceBonusTable);
        iniFreeAll();
    }
}

TEST_F(BonusPlaceTest, HintsProgressAndCost)
{
    auto* place = Place("resource=Food\nresourceValue=3\nperiod=20000\n");
    // The title and spend keys start as "x" and the get key as null, so the checks prove that all
    // three were written.
    const char* title = "x";
    const char* spend = "x";
    const char* get = nullptr;
    place->GetHintKeys(&title, &spend, &get);
    EXPECT_EQ(title, nullptr);
    EXPECT_EQ(spend, nullptr);
    EXPECT_STREQ(get, "#OBJECT_HINT_WILLGET");
    Game::cResources gain;
    // The hint's gain is the place's own resourceValue, 3, not the 1 in the table's Food section.
    EXPECT_TRUE(place->GetOperationCost(&gain, nullptr, nullptr));
    EXPECT_EQ(gain[ResourceKind::Food], 3);

    Play([] { return false; }, 5000);
    char16_t text[8] = u"abc";
    float fraction = -1.0f;
    bool shown = false;
    place->GetProgress(text, &fraction, &shown);
    EXPECT_TRUE(shown);
    // 5000 ms of a period of 20000 give 0.25. The bonus has not been taken here, so the progress
    // is shown while it is still out.
    EXPECT_FLOAT_EQ(fraction, 0.25f);
    // The text started as "abc" and must come back empty.
    EXPECT_EQ(text[0], u'\0');

    auto* idle = Place("resource=Food\nresourceValue=3\n", 21);
    idle->GetProgress(text, &fraction, &shown);
    // Without a period key there is nothing to divide by, and the answer must be 0. The variable
    // still held 0.25, so the 0 was really written.
    EXPECT_FLOAT_EQ(fraction, 0.0f) << "period 0";
}

// ---- Sea bonuses --------------------------------------------------------------------------------

TEST_F(BonusPlaceTest, ASeaBonusPutsItsBonusBesideItself)
{
    struct Case {
        const char* kind;
        bool mirrored;
        gPoint at;
        bool flipped;
    };
    // The sea bonus stands at (400, 300). Unmirrored, both kinds appear 5 to the right and 5 down.
    // Mirrored, Gold goes straight down by 4 and is not flipped, while Food goes 5 to the left and
    // is flipped.
    const Case cases[] = {
        {"Gold", false, {405, 305}, false},
        {"Gold", true, {400, 304}, false},
        {"Food", false, {405, 305}, false},
        {"Food", true, {395, 305}, true},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.mirrored ? " mirrored" : ""));
        auto* sea = Place<Map::cSeaBonus>(std::string("resource=") + c.kind +
                                              "\nresourceValue=2\nisFlipX=" +
                                              (c.mirrored ? "1" : "0") + "\n",
                                          ++id, "seabonus");
        // Makes sure that the key was read, since the positions below depend on it.
        ASSERT_EQ(sea->isFlipX, c.mirrored);
        Map::cBonus* bonus = Spawned(sea);
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->x, c.at.x);
        EXPECT_EQ(bonus->y, c.at.y);
        EXPECT_EQ(bonus->isFlipX, c.flipped);
        EXPECT_EQ(sea->seaState, Map::SeaState::Shown);
    }
}

// Walks the states in order: Shown, Diving at the take, Waiting, Surfacing, and Shown again. The
// animation index follows them as 1, 4, 3, 2, 1.
TEST_F(BonusPlaceTest, ASeaBonusDivesAfterATakeAndSurfacesBeforeTheNext)
{
    auto* sea = Place<Map::cSeaBonus>("resource=Food\nresourceValue=2\nperiod=5000\n"
                                      "anim0=Sea_Water\nanim1=Sea_Shown\nanim2=Sea_Up\n"
                                      "anim3=Sea_Wait\nanim4=Sea_Down\n",
                                      20, "seabonus");
    EXPECT_TRUE(Subscribed(GameEvent::ObjectGathered, sea));
    EXPECT_TRUE(Subscribed(GameEvent::BonusRespawn, sea));
    EXPECT_EQ(sea->currentAnim, 1);
    Take(Spawned(sea));
    EXPECT_NE(Last(GameEvent::BonusPlaceGave), nullptr);
    EXPECT_EQ(sea->seaState, Map::SeaState::Diving);
    EXPECT_EQ(sea->currentAnim, 4);
    int ms = Play([&] { return sea->seaState != Map::SeaState::Diving; }, 2000);
    // The dive ends with its animation, Sea_Down, whose length in the setup is 800 ms.
    EXPECT_EQ(ms, 800) << "the dive's length";
    EXPECT_EQ(sea->seaState, Map::SeaState::Waiting);
    EXPECT_EQ(sea->currentAnim, 3);

    Play([&] { return sea->seaState != Map::SeaState::Waiting; }, 5000);
    EXPECT_EQ(sea->seaState, Map::SeaState::Surfacing);
    EXPECT_EQ(sea->currentAnim, 2);
    // The rest of the wait is read from the timer, so the two checks below add up to one
    // surfacing.
    const int left = sea->waitTimer.period - sea->waitTimer.value;
    EXPECT_EQ(left, 650) << "begun at the step that found 675 ms of the wait left";
    EXPECT_EQ(sea->spawnedId, -1);
    ms = Play([&] { return sea->spawnedId != -1; }, 2000);
    // The bonus comes when the wait ends, not when the surfacing does: 650 ms into an animation of
    // 1000.
    EXPECT_EQ(ms, left) << "the bonus at the wait's end";
    ASSERT_EQ(Effects("Bubbles").size(), 1u);
    ms = Play([&] { return sea->seaState == Map::SeaState::Shown; }, 2000);
    // The remaining 1000 - 650 = 350 ms of the surfacing play with the new bonus already out.
    EXPECT_EQ(ms, 1000 - left) << "the surfacing's length";
    EXPECT_EQ(sea->currentAnim, 1);
}

TEST_F(BonusPlaceTest, TheRespawnBonusShowsADivingSeaBonus)
{
    auto* sea = Place<Map::cSeaBonus>("resource=Gold\nresourceValue=2\nperiod=5000\n"
                                      "anim4=Sea_Down\n",
                                      20, "seabonus");
    Take(Spawned(sea));
    EXPECT_EQ(sea->seaState, Map::SeaState::Diving);
    // Posted in the middle of the dive, the event takes the sea bonus straight to Shown, past
    // Waiting and Surfacing, and the bonus is there without another step.
    gamePostEvent(GameEvent::BonusRespawn);
    EXPECT_EQ(sea->seaState, Map::SeaState::Shown);
    EXPECT_NE(Spawned(sea), nullptr);
}

// The growth effects of a plain place and of a sea bonus show at the place's screen point, on
// both screens and in the map's shake.
TEST_F(BonusPlaceTest, TheGrowthShowsAtThePlaceOnTheScreen)
{
    particles.Use(work, {"ResourceRespawn"});
    int id = 20;
    // The wide screen has 171 pixels at the side, half of 1366 - 1024, and the expected x below
    // includes them.
    for (const auto& [width, side] : {std::pair<int, int>{1024, 0}, {1366, 171}}) {
        SCOPED_TRACE(width);
        gameSetScreenValues(width, 768, side);
        auto* place = Place("resource=Food\nresourceValue=3\nperiod=20000\n", id++);
        auto* sea = Place<Map::cSeaBonus>("resource=Gold\nresourceValue=2\nperiod=20000\n",
                                          id++, "seabonus");
        for (Map::cBonusPlace* p : {static_cast<Map::cBonusPlace*>(place),
                                    static_cast<Map::cBonusPlace*>(sea)}) {
            for (FxManager::cSimplePyro* effect : p->growth)
                effect->SetPlayOnce(false);
            Take(Spawned(p));
        }
        // Two steps of 25 ms are enough, because growth 0 starts with the take.
        Play([] { return false; }, 50);
        Map::sDrawContext context;
        // An uneven shift, left by 2 and down by 5, shows whether x and y are both applied and not
        // swapped.
        context.x = -2;
        context.y = 5;
        for (Map::cBonusPlace* p : {static_cast<Map::cBonusPlace*>(place),
                                    static_cast<Map::cBonusPlace*>(sea)}) {
            p->Draw(&context);
            float x = 0, y = 0;
            ASSERT_TRUE(FakeParticles::DrawnAt(p->growth[0], x, y));
            // On the wide screen this is 400 + 171 - 2 = 569, and on the narrow one 398. The y is
            // 300 + 5 on both.
            EXPECT_EQ(x, float(400 + side - 2));
            EXPECT_EQ(y, 305.0f);
        }
    }
    // The screen values are global, so the usual size is put back for the tests that follow.
    gameSetScreenValues(1024, 768, 0);
}

} // namespace

// The eagle portal and its eagle: where a flight begins and ends, the speeds of the legs, the
// carried person hidden from pick-up to drop and set down exactly at the portal's other point,
// GameEvent::EagleStep once as the flight out begins, the flight after the level's end, a person
// gone mid-flight, an eagle without its file, and a resting eagle of the level.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/util/gameScreen.h"
#include "game/map/cObjectFactory.h"
#include "game/objects/creatures/wild/cEagle.h"
#include "game/objects/creatures/wild/cEaglePortal.h"

#include <cmath>

namespace {

class EagleTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        registry.Subscribe(GameEvent::EagleStep, &recorder);
        gameSetScreenValues(1024, 768, 0);
        work.Write("data/obstacles/sounds.ini", "[eagle]\nsound0=EagleCry\n");
        work.Write("data/creatures/eagle/eagle.ini", "[eagle]\nlayer=60\nanim0=Eagle_Fly\n"
                                                     "anim3=Eagle_Carry\n");
        AddAnimations({{"Eagle_Fly", 400}, {"Eagle_Carry", 500}});
        iniFreeAll();
        person = AddWorker(10, 300, 400);
        portal = Load<Map::cEaglePortal>("Portal1", "portal", "eagleportal",
                                         "x=300\ny=400\nboundXS=20\nboundYS=20\n", 20);
    }
    // The eagle sent to carry the person from its place to (500, 400).
    Map::cEagle* Send()
    {
        return portal->SendEagle(gPoint{300, 400}, gPoint{500, 400}, person);
    }
    // One model step of the map: updates, then animations.
    static void StepMap()
    {
        gMap->Update(25);
        gMap->UpdateAnimations(25);
    }
    static bool OnMap(const Map::cObject* object)
    {
        for (int i = 0; i < gMap->Count(); ++i)
            if (gMap->At(i) == object)
                return true;
        return false;
    }
    int Count220() const
    {
        int n = 0;
        for (const Game::cEvent& e : recorder.events)
            n += e.type == GameEvent::EagleStep;
        return n;
    }

    Map::cPerson* person = nullptr;
    Map::cEaglePortal* portal = nullptr;
};

TEST_F(EagleTest, TheFlightRunsAlongTheLineFromBeyondTheScreen)
{
    const struct {
        gPoint a, b;
        gPointF start, end;
        bool mirrored;
    } cases[] = {
        // Level: dy 0.001, from the left edge to the right one.
        {{100, 300}, {400, 300}, {-250.0f, 300.0f}, {1274.0f, 300.0f}, true},
        // Vertical: dx 0.001, from below the screen to above it.
        {{200, 500}, {200, 100}, {200.0f, 1018.0f}, {200.0f, -250.0f}, false},
        // Steeper than 45 degrees, downwards to the right: by Y, from the top.
        {{100, 100}, {200, 400}, {-16.6667f, -250.0f}, {406.0f, 1018.0f}, true},
        // Exactly 45 degrees: by X.
        {{100, 100}, {200, 0}, {-250.0f, 450.0f}, {1274.0f, -1074.0f}, true},
        // Right to left: from the right edge.
        {{600, 200}, {300, 200}, {1274.0f, 200.0f}, {-250.0f, 200.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.x) + "," + std::to_string(c.a.y) + " -> " +
                     std::to_string(c.b.x) + "," + std::to_string(c.b.y));
        Map::cEagle* eagle = portal->SendEagle(c.a, c.b, person);
        ASSERT_NE(eagle, nullptr);
        // Every point of the flight lies 30 px higher.
        EXPECT_NEAR(eagle->start.x, c.start.x, 0.01f);
        EXPECT_NEAR(eagle->start.y, c.start.y - 30.0f, 0.01f);
        EXPECT_NEAR(eagle->end.x, c.end.x, 0.01f);
        EXPECT_NEAR(eagle->end.y, c.end.y - 30.0f, 0.01f);
        EXPECT_FLOAT_EQ(eagle->pickup.x, static_cast<float>(c.a.x));
        EXPECT_FLOAT_EQ(eagle->pickup.y, static_cast<float>(c.a.y) - 30.0f);
        EXPECT_FLOAT_EQ(eagle->drop.x, static_cast<float>(c.b.x));
        EXPECT_FLOAT_EQ(eagle->drop.y, static_cast<float>(c.b.y) - 30.0f);
        EXPECT_EQ(eagle->isFlipX, c.mirrored);
        EXPECT_FLOAT_EQ(eagle->x, eagle->start.x);
        EXPECT_FLOAT_EQ(eagle->y, eagle->start.y);
        EXPECT_EQ(eagle->state, Map::EagleState::Fetching);
        EXPECT_FLOAT_EQ(eagle->objectScale, 0.8f);
        EXPECT_EQ(eagle->currentAnim, Map::EAGLE_SLOT_FLY);
    }
    // A wide screen moves the far ends out with it.
    gameSetScreenValues(1366, 768, 171);
    gPointF start;
    gPointF end;
    Map::cEaglePortal::FlightEnds(gPoint{100, 300}, gPoint{400, 300}, &start, &end);
    EXPECT_NEAR(end.x, 1616.0f, 0.01f);
}

TEST_F(EagleTest, TheEagleFetchesCarriesAndSetsThePersonDownAtTheOtherPoint)
{
    person->action = 1;
    person->idleVariation = true;
    person->actionTimer.SetPeriod(5000);
    person->actionTimer.Start(0);
    mapPlayedSounds().clear();
    Map::cEagle* eagle = Send();
    ASSERT_NE(eagle, nullptr);
    EXPECT_TRUE(OnMap(eagle));
    EXPECT_EQ(eagle->layer, 60) << "the keys of [eagle]";

    std::vector<float> fetchSteps;
    std::vector<float> carrySteps;
    bool hiddenBeforePickUp = false;
    int ms = 0;
    while (eagle->state != Map::EagleState::Leaving && ms < 20000) {
        const int before = eagle->state;
        const gPointF from{eagle->x, eagle->y};
        if (before == Map::EagleState::Fetching)
            hiddenBeforePickUp = hiddenBeforePickUp || person->carried;
        StepMap();
        ms += 25;
        const float moved = std::hypot(eagle->x - from.x, eagle->y - from.y);
        (before == Map::EagleState::Fetching ? fetchSteps : carrySteps).push_back(moved);
        if (before == Map::EagleState::Fetching && eagle->state == Map::EagleState::Carrying) {
            // Picked up within 10 px of the pick-up point: hidden, its action put aside.
            EXPECT_LT(std::hypot(eagle->x - 300.0f, eagle->y - 370.0f), 10.0f);
            EXPECT_TRUE(person->carried);
            EXPECT_EQ(person->action, 0);
            EXPECT_FALSE(person->idleVariation);
            EXPECT_TRUE(person->actionTimer.IsStopped());
            EXPECT_EQ(eagle->currentAnim, Map::EAGLE_SLOT_CARRY);
        }
        if (eagle->state == Map::EagleState::Carrying) {
            EXPECT_TRUE(person->carried) << "hidden while carried, " << ms << " ms";
        }
    }
    EXPECT_FALSE(hiddenBeforePickUp);
    EXPECT_EQ(mapSoundCount("EagleCry"), 1) << "the portal's sound 0";
    ASSERT_EQ(eagle->state, Map::EagleState::Leaving);
    ASSERT_GT(fetchSteps.size(), 2u);
    ASSERT_GT(carrySteps.size(), 2u);
    for (float step : fetchSteps)
        EXPECT_NEAR(step, 17.5f, 0.01f) << "0.7 px/ms free";
    for (float step : carrySteps)
        EXPECT_NEAR(step, 13.3f, 0.01f) << "25 / 1.3 -> 19 ms a step while carrying";
    // Set down exactly at the portal's other point.
    EXPECT_FALSE(person->carried);
    EXPECT_FLOAT_EQ(person->x, 500.0f);
    EXPECT_FLOAT_EQ(person->y, 400.0f);
    EXPECT_EQ(eagle->currentAnim, Map::EAGLE_SLOT_FLY);
    EXPECT_EQ(Count220(), 0) << "posted as the flight out begins";

    // The flight out: GameEvent::EagleStep once, the eagle leaves the map at its end point.
    float lastX = eagle->x;
    ms = 0;
    while (OnMap(eagle) && ms < 20000) {
        lastX = eagle->x;
        StepMap();
        ms += 25;
    }
    EXPECT_FALSE(OnMap(eagle)) << "gone at its end point";
    EXPECT_GT(lastX, 1274.0f - 10.0f - 17.5f);
    ASSERT_EQ(Count220(), 1);
    const Game::cEvent* left = Last(GameEvent::EagleStep);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->typeId, Map::mapNameId("eagle"));
    EXPECT_NEAR(left->x, 500, 10) << "its point as the flight out began";
    EXPECT_NEAR(left->y, 370, 10);
}

TEST_F(EagleTest, AnEagleInFlightKeepsFlyingAfterTheLevelsEnd)
{
    Map::cEagle* eagle = Send();
    int ms = 0;
    while (OnMap(eagle) && eagle->state != Map::EagleState::Leaving && ms < 20000) {
        gMap->UpdateAfterLevelEnd(25);
        ms += 25;
    }
    EXPECT_EQ(eagle->state, Map::EagleState::Leaving);
    EXPECT_FLOAT_EQ(person->x, 500.0f) << "set down as during play";
    for (int i = 0; i < 200; ++i)
        gMap->UpdateAfterLevelEnd(25);
    EXPECT_TRUE(OnMap(eagle)) << "nothing removes it after the level's end";
    EXPECT_NEAR(eagle->x, 1274.0f, 17.5f) << "it reached its end point";
    EXPECT_EQ(Count220(), 1);
}

TEST_F(EagleTest, APersonGoneMidFlightEndsTheCarrying)
{
    int personId = 11;
    for (const int goneIn : {Map::EagleState::Fetching, Map::EagleState::Carrying}) {
        SCOPED_TRACE(goneIn);
        person = AddWorker(personId++, 300, 400);
        Map::cEagle* eagle = Send();
        int ms = 0;
        while (eagle->state != goneIn && ms < 20000) {
            StepMap();
            ms += 25;
        }
        person->Remove();
        StepMap(); // the person leaves the map at the end of this step
        StepMap(); // the eagle finds it gone
        EXPECT_EQ(eagle->state, Map::EagleState::Leaving);
        StepMap(); // the flight out begins
        EXPECT_EQ(eagle->state, Map::EagleState::Leaving);
        EXPECT_EQ(Count220(), 1);
        recorder.events.clear();
    }
}

TEST_F(EagleTest, AnEagleWithoutItsFileStillFlies)
{
    work.Remove("data/creatures/eagle/eagle.ini");
    iniFreeAll();
    Map::cEagle* eagle = Send();
    ASSERT_NE(eagle, nullptr);
    EXPECT_EQ(eagle->anims[0].id, 0) << "no animations";
    const float startX = eagle->x;
    StepMap();
    EXPECT_NEAR(eagle->x - startX, 17.5f, 0.01f);
    EXPECT_EQ(eagle->state, Map::EagleState::Fetching);
}

TEST_F(EagleTest, ASentEagleTakesTheFactorysNextId)
{
    cObjectFactory factory;
    factory.nextId = 300;
    gObjectFactory = &factory;
    Map::cEagle* eagle = Send();
    gObjectFactory = nullptr;
    ASSERT_NE(eagle, nullptr);
    EXPECT_EQ(eagle->id, 300);
    EXPECT_EQ(factory.nextId, 301);
    EXPECT_STREQ(eagle->type.c_str(), "eagle");
    EXPECT_EQ(eagle->layer, 60);
}

} // namespace

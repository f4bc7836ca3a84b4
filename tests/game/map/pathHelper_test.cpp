// The path helper's flare: started by its target's events, shuttling between its two points,
// crossing teleporters and stopped by a click on its arrow.
#include "mapTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cPathFinder.h"
#include "game/map/cPathHelper.h"
#include "game/rules/gameEvents.h"

#include <algorithm>
#include <typeinfo>

namespace {

using Map::cPathHelper;

// Puts a helper between two named objects on an open grid, so the flare's way is nearly a straight
// line of 400 pixels. Tests drive it by posting events and by calling Update in steps of 25 ms.
class PathHelper : public MapTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because it makes the map and with it gPathFinder.
        MapTest::SetUp();
        gPathFinder->CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, nullptr);
        Named("Gate", 1, 100.0f, 300.0f, gPoint{0, 20}); // A = (100, 320)
        Named("Arrow", 2, 500.0f, 300.0f, gPoint{0, 0}); // B = (500, 300)
    }
    Map::cObject* Named(const char* text, int id, float x, float y, gPoint support)
    {
        auto* object = new Map::cObject();
        object->id = id;
        object->x = x;
        object->y = y;
        object->supports[0] = support;
        object->SetName(text);
        gMap->AddObject(object);
        return object;
    }
    cPathHelper* Helper(const char* target, const char* arrow)
    {
        auto* helper = new cPathHelper();
        helper->id = 9;
        // The names must be set before OnLevelLoaded, which looks up the objects and takes the
        // points from them. Registering afterwards is what lets posted events reach the helper.
        helper->SetTargetName(target);
        helper->SetArrowName(arrow);
        gMap->AddObject(helper);
        helper->OnLevelLoaded();
        helper->RegisterInLists(&registry);
        return helper;
    }
    void Post(int type, const char* text)
    {
        // The event carries only the id of the name, so a helper recognises its target and its
        // arrow by name and not by object id.
        gamePostEvent(type, [text](Game::cEvent& e) { e.nameId = Map::mapNameId(text); });
    }
    // The flare's x after each of n updates of 25 ms.
    std::vector<float> Run(cPathHelper* helper, int n)
    {
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            helper->Update(25);
            // The position is taken after the update, so entry i belongs to the time (i + 1) x 25
            // ms.
            xs.push_back(helper->flare->GetPosition().x);
        }
        return xs;
    }
};

TEST_F(PathHelper, PointsComeFromTheNamedObjects)
{
    cPathHelper* helper = Helper("Gate", "Arrow");
    // A is the target's position plus its support offset: (100, 300) + (0, 20).
    EXPECT_EQ(helper->pointA.x, 100);
    EXPECT_EQ(helper->pointA.y, 320);
    EXPECT_EQ(helper->pointB.x, 500);
    EXPECT_EQ(helper->pointB.y, 300);
    ASSERT_NE(helper->flare, nullptr);
    EXPECT_STREQ(helper->flare->GetName(), "TaskFlare");
    EXPECT_FALSE(helper->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_STREQ(helper->GetTargetName(), "Gate");
    EXPECT_STREQ(helper->GetArrowName(), "Arrow");

    // Both names are needed.
    cPathHelper* half = Helper("Gate", "");
    // Gate exists, yet its point is not taken either: with one name missing both points stay at
    // zero.
    EXPECT_EQ(half->pointA.x, 0);
    EXPECT_EQ(half->pointB.x, 0);
}

TEST_F(PathHelper, TheFactoryMakesItAndKeysNameItsObjects)
{
    work.Write("data/level.ini",
               "[Helper1]\ntype=pathhelper\nx=5\ny=6\ntarget=Gate\narrow=Arrow\n");
    iniFreeAll();
    cObjectFactory factory;
    Map::cObject* made = factory.Create("pathhelper", "");
    // The exact type is checked before the static_cast below, which would not notice a wrong one.
    ASSERT_EQ(typeid(*made), typeid(cPathHelper));
    auto* helper = static_cast<cPathHelper*>(made);
    ASSERT_TRUE(helper->LoadFromIni("data/level.ini", "Helper1"));
    EXPECT_STREQ(helper->GetTargetName(), "Gate");
    EXPECT_STREQ(helper->GetArrowName(), "Arrow");
    EXPECT_EQ(helper->x, 5.0f);
    // This helper was not added to the map, so the test has to delete it.
    Map::mapDeleteObject(made);
}

TEST_F(PathHelper, TheFlareShuttlesUntilTheArrowIsClicked)
{
    cPathHelper* helper = Helper("Gate", "Arrow");
    const float idle = helper->flare->GetPosition().x;
    // Without an event the updates leave the flare where it is.
    EXPECT_EQ(Run(helper, 4), std::vector<float>(4, idle));
    EXPECT_FALSE(helper->active);

    Post(GameEvent::ObjectCompleted, "Gate");
    EXPECT_TRUE(helper->active);
    EXPECT_EQ(helper->flare->GetState(), FxManager::PyroState::Playing);
    // Paths run between cell centres: within a cell of the points.
    EXPECT_NEAR(helper->flare->GetPosition().x, 100.0f, 10.0f);
    EXPECT_FLOAT_EQ(helper->follower.speed, cPathHelper::kFlareSpeed);

    // 400 pixels at 0.1 px/ms: B after about 4 s, A again after about 8 s.
    const std::vector<float> xs = Run(helper, 480);
    const auto far = std::max_element(xs.begin(), xs.end());
    EXPECT_NEAR(*far, 500.0f, 10.0f);
    EXPECT_NEAR(static_cast<float>(far - xs.begin() + 1) * 25.0f, 4000.0f, 300.0f);
    // The search starts at the far end, since from the beginning it would find the start at A and
    // say nothing about the return.
    const auto near = std::min_element(far, xs.end());
    EXPECT_NEAR(*near, 100.0f, 10.0f);
    EXPECT_GT(xs.back(), *near); // turned at A again

    Post(GameEvent::SubjectClicked, "Gate"); // not the arrow
    EXPECT_TRUE(helper->active);
    Post(GameEvent::SubjectClicked, "Arrow");
    EXPECT_FALSE(helper->active);
    EXPECT_NE(helper->flare->GetState(), FxManager::PyroState::Playing);
    const std::vector<float> still = Run(helper, 8);
    // After the click the flare stays where it was stopped, and does not go back to A.
    EXPECT_TRUE(std::all_of(still.begin(), still.end(), [&](float x) { return x == xs.back(); }));
}

TEST_F(PathHelper, EventsNamingTheTargetStartTheFlare)
{
    struct Case {
        const char* target;
        int event;
        const char* named;
        bool starts;
    };
    // The three events about the target's progress start the flare, but only under the target's
    // own name. A click on the target is not among them.
    const Case cases[] = {
        {"Gate", GameEvent::ObjectCompleted, "Gate", true},
        {"Gate", GameEvent::ObjectGathered, "Gate", true},
        {"Gate", GameEvent::DrivenAway, "Gate", true},
        {"Gate", GameEvent::ObjectCompleted, "Arrow", false},
        {"Gate", GameEvent::SubjectClicked, "Gate", false},
        {"", GameEvent::ObjectCompleted, "", false}, // an empty name matches nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " " << c.event << " " << c.named);
        cPathHelper* helper = Helper(c.target, "Arrow");
        Post(c.event, c.named);
        EXPECT_EQ(helper->active, c.starts);
        // The helper stays in the map, so it is taken off the lists to keep the next case's events
        // from reaching it.
        registry.Unsubscribe(helper);
    }

    // Here the arrow name is empty, and so is the name in the click. Two empty names must not
    // count as a match, or any nameless click would stop this helper.
    cPathHelper* helper = Helper("Gate", "");
    Post(GameEvent::ObjectCompleted, "Gate");
    Post(GameEvent::SubjectClicked, ""); // a nameless click stops no helper without an arrow
    EXPECT_TRUE(helper->active);
}

TEST_F(PathHelper, RegistersItsFourEventsInOrder)
{
    cPathHelper* helper = Helper("Gate", "Arrow");
    // The fixture's registry already holds this helper. A fresh one shows what a single
    // RegisterInLists call adds: one entry for each of the four types and none for PersonArrived.
    Game::cEventRegistry own;
    helper->RegisterInLists(&own);
    for (int type : {GameEvent::SubjectClicked, GameEvent::DrivenAway, GameEvent::ObjectGathered,
                     GameEvent::ObjectCompleted})
        EXPECT_EQ(own.List(type)->Count(), 1) << type;
    EXPECT_EQ(own.List(GameEvent::PersonArrived)->Count(), 0);
}

TEST_F(PathHelper, TheFlareCrossesATeleporter)
{
    auto* teleporter = new Map::cObject();
    teleporter->id = 5;
    teleporter->x = 300.0f;
    teleporter->y = 310.0f;
    teleporter->boundXS = 10;
    teleporter->boundYS = 30;
    teleporter->supports[0] = gPoint{100, 0}; // the way out: (400, 310)
    teleporter->typeId = Map::mapNameId("brokenPath");
    teleporter->subTypeId = Map::mapNameId("teleporter");
    gMap->AddObject(teleporter);
    cPathHelper* helper = Helper("Gate", "Arrow");
    Post(GameEvent::ObjectCompleted, "Gate");

    // 120 updates are 3 seconds: about 1.9 to reach the teleporter, 0.3 inside and 0.8 for some 80
    // pixels beyond x = 400. The flare is then near 480 and has not turned at B yet.
    const std::vector<float> xs = Run(helper, 120);
    // Held inside for 300 ms, then out at (400, 310), and on towards B.
    const auto in = std::adjacent_find(xs.begin(), xs.end());
    ASSERT_NE(in, xs.end());
    EXPECT_GT(*in, 290.0f);
    EXPECT_LT(*in, 310.0f);
    const auto out = std::find_if(in, xs.end(), [](float x) { return x >= 399.0f; });
    ASSERT_NE(out, xs.end());
    // 300 ms are 12 updates between the first held sample and the first one outside.
    EXPECT_EQ((out - in) * 25, 300);
    EXPECT_TRUE(std::all_of(in, out, [&](float x) { return x == *in; }));
    // The flare comes out exactly on the teleporter's support point, 300 + 100, and does not walk
    // on within the same update.
    EXPECT_FLOAT_EQ(*out, 400.0f);
    EXPECT_GT(xs.back(), 400.0f);
    // The walk after the jump still ends at B, in the centre of its cell: column 67, x = 504.
    EXPECT_NEAR(helper->follower.LastPoint().x, 500, 10);
}

} // namespace

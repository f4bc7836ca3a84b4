// Appearing obstacles: the handler's events and the 5000 ms wait, standing only once nobody
// has to pass, the take, the fade and the deletion without event 25.
#include "game/objects/obstacleTestKit.h"

#include "game/objects/obstacles/cAppearObstacle.h"

namespace {

using Map::cAppearObstacle;

// Follows an appearing obstacle from absent, through waiting and standing, to taken, faded and
// deleted. The tests hand it its handler's events directly and step time by 25 ms, either for the
// obstacle alone with Advance or for the whole map with Play. Persons listed as crossing hold it
// back after the wait, and the path grid shows when it blocks. The last test pays for a take,
// sends a worker and follows the obstacle until the map no longer knows its id.
class AppearTest : public ObstacleTest {
protected:
    void SetUp() override
    {
        ObstacleTest::SetUp();
        // This replaces the whole file the base fixture wrote, so the refusal sound has to be
        // repeated beside the new one.
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[appear]\nsound0=Crumble\n");
        iniFreeAll();
    }
    // At (400, 300), its rectangle 380..420 × 280..320, appearing after Gold1's events.
    cAppearObstacle* Obstacle(const std::string& keys = "handlerName=Gold1\n", int id = 30)
    {
        // Keys passed in take the place of the default ones, so a caller that still wants the
        // handler must name it again, as the take test does.
        return Load<cAppearObstacle>("Appear" + std::to_string(id), "appear_obstacle", "simple",
                                     "x=400\ny=300\nobstacleXS=20\nobstacleYS=20\nsupportY=30\n"
                                     "soundKey=appear\nPerson_Get_Resource_Time=1000\n" + keys,
                                     id);
    }
    Map::cPerson* Person(int id, float x, float y)
    {
        auto* person = new Map::cPerson();
        person->id = id;
        person->x = x;
        person->y = y;
        gMap->AddObject(person);
        return person;
    }
    // An event that carries just a type and a name; no object called Gold1 has to be on the map.
    static Game::cEvent Naming(int type, const char* name)
    {
        Game::cEvent event(type);
        event.nameId = Map::mapNameId(name);
        return event;
    }
    // Updates the obstacle alone, so nothing else on the map moves. Times are rounded up to whole
    // steps: 4975 ms is 199 updates.
    static void Advance(cAppearObstacle* obstacle, int ms)
    {
        for (int t = 0; t < ms; t += 25)
            obstacle->Update(25);
    }
    bool Blocked(int x, int y) const
    {
        // Looks only at the grid cell holding the point, not at the obstacle's whole rectangle.
        return (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0).walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
};

TEST_F(AppearTest, TheHandlersEventsStartTheWait)
{
    struct Case {
        const char* name;
        std::string keys;
        Game::cEvent event;
        bool appears;
    };
    // Both the type and the name must match: the right name on event 25 does nothing, and neither
    // does a known type when handler and event have no name.
    const Case cases[] = {
        {"completed", "handlerName=Gold1\n", Naming(27, "Gold1"), true},
        {"gathered", "handlerName=Gold1\n", Naming(83, "Gold1"), true},
        {"driven away", "handlerName=Gold1\n", Naming(108, "Gold1"), true},
        {"another object", "handlerName=Gold1\n", Naming(27, "Gold2"), false},
        {"another event", "handlerName=Gold1\n", Naming(25, "Gold1"), false},
        {"a nameless handler and event", "", Game::cEvent(27), false},
    };
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cAppearObstacle* obstacle = Obstacle(c.keys, id++);
        EXPECT_FALSE(obstacle->HasFlag(Map::OBJECT_CLICKABLE));
        EXPECT_FALSE(obstacle->IsOperable());
        obstacle->OnEvent(c.event);
        Advance(obstacle, 4975);
        EXPECT_EQ(obstacle->appearState, Map::APPEAR_ABSENT);
        // The 200th step completes the 5000 ms, so the limit itself counts as reached.
        Advance(obstacle, 25);
        EXPECT_EQ(obstacle->appearState, c.appears ? Map::APPEAR_STANDING : Map::APPEAR_ABSENT);
    }
    // The cases call OnEvent themselves, so the subscriptions need their own check, made on the
    // first case's obstacle.
    for (int type : {GameEvent::ObjectCompleted, GameEvent::ObjectGathered, GameEvent::DrivenAway})
        EXPECT_TRUE(Subscribed(type, gMap->FindById(30))) << type;

    cAppearObstacle* again = Obstacle("handlerName=Gold1\n", 40);
    again->OnEvent(Naming(27, "Gold1"));
    Advance(again, 3000);
    again->OnEvent(Naming(83, "Gold1"));
    // 7975 ms after the first event but only 4975 after the second: still absent, which a wait
    // counted from the first would not give.
    Advance(again, 4975);
    EXPECT_EQ(again->appearState, Map::APPEAR_ABSENT) << "the second event restarted the wait";
    Advance(again, 25);
    EXPECT_EQ(again->appearState, Map::APPEAR_STANDING);
    EXPECT_STREQ(again->GetHandlerName(), "Gold1");
    again->SetHandlerName("Gold2");
    EXPECT_STREQ(again->GetHandlerName(), "Gold2");
}

TEST_F(AppearTest, ItStandsOnlyOnceNobodyHasToPass)
{
    cAppearObstacle* obstacle = Obstacle();
    EXPECT_FALSE(Blocked(400, 300));
    Map::cPerson* out = Person(50, 300, 300);
    Map::cPerson* home = Person(51, 500, 300);
    // The two start on opposite sides of the rectangle, at x 300 and 500, and each has to cross
    // it.
    obstacle->AddPersonOnWayOut(out);
    obstacle->AddPersonOnWayHome(home);
    obstacle->OnEvent(Naming(27, "Gold1"));
    Advance(obstacle, 5000);
    // The wait is over, but with persons still listed the obstacle stops at appearing.
    EXPECT_EQ(obstacle->appearState, Map::APPEAR_APPEARING);

    struct Step {
        float outX, homeX;
        int state;
    };
    // The person going out must cross twice. Reaching 500 only moves it to the way home list, so
    // the obstacle goes on waiting until it is back at 300, although the other one left the lists
    // in the second step.
    const Step steps[] = {
        {400, 400, Map::APPEAR_APPEARING}, // both inside
        {500, 300, Map::APPEAR_APPEARING}, // the home-goer through; the other now on its way home
        {400, 300, Map::APPEAR_APPEARING}, // back inside
        {300, 300, Map::APPEAR_STANDING},  // through again: both lists empty
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        out->x = s.outX;
        home->x = s.homeX;
        obstacle->Update(25);
        EXPECT_EQ(obstacle->appearState, s.state);
    }
    EXPECT_TRUE(obstacle->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(obstacle->HasFlag(Map::OBJECT_OBSTACLE));
    EXPECT_TRUE(Blocked(400, 300));
    EXPECT_TRUE(obstacle->IsOperable());

    // A listed person deleted from the map keeps nothing waiting.
    cAppearObstacle* second = Obstacle("handlerName=Gold1\n", 31);
    Map::cPerson* gone = Person(52, 300, 300);
    second->AddPersonOnWayOut(gone);
    second->OnEvent(Naming(108, "Gold1"));
    Advance(second, 5000);
    EXPECT_EQ(second->appearState, Map::APPEAR_APPEARING);
    EXPECT_TRUE(second->ContainsPerson(52, Map::CROSSING_WAY_OUT));
    gone->Remove();
    // The map is stepped here, not the obstacle alone, so that the removed person is dealt with
    // too.
    gMap->Update(25);
    EXPECT_EQ(second->appearState, Map::APPEAR_STANDING);
}

TEST_F(AppearTest, TakenItFadesAndIsDeletedWithoutEvent25)
{
    cAppearObstacle* obstacle = Obstacle("handlerName=Gold1\nPerson_Get_Resource_Time_Food=3\n");
    // Filled with a dummy text, so a null afterwards proves that GetHintKeys wrote it.
    const char* keys[3] = {"x", "x", "x"};
    obstacle->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_STREQ(keys[0], "#OBJECT_HINT_GET");
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    EXPECT_EQ(keys[2], nullptr);
    obstacle->OnEvent(Naming(27, "Gold1"));
    // Nobody is listed as crossing, so it becomes operable as soon as the wait ends.
    Play([&] { return obstacle->IsOperable(); });
    Map::cPerson* worker = AddWorker(10, 400, 400);
    // One food short of the 3 the section asks for.
    store.amounts = Game::cResources{{0, 2, 0, 0}};
    EXPECT_EQ(obstacle->TryStartOperation(true), Map::StartAnswer::Refused) << "cannot pay";
    gResourceStore = nullptr;
    EXPECT_EQ(obstacle->TryStartOperation(true), Map::StartAnswer::Refused) << "no store";
    // The store must be back before the order, which is paid from it.
    gResourceStore = &store;
    store.amounts = Game::cResources{{0, 3, 0, 0}};
    OrderAndArrive(obstacle, worker);
    EXPECT_TRUE(obstacle->operation.deliver);
    EXPECT_EQ(obstacle->operation.kind, OperationKind::GetResource);
    EXPECT_TRUE(obstacle->closed);
    // Kept because the obstacle is deleted during the fade below; after that only the id may be
    // used.
    const int id = obstacle->id;
    Play([&] { return obstacle->appearState == Map::APPEAR_FADING; });
    EXPECT_EQ(mapSoundCount("Crumble"), 1);
    const int fade = Play([&] { return gMap->FindById(id) == nullptr; });
    // The step that ended the previous Play already counted 25 ms of the fade, leaving 39 steps:
    // 1000 - 25 = 975.
    EXPECT_EQ(fade, 975) << "1000 ms from the step that took it";
    EXPECT_TRUE(About(25, id).empty()) << "deleted, not removed";
    EXPECT_FALSE(Blocked(400, 300)) << "its cells freed with it";

    cAppearObstacle* other = Obstacle("handlerName=Gold1\n", 31);
    other->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    // The array still held the spend hint from the first obstacle, so the null was written by this
    // call: without a food price there is nothing to spend.
    EXPECT_EQ(keys[1], nullptr) << "free to take";
    EXPECT_TRUE(other->RemoveNow());
    EXPECT_TRUE(other->IsRemoved());
}

} // namespace

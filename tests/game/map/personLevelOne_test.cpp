// Persons on the demo's level 1, loaded from its map.ini and map.bin by the map's loading steps:
// the workers controller creates a Worker at the barn from data/person/persons.ini, sends it to
// the ore mine along the river's only gap, and two Workers repair a test subject made from the
// road crack's section.
#include "factoryTestKit.h"
#include "workTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "engine/graphics/grDevice.h"
#include "core/fx/cSimplePyro.h"
#include "game/map/cPerson.h"
#include "game/map/mapLevel.h"
#include "support/rdDrawCapture.h"

#include <cmath>
#include <typeinfo>

namespace {

// Fixture for one freshly loaded level per test. SetUp points the global store and controller at
// the fixture's own members, so gameplay code and assertions see the same objects. The recorder is
// subscribed there to seven event types, and a test that expects an empty event list says nothing
// about other types. The simulation moves only when a test calls gMap->Update, which keeps timings
// repeatable.
class PersonLevelOne : public WideCaptureTest {
protected:
    void SetUp() override
    {
        // The base set-up and the level load come first, because the lines after them already look
        // up objects through gMap.
        WideCaptureTest::SetUp();
        LoadDemoLevelOne();
        // RoadCrack1 lies broken across the river's gap: its cells are freed so walks cross it.
        const Map::cObject* crack = gMap->FindByName("RoadCrack1");
        ASSERT_NE(crack, nullptr);
        gMap->MarkObstacle(crack->id, false);
        // Both globals hold addresses of fixture members, so TearDown has to clear them before
        // those members are destroyed.
        gResourceStore = &store;
        gWorkersController = &controller;
        for (int type :
             {GameEvent::PersonStartsWalk, GameEvent::PersonArrived, GameEvent::PersonLeavesHome,
              GameEvent::WorkerCreated, GameEvent::ResourcesChanged, GameEvent::ResourcesAdded,
              GameEvent::ResourcesSpent})
            registry.Subscribe(type, &recorder);
        barn = gameFindBarn();
        // A fatal failure here skips the test body, so tests may use barn without checking it.
        ASSERT_NE(barn, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, so the map may be null. It is destroyed
        // while the store and controller can still be reached through their globals.
        if (gMap)
            cMap::Destroy();
        gWorkersController = nullptr;
        gResourceStore = nullptr;
        WideCaptureTest::TearDown();
    }
    // Filters the recorded events by type and keeps their order. The result is a copy, so it stays
    // valid when later updates record more events, but it must be fetched again to see them.
    std::vector<Game::cEvent> Events(int type) const
    {
        std::vector<Game::cEvent> found;
        for (const Game::cEvent& e : recorder.events)
            if (e.type == type)
                found.push_back(e);
        return found;
    }
    // Home id -1 makes the controller choose the home and hire the Worker, which also changes the
    // store and records events. Tests that count later events clear the recorder afterwards.
    Map::cPerson* NewWorker()
    {
        return controller.CreatePerson(barn->GetSupportPoint(0), "Worker", -1, false);
    }

    Game::cResourceStore store;
    Game::cWorkersController controller;
    EventRecorder recorder;
    Map::cObject* barn = nullptr;
};

TEST_F(PersonLevelOne, CreatePersonMakesAHiddenWorkerAtHomeInTheBarn)
{
    // Counted before the creation, so the check below doesn't depend on how many objects the level
    // holds.
    const int objects = gMap->Count();
    Map::cPerson* person =
        controller.CreatePerson(barn->GetSupportPoint(0), "Worker", -1, true);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(typeid(*person), typeid(Map::cPerson));
    EXPECT_EQ(gMap->FindById(person->id), person);
    EXPECT_EQ(gMap->Count(), objects + 1);
    EXPECT_EQ(person->x, 180.0f);
    EXPECT_EQ(person->y, 390.0f);
    EXPECT_TRUE(person->IsHidden());
    EXPECT_TRUE(person->closed);
    EXPECT_TRUE(person->atHome);
    // The -1 passed as home has been replaced by the barn's id.
    EXPECT_EQ(person->homeId, barn->id);
    EXPECT_EQ(person->kind, Map::mapNameId("Worker"));
    EXPECT_FLOAT_EQ(person->speed, 0.12f) << "the level's current speed";
    EXPECT_FALSE(person->appearanceTimer.IsStopped()) << "the start flag";
    EXPECT_EQ(person->appearanceTimer.period, 1000);
    EXPECT_FALSE(person->comeOutTimer.IsStopped());
    ASSERT_EQ(controller.roster.Count(), 1);
    EXPECT_EQ(controller.roster.At(0), person->id);
    // The section's keys: the walk animations in every direction, the sound sets.
    const uint32_t walk = Core::gAnimationManager.Get("Worker_Walk")->id;
    for (const Core::cAnimationPlayer& player : person->animations[2].players)
        EXPECT_EQ(player.id, walk);
    EXPECT_EQ(person->animations[3].players[5].id, Core::gAnimationManager.Get("Worker_WalkBag")->id);
    EXPECT_EQ(person->animations[8].players[0].id, Core::gAnimationManager.Get("Worker_Work")->id);
    EXPECT_STREQ(person->gatherSounds.entries[0].name.c_str(), "Pick");
    EXPECT_STREQ(person->voiceSounds.entries[0].name.c_str(), "WorkerYes");
    ASSERT_NE(person->effects[0], nullptr);
    EXPECT_STREQ(person->effects[0]->GetName(), "RunningTrail");
    // One more Worker in the store, then the hiring.
    EXPECT_EQ(store.amounts[ResourceKind::Worker], 1);
    std::vector<int> types;
    for (const Game::cEvent& e : recorder.events)
        types.push_back(e.type);
    // The whole list is compared, so an extra event or a different order among the subscribed
    // types fails too.
    EXPECT_EQ(types, (std::vector<int>{GameEvent::ResourcesChanged, GameEvent::ResourcesAdded,
                                       GameEvent::WorkerCreated}));
    EXPECT_EQ(recorder.events[1].resourceKind, ResourceKind::Worker);
    EXPECT_EQ(recorder.events[1].amount, 1);
    EXPECT_EQ(recorder.events[1].param0, 1);
}

// Failed creations, by unknown section or null name, must leave the map, roster and events
// untouched. A given home id is stored as passed and means no hiring: no events, and the
// appearance timer stays stopped although the start flag is true. The person still joins the
// roster.
TEST_F(PersonLevelOne, CreatePersonWithAHomeOrWithoutASection)
{
    const int objects = gMap->Count();
    EXPECT_EQ(controller.CreatePerson(gPoint{100, 100}, "Nobody", -1, true), nullptr);
    EXPECT_EQ(controller.CreatePerson(gPoint{100, 100}, nullptr, -1, true), nullptr);
    EXPECT_EQ(gMap->Count(), objects);
    EXPECT_EQ(controller.roster.Count(), 0);
    EXPECT_TRUE(recorder.events.empty());

    Map::cPerson* person = controller.CreatePerson(gPoint{100, 100}, "Worker", 7, true);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->homeId, 7);
    EXPECT_TRUE(person->appearanceTimer.IsStopped());
    EXPECT_TRUE(recorder.events.empty()) << "not hired";
    EXPECT_EQ(controller.roster.Count(), 1);
}

TEST_F(PersonLevelOne, AWorkerFromTheBarnWalksThroughTheRiversGapToTheOreMine)
{
    Map::cPerson* person = NewWorker();
    ASSERT_NE(person, nullptr);
    const Map::cObject* mine = gMap->FindByName("OreMine1");
    ASSERT_NE(mine, nullptr);
    // Drops the events of the hiring, so that the counts below belong to the walk alone.
    recorder.events.clear();
    ASSERT_TRUE(gameSendPersonToObject(person->id, mine->id, 2, -1, 0.0f));
    EXPECT_EQ(person->state, Map::PersonState::Walking);
    EXPECT_FALSE(person->IsHidden());
    EXPECT_EQ(Events(GameEvent::PersonStartsWalk).size(), 1u);
    EXPECT_EQ(Events(GameEvent::PersonLeavesHome).size(), 1u) << "it leaves the barn";

    // Copied before the first update, because the checks after arrival still need the full path.
    const cPath path = person->follower.points;
    ASSERT_GE(path.Count(), 2);
    int length = 0;
    for (int i = 1; i < path.Count(); ++i) {
        const sPathPoint a = path.At(i - 1), b = path.At(i);
        // Each segment is cut to whole pixels before it is added, as walkedDistance is compared
        // exactly below. Ten separate diagonal segments of 10 by 10 pixels give 10 * 14 = 140,
        // while cutting only the total would give 141.
        length += static_cast<int>(std::sqrt(static_cast<float>(
            (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z))));
    }
    const float speed = person->EffectiveSpeed();
    EXPECT_FLOAT_EQ(speed, 0.12f);

    int ms = 0;
    // The limit is simulated time, at most 2400 updates, so a person that never arrives ends in a
    // failed event count and not in an endless loop.
    while (Events(GameEvent::PersonArrived).empty() && ms < 60000) {
        gMap->Update(25);
        ms += 25;
        const int column = cPathFinder::ColumnOf(static_cast<int>(person->x));
        const int row = cPathFinder::RowOf(static_cast<int>(person->y));
        // At 0.12 pixels per ms an update covers about 3 pixels of a 10 pixel cell, so a straight
        // crossing is sampled several times.
        ASSERT_EQ(gPathFinder->WalkClass(column, row, 0), 0)
            << "at " << person->x << "," << person->y << " after " << ms << " ms";
        // Columns 64 to 72 span x 469 to 558, since a column starts at column * 10 - 171. Within
        // them the gap is y 360 to 419, rows 36 to 41.
        if (column >= 64 && column <= 72) {
            ASSERT_TRUE(person->y >= 360.0f && person->y < 420.0f)
                << "in the river at " << person->x << "," << person->y;
        }
    }
    const std::vector<Game::cEvent> arrived = Events(GameEvent::PersonArrived);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].objectId, person->id);
    EXPECT_EQ(arrived[0].objectId2, mine->id);
    EXPECT_GE(static_cast<float>(ms), static_cast<float>(length) / speed);
    // Each segment may cost up to one additional update. A path of 4 points and 600 pixels at 0.12
    // may take 5000 to 5075 ms.
    EXPECT_LE(static_cast<float>(ms),
              static_cast<float>(length) / speed + 25.0f * static_cast<float>(path.Count() - 1));
    EXPECT_EQ(person->walkedDistance, length);
    const sPathPoint end = path.At(path.Count() - 1);
    EXPECT_FLOAT_EQ(person->x, static_cast<float>(end.x));
    EXPECT_FLOAT_EQ(person->y, static_cast<float>(end.y));
}

TEST_F(PersonLevelOne, TwoWorkersRepairATestSubjectFromTheRoadCracksSection)
{
    auto* subject = new NotingSubject();
    subject->id = 500;
    ASSERT_TRUE(subject->LoadFromIni("data/maps/1/map.ini", "RoadCrack1"));
    EXPECT_EQ(subject->operationTable.Time(OperationKind::Repair), 3000);
    gMap->AddObject(subject);
    subject->RegisterInLists(&registry);
    subject->OnLevelLoaded();
    // Two required workers keep the operation from starting work on the first arrival.
    subject->requiredWorkers = 2;
    Map::cPerson* first = NewWorker();
    Map::cPerson* second = NewWorker();
    // Set after both hirings, because these change the store as well. The repair then starts from
    // known amounts.
    store.amounts = Game::cResources{{2, 5, 0, 0}};
    recorder.events.clear();

    ASSERT_TRUE(subject->StartOperation(OperationKind::Repair));
    EXPECT_EQ(subject->operation.duration, 3000);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 0);
    ASSERT_EQ(Events(GameEvent::ResourcesSpent).size(), 1u);
    EXPECT_EQ(Events(GameEvent::ResourcesSpent)[0].resourceKind, ResourceKind::Food);
    EXPECT_FALSE(subject->StartOperation(OperationKind::Repair)) << "state 2";
    subject->operation.workAction = subject->workAction;
    subject->RequestWorkers();
    subject->RequestWorkers();
    ASSERT_EQ(subject->operation.state, Game::OperationState::Walking);
    EXPECT_EQ(first->state, Map::PersonState::Walking);
    EXPECT_EQ(second->state, Map::PersonState::Walking);
    const sPathPoint end = first->follower.LastPoint();
    // The limit is 465, left of x 469 where column 64 begins, so the workers stop before the
    // river.
    EXPECT_LT(end.x, 510 - 45) << "the work point on the barn's side of the crack";

    // They walk there for real; the second arrival starts the work.
    int ms = 0;
    while (subject->operation.state == Game::OperationState::Walking && ms < 30000) {
        gMap->Update(25);
        ms += 25;
    }
    EXPECT_EQ(Events(GameEvent::PersonArrived).size(), 2u);
    EXPECT_EQ(subject->operation.state, Game::OperationState::Arrived);
    EXPECT_EQ(first->state, Map::PersonState::Working);
    EXPECT_EQ(second->state, Map::PersonState::Working);
    EXPECT_EQ(first->action, 6);
    int work = 0;
    // Counting starts once both have arrived. The 3000 ms operation needs about 120 updates, and
    // running into the limit fails the check on work below.
    while (subject->completions == 0 && work < 10000) {
        gMap->Update(25);
        work += 25;
    }
    EXPECT_NEAR(work, 3000, 25) << "the work may start in the arrival's own update";
    EXPECT_EQ(first->state, Map::PersonState::Released);
    EXPECT_EQ(second->state, Map::PersonState::Released);
    // The workers are already released when the completion is counted; the operation is expected
    // to be idle after one further update.
    gMap->Update(25);
    EXPECT_EQ(subject->operation.state, Game::OperationState::Idle);
}

TEST_F(PersonLevelOne, TheSwitchShowsTheWalkedPath)
{
    Map::cPerson* person = NewWorker();
    const Map::cObject* mine = gMap->FindByName("OreMine1");
    ASSERT_TRUE(gameSendPersonToObject(person->id, mine->id, 2, -1, 0.0f));
    const int points = person->follower.points.Count();
    ASSERT_GE(points, 2);
    // Lines of the path's segments and the outline of a rectangle at each point.
    auto drawnVertices = [&](uint32_t type) {
        // Emptied on each call, so a count covers a single Draw of this person.
        rdCapturedDraws().clear();
        EXPECT_TRUE(grBeginScene());
        Map::sDrawContext context;
        person->Draw(&context);
        grEndScene();
        size_t count = 0;
        // Textured draws are left out, which keeps sprites from counting as path lines.
        for (const sCapturedDraw& draw : rdCapturedDraws())
            if (draw.type == type && !draw.textured)
                count += draw.vertices.size();
        return count;
    };
    // The baseline must be taken before the switch is set, as the later counts are compared with
    // it.
    const size_t without = drawnVertices(RD_PT_LINELIST);
    SetSwitches("Game_Map_Show_Path=1\n");
    const size_t with = drawnVertices(RD_PT_LINELIST) + drawnVertices(RD_PT_LINESTRIP);
    // A segment needs two line vertices, so a path of 4 points adds at least 6. It is a lower
    // bound because the rectangles at the points add more.
    EXPECT_GE(with, without + 2 * static_cast<size_t>(points - 1)) << "a line per segment";
    // Only the state changes here. The switch stays on and the test leaves the path alone, so a
    // return to the baseline shows that the state decides.
    person->state = Map::PersonState::Free;
    EXPECT_EQ(drawnVertices(RD_PT_LINELIST), without) << "only while walking";
}

} // namespace

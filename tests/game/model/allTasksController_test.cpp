// The end of a won level: the release when all tasks are done, the walk to "Exit1" 3500 ms
// later (or at once to a named object on GameEvent::WorkersLeaveByExit), the exit delay by level,
// and the model's states 3 and 4 with their delays.
#include "modelTestKit.h"

#include "game/model/cAllTaskCompletedController.h"
#include "game/model/cPlayerList.h"
#include "game/model/cProfile.h"
#include "game/objects/buildings/cBuilding.h"

namespace {

// A building that counts the calls that stop its work animation.
class CountingBuilding : public Map::cBuilding {
public:
    // Only counts; the base class's own handling is not called.
    void StopWorkAnimation() override { ++stops; }
    int stops = 0;
};

class AllTasksController : public ModelTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, since the subscription made there needs the controller to
        // exist.
        gAllTaskCompletedController = &allTasks;
        ModelTest::SetUp(); // subscribed with the other level-wide observers
        // The walk is seen through these events: SentToExit() reads them from out.
        registry.Subscribe(GameEvent::PersonSentToObject, &out);
        shownAtBarn = AddNamed(60, "simple", "", 100, 260, "barnWorkers");
        // Hangs on the barn, and the walk has to hide it.
        shownAtBarn->parentId = barn->id;
        building = new CountingBuilding();
        building->id = 61;
        building->x = 600;
        building->y = 200;
        building->typeId = Map::mapNameId("building");
        gMap->AddObject(building);
    }
    void TearDown() override
    {
        // The base goes first, while the controller it subscribed is still set. The player list is
        // reset last, because the level test writes the profile's current level.
        ModelTest::TearDown();
        gAllTaskCompletedController = nullptr;
        gPlayerList = cPlayerList();
    }
    // Persons made by hand get the type the release looks for.
    void TypePersons()
    {
        // Goes over the roster as it is now, so workers have to be added before this is called.
        for (const int32_t id : controller.roster)
            controller.GetPerson(id)->typeId = Map::mapNameId("person");
    }
    // The profile's current level of its mode.
    void SetProfileLevel(int level)
    {
        cProfile* profile = cProfile::Instance();
        // Each mode has its own current level, so the one of the active mode is set.
        profile->level.At(static_cast<unsigned>(profile->mode)) = level;
    }
    Map::cObject* AddExit(const char* name)
    {
        Map::cObject* exit = AddSubject(50, 1000, 370, 100);
        exit->SetName(name);
        return exit;
    }
    std::vector<int32_t> SentToExit() const
    {
        // Keeps the order in which the persons were sent, which CheckWalkedTo compares as well.
        std::vector<int32_t> ids;
        for (const Game::cEvent& e : out.events)
            if (e.type == GameEvent::PersonSentToObject)
                ids.push_back(e.objectId);
        return ids;
    }
    // The step that ends every walk: every named effect checked.
    void CheckWalkedTo(const Map::cObject* target, const std::vector<Map::cPerson*>& walkers)
    {
        std::vector<int32_t> ids;
        for (const Map::cPerson* person : walkers) {
            ids.push_back(person->id);
            EXPECT_EQ(person->state, Map::PersonState::Walking) << person->id;
            EXPECT_EQ(person->target, target->id) << person->id;
        }
        // walkers must be listed in the order they are sent, and anyone sent beyond them fails the
        // check.
        EXPECT_EQ(SentToExit(), ids);
        // autoReturn goes off only when there is a target to walk to; the tests without one find
        // it still on.
        EXPECT_FALSE(controller.autoReturn);
        CheckRestOfTheWalk();
    }
    void CheckRestOfTheWalk()
    {
        // Kept apart from the checks on persons, because these effects also come when the named
        // object does not exist.
        EXPECT_EQ(queue.Count(), 0);
        EXPECT_TRUE(shownAtBarn->IsHidden());
        EXPECT_EQ(building->stops, 1);
        EXPECT_EQ(model.clicksAllowed, 0);
    }

    Game::cAllTaskCompletedController allTasks;
    Map::cObject* shownAtBarn = nullptr;
    CountingBuilding* building = nullptr;
};

TEST_F(AllTasksController, AllTasksDoneReleasesTheWorkersAndWalksThemToTheExitLater)
{
    StartPlaying(); // Worker 10 at home
    Map::cPerson* outside = AddWorker(11, 400, 340);
    Map::cPerson* warrior = AddWorker(12, 400, 450, false, "Warrior");
    // Worker, outside person and warrior walk to the exit; the three special persons from here on
    // are left out.
    AddWorker(13, 400, 500, false, "DaughtersSpell");
    AddWorker(14, 450, 500, false, "Aquaman");
    AddWorker(15, 500, 500, false, "Dragon");
    Map::cObject* exit = AddExit("Exit1");
    ClickSubject* queued = AddClickSubject(30, 400, 300);
    // A waiting click must not survive the release, so the queue is empty at once, before the walk
    // begins.
    queue.Add(queued->id, false, false);
    TypePersons();

    gamePostEvent(GameEvent::AllTasksCompleted);
    EXPECT_TRUE(allTasks.exitStarted);
    EXPECT_EQ(allTasks.exitNameId, Map::mapNameId("Exit1"));
    // The release only starts the timer; the walk itself comes 3500 ms later.
    EXPECT_EQ(allTasks.exitTimer.period, 3500);
    EXPECT_FALSE(allTasks.exitTimer.IsStopped());
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_TRUE(controller.levelOver);
    Map::cPerson* home = controller.GetPerson(10);
    EXPECT_EQ(home->state, Map::PersonState::Walking) << "out of the barn to a spot near it";
    EXPECT_EQ(home->target, -1);
    EXPECT_EQ(outside->state, Map::PersonState::Idle) << "waits where it stands";
    EXPECT_EQ(model.state, Game::ModelState::TasksDone);

    // One 25 ms step short of 3500: nobody is sent yet and clicks are still allowed.
    Run(3475);
    EXPECT_TRUE(SentToExit().empty());
    EXPECT_EQ(model.clicksAllowed, 1);
    Run(25);
    CheckWalkedTo(exit, {home, outside, warrior});
    for (const int32_t id : {13, 14, 15})
        EXPECT_NE(controller.GetPerson(id)->target, exit->id) << id;
    // Well past another 3500 ms the count is still 3, so the timer does not start the walk again.
    Run(5000);
    EXPECT_EQ(SentToExit().size(), 3u) << "once";
}

TEST_F(AllTasksController, WithoutAnExitObjectTheWorkersStayWhereTheReleaseLeftThem)
{
    StartPlaying();
    Map::cPerson* outside = AddWorker(11, 400, 340);
    // A named exit exists, but the release looks for "Exit1" only, so this one must not be taken
    // in its place.
    AddExit("Exit2");
    TypePersons();
    gamePostEvent(GameEvent::AllTasksCompleted);
    // The release counts as started even without an exit; the timer stays stopped and the name id
    // 0, so no walk follows.
    EXPECT_TRUE(allTasks.exitStarted);
    EXPECT_TRUE(allTasks.exitTimer.IsStopped());
    EXPECT_EQ(allTasks.exitNameId, 0);
    Run(10000);
    EXPECT_TRUE(SentToExit().empty());
    EXPECT_EQ(outside->state, Map::PersonState::Idle);
    // Neither the switch nor the building was touched, as the walk never ran.
    EXPECT_TRUE(controller.autoReturn);
    EXPECT_EQ(building->stops, 0);
}

TEST_F(AllTasksController, EventSevenWalksToTheNamedObjectAtOnce)
{
    StartPlaying();
    Map::cPerson* outside = AddWorker(11, 400, 340);
    Map::cObject* gate = AddExit("Gate");
    ClickSubject* queued = AddClickSubject(30, 400, 300);
    queue.Add(queued->id, false, false);
    gamePostEvent(GameEvent::WorkersLeaveByExit,
                  [gate](Game::cEvent& e) { e.nameId = gate->nameId; });
    // The persons have no type set here and still walk: the type matters to the release, not to
    // this event.
    CheckWalkedTo(gate, {controller.GetPerson(10), outside});
    // The direct walk leaves the release unused, and the level goes on playing.
    EXPECT_FALSE(allTasks.exitStarted);
    EXPECT_EQ(model.state, Game::ModelState::Playing);
}

TEST_F(AllTasksController, NameIdZeroNamesNoObject)
{
    // Objects without a section name come first; none of them is a target.
    StartPlaying();
    Map::cPerson* outside = AddWorker(11, 400, 340);
    ClickSubject* queued = AddClickSubject(30, 400, 300);
    queue.Add(queued->id, false, false);
    // Unnamed objects carry name id 0 as well, so a plain search for 0 would find the first of
    // them and send everyone there.
    gamePostEvent(GameEvent::WorkersLeaveByExit, [](Game::cEvent& e) { e.nameId = 0; });
    EXPECT_TRUE(SentToExit().empty());
    EXPECT_EQ(outside->state, Map::PersonState::Free);
    EXPECT_TRUE(controller.autoReturn);
    // Nobody is sent, yet the queue, the barn's workers, the building and the clicks are treated
    // as in a real walk.
    CheckRestOfTheWalk();
}

TEST_F(AllTasksController, ItsSubscriptionsInOrder)
{
    // The fixture's registry already has the controller and other observers, so an empty one is
    // put in to see this call's subscriptions alone.
    Game::cEventRegistry fresh;
    gEventRegistry = &fresh;
    gameSubscribeAllTasksController();
    std::vector<int> types;
    // Exactly one subscriber, and it is this controller: a double subscription would drop the type
    // from the list.
    for (int type = 0; type < GameEvent::Count; ++type)
        if (fresh.List(type)->Count() == 1 && (*fresh.List(type))[0] == &allTasks)
            types.push_back(type);
    // Put back before the check, so that fresh is no longer the current registry when the test
    // ends.
    gEventRegistry = &registry;
    EXPECT_EQ(types, (std::vector<int>{GameEvent::TaskCompleted, GameEvent::AllTasksCompleted,
                                       GameEvent::WorkersLeaveByExit, GameEvent::LevelLost,
                                       GameEvent::WorkerWaitOver}));
}

TEST_F(AllTasksController, TheWonLevelGoesThroughStatesThreeAndFour)
{
    struct Case {
        int level;
        int exitDelay;
        int closingDelay;
    } cases[] = {{1, 5000, 5000}, {24, 2000, 1000}, {44, 10, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetProfileLevel(c.level);
        // Asked before the level model starts, so the level set in the profile is what chooses the
        // delay.
        EXPECT_EQ(allTasks.GetExitDelay(), c.exitDelay);
        // Rewinds the model left Finished by the round before, so the next level can start.
        model.state = Game::ModelState::Created;
        model.minuteTimer.Stop();
        gameStartLevelModel(c.level, GameMode::Normal);
        // Added in the first round only; the same person serves the later levels.
        if (c.level == cases[0].level)
            AddWorker(10, 100, 340, true);
        model.state = Game::ModelState::Ready;
        Act(Game::ActionKind::LevelStart);
        ASSERT_EQ(model.state, Game::ModelState::Playing);
        Run(1000);
        // Drops what was heard so far, so the single event 16 expected below belongs to this
        // round's end.
        out.events.clear();
        Act(Game::ActionKind::DebugWin);
        EXPECT_EQ(model.state, Game::ModelState::TasksDone);
        EXPECT_EQ(model.endTimer.period, c.exitDelay);

        // Answers 1 once the exit delay is over, 2 after the closing delay.
        int ms = 0;
        int answer = 0;
        // The bound of 20000 ms ends the loop if the model never answers; the checks below then
        // fail.
        while (answer == 0 && ms < 20000) {
            answer = model.Update(25);
            ms += 25;
        }
        EXPECT_EQ(answer, 1);
        // The delay rounded up to whole 25 ms updates: 10 gives 34 / 25 * 25 = 25, while 5000
        // stays 5000.
        EXPECT_EQ(ms, (c.exitDelay + 24) / 25 * 25);
        EXPECT_EQ(model.state, Game::ModelState::Finished);
        EXPECT_EQ(HeardCount(16), 1);
        EXPECT_TRUE(model.result.won);
        EXPECT_EQ(model.result.stars, 3);
        EXPECT_EQ(model.endTimer.period, c.closingDelay);
        // Runs 500 ms beyond the closing delay, and the first answer must be 2 at exactly that
        // delay, neither earlier nor later.
        const std::vector<std::pair<int, int>> answers = Run(c.closingDelay + 500);
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers[0], std::make_pair(c.closingDelay, 2));
    }
}

} // namespace

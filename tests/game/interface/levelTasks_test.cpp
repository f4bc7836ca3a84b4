// The level tasks: the task file made into sorted tasks of the right kinds, the subscriptions,
// counting by name and by type, collecting with loss of completion, appearing tasks, story
// tasks, the container's all-done report, the plural texts and the keys written back.
#include "engine/base/logMessage.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/model/gameLevel.h"
#include "taskTestKit.h"

#include <typeinfo>

namespace {

// Task definitions are written as ini text, loaded into the global container and driven by posted
// game events or store changes; the tests then compare the task fields and the events the recorder
// heard. A task answers an event at once with its own progress, completion or reopening event,
// while the all-done report waits for the container's Update. TaskAt follows the order key, so the
// sections carry one wherever a test needs fixed indexes. The tests replace or clear global
// pointers such as gBalance, gEventRegistry and gResourceStore, and the point at which they do so
// decides what is being tested.
class LevelTasks : public TaskTest {
protected:
    void SetUp() override
    {
        TaskTest::SetUp();
        // The defaults go in after the base set-up, so nothing the base does to balance can
        // overwrite them.
        gameBalanceDefaults(&balance);
    }
};

TEST_F(LevelTasks, TheFileGivesSortedTasksOfKnownTypesOnly)
{
    // Extra has a known type, so its absence from the tasks shows that sections of an included
    // file make no tasks. The file is written before LoadTasks so that the include can be found.
    work.Write("data/maps/1/more.ini", "[Extra]\ntype=repair\n");
    LoadTasks("[Include]\n0=data/maps/1/more.ini\n"
              "[Task1]\ntype=repair\norder=2\nobjectTag=A\n"
              "[Task2]\ntype=collectResource\norder=1\nresource=Ore\nresourceValue=10\n"
              "[Task3]\ntype=juggle\norder=0\n");
    ASSERT_EQ(gLevelTasks->tasks.Count(), 2) << "no task for [Include], Task3 or [Extra]";
    // Task2 comes first because its order 1 is below Task1's order 2, although the file lists
    // Task1 first.
    EXPECT_EQ(TaskAt(0)->sectionName.c_str(), std::string("Task2"));
    EXPECT_EQ(TaskAt(1)->sectionName.c_str(), std::string("Task1"));
    // typeid on the dereferenced pointer gives the object's exact class, whereas a dynamic_cast
    // would also accept a class derived from it.
    EXPECT_EQ(typeid(*TaskAt(1)), typeid(Task::cRepairObject));
    auto* collect = dynamic_cast<Task::cCollectResource*>(TaskAt(0));
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->resourceKind, ResourceKind::Ore);
    EXPECT_EQ(collect->amount, 10);
    // The task id is made from the section name, and FindById looks a task up by it. Task3 was
    // dropped at load, so its id finds nothing.
    EXPECT_EQ(TaskAt(1)->taskId, taskTestId("Task1"));
    EXPECT_EQ(gLevelTasks->FindById(taskTestId("Task1")), TaskAt(1));
    EXPECT_EQ(gLevelTasks->FindById(taskTestId("Task3")), nullptr);
}

TEST_F(LevelTasks, NothingIsLoadedWithoutGameDataOrFile)
{
    gBalance = nullptr;
    LoadTasks("[Task1]\ntype=repair\n");
    EXPECT_EQ(gLevelTasks->tasks.Count(), 0) << "no game data";
    // The game data is put back first, so the empty results below come from the unwritten file and
    // the empty path and not from the null gBalance.
    gBalance = &balance;
    Task::LoadLevelTasks("data/maps/2/task.ini");
    Task::LoadLevelTasks("");
    EXPECT_EQ(gLevelTasks->tasks.Count(), 0);
    // A single task needs both a file and a section name: an empty name in a written file gives
    // null, and so does a good name in a file this test never wrote.
    EXPECT_EQ(Task::CreateTask(kTaskFile, ""), nullptr);
    EXPECT_EQ(Task::CreateTask("data/maps/2/task.ini", "Task1"), nullptr);
}

TEST_F(LevelTasks, TypeNamesIgnoreCaseAndNameTheKind)
{
    struct Case {
        const char* type;
        // A reference, because std::type_info cannot be copied. The result of typeid lives as long
        // as the program, so the reference stays valid.
        const std::type_info& kind;
        int event;     // story tasks: their event
        bool counted;  // story tasks: counted form
    } cases[] = {
        {"collectResource", typeid(Task::cCollectResource), 0, false},
        {"REPAIR", typeid(Task::cRepairObject), 0, false},
        {"rescue", typeid(Task::cRepairObject), 0, false},
        {"Cure", typeid(Task::cRepairObject), 0, false},
        {"build", typeid(Task::cBuildBuilding), 0, false},
        {"destroy", typeid(Task::cRepairObject), 0, false},
        {"remove", typeid(Task::cRepairObject), 0, false},
        {"PICK", typeid(Task::cRemoveObstacle), 0, false},
        {"savewolf", typeid(Task::cRemoveObstacle), 0, false},
        {"FeedWolf", typeid(Task::cRemoveObstacle), 0, false},
        {"PutOutFire", typeid(Task::cRepairObject), 0, false},
        {"pickaheart", typeid(Task::cEventTask), 91, false},
        {"TalkRedhood", typeid(Task::cEventTask), 97, false},
        {"CureRagnar", typeid(Task::cEventTask), 97, false},
        {"PickBerries", typeid(Task::cEventTask), 89, true},
        {"CookGiantFood", typeid(Task::cEventTask), 237, false},
        {"CloseGiants", typeid(Task::cEventTask), 236, false},
        {"Dragon232", typeid(Task::cEventTask), 257, true},
    };
    std::string text;
    // The type text also serves as the section name, so one string from the table both picks the
    // section and tells what to expect.
    for (const Case& c : cases)
        text += std::string("[") + c.type + "]\ntype=" + c.type + "\n";
    // This section has an order but no type, which must give null instead of some default kind of
    // task.
    work.Write(kTaskFile, text + "[Empty]\norder=1\n");
    for (const Case& c : cases) {
        Task::cLevelTask* task = Task::CreateTask(kTaskFile, c.type);
        ASSERT_NE(task, nullptr) << c.type;
        EXPECT_EQ(typeid(*task), c.kind) << c.type;
        // The event and the counted flag are compared for story tasks alone; the 0 and false in
        // the other rows are fillers that nothing reads.
        if (auto* story = dynamic_cast<Task::cEventTask*>(task)) {
            EXPECT_EQ(story->eventId, c.event) << c.type;
            EXPECT_EQ(story->isCounted, c.counted) << c.type;
        }
        // CreateTask hands the task to its caller, here outside the container, so the test deletes
        // it.
        delete task;
    }
    EXPECT_EQ(Task::CreateTask(kTaskFile, "Empty"), nullptr);
}

TEST_F(LevelTasks, RegisterTaskGoalSubscribesByType)
{
    LoadTasks("[C]\ntype=collectResource\norder=1\n[B]\ntype=Build\norder=2\n"
              "[R]\ntype=repair\norder=3\n[H]\ntype=PickaHeart\norder=4\n");
    // The order keys 1 to 4 fix these four indexes, so the observer lists below can be compared by
    // pointer.
    Task::cLevelTask *c = TaskAt(0), *b = TaskAt(1), *r = TaskAt(2), *h = TaskAt(3);
    // Lists the observers of one event type in the registry's order, leaving out the test's own
    // recorder so that tasks alone remain.
    auto subscribers = [&](int type) {
        std::vector<const Game::cObserver*> list;
        for (const Game::cObserver* observer : *registry.List(type))
            if (observer != &recorder)
                list.push_back(observer);
        return list;
    };
    using List = std::vector<const Game::cObserver*>;
    EXPECT_EQ(subscribers(78), (List{c}));
    EXPECT_EQ(subscribers(31), (List{b}));
    // Every task hears these four types, whatever its kind. Type 2 is the completion of a task,
    // which a hidden task needs to hear when it waits for another one. The comparison is by order
    // too: the tasks stand in the lists as they do in the container.
    for (const int type : {83, 108, 2, 27})
        EXPECT_EQ(subscribers(type), (List{c, b, r, h})) << type;
    EXPECT_EQ(subscribers(91), (List{h}));

    // This clears the global pointer alone. The registry object still exists, so its lists can be
    // read afterwards to see that the two calls changed nothing.
    gEventRegistry = nullptr;
    Task::RegisterTaskGoal(c); // nothing without a registry
    Task::RegisterTaskGoal(nullptr);
    EXPECT_EQ(subscribers(78), (List{c}));
}

TEST_F(LevelTasks, ANamedObjectCompletesItsTaskAndAnEmptyTagMatchesNothing)
{
    LoadTasks("[Road]\ntype=repair\norder=1\nobjectTag=RoadCrack1\n"
              "[NoTag]\ntype=repair\norder=2\n"
              "[Gold]\ntype=pick\norder=3\nobjectTag=GoldBag1\n");
    // NoTag has no objectTag, so its tag id is 0 just like the name id of an unnamed object. If 0
    // were compared as an ordinary id, this event would complete it.
    PostObjectEvent(GameEvent::ObjectCompleted, "", "brokenPath", "roadcrack");
    PostObjectEvent(GameEvent::ObjectGathered, "", "bonus", "goldbag");
    EXPECT_TRUE(recorder.heard.empty()) << "name id 0 is no tag";

    PostObjectEvent(GameEvent::ObjectCompleted, "RoadCrack1", "brokenPath", "roadcrack", 510, 390);
    // A completion carries the section's id twice, then the id of the type text, then the position
    // of the object that caused it.
    const sHeardTaskEvent done{2, taskTestId("Road"), taskTestId("Road"), taskTestId("repair"),
                               510, 390};
    EXPECT_EQ(recorder.heard, (std::vector<sHeardTaskEvent>{done}));
    EXPECT_TRUE(TaskAt(0)->done);
    // A task for one named object also moves its progress count, from 0 to 1, when it completes.
    EXPECT_EQ(TaskAt(0)->progressCount, 1);
    PostObjectEvent(GameEvent::ObjectCompleted, "RoadCrack1", "brokenPath", "roadcrack");
    EXPECT_EQ(recorder.heard.size(), 1u) << "done once";

    PostObjectEvent(GameEvent::ObjectGathered, "GoldBag1", "bonus", "goldbag", 900, 400);
    EXPECT_TRUE(TaskAt(2)->done);
    EXPECT_FALSE(TaskAt(1)->done);
}

TEST_F(LevelTasks, ObjectsAreCountedByTypeOrSubType)
{
    LoadTasks("[Three]\ntype=repair\nobjectsMax=3\nobjectType=roadcrack\n");
    const int32_t id = taskTestId("Three");
    // With objectsMax=3, A counts 1, B is passed over as a barn, C counts 2, D counts 3 through
    // its main type and completes the task, and E comes too late. That makes three events heard
    // from five posted.
    PostObjectEvent(GameEvent::ObjectCompleted, "A", "brokenPath", "roadcrack", 1, 2);
    PostObjectEvent(GameEvent::ObjectCompleted, "B", "building", "barn"); // another sub-type
    PostObjectEvent(GameEvent::ObjectCompleted, "C", "brokenPath", "roadcrack", 3, 4);
    PostObjectEvent(GameEvent::ObjectCompleted, "D", "roadcrack", "", 5, 6); // the type itself
    PostObjectEvent(GameEvent::ObjectCompleted, "E", "brokenPath", "roadcrack");
    ASSERT_EQ(recorder.heard.size(), 3u);
    // A progress event has the task's id but zeros in the two id fields that a completion fills.
    // The position is again that of the counted object.
    EXPECT_EQ(recorder.heard[0], (sHeardTaskEvent{4, id, 0, 0, 1, 2}));
    EXPECT_EQ(recorder.heard[1], (sHeardTaskEvent{4, id, 0, 0, 3, 4}));
    // The object that reaches the maximum gives a completion in place of a progress event, not
    // both.
    EXPECT_EQ(recorder.heard[2].type, GameEvent::TaskCompleted);
    EXPECT_EQ(recorder.heard[2].x, 5);
    EXPECT_EQ(TaskAt(0)->counted, 3) << "the fourth is ignored once done";
    EXPECT_EQ(TaskAt(0)->progressCount, 3);
}

TEST_F(LevelTasks, ARemovalTaskKeepsCountingAfterItsEnd)
{
    LoadTasks("[Two]\ntype=pick\norder=1\nobjectsMax=2\nobjectType=goldbag\n"
              "[Any]\ntype=pick\norder=2\nisAny=1\nobjectTag=GoldBag1\n");
    // The count goes 1, 2, 3 against a maximum of 2: progress, completion, then progress again. A
    // repair task would ignore the third event, so code that handles progress must accept it from
    // a removal task that is already done.
    for (int i = 0; i < 3; ++i)
        PostObjectEvent(GameEvent::DrivenAway, "GoldBag1", "bonus", "goldbag");
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::TaskProgress, GameEvent::TaskCompleted,
                                                  GameEvent::TaskProgress}));
    EXPECT_EQ(TaskAt(0)->counted, 3);
    Task::cLevelTask* any = TaskAt(1);
    // The tag of this task matches all three events, so it is isAny that keeps it open and not a
    // missing match.
    EXPECT_FALSE(any->done) << "isAny counts nothing";
    EXPECT_TRUE(dynamic_cast<Task::cRemoveObstacle*>(any)->any);
}

TEST_F(LevelTasks, AnIsAnyRemovalTaskIsNamedInAWarningAtLoad)
{
    // The log level is shared by the whole process, so it is kept here and put back after the
    // load; otherwise later tests would run at level 0.
    const int level = logGetLevel();
    logSetLevel(0);
    // Capturing starts before LoadTasks because the warning is written during the load.
    testing::internal::CaptureStdout();
    LoadTasks("[Plain]\ntype=pick\nobjectTag=GoldBag1\n[Whatever]\ntype=pick\nisAny=1\n");
    const std::string out = testing::internal::GetCapturedStdout();
    logSetLevel(level);
    EXPECT_NE(out.find("[Whatever]"), std::string::npos) << out;
    // Plain differs in having a tag and no isAny. Its absence from the output shows that the
    // warning is not given for every removal task.
    EXPECT_EQ(out.find("[Plain]"), std::string::npos) << out;
}

TEST_F(LevelTasks, ACollectTaskCompletesAtTheBarnAndCanBeLost)
{
    cMap::Create();
    auto* barn = new Map::cObject();
    barn->typeId = taskTestId("building");
    barn->subTypeId = taskTestId("barn");
    // The fractions are deliberate: the completion event below must report 180 and 330, the barn's
    // position cut to whole numbers.
    barn->x = 180.7f;
    barn->y = 330.2f;
    gMap->AddObject(barn);
    LoadTasks("[Ore]\ntype=collectResource\nresource=Ore\nresourceValue=10\n");
    auto* task = dynamic_cast<Task::cCollectResource*>(TaskAt(0));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetRemaining(), 10);

    // 6 of the 10 Ore leave 4, and the 20 Food change nothing. The next 5 Ore bring the store to
    // 11, past the amount, and what remains then reads 0 and not -1.
    store.Add(ResourceKind::Ore, 6, 1);
    store.Add(ResourceKind::Food, 20, 1);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(task->GetRemaining(), 4);
    store.Add(ResourceKind::Ore, 5, 1);
    const int32_t id = taskTestId("Ore");
    const int32_t type = taskTestId("collectResource");
    EXPECT_EQ(recorder.heard, (std::vector<sHeardTaskEvent>{{2, id, id, type, 180, 330}}));
    EXPECT_EQ(task->GetRemaining(), 0);
    gLevelTasks->Update(25);
    EXPECT_EQ(recorder.Types(),
              (std::vector<int>{GameEvent::TaskCompleted, GameEvent::AllTasksCompleted}));

    // Spending 5 of the 11 Ore leaves 6, below the 10 needed, so the finished task opens again and
    // posts event 3 without a position.
    Game::cResources cost;
    cost[ResourceKind::Ore] = 5;
    store.Spend(cost);
    EXPECT_EQ(recorder.heard.back(), (sHeardTaskEvent{3, id, id, type, 0, 0}));
    EXPECT_FALSE(task->done);
    // The container's answer follows the tasks as they are now, although it has already reported
    // the level as done. The two can differ after a loss.
    EXPECT_FALSE(gLevelTasks->AreAllTasksComplete());
    gLevelTasks->Update(25);
    EXPECT_EQ(recorder.Types(),
              (std::vector<int>{GameEvent::TaskCompleted, GameEvent::AllTasksCompleted,
                                GameEvent::TaskReopened}))
        << "6 is not withdrawn or repeated";
    // 6 and 5 make 11 again, so a reopened task can be completed a second time.
    store.Add(ResourceKind::Ore, 5, 1);
    EXPECT_TRUE(task->done);
    cMap::Destroy();

    gResourceStore = nullptr;
    // Without a store nothing remains, yet the event below still reopens the task. A remaining
    // amount of 0 therefore does not prove that a task is done.
    EXPECT_EQ(task->GetRemaining(), 0);
    gamePostEvent(GameEvent::ResourcesChanged, [](Game::cEvent&) {});
    EXPECT_FALSE(task->done) << "no store: below the amount";
}

TEST_F(LevelTasks, CollectTasksAreValidOnlyForAResourceAndAnAmount)
{
    LoadTasks("[A]\ntype=collectResource\norder=1\nresource=Gold\nresourceValue=5\n"
              "[B]\ntype=collectResource\norder=2\nresource=Gems\nresourceValue=5\n"
              "[C]\ntype=collectResource\norder=3\nresource=Food\n"
              "[D]\ntype=repair\norder=4\n");
    std::vector<bool> valid;
    for (Task::cLevelTask* task : gLevelTasks->tasks)
        valid.push_back(task->IsValid());
    // A has a known kind and an amount, B names an unknown kind, C has no amount, and D is no
    // collect task and needs neither. Invalid tasks still stay in the container.
    EXPECT_EQ(valid, (std::vector<bool>{true, false, false, true}));
    // 30 Gold is far above the 5 that B asks for, so B would complete if its unknown kind were
    // read as Gold.
    store.Add(ResourceKind::Gold, 30, 0);
    EXPECT_FALSE(TaskAt(1)->done) << "an unknown kind reads 0";
}

TEST_F(LevelTasks, HiddenTasksAppearByTaskOrByTag)
{
    LoadTasks("[First]\ntype=repair\norder=1\nobjectTag=RoadCrack1\n"
              "[Later]\ntype=build\norder=2\nisHidden=1\nappearTask=First\nobjectTag=FoodGen1\n"
              "[Tagged]\ntype=pick\norder=3\nisHidden=1\nappearTag=GoldBag1\nobjectTag=GoldBag1\n"
              "[NoTag]\ntype=pick\norder=4\nisHidden=1\n");
    PostObjectEvent(GameEvent::ObjectGathered, "", "bonus", "goldbag");
    EXPECT_TRUE(recorder.heard.empty()) << "an empty appearTag matches nothing";

    // One event starts a chain: First completes and posts its completion, Later hears it through
    // appearTask, shows itself and asks for a new row layout. Tagged waits for a tag and stays
    // hidden.
    PostObjectEvent(GameEvent::ObjectCompleted, "RoadCrack1", "brokenPath", "roadcrack");
    EXPECT_EQ(recorder.Types(),
              (std::vector<int>{GameEvent::TaskCompleted, GameEvent::TaskRowsLayout}));
    EXPECT_FALSE(TaskAt(1)->hidden);
    EXPECT_TRUE(TaskAt(2)->hidden);
    // GoldBag1 is both the appearTag and the objectTag here. The layout event comes before the
    // completion, so the row is visible by the time its task is done.
    PostObjectEvent(GameEvent::DrivenAway, "GoldBag1", "bonus", "goldbag");
    EXPECT_EQ(recorder.Types(),
              (std::vector<int>{GameEvent::TaskCompleted, GameEvent::TaskRowsLayout,
                                GameEvent::TaskRowsLayout, GameEvent::TaskCompleted}));
    EXPECT_FALSE(TaskAt(2)->hidden);
    EXPECT_TRUE(TaskAt(3)->hidden);

    // Hidden tasks count as any other: the level ends when they are done too.
    gLevelTasks->Update(25);
    // Later and NoTag are still open, so the update posts nothing and the last event heard is
    // still Tagged's completion.
    EXPECT_EQ(recorder.Types().back(), 2);
    gamePostEvent(GameEvent::BuildingBuilt,
                  [](Game::cEvent& e) { e.nameId = taskTestId("FoodGen1"); });
    EXPECT_TRUE(TaskAt(1)->done);
    // NoTag has no tag or type that an event could match, so the test completes it by hand.
    TaskAt(3)->SetCompleted(0, 0);
    gLevelTasks->Update(25);
    EXPECT_EQ(recorder.Types().back(), 6);
}

TEST_F(LevelTasks, StoryTasksCompleteOnTheirEvent)
{
    LoadTasks("[Heart]\ntype=PickaHeart\norder=1\n"
              "[Berries]\ntype=PickBerries\norder=2\nobjectsMax=3\n"
              "[Whale]\ntype=UnjailWhale\norder=3\n");
    auto post = [](int type, int x) {
        gamePostEvent(type, [&](Game::cEvent& e) {
            e.x = x;
            e.y = 7;
        });
    };
    post(91, 40);
    EXPECT_TRUE(TaskAt(0)->done);
    EXPECT_EQ(recorder.heard.back().x, 40);
    // With objectsMax=3 the first two events give progress and the third the completion. Heart,
    // which is not counted, needed just one.
    for (int i = 1; i <= 3; ++i)
        post(89, i);
    EXPECT_TRUE(TaskAt(1)->done);
    post(246, 9);
    EXPECT_TRUE(TaskAt(2)->done) << "counted form with objectsMax 0: the first event";
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::TaskCompleted, GameEvent::TaskProgress,
                                                  GameEvent::TaskProgress, GameEvent::TaskCompleted,
                                                  GameEvent::TaskCompleted}));
}

TEST_F(LevelTasks, TheContainerReportsAllDoneOnceAndAnEmptyOneNever)
{
    // With no tasks, none is open, so a plain check for open tasks would report the level as done
    // at once. The container must treat empty as a case of its own.
    gLevelTasks->Update(25);
    EXPECT_TRUE(recorder.heard.empty()) << "no tasks";

    LoadTasks("[Road]\ntype=repair\nobjectTag=RoadCrack1\n");
    gLevelTasks->Update(25);
    PostObjectEvent(GameEvent::ObjectCompleted, "RoadCrack1", "brokenPath", "roadcrack");
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::TaskCompleted}))
        << "6 waits for the update";
    // The first of these updates posts the report and the other two find it already made.
    for (int i = 0; i < 3; ++i)
        gLevelTasks->Update(25);
    EXPECT_EQ(recorder.Types(),
              (std::vector<int>{GameEvent::TaskCompleted, GameEvent::AllTasksCompleted}));
    EXPECT_TRUE(gLevelTasks->allDoneReported);

    // The old container has allDoneReported set, which would let the last check pass without
    // proving anything. The new one also makes the next Road task index 0.
    delete gLevelTasks;
    gLevelTasks = new Task::cLevelTaskContainer();
    LoadTasks("[Road]\ntype=repair\nobjectTag=RoadCrack1\n");
    // Cleared after the load, so the task is set up as usual and it is the completion and the
    // report that run without a registry.
    gEventRegistry = nullptr;
    TaskAt(0)->SetCompleted(0, 0);
    gLevelTasks->Update(25);
    EXPECT_TRUE(TaskAt(0)->done);
    EXPECT_TRUE(gLevelTasks->allDoneReported) << "remembered without a registry";
}

TEST_F(LevelTasks, PluralTextsFollowTheObjectsLeft)
{
    // Tree has the texts ending in 4 and 5 beside the plain one, while bush has the plain one
    // alone and so must fall back to it.
    work.Write("data/translation.ini",
               "#OBJ_TREE=tree\n#OBJ_TREE4=trees (few)\n#OBJ_TREE5=trees (many)\n#OBJ_BUSH=bush\n");
    LoadTasks("[Trees]\ntype=repair\norder=1\nobjectsMax=5\nobjectType=tree\n"
              "objectsName=#OBJ_TREE\n"
              "[Bushes]\ntype=repair\norder=2\nobjectsMax=6\nobjectType=bush\n"
              "objectsName=#OBJ_BUSH\n");
    Task::cLevelTask* trees = TaskAt(0);
    Task::cLevelTask* bushes = TaskAt(1);
    struct Case {
        int counted;
        const char* key;
    } cases[] = {{0, "#OBJ_TREE5"}, {2, "#OBJ_TREE4"}, {3, "#OBJ_TREE4"},
                 {4, "#OBJ_TREE"},  {5, "#OBJ_TREE5"}};
    // The choice goes by what is left of 5: counted 0 leaves 5 and takes the many form, 2 and 3
    // leave 3 and 2 for the few form, 4 leaves 1 for the plain key, and 5 leaves 0, which is many
    // again.
    for (const Case& c : cases) {
        trees->counted = c.counted;
        EXPECT_STREQ(trees->GetPluralText(), c.key) << c.counted;
    }
    EXPECT_STREQ(bushes->GetPluralText(), "#OBJ_BUSH") << "no plural texts";
}

// A task's count is held to 0..10000 where it is read: the objects left (the count less the
// objects counted) stay inside the integer.
TEST_F(LevelTasks, ObjectCountsAtTheIntegerLimitsAreHeldInRange)
{
    const struct {
        const char* value;
        int read;
    } rows[] = {{"-2147483648", 0}, {"-1", 0}, {"3", 3}, {"10000", 10000}, {"2147483647", 10000}};
    int order = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // Each load adds its task after those before (a higher order).
        const std::string number = std::to_string(++order);
        LoadTasks("[Trees" + number + "]\ntype=repair\norder=" + number +
                  "\nobjectType=tree\nobjectsMax=" + row.value + "\nobjectsName=#OBJ_TREE\n");
        Task::cLevelTask* trees = TaskAt(order - 1);
        ASSERT_NE(trees, nullptr);
        EXPECT_EQ(trees->objectsMax, row.read);
        // One counted object makes the subtraction matter: the lowest value held to 0 gives 0 - 1
        // = -1, while -2147483648 - 1 would overflow, which is undefined for a signed integer.
        trees->counted = 1;
        // No plural texts are written in this test, so the plain key is expected whatever number
        // is left.
        EXPECT_STREQ(trees->GetPluralText(), "#OBJ_TREE");
    }
}

TEST_F(LevelTasks, SavedKeysLoadIntoTheSameTask)
{
    LoadTasks("[Remove]\ntype=pick\norder=3\nobjectTag=GoldBag1\nobjectType=goldbag\n"
              "appearTag=Bush\nappearTask=Task1\nisHidden=1\nobjectsMax=2\nobjectsName=#OBJ_GOLD\n"
              "parts=4\nisRemove=1\nisAny=0\n"
              "[Collect]\ntype=collectResource\norder=4\nresource=Food\nresourceValue=7\n"
              "[Build]\ntype=build\norder=5\nbuilding=farm\n",
              false);
    for (Task::cLevelTask* task : gLevelTasks->tasks)
        task->SaveToIni("data/saved.ini");
    // The tasks set their keys first, then the file is saved, and then the loaded ini data is
    // dropped, so the copies below are built from what was really written.
    iniSave("data/saved.ini");
    iniFreeAll();
    for (Task::cLevelTask* task : gLevelTasks->tasks) {
        Task::cLevelTask* copy = Task::CreateTask("data/saved.ini", task->sectionName.c_str());
        ASSERT_NE(copy, nullptr) << task->sectionName.c_str();
        EXPECT_EQ(copy->order, task->order);
        EXPECT_EQ(copy->typeId, task->typeId);
        EXPECT_EQ(copy->objectTagId, task->objectTagId);
        EXPECT_EQ(copy->objectTypeId, task->objectTypeId);
        EXPECT_EQ(copy->appearTagId, task->appearTagId);
        // appearTask is kept and compared as text, unlike the object and appear tags, which are
        // compared as ids.
        EXPECT_STREQ(copy->appearTask.c_str(), task->appearTask.c_str());
        EXPECT_EQ(copy->hidden, task->hidden);
        EXPECT_EQ(copy->objectsMax, task->objectsMax);
        EXPECT_STREQ(copy->objectsName5.c_str(), task->objectsName5.c_str());
        EXPECT_EQ(copy->parts, task->parts);
        delete copy;
    }
    auto* remove = dynamic_cast<Task::cRemoveObstacle*>(TaskAt(0));
    // The key and the field are opposites: isRemove=1 in the file means pick is false, and saving
    // has to turn it round again.
    EXPECT_FALSE(remove->pick) << "isRemove=1";
    // The default -1, like the empty texts and the 0 below, differs from the expected value, so a
    // key that was not written fails the test.
    EXPECT_EQ(iniGetInt("data/saved.ini", "Remove", "isRemove", -1), 1);
    EXPECT_STREQ(iniGetString("data/saved.ini", "Collect", "resource", ""), "Food");
    EXPECT_EQ(iniGetInt("data/saved.ini", "Collect", "resourceValue", 0), 7);
    EXPECT_STREQ(iniGetString("data/saved.ini", "Build", "building", ""), "farm");
}

} // namespace

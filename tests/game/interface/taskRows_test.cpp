// The task rows: the row class, title and name of each task type, the task texts and counters,
// the dots and text colours, hit testing and the fade-in of a revealed row.
#include "core/ui/UIColorText.h"
#include "engine/base/strConvert.h"
#include "game/rules/cResources.h"
#include "taskPanelTestKit.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace {

// Tests rows without a panel: each is made straight from a loaded task by CreateTaskWidget and
// changes only when the test refreshes, reveals or updates it.
class TaskRows : public TaskPanelTest {
protected:
    void SetUp() override
    {
        TaskPanelTest::SetUp();
        WriteTexts();
    }
    // The row of the task at the index, refreshed from it.
    Task::UILevelTask* Row(int index)
    {
        // The caller owns what CreateTaskWidget returns. Each call makes another row, so a test
        // that follows one row over time keeps the pointer and uses Refresh; the pointer stays
        // valid as the list grows.
        rows.emplace_back(Task::CreateTaskWidget(TaskAt(index)));
        Task::UILevelTask* row = rows.back().get();
        // A task type without a row gives null, which is passed on to the test.
        if (row)
            row->Refresh(TaskAt(index));
        return row;
    }
    void Refresh(Task::UILevelTask* row, int index) { row->Refresh(TaskAt(index)); }
    // False for a child that is missing as well as for one that is hidden.
    static bool Shown(UIWnd* row, const char* child)
    {
        UIWnd* window = row->FindChild(child);
        return window && !window->IsHidden();
    }

    std::vector<std::unique_ptr<Task::UILevelTask>> rows;
};

// One task is loaded for each case, and the row made from it is checked for its class, title, name
// and id. A title read from the wrong section would show that section's name instead.
TEST_F(TaskRows, EachTypeMakesItsRowClassTitleAndName)
{
    struct Case {
        const char* type;
        const char* keys;
        const char* rowClass; // null: no row
        const char* title;    // the title's section, named by its text
    } cases[] = {
        {"collectResource", "resource=Ore\nresourceValue=5\n", "UICollectResource", ""},
        {"repair", "", "UICounterTask", "RepairObject"},
        {"CURE", "", "UICounterTask", "cure"},
        {"destroy", "", "UICounterTask", "DestroyObject"},
        {"remove", "", "UICounterTask", "RemoveObject"},
        {"build", "", "UICounterTask", "Build"},
        {"PutOutFire", "", "UICounterTask", "PutOutFire"},
        {"rescue", "", "UICounterTask", "RescueObject"},
        {"UnjailMermaid", "", "UICounterTask", "UnjailMermaid"},
        {"pick", "isRemove=0\n", "UIRemoveObstacle", "Pick"},
        {"Pick", "isRemove=1\n", "UIRemoveObstacle", "RemoveObstacle"},
        {"SaveWolf", "", "UITitleTask", "SaveWolf"},
        {"pickaheart", "", "UITitleTask", "PickaHeart"},
        {"DefeatFireUnfaced", "", "UITitleTask", "DefeatFireUnfaced"},
        {"Dragon232", "", "UITitleTask", "Dragon232"},
        {"PickBerries", "", nullptr, nullptr},
    };
    // Each title section's text is its own name.
    std::string titles, texts, tasks;
    int order = 0;
    for (const Case& c : cases) {
        // Neither the empty title of the collect row nor the null one of PickBerries gets a
        // section.
        if (c.title && *c.title) {
            titles += "[" + std::string(c.title) + "]\nname=#TITLE_" + c.title + "\n";
            texts += "#TITLE_" + std::string(c.title) + "=" + c.title + "\n";
        }
        // The order is the case's index, so TaskAt(i) belongs to cases[i].
        tasks += "[Task" + std::to_string(order) + "]\ntype=" + c.type + "\norder=" +
                 std::to_string(order) + "\n" + c.keys;
        ++order;
    }
    // Replaces the titles written by the base fixture. WriteTexts comes after it because it also
    // drops the cached ini files.
    work.Write("data/interface/task.ini", std::string(kTestRowLayout) + titles);
    WriteTexts(texts);
    LoadTasks(tasks);
    // PickBerries has no row but is still a task; were any task missing, the indexes below would
    // no longer match the cases.
    ASSERT_EQ(gLevelTasks->tasks.Count(), order);

    for (int i = 0; i < order; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        std::unique_ptr<Task::UILevelTask> row(Task::CreateTaskWidget(TaskAt(i)));
        if (!c.rowClass) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        // The text of a typeid name differs between compilers, so the class name is only searched
        // for within it.
        EXPECT_NE(std::string(typeid(*row).name()).find(c.rowClass), std::string::npos)
            << typeid(*row).name();
        char title[128];
        strWideToUtf8Buf(row->title, title, sizeof(title));
        EXPECT_STREQ(title, c.title);
        // CURE and Pick find their row classes whatever their case, while the window keeps the
        // spelling of the task file.
        EXPECT_STREQ(row->GetName(), c.type) << "the window is named by the type text";
        EXPECT_EQ(row->taskId, TaskAt(i)->taskId);
        EXPECT_TRUE(row->IsHidden()) << "only the panel's intro reveals a row";
    }

    // A type that matches no row class, and then no task at all: both give null.
    Task::cRepairObject unknown;
    unknown.type.Set("Juggle");
    EXPECT_EQ(Task::CreateTaskWidget(&unknown), nullptr);
    EXPECT_EQ(Task::CreateTaskWidget(nullptr), nullptr);
}

TEST_F(TaskRows, CounterTextsShowTheTitleTheCountLeftAndThePluralName)
{
    LoadTasks("[Bridges]\ntype=repair\norder=1\nobjectsMax=4\nobjectType=bridge\n"
              "objectsName=#OBJ_BRIDGE\n"
              "[One]\ntype=repair\norder=2\nobjectsMax=1\nobjectTag=Bridge1\nobjectsName=#OBJ_BRIDGE\n"
              "[Bag]\ntype=pick\norder=3\nobjectTag=Bag1\nobjectsName=#OBJ_BAG\n"
              "[Heart]\ntype=PickaHeart\norder=4\n");
    // Posted before the row is made, so its first text already shows 4 - 1 = 3 left.
    PostObjectEvent(GameEvent::ObjectCompleted, "Bridge7", "bridge", "");
    Task::UILevelTask* bridges = Row(0);
    ASSERT_NE(bridges, nullptr);
    // The name for three comes from #OBJ_BRIDGE4, the same plural form that serves four below.
    EXPECT_EQ(taskRowText(bridges, "TaskText"), "Repair 3 bridges");
    // This task goes by object type, so the same name posted three times counts three times and
    // brings the total to 4.
    for (int i = 0; i < 3; ++i)
        PostObjectEvent(GameEvent::ObjectCompleted, "Bridge8", "bridge", "");
    ASSERT_TRUE(TaskAt(0)->done);
    // The row does not follow the task by itself; without this call it would still show 3.
    Refresh(bridges, 0);
    EXPECT_EQ(taskRowText(bridges, "TaskText"), "Repair 4 bridges") << "done: the whole count";

    EXPECT_EQ(taskRowText(Row(1), "TaskText"), "Repair bridge") << "one object: no count";
    EXPECT_EQ(taskRowText(Row(2), "TaskText"), "Pick up the bag");

    // This task has no objectsName, and its text is the title alone, both open and done.
    Task::UILevelTask* heart = Row(3);
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(taskRowText(heart, "TaskText"), "Find the heart");
    gamePostEvent(GameEvent::HeartBroughtHome);
    ASSERT_TRUE(TaskAt(3)->done);
    Refresh(heart, 3);
    EXPECT_EQ(taskRowText(heart, "TaskText"), "Find the heart") << "a title row keeps its title";
}

// The parts counter goes up with each completed object, from 0/3 to 3/3, whereas the number in the
// task text goes down.
TEST_F(TaskRows, PartsCountProgressAndCompletion)
{
    LoadTasks("[Bridges]\ntype=repair\norder=1\nobjectsMax=3\nobjectType=bridge\nparts=3\n"
              "[Plain]\ntype=repair\norder=2\nobjectTag=Bridge1\n");
    Task::UILevelTask* row = Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(taskRowText(row, "Parts"), "0/3");
    PostObjectEvent(GameEvent::ObjectCompleted, "Bridge7", "bridge", "");
    PostObjectEvent(GameEvent::ObjectCompleted, "Bridge8", "bridge", "");
    Refresh(row, 0);
    EXPECT_EQ(taskRowText(row, "Parts"), "2/3");
    PostObjectEvent(GameEvent::ObjectCompleted, "Bridge9", "bridge", "");
    Refresh(row, 0);
    EXPECT_EQ(taskRowText(row, "Parts"), "3/3");
    // Without the parts key the child is not created at all, rather than hidden.
    EXPECT_EQ(Row(1)->FindChild("Parts"), nullptr) << "no parts, no counter";
}

TEST_F(TaskRows, CollectRowsShowTheAmountMissingAndFollowTheStore)
{
    LoadTasks("[Ore]\ntype=collectResource\norder=1\nresource=Ore\nresourceValue=10\n");
    Task::UILevelTask* row = Row(0);
    ASSERT_NE(row, nullptr);
    auto* collect = dynamic_cast<Task::UICollectResource*>(row);
    ASSERT_NE(collect, nullptr);
    EXPECT_EQ(collect->resourceKind, ResourceKind::Ore);
    EXPECT_NE(row->FindChild("CollectResource"), nullptr);
    EXPECT_NE(row->FindChild("Ore"), nullptr) << "the icon of the task's resource";
    EXPECT_EQ(row->FindChild("Food"), nullptr);
    EXPECT_EQ(taskRowText(row, "ResourceValue"), "10") << "nothing held: the whole amount";

    struct Step {
        int held;
        const char* shown;
        bool done;
    } steps[] = {{4, "6", false}, {10, "10", true}, {9, "1", false}};
    // While the task is open the row shows what is missing: 10 - 4 = 6. At 10 it is done and shows
    // the whole amount instead of 0. Dropping to 9 opens it again with 1 missing.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.held);
        // The amount is written straight into the store, so the change event is posted by hand
        // before the row is refreshed from the task.
        store.amounts[ResourceKind::Ore] = step.held;
        gamePostEvent(GameEvent::ResourcesChanged);
        Refresh(row, 0);
        EXPECT_EQ(taskRowText(row, "ResourceValue"), step.shown);
        EXPECT_EQ(row->done, step.done);
        EXPECT_EQ(Shown(row, "DotGreen"), step.done);
        EXPECT_EQ(Shown(row, "DotRed"), !step.done) << "red again below the amount";
    }
}

TEST_F(TaskRows, ColourTextsFollowDoneActiveAndTheRowsAlpha)
{
    LoadTasks("[Ore]\ntype=collectResource\norder=1\nresource=Ore\nresourceValue=10\n");
    Task::UILevelTask* row = Row(0);
    ASSERT_NE(row, nullptr);
    // Gathers the colours of the colour texts only, in child order. For this row they are TaskText
    // and the Ore icon, hence two values in each check.
    auto colours = [&] {
        std::vector<uint32_t> found;
        for (int i = 0; UIWnd* child = row->ChildAt(i); ++i)
            if (dynamic_cast<Core::UIColorText*>(child))
                found.push_back(child->GetColor());
        return found;
    };
    // Taken before any change, to compare with the plain text's colour at the end.
    const uint32_t plainText = row->FindChild("ResourceValue")->GetColor();

    // 100 is 0x64, the top byte expected in the open and active colours below.
    row->SetAlpha(100);
    Refresh(row, 0);
    EXPECT_EQ(colours(), (std::vector<uint32_t>{0x64FFFFFFu, 0x64FFFFFFu})) << "open: white";
    row->m_state = UI_STATE_ACTIVE;
    Refresh(row, 0);
    EXPECT_EQ(colours(), (std::vector<uint32_t>{0x64FFF080u, 0x64FFF080u})) << "under the mouse";
    store.amounts[ResourceKind::Ore] = 10;
    gamePostEvent(GameEvent::ResourcesChanged);
    Refresh(row, 0);
    // The row is still active, so done wins over active. The completed colour also brings its own
    // alpha of 255 in place of the row's 100.
    EXPECT_EQ(colours(), (std::vector<uint32_t>{kTestCompletedArgb, kTestCompletedArgb}));
    // Only red, green and blue are compared, as the alpha may follow the row's.
    EXPECT_EQ(row->FindChild("ResourceValue")->GetColor() & 0x00FFFFFFu, plainText & 0x00FFFFFFu)
        << "a plain text keeps its colour";
}

TEST_F(TaskRows, HitTestReachesTenPixelsAboveAndSixBelowTheTop)
{
    LoadTasks("[Bag]\ntype=pick\norder=1\nobjectTag=Bag1\n");
    Task::UILevelTask* row = Row(0);
    ASSERT_NE(row, nullptr);
    // With its corner at 100, 200 and a width of 260, the row is hit from x 100 to 359 and from y
    // 190 to 205. Its height of 28 plays no part, so rows 32 pixels apart do not share a point.
    row->MoveBy(100, 200);
    EXPECT_FALSE(row->HitTest(105, 200)) << "hidden";
    // A hidden row is never hit, so it must be revealed before the limits can be tested.
    row->Reveal();
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{105, 193, true}, {105, 190, true}, {105, 189, false}, {105, 205, true},
                 {105, 206, false}, {100, 200, true}, {359, 200, true}, {360, 200, false}};
    for (const Case& c : cases)
        EXPECT_EQ(row->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(TaskRows, ARevealedRowFadesInOverHalfASecond)
{
    LoadTasks("[Bag]\ntype=pick\norder=1\nobjectTag=Bag1\n");
    Task::UILevelTask* row = Row(0);
    ASSERT_NE(row, nullptr);
    row->Reveal();
    EXPECT_FALSE(row->IsHidden());
    int alphaAt250 = -1;
    // Twenty steps of 25 ms make up exactly the 500 ms of the fade.
    for (int t = 25; t <= 500; t += 25) {
        row->Update(25);
        if (t == 250)
            alphaAt250 = static_cast<int>(row->GetColor() >> 24);
        // Full alpha may come only with the last step, not earlier.
        if (t < 500) {
            EXPECT_LT(row->GetColor() >> 24, 255u) << t;
        }
    }
    // Halfway through, 255 * 250 / 500 = 127.5, cut down to 127.
    EXPECT_EQ(alphaAt250, 127);
    EXPECT_EQ(row->GetColor() >> 24, 255u);
    EXPECT_EQ(row->FindChild("TaskText")->GetColor() >> 24, 255u) << "the children follow";
}

TEST_F(TaskRows, AMissingLayoutBuildsNothing)
{
    LoadTasks("[Bag]\ntype=pick\norder=1\nobjectTag=Bag1\n");
    work.Remove("data/interface/task.ini");
    // Removing the file is not enough, as its cached content could still be used.
    iniFreeAll();
    std::unique_ptr<Task::UILevelTask> row(Task::CreateTaskWidget(TaskAt(0)));
    // The row object is made even so, unlike for an unknown type, but it stays without children
    // and its taskId remains -1, so it stands for no task.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetChildCount(), 0);
    EXPECT_EQ(row->taskId, -1);
    row->Refresh(TaskAt(0)); // no children: nothing to refresh, nothing breaks
}

} // namespace

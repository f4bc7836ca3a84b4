// The task panel: its rows built from the level's tasks, the intro that reveals them in row order
// as far as the visible tasks and the rows go, the rows' place in the table and on a wide screen,
// the row positions for the task flares, clearing the rows.
#include "core/anim/N_Animation.h"
#include "core/util/gameScreen.h"
#include "engine/ui/uiApi.h"
#include "taskPanelTestKit.h"

#include <vector>

namespace {

// Three tasks that are all visible from the start, listed in row order, so the row at index i is
// revealed by the track named i + 1, "1_Task" for row 0.
constexpr const char* kThreeTasks = "[A]\ntype=repair\norder=1\nobjectTag=Road1\n"
                                    "[B]\ntype=build\norder=2\nobjectTag=Farm1\n"
                                    "[C]\ntype=pick\norder=3\nobjectTag=Bag1\n";

// Drives a panel by hand, without a level: a test loads tasks, calls Build and then Run, which
// plays the intro and records in shownAt when each row came out.
class TaskPanel : public TaskPanelTest {
protected:
    void SetUp() override
    {
        TaskPanelTest::SetUp();
        WriteTexts();
        // The layout gives the panel no place of its own, so the expected row positions count from
        // this corner. With the table at 10, 14 the first row stands at 730, 614.
        panel.m_x = 720;
        panel.m_y = 600;
        panel.m_xs = 290;
        panel.m_ys = 160;
        // A task that appears during a test reaches the panel through this event, and visibleCount
        // is expected to rise at once, before the next Update.
        registry.Subscribe(GameEvent::TaskRowsLayout, &panel);
    }
    void TearDown() override
    {
        // The screen values are global. The wide-screen test changes them, so they are set back
        // for whichever test runs next.
        gameSetScreenValues(1024, 768, 0);
        TaskPanelTest::TearDown();
    }
    Task::UILevelTask* Row(int index)
    {
        // Null past the last row. The index must not be negative, as only the upper end is
        // checked.
        return index < panel.rows.Count() ? panel.rows.At(static_cast<unsigned>(index)) : nullptr;
    }
    // Updates the panel in 25 ms steps for ms, noting when each row was first shown.
    void Run(int ms)
    {
        // The time is rounded up to whole steps: 1300 ms makes 52 updates.
        for (int t = 0; t < ms; t += 25) {
            panel.Update(25);
            // The clock moves after the update, so shownAt holds the time at the end of the step
            // that revealed the row.
            clock += 25;
            for (int i = 0; i < panel.rows.Count(); ++i) {
                // Rows exist only after Build, so the list grows here, with -1 for a row not yet
                // seen.
                if (static_cast<int>(shownAt.size()) <= i)
                    shownAt.push_back(-1);
                // Only the first showing is noted; later steps leave the time alone.
                if (shownAt[i] < 0 && !Row(i)->IsHidden())
                    shownAt[i] = clock;
            }
        }
    }
    std::vector<bool> Shown()
    {
        std::vector<bool> shown;
        for (int i = 0; i < panel.rows.Count(); ++i)
            shown.push_back(!Row(i)->IsHidden());
        return shown;
    }

    Interface::UITaskInterface panel;
    int clock = 0;
    std::vector<int> shownAt; // ms of the first step each row was shown; -1 never
};

TEST_F(TaskPanel, ThreeVisibleTasksAreRevealedAtTheEndsOfTheirTracksAndFadeIn)
{
    LoadTasks(kThreeTasks);
    panel.Build();
    ASSERT_EQ(panel.rows.Count(), 3);
    EXPECT_EQ(panel.visibleCount, 3);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    ASSERT_NE(panel.intro, nullptr);
    // The index counts from 1, like the track names: "1_Task" is playing.
    EXPECT_EQ(panel.introIndex, 1);

    Run(2000);
    ASSERT_EQ(shownAt.size(), 3u);
    // Each track lasts 400 ms and a row comes out at the end of its own, so the third is due at
    // 1200 ms. The checks below allow two steps of delay.
    const int ends[] = {400, 800, 1200};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(shownAt[i], ends[i]) << "row " << i;
        EXPECT_LE(shownAt[i], ends[i] + 50) << "row " << i;
    }
    // The animation has eight tracks, but only three tasks are visible, so the index does not go
    // on to 4.
    EXPECT_EQ(panel.introIndex, 3) << "the intro stops at the last visible task";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Row(i)->GetColor() >> 24, 255u) << "faded in";

    // The third row fades in over 500 ms from its reveal.
    panel.ClearRows();
    // The old times must go, or Run would keep them instead of noting the new reveals.
    shownAt.clear();
    clock = 0;
    panel.Build();
    // 1300 ms is at most 100 ms after the third reveal, so the row is visible but still partly
    // transparent. The next 500 ms take it past the end of its fade.
    Run(1300);
    ASSERT_FALSE(Row(2)->IsHidden());
    EXPECT_LT(Row(2)->GetColor() >> 24, 255u);
    Run(500);
    EXPECT_EQ(Row(2)->GetColor() >> 24, 255u);
}

// A hidden task gets a row at once but is left out of visibleCount, so the intro waits before that
// row's track and goes on when the task appears.
TEST_F(TaskPanel, AHiddenTaskListedLastWaitsForEventFive)
{
    LoadTasks("[A]\ntype=repair\norder=1\nobjectTag=Road1\n"
              "[B]\ntype=build\norder=2\nobjectTag=Farm1\n"
              "[C]\ntype=pick\norder=3\nobjectTag=Bag1\nisHidden=1\nappearTag=Road1\n");
    panel.Build();
    EXPECT_EQ(panel.visibleCount, 2);
    Run(3000);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false})) << "two tracks only";
    EXPECT_EQ(panel.introIndex, 2);

    // C names Road1 as its appearTag, so completing that object makes C visible.
    PostObjectEvent(GameEvent::ObjectCompleted, "Road1", "brokenPath",
                    "roadcrack"); // C appears: GameEvent::TaskRowsLayout
    EXPECT_EQ(panel.visibleCount, 3);
    const int appeared = clock;
    Run(1000);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    // The track plays for its full 400 ms from the moment the task appears, though the intro has
    // been waiting since about 800 ms.
    EXPECT_GE(shownAt[2] - appeared, 400) << "track 3_Task plays first";
    EXPECT_LE(shownAt[2] - appeared, 450);
}

// The intro counts rows and does not ask which task is hidden. B and C make two visible tasks, so
// the first two rows come out, A's among them, and C's stays hidden.
TEST_F(TaskPanel, AHiddenTaskListedFirstIsRevealedByRowPosition)
{
    LoadTasks("[A]\ntype=repair\norder=1\nobjectTag=Road1\nisHidden=1\n"
              "[B]\ntype=build\norder=2\nobjectTag=Farm1\n"
              "[C]\ntype=pick\norder=3\nobjectTag=Bag1\n");
    panel.Build();
    Run(3000);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
}

TEST_F(TaskPanel, TasksWithoutARowCountButOnlyExistingRowsAreRevealed)
{
    // PickBerries and a story task of the counted form: visible, but PickBerries has no row.
    LoadTasks("[Berries]\ntype=PickBerries\norder=1\nobjectsMax=3\n"
              "[A]\ntype=repair\norder=2\nobjectTag=Road1\n"
              "[B]\ntype=build\norder=3\nobjectTag=Farm1\n");
    panel.Build();
    ASSERT_EQ(panel.rows.Count(), 2);
    // All three tasks count as visible, yet there are only two rows. The intro ends at the smaller
    // of the two numbers.
    EXPECT_EQ(panel.visibleCount, 3);
    Run(3000);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
    EXPECT_EQ(panel.introIndex, 2) << "the intro stops at the last row";
}

TEST_F(TaskPanel, WithoutAWorkingIntroTheRowsStayHidden)
{
    struct Case {
        const char* what;
        std::string pad;
    } cases[] = {
        {"no anim key", "animationDirectory=data/anim/ui/\n"},
        {"a missing file", "anim=data/anim/ui/none.anm2\nanimationDirectory=data/anim/ui/\n"},
        {"an unreadable file", "anim=data/anim/ui/broken.anm2\nanimationDirectory=data/anim/ui/\n"},
    };
    work.Write("data/anim/ui/broken.anm2", "not an animation");
    LoadTasks(kThreeTasks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Interface::UITaskInterface fresh;
        // Must come before Build: it also drops the cached ini files, so that this case's keys are
        // read.
        WritePanelLayout(c.pad);
        fresh.Build();
        ASSERT_EQ(fresh.rows.Count(), 3);
        EXPECT_EQ(fresh.intro, nullptr);
        // Well past the 1200 ms in which a working intro would have revealed all three rows.
        for (int t = 0; t < 3000; t += 25)
            fresh.Update(25);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(fresh.rows.At(static_cast<unsigned>(i))->IsHidden()) << i;
    }
}

// With either global missing, Build adds neither rows nor table, and it can still succeed later on
// the same panel.
TEST_F(TaskPanel, BuildNeedsTheTaskContainerAndTheInterface)
{
    LoadTasks(kThreeTasks);
    gInterfaceMarker = nullptr;
    panel.Build();
    EXPECT_EQ(panel.GetChildCount(), 0);
    gInterfaceMarker = &m_marker;

    // The container is only set aside; the last two builds need it back.
    Task::cLevelTaskContainer* tasks = gLevelTasks;
    gLevelTasks = nullptr;
    panel.Build();
    EXPECT_EQ(panel.GetChildCount(), 0);
    gLevelTasks = tasks;

    panel.Build();
    EXPECT_EQ(panel.GetChildCount(), 4) << "three rows and the table";
    panel.ClearRows();
    // The table goes along with the rows, so a second Build does not add to leftovers.
    EXPECT_EQ(panel.GetChildCount(), 0);
    EXPECT_EQ(panel.rows.Count(), 0);
    panel.Build();
    EXPECT_EQ(panel.rows.Count(), 3) << "fresh rows for the next level";
}

TEST_F(TaskPanel, OnAWideScreenThePanelKeepsToTheRightAndTheIntroToTheCentre)
{
    // The third value is the side offset, (1366 - 1024) / 2 = 171.
    gameSetScreenValues(1366, 768, 171);
    panel.Load(Interface::kTaskPanelLayout, "TaskInterface");
    // The panel moves by twice the offset, to 1062. That leaves 304 pixels to the right edge, as
    // 720 does on a screen 1024 wide.
    EXPECT_EQ(panel.m_x, 720 + 342);
    EXPECT_EQ(panel.m_y, 600);
    // Half the screen's width, 683, with the side offset added; the height has no offset.
    EXPECT_EQ(Interface::UITaskInterface::IntroPoint().x, 683 + 171);
    EXPECT_EQ(Interface::UITaskInterface::IntroPoint().y, 384);

    LoadTasks(kThreeTasks);
    panel.Build();
    Run(1300);
    // Revealed rows stand in the table, one 32 pixels below the other.
    for (int i = 0; i < 3; ++i) {
        // The table's own corner, 10 and 14, is added to the panel's, and each row goes down by
        // the table's stepY of 32.
        EXPECT_EQ(Row(i)->m_x, 720 + 342 + 10) << i;
        EXPECT_EQ(Row(i)->m_y, 600 + 14 + 32 * i) << i;
    }
}

TEST_F(TaskPanel, RowPositionsGiveTheGreenDotTheTextAndTheSize)
{
    LoadTasks(kThreeTasks);
    panel.Build();
    Run(1300);
    Task::UILevelTask* second = Row(1);
    UIWnd* dot = second->FindChild("DotGreen");
    UIWnd* text = second->FindChild("TaskText");
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(text, nullptr);

    gPointF target;
    gPoint textPoint, size;
    ASSERT_TRUE(panel.GetTaskRowPosition(TaskAt(1)->taskId, &target, &textPoint, &size));
    EXPECT_FLOAT_EQ(target.x, static_cast<float>(dot->m_x));
    // The target is the left edge of the dot at half its height: the dot is 16 high, hence 8.
    EXPECT_FLOAT_EQ(target.y, static_cast<float>(dot->m_y + 8));
    EXPECT_EQ(dot->m_y, 600 + 14 + 32 + 6);
    EXPECT_EQ(textPoint.x, text->m_x);
    EXPECT_EQ(textPoint.y, text->m_y);
    EXPECT_EQ(size.x, 240);
    EXPECT_EQ(size.y, 28);

    // Each output starts with a different odd value, so a write by the failed lookup would show.
    gPointF keptTarget{-5.0f, -6.0f};
    gPoint keptText{-7, -8}, keptSize{-9, -10};
    EXPECT_FALSE(panel.GetTaskRowPosition(taskTestId("Unknown"), &keptTarget, &keptText, &keptSize));
    EXPECT_FLOAT_EQ(keptTarget.x, -5.0f);
    EXPECT_FLOAT_EQ(keptTarget.y, -6.0f);
    EXPECT_EQ(keptText.x, -7);
    EXPECT_EQ(keptSize.y, -10);
}

TEST_F(TaskPanel, RowsFollowTheirTasksEachUpdate)
{
    LoadTasks(kThreeTasks);
    panel.Build();
    Run(1300);
    EXPECT_FALSE(Row(0)->done);
    PostObjectEvent(GameEvent::ObjectCompleted, "Road1", "brokenPath", "roadcrack");
    // The row keeps its own done flag, copied from the task during Update, so one step is needed
    // after the event.
    Run(25);
    EXPECT_TRUE(Row(0)->done);
    EXPECT_FALSE(Row(0)->FindChild("DotGreen")->IsHidden());
    EXPECT_TRUE(Row(0)->FindChild("DotRed")->IsHidden());
}

TEST_F(TaskPanel, TheMouseFocusesTheRowUnderIt)
{
    LoadTasks(kThreeTasks);
    panel.Build();
    Run(1300);
    const int x = Row(1)->m_x + 50;
    // Two pixels below the row's top lies inside the narrow band in which a row takes the mouse.
    const int y = Row(1)->m_y + 2;
    panel.OnMouseMove(0, uiMakePoint(x, y));
    EXPECT_EQ(panel.GetFocusedChild(), Row(1));
    EXPECT_EQ(Row(1)->GetState(), UI_STATE_ACTIVE);
    // The rows are 32 pixels apart and their bands do not overlap, so row 2 takes the focus and
    // row 1 must fall back to its normal state.
    panel.OnMouseMove(0, uiMakePoint(x, Row(2)->m_y));
    EXPECT_EQ(panel.GetFocusedChild(), Row(2));
    EXPECT_EQ(Row(1)->GetState(), UI_STATE_NORMAL);
}

} // namespace

// Screens with a veil: the veil's place, the screen states in 25 ms steps, and closing.
#include "coreUiTestKit.h"

#include "core/ui/UIFade.h"
#include "core/ui/UIMenuWithFade.h"
#include "core/util/gameScreen.h"

#include <string>

namespace {

// A screen that records when it was shown and closed.
class cRecordingScreen : public Core::UIMenuWithFade {
public:
    // The step number goes into the text, so one string comparison checks both the event and its
    // time. The base is still called, because it does the change to state 1.
    void OnShown() override
    {
        events.push_back("shown@" + std::to_string(step));
        Core::UIMenuWithFade::OnShown();
    }
    void OnClosed() override { events.push_back("closed@" + std::to_string(step)); }
    std::vector<std::string> events;
    int step = 0;
};

class Screens : public CoreUiTest {
protected:
    void SetUp() override
    {
        CoreUiTest::SetUp();
        // 171 is the left margin that centres the 1024 wide layout on the 1366 wide screen: (1366
        // - 1024) / 2.
        gameSetScreenValues(1366, 768, 171);
        Layout("[Main]\nx=0\ny=0\nxs=1024\nys=768\n");
        screen = new cRecordingScreen();
        screen->Load(kLayoutFile, "Main");
        root.AddChild(screen);
    }
    void TearDown() override
    {
        // The screen values outlive the test, so they are put back to a 1024 wide screen with no
        // margin.
        gameSetScreenValues(1024, 768, 0);
        CoreUiTest::TearDown();
    }
    // One 25 ms step: the update, then the draw; the states after each.
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Counted before the update, so an event raised in the update or the draw carries the
            // number of the step it happened in, starting at 1.
            ++screen->step;
            root.Update(25);
            root.Draw();
            states.push_back(screen->m_screenState);
        }
    }
    // Null when child 0 is not a veil, which the cast decides by its class and not by its name.
    Core::UIFade* Veil() { return dynamic_cast<Core::UIFade*>(screen->ChildAt(0)); }

    cCountedWnd root{"Root"};
    cRecordingScreen* screen = nullptr;
    std::vector<int> states;
};

TEST_F(Screens, TheVeilCoversTheWholeScreenOverTheScreensWindows)
{
    Core::UIFade* veil = Veil();
    ASSERT_NE(veil, nullptr);
    EXPECT_STREQ(veil->GetName(), "Fade");
    // The veil's x counts from the screen window, so it starts one margin to the left.
    // ShiftToScreen moves the screen to 171, and the veil lands on -171 + 171 = 0.
    EXPECT_EQ(veil->m_x, -171);
    EXPECT_EQ(veil->m_y, 0);
    EXPECT_EQ(veil->m_xs, 1366);
    EXPECT_EQ(veil->m_ys, 768);
    EXPECT_FLOAT_EQ(veil->m_alpha.current, 255.0f) << "from black";
    EXPECT_FLOAT_EQ(veil->m_alpha.end, 0.0f);
    EXPECT_EQ(veil->m_alpha.timer.period, 500);
    EXPECT_TRUE(veil->m_isFreeze);
    EXPECT_EQ(screen->m_screenState, 0);
    screen->ShiftToScreen();
    EXPECT_EQ(veil->m_x, 0) << "covers x 0 to 1365";
    EXPECT_EQ(screen->m_x, 171);
}

TEST_F(Screens, ShownAfterTheFadeInAndClosedAfterTheFadeOut)
{
    // 20 steps of 25 ms are exactly the 500 ms of the ramp. The state still reads 0 after the last
    // of them, because the end is reported one step later.
    Steps(20);
    EXPECT_EQ(states, std::vector<int>(20, 0)) << "state 0 for the 500 ms fade-in";
    Steps(1);
    EXPECT_EQ(screen->events, std::vector<std::string>{"shown@21"})
        << "the second Draw after update 20, which ended the ramp";
    EXPECT_EQ(screen->m_screenState, 1);
    EXPECT_EQ(root.commands, std::vector<std::string>{"Fade"}) << "the report goes on up";
    // Further steps must not report the finished fade again.
    Steps(10);
    EXPECT_EQ(screen->events.size(), 1u);

    screen->Close();
    EXPECT_EQ(screen->m_screenState, 2);
    EXPECT_FLOAT_EQ(Veil()->m_alpha.current, 0.0f) << "a 500 ms ramp from 0 to 255";
    EXPECT_FLOAT_EQ(Veil()->m_alpha.end, 255.0f);
    EXPECT_TRUE(Veil()->m_isFreeze);
    // Counting restarts, so closed@21 is measured from Close and shows the same 21 steps as the
    // fade-in.
    screen->step = 0;
    Steps(21);
    EXPECT_EQ(screen->events, (std::vector<std::string>{"shown@21", "closed@21"}));
    // The one command is the report from the opening. The closing report ends in OnClosed and does
    // not go up to the root.
    EXPECT_EQ(root.commands.size(), 1u) << "no forwarding in state 2";
    EXPECT_EQ(screen->m_screenState, 2);
}

TEST_F(Screens, OtherReportsGoToTheParent)
{
    auto* button = new cCountedWnd("Button");
    screen->AddChild(button);
    EXPECT_EQ(screen->OnCommand(button), 0);
    // A name that only begins with Fade must not be taken for the veil.
    auto* other = new cCountedWnd("Fade2");
    screen->AddChild(other);
    screen->OnCommand(other);
    // Called directly to reach state 1 without running the fade. From there a report from the veil
    // no longer leads to OnShown, so the event count stays at 1.
    screen->OnShown();
    screen->OnCommand(Veil()); // state 1: plain forwarding
    EXPECT_EQ(root.commands, (std::vector<std::string>{"Button", "Fade2", "Fade"}));
    EXPECT_TRUE(screen->events.size() == 1) << "only the direct call";
}

TEST_F(Screens, ClosingWithoutAVeilOnlyChangesTheState)
{
    // Never loaded, so it has no children and Close finds no veil to start.
    Core::UIMenuWithFade bare;
    bare.Close();
    EXPECT_EQ(bare.m_screenState, 2);
    EXPECT_EQ(bare.GetChildCount(), 0);
}

} // namespace

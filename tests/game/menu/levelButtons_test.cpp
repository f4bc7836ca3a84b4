// The level map's round buttons: the scale springs, the circle, the lock, the triggers and
// what a release reports; the scroll arrows' motion.
#include "levelMenuTestKit.h"

#include "game/menu/UICollectionButton.h"
#include "game/menu/cArrowMotion.h"

#include <cmath>

namespace {

using Menu::UILevelMenuButton;

// A parent that notes what its children report.
class Listener : public UIWnd {
public:
    // Keeps the sender's name rather than its pointer, so a test can compare what was heard with
    // plain strings and in order.
    int OnCommand(UIWnd* sender) override
    {
        heard.push_back(sender->GetName());
        return 1;
    }
    std::vector<std::string> heard;
};

class LevelButtons : public LevelMenuTest {
protected:
    // starCount is set before the Load, and Trigger(0, 2, 0) leaves the button unlocked, so each
    // test starts with one that takes input. With the default x and y the centre lies at (180,
    // 280). The test never deletes the button; it is handed to parent.
    UILevelMenuButton* MakeButton(int stars, int x = 100, int y = 200)
    {
        auto* button = new UILevelMenuButton();
        button->starCount = stars;
        button->Load("data/interface/UILevelMenuButton.ini", "Main");
        button->MoveBy(x, y);
        button->SetLevel(7, 7);
        button->Trigger(0, 2, 0);
        parent.AddChild(button);
        return button;
    }
    // Time passes in whole 25 ms steps, rounded up: 50 gives two updates, while 60 would give
    // three, 75 ms in all.
    static void Run(UIWnd* w, int ms)
    {
        for (int t = 0; t < ms; t += 25)
            w->Update(25);
    }
    // Each test gets a new fixture, so heard starts empty; buttons made within one test share this
    // listener.
    Listener parent;
};

TEST_F(LevelButtons, StarsMakeTheirChildrenAndTheButtonComesLast)
{
    // The stars stand from index 1 on and the button last: with three stars there are eight
    // children, the stars at 1 to 3 and the button at 7.
    const struct {
        int stars;
        std::vector<std::string> names;
    } cases[] = {{0, {}}, {1, {"Star12"}}, {2, {"Star21", "Star22"}},
                 {3, {"Star11", "Star12", "Star13"}}};
    for (const auto& c : cases) {
        UILevelMenuButton* b = MakeButton(c.stars);
        ASSERT_EQ(b->GetChildCount(), 5 + c.stars) << c.stars;
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_STREQ(b->ChildAt(1 + static_cast<int>(i))->GetName(), c.names[i].c_str());
        EXPECT_EQ(b->buttonIndex, 4 + c.stars);
        EXPECT_EQ(b->ChildAt(b->buttonIndex), b->button);
        EXPECT_STREQ(b->GetName(), "LevelButton");
        // The radius is kept squared, 1936 here, so a distance can be compared without taking a
        // root.
        EXPECT_EQ(b->radiusSq, 44 * 44);
    }
}

TEST_F(LevelButtons, LabelsAbove45ShowNoNumber)
{
    UILevelMenuButton* b = MakeButton(0);
    // The 3 comes after the 46 on the same button, to show that an emptied number is filled again.
    for (const auto& [label, text] : std::vector<std::pair<int, std::string>>{{45, "45"}, {46, ""}, {3, "3"}}) {
        b->SetLevel(label, label);
        char utf8[16];
        b->FindChild("Level")->GetTextUtf8(utf8, sizeof(utf8));
        EXPECT_EQ(std::string(utf8), text) << label;
    }
}

TEST_F(LevelButtons, OnlyTheCircleHits)
{
    UILevelMenuButton* b = MakeButton(1); // centre (180, 280), radius 44
    EXPECT_TRUE(b->HitTest(180, 280));
    // The circle's edge is outside: 43 * 43 = 1849 is below 1936 and hits, while 44 * 44 equals it
    // and misses. At (40, 40) from the centre the sum is 3200, a miss too.
    EXPECT_TRUE(b->HitTest(180 + 43, 280));
    EXPECT_FALSE(b->HitTest(180 + 44, 280));
    EXPECT_FALSE(b->HitTest(180 + 40, 280 + 40)) << "in the box, outside the circle";
    b->Trigger(0, 1, 0);
    EXPECT_TRUE(b->HitTest(180, 280)) << "the lock is not tested";
}

TEST_F(LevelButtons, ScaleSpringsIdleHoverPressRelease)
{
    UILevelMenuButton* b = MakeButton(0);
    // Two updates are enough for every spring in this test to reach its end, so the scales can be
    // compared with their final values.
    Run(b, 50);
    EXPECT_FLOAT_EQ(b->scale.current, 0.83f);
    // Setting m_state alone moves nothing; OnFocusChanged makes the button start the spring, here
    // state 4, which becomes 5 on arrival.
    b->m_state = UI_STATE_ACTIVE; // the pointer is over it
    b->OnFocusChanged();
    EXPECT_EQ(b->scaleState, 4);
    Run(b, 50);
    EXPECT_EQ(b->scaleState, 5);
    EXPECT_FLOAT_EQ(b->scale.current, 1.0f);
    b->OnPress(1, 0);
    Run(b, 50);
    EXPECT_EQ(b->scaleState, 2);
    EXPECT_FLOAT_EQ(b->scale.current, 0.92f);
    b->OnRelease(1, 0);
    // The report is sent by OnRelease itself, before any further update runs the spring back.
    EXPECT_EQ(parent.heard, std::vector<std::string>{"LevelButton"});
    Run(b, 50);
    EXPECT_FLOAT_EQ(b->scale.current, 1.0f);
    b->m_state = UI_STATE_NORMAL; // the pointer left
    b->OnFocusChanged();
    Run(b, 50);
    EXPECT_EQ(b->scaleState, 0);
    EXPECT_FLOAT_EQ(b->scale.current, 0.83f);
}

TEST_F(LevelButtons, AReleaseDuringThePressReversesOverTheTimeRun)
{
    UILevelMenuButton* b = MakeButton(0);
    Run(b, 50);
    b->OnPress(1, 0);
    // Half of the press: the scale has left 0.83 but has not reached the pressed scale.
    Run(b, 25);
    const float at = b->scale.current;
    EXPECT_GT(at, 0.83f);
    b->OnRelease(1, 0);
    EXPECT_EQ(b->scaleState, 3);
    // The way back starts at the scale reached and takes just the 25 ms already run, so one more
    // update ends it in state 5, without a jump.
    EXPECT_EQ(b->scale.timer.period, 25);
    EXPECT_FLOAT_EQ(b->scale.start, at);
    Run(b, 25);
    EXPECT_EQ(b->scaleState, 5);
}

TEST_F(LevelButtons, RightButtonAndKeysDoNothing)
{
    UILevelMenuButton* b = MakeButton(0);
    Run(b, 50);
    // Code 1 is the one that starts a press in the other tests; for these OnPress returns 0 and
    // the scale state stays idle.
    for (int code : {2, 3, 13, 65}) {
        EXPECT_EQ(b->OnPress(code, 0), 0);
        EXPECT_EQ(b->scaleState, 0) << code;
    }
}

TEST_F(LevelButtons, LockedButtonsDrawButTakeNoInput)
{
    UILevelMenuButton* b = MakeButton(2);
    b->Trigger(0, 1, 0);
    EXPECT_TRUE(b->IsLocked());
    EXPECT_EQ(b->button->GetState(), UI_STATE_IGNORE);
    b->OnPress(1, 0);
    b->OnRelease(1, 0);
    b->SetState(UI_STATE_ACTIVE);
    // The focus starts at -1 so that a move passed on to a child would show as a changed index.
    b->m_focus = -1;
    b->OnMouseMove(0, 0);
    EXPECT_EQ(b->m_focus, -1);
    EXPECT_TRUE(parent.heard.empty());
    EXPECT_EQ(b->scaleState, 0);
    EXPECT_EQ(b->Draw(), 0);
    EXPECT_TRUE(b->IsLocked()) << "the mark comes back after drawing";
    b->Trigger(0, 2, 0);
    EXPECT_EQ(b->button->GetState(), UI_STATE_NORMAL);
    // A release reports without a press before it, so the single entry in heard proves that the
    // earlier release was dropped by the lock.
    b->OnRelease(1, 0);
    EXPECT_EQ(parent.heard.size(), 1u);
}

TEST_F(LevelButtons, MovesGoToTheButtonChildEvenWithoutStars)
{
    UILevelMenuButton* b = MakeButton(0);
    b->m_focus = -1;
    b->OnMouseMove(0, uiMakePoint(180, 280));
    // Without stars the button child is at index 4, so the index must follow the star count
    // instead of being fixed.
    EXPECT_EQ(b->m_focus, b->buttonIndex);
}

TEST_F(LevelButtons, SelectionSwapsTheButtonForTheHighlightAndGlows)
{
    UILevelMenuButton* b = MakeButton(1);
    // A first argument of 1 selects and Trigger(0, 0, 0) takes the selection back; the lock tests
    // use 0 with a second argument of 1 or 2.
    b->Trigger(1, 0, 0);
    EXPECT_TRUE(b->button->IsHidden());
    EXPECT_FALSE(b->highlight->IsHidden());
    EXPECT_FALSE(b->FindChild("Glow1")->IsHidden());
    EXPECT_FALSE(b->FindChild("Glow2")->IsHidden());
    b->Trigger(0, 0, 0);
    EXPECT_FALSE(b->button->IsHidden());
    EXPECT_TRUE(b->highlight->IsHidden());
    EXPECT_TRUE(b->FindChild("Glow1")->IsHidden());
}

TEST_F(LevelButtons, CollectionButtonsKeepScaleOneAndReportTheirItem)
{
    auto* c = new Menu::UICollectionButton();
    c->Build("data/interface/UICollectionButton.ini", "Main", 3);
    parent.AddChild(c);
    // The number given to Build goes into the child's name, while the item's own name, the one
    // reported, carries no number.
    EXPECT_STREQ(c->button->GetName(), "Button3");
    EXPECT_STREQ(c->GetName(), "CollectionItem");
    c->Trigger(0, 2, 0);
    c->OnPress(1, 0);
    Run(c, 50);
    EXPECT_FLOAT_EQ(c->scale.current, 1.0f);
    c->OnRelease(1, 0);
    EXPECT_EQ(parent.heard, std::vector<std::string>{"CollectionItem"});
    // The corner of the box misses and a point 26 pixels in hits, so this button is tested by its
    // round as well.
    EXPECT_FALSE(c->HitTest(c->m_x + 1, c->m_y + 1));
    EXPECT_TRUE(c->HitTest(c->m_x + 26, c->m_y + 26));
}

TEST_F(LevelButtons, ArrowsSlideThenBobOnTop)
{
    Menu::cArrowMotion arrow;
    arrow.Show();
    EXPECT_EQ(arrow.state, Menu::ArrowState::SlidingIn);
    // Twelve updates make the 300 ms slide; the bob begins from the offset of 106 that it ends on.
    for (int t = 0; t < 300; t += 25)
        arrow.Update(25);
    EXPECT_EQ(arrow.state, Menu::ArrowState::Shown);
    EXPECT_NEAR(arrow.GetOffset(), 106.0f, 0.01f);
    for (int t = 0; t < 500; t += 25)
        arrow.Update(25);
    EXPECT_NEAR(arrow.GetOffset(), 111.0f, 0.01f) << "a quarter of the 2000 ms bob";
    arrow.Hide();
    EXPECT_EQ(arrow.state, Menu::ArrowState::SlidingOut);
    for (int t = 0; t < 300; t += 25)
        arrow.Update(25);
    EXPECT_EQ(arrow.state, Menu::ArrowState::Hidden);
    EXPECT_NEAR(arrow.GetOffset(), 0.0f, 0.01f);

    // Hidden again half-way in: back over the 150 ms run so far.
    arrow.Show();
    for (int t = 0; t < 150; t += 25)
        arrow.Update(25);
    arrow.Hide();
    // The slide out lasts as long as the slide in had run, so six updates each way bring the arrow
    // back to Hidden.
    EXPECT_EQ(arrow.phase.timer.period, 150);
    for (int t = 0; t < 150; t += 25)
        arrow.Update(25);
    EXPECT_EQ(arrow.state, Menu::ArrowState::Hidden);
}

} // namespace

// UIProgress and UIProgress2: values from points, held arrow keys repeating, the drag that
// captures the mouse through the modal list, the wheel, and the bars drawn by value.
#include "widgetTestKit.h"

#include "engine/ui/UIProgress.h"
#include "engine/ui/UIProgress2.h"
#include "engine/ui/uiBar.h"
#include "engine/ui/uiKeys.h"

namespace {

// Items of a bar: track, fill and thumb, placed by hand.
template <class Bar> Bar* MakeBar(cReportSink& sink, int x, int y, int xs, int ys)
{
    auto* bar = new Bar();
    uiPlace(bar, x, y, xs, ys);
    sink.AddChild(bar);
    // The order of the items matters, as the bar finds its parts by child index. All three get the
    // bar's own rectangle, so tests that need a separate thumb place it again afterwards.
    for (int i = 0; i < 3; ++i) {
        auto* item = new UIWndSprite();
        uiPlace(item, x, y, xs, ys);
        bar->AddChild(item);
    }
    // Presses are taken in this state; in UI_STATE_IGNORE they are answered with 0.
    bar->m_state = UI_STATE_ACTIVE;
    // Cleared last, so tests that count commands start from zero whatever the setup has reported.
    sink.commands.clear();
    return bar;
}

class ProgressInput : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        bar = MakeBar<UIProgress>(sink, 100, 50, 200, 20);
    }
    cReportSink sink;
    UIProgress* bar = nullptr;
};

// A held arrow key steps the value by 0.1 on the press and then by 0.1 for every 100 ms the
// clock has passed since the last step (the clock advances after the step is worked out).
TEST_F(ProgressInput, KeyRepeatTable)
{
    // In the first row the press at clock 1000 gives 0.6. Update(250) sees no time gone and moves
    // the clock to 1250; Update(25) sees 250 ms, two whole steps, and gives 0.8. Update(100) sees
    // less than 100 ms and changes nothing, and the last update sees between 100 and 200 ms, one
    // step to 0.9.
    const struct {
        int code;
        // The last two rows check the limits: 0.95 + 0.1 stops at 1.0, and a step down from 0.0
        // stays there, however long the key is held.
        float start, afterPress;
        std::vector<std::pair<int, float>> updates; // ms, value afterwards
    } cases[] = {
        {UI_KEY_RIGHT, 0.5f, 0.6f, {{250, 0.6f}, {25, 0.8f}, {100, 0.8f}, {25, 0.9f}}},
        {UI_KEY_LEFT, 0.5f, 0.4f, {{250, 0.4f}, {25, 0.2f}, {99, 0.2f}, {25, 0.1f}}},
        {UI_KEY_RIGHT, 0.95f, 1.0f, {{300, 1.0f}, {25, 1.0f}}},
        {UI_KEY_LEFT, 0.0f, 0.0f, {{300, 0.0f}, {25, 0.0f}}},
    };
    for (const auto& c : cases) {
        // Each row starts from the same clock, so no time is left over from the row before.
        bar->m_time = 1000;
        bar->SetValue(c.start);
        bar->m_state = UI_STATE_ACTIVE;
        sink.commands.clear();
        EXPECT_EQ(bar->OnPress(c.code, 0), 1);
        EXPECT_NEAR(bar->GetValue(), c.afterPress, 1e-5) << c.code;
        EXPECT_EQ(bar->GetState(), UI_STATE_PRESS);
        // The press reports one command even in the last row, where the value is already 0.0 and
        // cannot move.
        EXPECT_EQ(sink.commands.size(), 1u);
        for (const auto& [ms, value] : c.updates) {
            bar->Update(ms);
            EXPECT_NEAR(bar->GetValue(), value, 1e-5) << c.code << " after " << ms;
        }
        EXPECT_EQ(bar->OnRelease(c.code, 0), 1);
        EXPECT_EQ(bar->m_repeat, 0) << "the release ends the repeat";
        const float held = bar->GetValue();
        bar->Update(1000);
        // A second update is needed: each one works from the time that earlier ones added, so the
        // 1000 ms above would show only here.
        bar->Update(25);
        EXPECT_EQ(bar->GetValue(), held);
    }
}

TEST_F(ProgressInput, RepeatedStepsReportCommands)
{
    // The press at 500 is the first command. Update(100) only moves the clock to 600, the next
    // update sees 100 ms and makes the repeated step, and the last one sees 25 ms and does
    // nothing.
    bar->m_time = 500;
    bar->SetValue(0.0f);
    bar->OnPress(UI_KEY_RIGHT, 0);
    bar->Update(100);
    bar->Update(25);
    bar->Update(25);
    EXPECT_EQ(sink.commands.size(), 2u) << "the press and one repeated step";
}

TEST_F(ProgressInput, ValueFromThePoint)
{
    // The track is item 1 (the fill): 200 wide from 100.
    EXPECT_EQ(bar->OnPress(UI_MOUSE_LEFT, uiMakePoint(150, 55)), 1);
    // (150 - 100) / 200 = 0.25.
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.25f);
    EXPECT_EQ(bar->GetState(), UI_STATE_PRESS);
    EXPECT_EQ(bar->OnPress(UI_MOUSE_LEFT, uiMakePoint(150, 90)), 1) << "outside: taken";
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.25f);
    // With the left button held a move counts even off the bar: (400 - 100) / 200 = 1.5, limited
    // to 1.
    EXPECT_EQ(bar->OnMouseMove(UI_BUTTONS_LEFT, uiMakePoint(400, 90)), 1);
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f) << "dragged past the end";
    EXPECT_EQ(bar->OnMouseMove(0, uiMakePoint(150, 55)), 1);
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f) << "no button held";
    // The first press and the drag report one command each; the press outside and the move without
    // a button report none.
    EXPECT_EQ(sink.commands.size(), 2u);
    bar->m_state = UI_STATE_IGNORE;
    EXPECT_EQ(bar->OnMouseMove(UI_BUTTONS_LEFT, uiMakePoint(150, 55)), 0);
    EXPECT_EQ(bar->OnPress(UI_MOUSE_LEFT, uiMakePoint(150, 55)), 0);

    bar->m_state = UI_STATE_ACTIVE;
    // A vertical bar fills from the bottom up, so a point near the top gives a high value.
    bar->m_vertical = 1;
    bar->OnPress(UI_MOUSE_LEFT, uiMakePoint(150, 55));
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.75f) << "vertical: 1 - 5 / 20";
}

class Progress2Input : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        bar = MakeBar<UIProgress2>(sink, 100, 50, 200, 20);
        // The thumb covers y 40 to 79 and the bar y 50 to 69, so there are points that hit the
        // thumb alone.
        uiPlace(bar->ChildAt(UI_BAR_THUMB), 100, 40, 10, 40); // reaches above and below
    }
    cReportSink sink;
    UIProgress2* bar = nullptr;
};

TEST_F(Progress2Input, HitTestTakesTheThumb)
{
    EXPECT_TRUE(bar->HitTest(150, 55));
    EXPECT_TRUE(bar->HitTest(105, 45)) << "the thumb above the bar";
    // The same height as the thumb hit above, but beside the thumb, so neither area holds the
    // point.
    EXPECT_FALSE(bar->HitTest(150, 45));
    bar->SetHidden(true);
    EXPECT_FALSE(bar->HitTest(150, 55));
}

// A press on the bar captures the mouse: moves and the release reach the bar first wherever
// they happen, until the release.
TEST_F(Progress2Input, DragCapturesTheMouse)
{
    cProbeWnd earlier("earlier"); // a modal window opened before the drag
    earlier.AddModal();
    // The press has to find its way down from the root: sink hands it to its focused child, which
    // is the bar.
    uiRootWnd = &sink;
    sink.SetFocus(0, 0);
    // Set after SetFocus(), which can change the state of a child.
    bar->m_state = UI_STATE_ACTIVE;
    uiTestLog().clear();

    EXPECT_EQ(uiRoutePress(UI_MOUSE_LEFT, uiMakePoint(150, 55)), 1);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.25f);
    EXPECT_EQ(bar->GetState(), UI_STATE_PRESS);
    // (500 - 100) / 200 = 2 is limited to 1, and x = 0 in the next move gives -0.5, limited to 0.
    // The y of 300 is far below the bar and does not matter during the drag.
    EXPECT_EQ(uiRouteMouseMove(UI_BUTTONS_LEFT, uiMakePoint(500, 300)), 1);
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
    EXPECT_EQ(uiRouteMouseMove(UI_BUTTONS_LEFT, uiMakePoint(0, 300)), 1);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
    EXPECT_EQ(uiRouteRelease(UI_MOUSE_LEFT, uiMakePoint(0, 300)), 1);
    EXPECT_EQ(bar->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(Log(), (std::vector<std::string>{"earlier:Press"}))
        << "moves and the release never reached the earlier modal window";
    // The order is compared too: 0x100 opens the drag, 0x101 closes it, and two reports with code
    // 0 lie between them.
    EXPECT_EQ(sink.notifies, (std::vector<std::pair<UIWnd*, int>>{
                                 {bar, 0x100}, {bar, 0}, {bar, 0}, {bar, 0x101}}));
    EXPECT_TRUE(sink.commands.empty()) << "released outside: no click";

    uiRouteMouseMove(UI_BUTTONS_LEFT, uiMakePoint(500, 300));
    EXPECT_EQ(Log().back(), "earlier:Move") << "the capture ended";
    // The move still says that the left button is held, yet the value stays: the release has ended
    // the drag.
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
    earlier.RemoveModal();
}

TEST_F(Progress2Input, ReleaseInsideClicksAndPressOutsideIsTaken)
{
    // x 50 lies left of the bar, which starts at 100. The press is answered with 1, but it starts
    // no drag and sends no notification.
    EXPECT_EQ(bar->OnPress(UI_MOUSE_LEFT, uiMakePoint(50, 55)), 1);
    EXPECT_EQ(bar->GetState(), UI_STATE_ACTIVE) << "outside: nothing else";
    EXPECT_TRUE(sink.notifies.empty());
    bar->OnPress(UI_MOUSE_LEFT, uiMakePoint(200, 55));
    EXPECT_EQ(bar->OnRelease(UI_MOUSE_LEFT, uiMakePoint(200, 55)), 1);
    // Press and release both inside make a click, reported as a command; a drag released outside
    // sends none.
    EXPECT_EQ(sink.commands, std::vector<UIWnd*>{bar});
}

TEST_F(Progress2Input, ArrowKeysOfItsDirection)
{
    // The direction decides which pair of keys works: right and up raise the value, left and down
    // lower it. Keys of the other pair are answered with 0 and leave the value at 0.5.
    const struct {
        bool vertical;
        int code, answer;
        float after;
    } cases[] = {
        {false, UI_KEY_RIGHT, 1, 0.6f}, {false, UI_KEY_LEFT, 1, 0.4f},
        {false, UI_KEY_UP, 0, 0.5f},    {true, UI_KEY_UP, 1, 0.6f},
        {true, UI_KEY_DOWN, 1, 0.4f},   {true, UI_KEY_RIGHT, 0, 0.5f},
    };
    for (const auto& c : cases) {
        bar->m_vertical = c.vertical;
        bar->SetValue(0.5f);
        bar->m_state = UI_STATE_ACTIVE;
        EXPECT_EQ(bar->OnPress(c.code, 0), c.answer) << c.code;
        EXPECT_FLOAT_EQ(bar->GetValue(), c.after) << c.code;
        // Ends the held key, so that it does not carry over into the next row.
        bar->OnRelease(c.code, 0);
    }
}

// One step of 0.1 per wheel event whatever its notches, within 0..1.
TEST_F(Progress2Input, WheelTable)
{
    // Only the sign of the notches counts, so 5 notches move the value as far as 1. A step that is
    // cut short still counts: 0.95 goes to 1.0.
    const struct {
        float value, notches, after;
        bool step;
    } cases[] = {
        {0.5f, -3.0f, 0.4f, true}, {0.5f, 1.0f, 0.6f, true},   {0.5f, 5.0f, 0.6f, true},
        {1.0f, 1.0f, 1.0f, false}, {0.0f, -1.0f, 0.0f, false}, {0.5f, 0.0f, 0.5f, false},
        {0.95f, 1.0f, 1.0f, true},
    };
    for (const auto& c : cases) {
        bar->SetValue(c.value);
        sink.notifies.clear();
        EXPECT_EQ(bar->OnWheel(c.notches, 0, 0), 1);
        EXPECT_NEAR(bar->GetValue(), c.after, 1e-5) << c.value << " " << c.notches;
        // A step sends two notifications. At a limit or with zero notches there are none, though
        // the event is still answered with 1.
        EXPECT_EQ(sink.notifies.size(), c.step ? 2u : 0u);
        EXPECT_EQ(bar->GetState(), UI_STATE_ACTIVE);
    }
}

TEST_F(Progress2Input, DestroyedWhileDraggingLeavesTheModalList)
{
    // Without a root only the modal list could answer, so the final 0 shows that the bar left it.
    // A leftover entry would make the router call a window that is gone.
    uiRootWnd = nullptr;
    bar->OnPress(UI_MOUSE_LEFT, uiMakePoint(150, 55));
    sink.RemoveChild(bar);
    EXPECT_EQ(uiRouteMouseMove(UI_BUTTONS_LEFT, uiMakePoint(150, 55)), 0);
}

class BarDraw : public WidgetDrawTest {
protected:
    // Each piece has a colour of its own, so the pixels of one colour show how much of that piece
    // is visible.
    static constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;
    void SetUp() override
    {
        WidgetDrawTest::SetUp();
        Solid("img/track.png", 100, 10, kBlue);
        Solid("img/fill.png", 100, 10, kRed);
        Solid("img/thumb.png", 4, 14, kGreen);
    }
    template <class Bar> Bar* Make(int xs, int ys)
    {
        Bar* bar = MakeBar<Bar>(sink, 20, 20, xs, ys);
        // MakeBar() leaves the bar active, but only the sprite slot of the normal state is filled
        // below.
        bar->m_state = UI_STATE_NORMAL;
        const char* images[] = {"img/track.png", "img/fill.png", "img/thumb.png"};
        for (int i = 0; i < 3; ++i)
            bar->ChildAt(i)->m_sprites[UI_STATE_NORMAL] = grLoadSpriteResource(images[i]);
        // The thumb is 4 wide and starts 2 left of the bar, so it sits centred on the end of the
        // fill. It also reaches 2 rows above and 2 below a bar that is 10 high.
        uiPlace(bar->ChildAt(UI_BAR_THUMB), 18, 18, 4, 14);
        return bar;
    }
    cReportSink sink;
};

// Horizontal: the fill's left part, the track after it, the thumb moved along by the fill.
TEST_F(BarDraw, HorizontalByValue)
{
    for (bool second : {false, true}) {
        Again();
        UISwitchBase* bar = second ? static_cast<UISwitchBase*>(Make<UIProgress2>(100, 10))
                                   : static_cast<UISwitchBase*>(Make<UIProgress>(100, 10));
        bar->SetValue(0.3f);
        bar->Draw();
        Read();
        // Fill 30 (20-49) and track 70 (50-119); the thumb (4 wide) from 48 covers both.
        std::vector<int> red;
        for (int x = 20; x < 48; ++x)
            red.push_back(x);
        EXPECT_EQ(Columns(kRed, 24), red) << second;
        // The thumb hides columns 50 and 51 of the track's 70.
        EXPECT_EQ(Columns(kBlue, 24).size(), 70u - 2u);
        EXPECT_EQ(Columns(kBlue, 24).back(), 119);
        // Row 19 lies above the bar, where only the thumb reaches: 18 - 20 + 20 + 30 = 48.
        EXPECT_EQ(Columns(kGreen, 19), (std::vector<int>{48, 49, 50, 51}))
            << "thumb x - bar x + track left + fill";
        sink.RemoveChild(bar);
    }
}

// With uiShowBounds the drawn areas are outlined after every piece: the edge between fill and
// track (column 50, rows 20-29) shows over the thumb (columns 48-51, rows 18-31). The bar's
// own outline (20 high here) stays off those rows.
TEST_F(BarDraw, OutlinesLieOverThePieces)
{
    uiShowBounds = true;
    for (bool second : {false, true}) {
        Again();
        UISwitchBase* bar = second ? static_cast<UISwitchBase*>(Make<UIProgress2>(100, 20))
                                   : static_cast<UISwitchBase*>(Make<UIProgress>(100, 20));
        bar->SetValue(0.3f);
        bar->Draw();
        Read();
        int edge = 0;
        for (int y = 22; y < 29; ++y)
            edge += static_cast<int>(Columns(kUIBoundsNormal, y, 48, 52).size());
        // Rows 22 to 28 are seven rows, so an unbroken edge gives at least seven pixels. More are
        // allowed, as the outlines of fill and track can both fall into these columns.
        EXPECT_GE(edge, 7) << second;
        // Without this check, outlines over a thumb that was never drawn would pass as well.
        EXPECT_FALSE(Columns(kGreen, 25, 48, 52).empty()) << "the thumb is drawn";
        sink.RemoveChild(bar);
    }
}

// Vertical: the track's top rows over the height left by the fill, the fill's bottom rows.
TEST_F(BarDraw, VerticalByValue)
{
    // The bar covers rows 20 to 59. For 0.25 the fill takes 40 * 0.25 = 10 rows, 50 to 59, and the
    // track keeps the 30 rows above.
    const struct {
        float value;
        int fillRows;
    } cases[] = {{0.0f, 0}, {0.25f, 10}, {1.0f, 40}};
    for (const auto& c : cases) {
        Again();
        UIProgress2* bar = Make<UIProgress2>(10, 40);
        bar->m_vertical = 1;
        // Hidden, because the thumb would cover some of the rows counted below.
        bar->ChildAt(UI_BAR_THUMB)->SetHidden(true);
        bar->SetValue(c.value);
        bar->Draw();
        Read();
        EXPECT_EQ(Rows(kBlue, 25).size(), size_t(40 - c.fillRows)) << c.value;
        EXPECT_EQ(Rows(kRed, 25).size(), size_t(c.fillRows)) << c.value;
        // An empty fill has no rows, and back() must not be called on an empty vector. The check
        // on the track below needs the same guard for a full bar.
        if (c.fillRows) {
            EXPECT_EQ(Rows(kRed, 25).back(), 59);
        }
        if (c.fillRows < 40) {
            EXPECT_EQ(Rows(kBlue, 25).front(), 20);
        }
        sink.RemoveChild(bar);
    }
}

class BarLoad : public WidgetFileTest {};

TEST_F(BarLoad, ItemsAndVertical)
{
    Layout("data/bar.ini", "[Bar]\nx=10\ny=20\nxs=100\nys=8\nvertical=1\n0=T\n1=F\n2=H\n"
                           "[T]\n[F]\n[H]\nx=-2\ny=-3\nxs=4\nys=14\n");
    UIProgress2 two;
    two.Load("data/bar.ini", "Bar");
    UIProgress one;
    one.Load("data/bar.ini", "Bar");
    EXPECT_EQ(two.m_vertical, 1);
    EXPECT_EQ(one.m_vertical, 1);
    // An ASSERT, because the lines below reach into the items through ChildAt().
    ASSERT_EQ(two.GetChildCount(), 3);
    // Item positions in the file are relative to the bar: 10 + (-2) = 8.
    EXPECT_EQ(two.ChildAt(UI_BAR_THUMB)->m_x, 8);
    // T and F give no size of their own and get the bar's width of 100.
    EXPECT_EQ(two.ChildAt(UI_BAR_TRACK)->m_xs, 100);
    EXPECT_STREQ(two.GetTypeName(), "switch");
    EXPECT_STREQ(one.GetTypeName(), "progress");
    // Values outside 0 to 1 are limited: 7 becomes 1 and -1 becomes 0.
    two.SetValue(7.0f);
    EXPECT_EQ(two.GetValue(), 1.0f);
    one.SetValue(-1.0f);
    EXPECT_EQ(one.GetValue(), 0.0f);
}

} // namespace

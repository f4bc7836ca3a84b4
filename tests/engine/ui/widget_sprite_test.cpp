// UIWndSprite: press, release and click; layout-edit mode; the state sprite's size, placement
// and mirroring, and the text lines, read back from the gl device.
#include "widgetTestKit.h"

#include "engine/sound/sndApi.h"
#include "engine/ui/uiKeys.h"

namespace {

constexpr int kInside = 0x00140014;  // (20, 20)
constexpr int kOutside = 0x00C800C8; // (200, 200)

class SpriteInput : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        button = new UIWndSprite();
        uiPlace(button, 10, 10, 50, 30);
        std::snprintf(button->m_sndActivePress, sizeof(button->m_sndActivePress), "a2p.wav");
        sink.AddChild(button);
    }
    void TearDown() override
    {
        sndDone();
        UITest::TearDown();
    }
    cReportSink sink;
    UIWndSprite* button = nullptr;
};

// One press and its release: answers, states, clicks and the press sound.
TEST_F(SpriteInput, PressReleaseClickTable)
{
    const struct {
        int state;                 // before the press
        int pressCode, pressPoint; // the press
        int pressAnswer, pressed;  // its answer, the state after it
        int releaseCode, releasePoint;
        int releaseAnswer, after; // the release's answer, the state after it
        bool click, sound;
    } cases[] = {
        {2, UI_KEY_ENTER, 0, 1, 3, UI_KEY_ENTER, 0, 1, 2, true, true},
        {2, UI_MOUSE_LEFT, kInside, 1, 3, UI_MOUSE_LEFT, kInside, 1, 2, true, true},
        {2, UI_MOUSE_LEFT, kInside, 1, 3, UI_MOUSE_LEFT, kOutside, 0, 2, false, true},
        {2, UI_MOUSE_LEFT, kInside, 1, 3, UI_KEY_ENTER, 0, 1, 2, true, true},
        {2, UI_MOUSE_LEFT, kOutside, 0, 2, UI_MOUSE_LEFT, kInside, 0, 2, false, false},
        {2, UI_MOUSE_LEFT + 1, kInside, 0, 2, UI_MOUSE_LEFT, kInside, 0, 2, false, false},
        {2, 32, 0, 0, 2, 32, 0, 0, 2, false, false},
        {1, UI_KEY_ENTER, 0, 0, 1, UI_KEY_ENTER, 0, 0, 1, false, false},
        {0, UI_KEY_ENTER, 0, 0, 0, UI_KEY_ENTER, 0, 0, 0, false, false},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        sink.commands.clear();
        button->m_state = static_cast<int8_t>(c.state);
        EXPECT_EQ(button->OnPress(c.pressCode, c.pressPoint), c.pressAnswer);
        EXPECT_EQ(button->GetState(), c.pressed);
        EXPECT_EQ(sndFindSound("a2p.wav") != nullptr, c.sound);
        sndDone();
        EXPECT_EQ(button->OnRelease(c.releaseCode, c.releasePoint), c.releaseAnswer);
        EXPECT_EQ(button->GetState(), c.after);
        EXPECT_EQ(sink.commands, c.click ? std::vector<UIWnd*>{button} : std::vector<UIWnd*>{});
        EXPECT_EQ(sndFindSound("a2p.wav"), nullptr) << "the release is silent";
    }
}

TEST_F(SpriteInput, AClickAnswersWhatTheParentAnswers)
{
    sink.answer = 0;
    button->m_state = UI_STATE_ACTIVE;
    EXPECT_EQ(button->OnPress(UI_KEY_ENTER, 0), 1);
    EXPECT_EQ(button->OnRelease(UI_KEY_ENTER, 0), 0);
    EXPECT_EQ(sink.commands.size(), 1u);
}

TEST_F(SpriteInput, HiddenClosedGateAndFocusedChild)
{
    button->m_state = UI_STATE_ACTIVE;
    button->SetHidden(true);
    EXPECT_EQ(button->OnPress(UI_KEY_ENTER, 0), 0);
    EXPECT_EQ(button->OnRelease(UI_KEY_ENTER, 0), 0);
    button->SetHidden(false);

    button->m_effect = new UIWndEffect{0, 0, 0, 0, 0, 0.0f, 1.0f}; // type 0 swallows input
    EXPECT_EQ(button->OnPress(UI_KEY_ENTER, 0), 1);
    EXPECT_EQ(button->GetState(), UI_STATE_ACTIVE);
    delete button->m_effect;
    button->m_effect = nullptr;

    // A focused child that takes the press keeps the button as it is.
    auto* child = new cProbeWnd("child", 1);
    button->AddChild(child);
    EXPECT_EQ(button->OnPress(UI_KEY_ENTER, 0), 1);
    EXPECT_EQ(button->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(Log(), std::vector<std::string>{"child:Press"});
}

// In layout-edit mode presses are ignored and a release picks the window for editing.
TEST_F(SpriteInput, EditModeSelectsOnRelease)
{
    uiEditMode = true;
    button->m_state = UI_STATE_ACTIVE;
    EXPECT_EQ(button->OnPress(UI_MOUSE_LEFT, kInside), 0);
    EXPECT_EQ(button->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(button->OnRelease(UI_MOUSE_LEFT, kInside), 1);
    EXPECT_TRUE(button->m_flags & UI_FLAG_EDIT_SELECTED);
    EXPECT_EQ(button->OnRelease(UI_KEY_RIGHT, 0), 1);
    EXPECT_EQ(button->m_x, 11);
    EXPECT_TRUE(sink.commands.empty());
}

class SpriteDraw : public WidgetDrawTest {};

// The state sprite sized by xsSpr/ysSpr or its own size, placed by the sprite alignment.
TEST_F(SpriteDraw, StateSpritePlacement)
{
    const uint32_t kRed = 0xFFFF0000u;
    Solid("img/red.png", 64, 16, kRed);
    const struct {
        int sprW, xalign, yalign;
        int left, right; // columns drawn on row 30
        int top, bottom; // rows drawn in the sprite's middle column
    } cases[] = {
        {0, 0, -1, 88, 151, 20, 35},   // a 40-wide window: the 64-pixel sprite from x - 12
        {0, -1, 0, 100, 163, 32, 47},  // left (cut by the screen), centred vertically
        {0, 1, 1, 76, 139, 44, 59},    // right and bottom
        {20, 0, -1, 110, 129, 20, 35}, // xsSpr 20: squeezed, centred
    };
    for (const auto& c : cases) {
        Again();
        UIWndSprite w;
        uiPlace(&w, 100, 20, 40, 40);
        w.m_sprites[UI_STATE_NORMAL] = grLoadSpriteResource("img/red.png");
        w.m_sprW = static_cast<int16_t>(c.sprW);
        w.m_sprXAlign = static_cast<int8_t>(c.xalign);
        w.m_sprYAlign = static_cast<int8_t>(c.yalign);
        w.Draw();
        Read();
        const std::vector<int> cols = Columns(kRed, c.top + 2);
        ASSERT_FALSE(cols.empty()) << c.xalign;
        EXPECT_EQ(cols.front(), c.left) << c.xalign << " " << c.sprW;
        EXPECT_EQ(cols.back(), std::min(c.right, kW - 1)) << c.xalign << " " << c.sprW;
        const std::vector<int> rows = Rows(kRed, cols.front() + 2);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), c.top);
        EXPECT_EQ(rows.back(), c.bottom);
    }
}

// The flip bits of the current state mirror its sprite in place; the other states' bits do not.
TEST_F(SpriteDraw, FlipBitsOfTheStateMirror)
{
    // Left half red, right half blue.
    Image("img/halves.png", 32, 8, [](int x, int) { return x < 16 ? 0xFFFF0000u : 0xFF0000FFu; });
    const struct {
        uint8_t flip;
        uint32_t leftColour;
    } cases[] = {
        {0x00, 0xFFFF0000u}, {0x02, 0xFF0000FFu}, {0x04, 0xFFFF0000u}, {0x01, 0xFFFF0000u}};
    for (const auto& c : cases) {
        Again();
        UIWndSprite w;
        uiPlace(&w, 10, 10, 32, 8);
        w.m_sprXAlign = -1;
        w.m_sprites[UI_STATE_NORMAL] = grLoadSpriteResource("img/halves.png");
        w.m_flip = c.flip;
        w.Draw();
        Read();
        EXPECT_EQ(At(12, 13), c.leftColour) << int(c.flip);
        EXPECT_EQ(At(39, 13), c.leftColour == 0xFFFF0000u ? 0xFF0000FFu : 0xFFFF0000u);
    }
}

// "<>" splits the text into lines two font heights apart (12-pixel lines: 24 apart).
TEST_F(SpriteDraw, TextLinesTwoFontHeightsApart)
{
    UIWndSprite w;
    uiPlace(&w, 20, 10, 100, 20);
    w.m_xalign = -1;
    w.m_yalign = -1;
    w.m_font = BoxFont();
    ASSERT_NE(w.m_font, nullptr);
    w.SetTextUtf8("AB<>C");
    w.Draw();
    Read();
    // Line 1 at y 10: boxes at 20-25 and 28-33; line 2 at y 34: one box at 20-25.
    EXPECT_EQ(Columns(0xFFFFFFFFu, 12),
              (std::vector<int>{20, 21, 22, 23, 24, 25, 28, 29, 30, 31, 32, 33}));
    EXPECT_EQ(Rows(0xFFFFFFFFu, 21),
              (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 34, 35, 36, 37, 38, 39, 40, 41}));
    EXPECT_TRUE(Rows(0xFFFFFFFFu, 29).size() == 8u) << "C is alone on its line";
}

} // namespace

// UIWndButtonPrompt and UIWndButtonIE: the prompt's life and visibility, the side pieces read
// from the layout, and the three-piece drawing read back from the gl device.
#include "widgetTestKit.h"

#include "engine/ui/UIWndButtonIE.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// Middle columns tell their source column: green = 8 x column, blue 0x80.
uint32_t MiddleColumn(int x)
{
    return 0xFF000080u | uint32_t(x * 8) << 8;
}

class ButtonDraw : public WidgetDrawTest {
protected:
    void SetUp() override
    {
        WidgetDrawTest::SetUp();
        Solid("img/left.png", 10, 12, kRed);
        Solid("img/right.png", 10, 12, kBlue);
        Image("img/middle.png", 30, 12, [](int x, int) { return MiddleColumn(x); });
    }
    // A button at (10, 20) with the pieces of the normal state.
    void Pieces(UIWndButtonIE& b, bool left, bool right)
    {
        uiPlace(&b, 10, 20, 100, 12);
        b.m_sprites[UI_STATE_NORMAL] = grLoadSpriteResource("img/middle.png");
        if (left)
            b.m_sprites[UI_SPRITE_LEFT + UI_STATE_NORMAL] = grLoadSpriteResource("img/left.png");
        if (right)
            b.m_sprites[UI_SPRITE_RIGHT + UI_STATE_NORMAL] = grLoadSpriteResource("img/right.png");
    }
};

// 100 wide with 10-pixel side pieces and a 30-pixel middle: the middle is drawn as 30, 30 and
// 20 pixels from x + 10, each copy from the sprite's left edge.
TEST_F(ButtonDraw, MiddleTilesBetweenThePieces)
{
    UIWndButtonIE b;
    Pieces(b, true, true);
    b.Draw();
    Read();
    std::vector<uint32_t> expected;
    for (int i = 0; i < 10; ++i)
        expected.push_back(kRed);
    for (int copy : {30, 30, 20})
        for (int i = 0; i < copy; ++i)
            expected.push_back(MiddleColumn(i));
    for (int i = 0; i < 10; ++i)
        expected.push_back(kBlue);
    std::vector<uint32_t> row;
    for (int x = 10; x < 110; ++x)
        row.push_back(At(x, 25));
    EXPECT_EQ(row, expected);
    EXPECT_EQ(At(9, 25), kBlack);
    EXPECT_EQ(At(110, 25), kBlack);
}

// Without both pieces the middle is drawn once, xs wide from x + the left width; the flip
// bit of the state mirrors it.
TEST_F(ButtonDraw, OneMiddleWithoutBothPieces)
{
    Image("img/halves.png", 30, 12, [](int x, int) { return x < 15 ? kRed : kBlue; });
    const struct {
        bool left;
        uint8_t flip;
        int start;          // first column of the middle
        uint32_t firstHalf; // colour of its first half
    } cases[] = {{false, 0, 10, kRed}, {false, 0x02, 10, kBlue}, {true, 0, 20, kRed}};
    for (const auto& c : cases) {
        Again();
        UIWndButtonIE b;
        Pieces(b, c.left, false);
        b.m_sprites[UI_STATE_NORMAL] = grLoadSpriteResource("img/halves.png");
        grReleaseSprite(grFindSprite("img/middle.png"));
        b.m_flip = c.flip;
        b.Draw();
        Read();
        // 100 wide from the start: the first 50 columns one colour, the last 50 the other.
        EXPECT_EQ(At(c.start + 10, 25), c.firstHalf) << c.start;
        EXPECT_EQ(At(c.start + 90, 25), c.firstHalf == kRed ? kBlue : kRed);
        EXPECT_EQ(At(c.start + 100, 25), kBlack);
        if (c.left) {
            EXPECT_EQ(At(12, 25), kRed) << "the left piece";
        }
    }
}

// The pieces of the current state are drawn: the active state's pieces, not the normal one's.
TEST_F(ButtonDraw, PiecesFollowTheState)
{
    UIWndButtonIE b;
    Pieces(b, true, true);
    b.m_sprites[UI_STATE_ACTIVE] = grLoadSpriteResource("img/middle.png");
    b.m_sprites[UI_SPRITE_LEFT + UI_STATE_ACTIVE] = grLoadSpriteResource("img/right.png");
    b.m_state = UI_STATE_ACTIVE;
    b.Draw();
    Read();
    EXPECT_EQ(At(12, 25), kBlue) << "the active left piece";
    // No right piece for the active state: one middle, xs wide from x + 10.
    EXPECT_NE(At(20, 25), kBlack);
    EXPECT_NE(At(119, 25), kBlack);
    EXPECT_EQ(At(120, 25), kBlack);
}

class ButtonLoad : public WidgetFileTest {};

TEST_F(ButtonLoad, SidePiecesComeFromLoadOnly)
{
    Solid("img/l.png", 4, 4, kRed);
    Solid("img/r.png", 6, 4, kBlue);
    Layout("data/b.ini", "[B]\nleftnormal=img/l.png\nrightpress=img/r.png\nxs=50\nys=10\n");
    UIWndButtonIE b;
    b.Load("data/b.ini", "B");
    for (int slot = UI_SPRITE_LEFT; slot < UI_SPRITE_SLOTS; ++slot) {
        const bool filled =
            slot == UI_SPRITE_LEFT + UI_STATE_NORMAL || slot == UI_SPRITE_RIGHT + UI_STATE_PRESS;
        EXPECT_EQ(b.m_sprites[slot] != nullptr, filled) << slot;
    }
    EXPECT_EQ(b.m_sprites[UI_SPRITE_RIGHT + UI_STATE_PRESS]->GetWidth(), 6);
    EXPECT_EQ(b.m_xs, 50) << "pieces do not size the window";

    Layout("data/b.ini", "[B]\nxs=50\nys=10\n");
    b.Reload(0);
    EXPECT_NE(b.m_sprites[UI_SPRITE_LEFT + UI_STATE_NORMAL], nullptr) << "a reload keeps them";
    EXPECT_STREQ(b.GetTypeName(), "ieButton");
}

class PromptTest : public WidgetFileTest {};

TEST_F(PromptTest, ShownWhileActiveOrPressedAndDrawnFirst)
{
    UIWndButtonPrompt b;
    auto* prompt = new cProbeWnd("prompt");
    b.m_prompt = prompt;
    const struct {
        int state;
        bool hidden;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {1, true}};
    for (const auto& c : cases) {
        b.m_state = static_cast<int8_t>(c.state);
        b.OnFocusChanged();
        EXPECT_EQ(prompt->IsHidden(), c.hidden) << c.state;
    }
    prompt->SetHidden(false);
    b.AddChild(new cProbeWnd("child"));
    uiTestLog().clear();
    b.Draw();
    EXPECT_EQ(Log(), (std::vector<std::string>{"prompt:Draw", "child:Draw"}));
    EXPECT_STREQ(b.GetTypeName(), "button text");
}

TEST_F(PromptTest, AnEmptyPromptKeyDeletesThePrompt)
{
    Layout("data/p.ini", "[Keep]\nprompt=hint\n[Drop]\nxs=5\n");
    UIWndButtonPrompt b;
    b.m_prompt = new cProbeWnd("prompt");
    b.Load("data/p.ini", "Keep");
    EXPECT_NE(b.m_prompt, nullptr);
    EXPECT_TRUE(Log().empty());
    b.Load("data/p.ini", "Drop");
    EXPECT_EQ(b.m_prompt, nullptr);
    EXPECT_EQ(Log(), std::vector<std::string>{"prompt:Deleted"});
}

} // namespace

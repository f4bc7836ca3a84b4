// The text widgets: the colour text's appear phases, colour rule, line breaking and line
// step; the typing text's timing, Trigger and buffers; the hint's phases and alpha; the icon's
// number and width rule. Glyphs are captured as quads on the recorder device.
#include "spriteWidgetKit.h"

#include "core/ui/UIColorText.h"
#include "core/ui/UIHint.h"
#include "core/ui/UIIconWithNumber.h"
#include "core/ui/UITypingText.h"
#include "core/ui/uiGameFactory.h"
#include "engine/fonts/font.h"

namespace {

// Measures 10 pixels a character (the soft hyphen too).
class cTenPixelFont : public cStandInFont {
public:
    // Counts characters up to the terminator or the first n, whichever comes sooner; a negative n
    // sets no limit and null text measures 0. "ABCDEF" is 60 wide, so the expected widths below
    // can be worked out by hand.
    float GetTextWidth(const char16_t* text, int n) override
    {
        int count = 0;
        for (int i = 0; text && text[i] && (n < 0 || i < n); ++i)
            ++count;
        return 10.0f * static_cast<float>(count);
    }
};

// Holds one reference to the box font for the length of a test. Give puts that font into a widget
// after its Load, so the captured quads come from glyphs of a known size and not from whatever
// font the layout chose.
class TextWidgets : public SpriteWidgetTest {
protected:
    void SetUp() override
    {
        SpriteWidgetTest::SetUp();
        font = BoxFont();
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the font goes first, then the base fixture it was made on.
        fontRelease(font);
        SpriteWidgetTest::TearDown();
    }
    // The alpha of the glyphs drawn in the last frame; -1 when none was drawn.
    int GlyphAlpha() const
    {
        if (quads.empty())
            return -1;
        // The first glyph answers for the whole frame, which holds just when the glyphs share one
        // alpha; a mismatch is reported here and does not end the test.
        for (const sDrawnQuad& q : quads)
            EXPECT_EQ(q.corner[0].diffuse >> 24, quads[0].corner[0].diffuse >> 24);
        return static_cast<int>(quads[0].corner[0].diffuse >> 24);
    }
    // The distinct tops of the glyphs drawn (one per line).
    std::vector<int> LineTops() const
    {
        std::vector<int> tops;
        for (const sDrawnQuad& q : quads) {
            // Rounded to whole pixels so that small float differences between glyphs of one line
            // do not count as separate lines. The tops come back in drawing order, not sorted.
            const int top = int(std::lround(q.Top()));
            if (std::find(tops.begin(), tops.end(), top) == tops.end())
                tops.push_back(top);
        }
        return tops;
    }
    template <class T> void Give(T& w)
    {
        // Releases the font the widget holds before storing a newly retained one. Widget and
        // fixture then each own a reference and can let go of theirs independently. Call it after
        // Load.
        fontRelease(w.m_font);
        w.m_font = fontRetain(font);
    }

    CGraphFont* font = nullptr;
};

TEST_F(TextWidgets, ColorTextWaitsThenFadesIn)
{
    // A beforeAppearPeriod makes the text start in the waiting phase. With r alone given, g and b
    // count as 0, so the letters are red.
    Layout("[T]\nxs=200\nys=40\nname=AB\nbeforeAppearPeriod=1000\nr=255\n");
    Core::UIColorText text;
    text.Load(kLayoutFile, "T");
    Give(text);
    EXPECT_EQ(text.m_phase, Core::COLORTEXT_WAITING);
    int t = 0;
    // Each round draws first and updates after, so the frame at t shows the state after t ms. The
    // frames at 0 to 975 are empty, and the Update following the one at 975 completes the 1000 ms
    // and starts the fade.
    for (; t < 1000; t += 25) {
        Frame([&] { EXPECT_EQ(text.Draw(), 0); });
        ASSERT_EQ(GlyphAlpha(), -1) << "nothing for 1000 ms, at " << t;
        text.Update(25);
    }
    EXPECT_EQ(text.m_phase, Core::COLORTEXT_FADING_IN);
    int previous = -1;
    // t runs on from the wait. The fade takes 300 ms and its alpha is cut to a whole number: at t
    // = 1150 it is 255 * 150 / 300 = 127. previous starts at -1 so that the first frame, with
    // alpha 0, passes.
    for (; t < 1300; t += 25) {
        Frame([&] { text.Draw(); });
        const int alpha = GlyphAlpha();
        EXPECT_EQ(alpha, 255 * (t - 1000) / 300) << t;
        EXPECT_GE(alpha, previous);
        previous = alpha;
        text.Update(25);
    }
    for (; t < 1500; t += 25) {
        Frame([&] { text.Draw(); });
        EXPECT_EQ(GlyphAlpha(), 255) << t;
        text.Update(25);
    }
    // quads still holds the last frame of the loop above, drawn at full alpha.
    EXPECT_EQ(quads.size(), 2u) << "two letters";
    EXPECT_EQ(quads[0].corner[0].diffuse & 0xFFFFFFu, 0xFF0000u);

    text.SetHidden(true);
    // The first argument becomes the new waiting period, and Trigger also unhides the text and
    // starts the wait again. Restart further down does the same with the stored period, which is
    // now 500 and no longer the layout's 1000.
    EXPECT_EQ(text.Trigger(500, 0, 0), 0);
    EXPECT_FALSE(text.IsHidden());
    EXPECT_EQ(text.m_phase, Core::COLORTEXT_WAITING);
    EXPECT_EQ(text.m_appear.period, 500);
    text.SetHidden(true);
    text.Restart();
    EXPECT_FALSE(text.IsHidden());
    EXPECT_EQ(text.m_phase, Core::COLORTEXT_WAITING);
    EXPECT_EQ(text.m_beforeAppearPeriod, 500);
}

TEST_F(TextWidgets, ColorTextColourRuleAndDrawState)
{
    // Without r, g and b the text is white, and a alone changes just the alpha: 128 gives
    // 0x80FFFFFF. Once one of the three is given, the missing ones count as 0, so b=200 gives
    // 0xFF0000C8 with a full alpha.
    Layout("[HalfWhite]\nxs=200\nys=40\nname=A\na=128\n"
           "[White]\nxs=200\nys=40\nname=A\n"
           "[Blue]\nxs=200\nys=40\nname=A\nb=200\n");
    // Of the three colours opaque white alone is drawn with operation 2; a lower alpha or another
    // colour gives 4. The colour and alpha operations change together.
    const struct {
        const char* section;
        uint32_t colour, op;
    } cases[] = {{"HalfWhite", 0x80FFFFFFu, 4}, {"White", 0xFFFFFFFFu, 2}, {"Blue", 0xFF0000C8u, 4}};
    for (const auto& c : cases) {
        Core::UIColorText text;
        text.Load(kLayoutFile, c.section);
        Give(text);
        EXPECT_EQ(text.m_color, c.colour) << c.section;
        // No beforeAppearPeriod in these sections, so Load leaves the text fully shown and the
        // first frame already has the final colour.
        EXPECT_EQ(text.m_phase, Core::COLORTEXT_SHOWN);
        Frame([&] { text.Draw(); });
        ASSERT_EQ(quads.size(), 1u) << c.section;
        EXPECT_EQ(quads[0].corner[0].diffuse, c.colour) << c.section;
        EXPECT_EQ(quads[0].colorOp, c.op) << c.section;
        EXPECT_EQ(quads[0].alphaOp, c.op) << c.section;
    }
}

TEST_F(TextWidgets, ColorTextBreaksAtWhiteSpaceOnlyAndStepsBySpacing)
{
    cTenPixelFont ten;
    const std::u16string soft = u"AAA\u00ADBBB CC";
    // The first word has 7 characters, 70 pixels against a limit of 45. With the last argument
    // false it may not be split, so it stays whole and runs over the limit.
    EXPECT_EQ(UITextStatic::BreakLines(&ten, soft.c_str(), 45, 1.0f, false),
              (std::vector<std::u16string>{u"AAA\u00ADBBB", u"CC"}))
        << "the soft hyphen is an ordinary character";
    // Left at its default, the last argument allows the break at the soft hyphen: AAA, BBB and CC
    // make three lines.
    EXPECT_EQ(UITextStatic::BreakLines(&ten, soft.c_str(), 45, 1.0f).size(), 3u)
        << "where the static text breaks at it";
    // At scale 2 a character takes 20 pixels, so "AA BB" needs 100 and breaks at the space;
    // unscaled it would need 50 and fit in 90. The <> forces the second break whatever the width.
    EXPECT_EQ(UITextStatic::BreakLines(&ten, u"AA BB<>CC", 90, 2.0f, false),
              (std::vector<std::u16string>{u"AA", u"BB", u"CC"}))
        << "measured at the x scale";

    // Line height 12 at spacing 1.5: lines 18 apart, the block centred in ys 100.
    Layout("[T]\nx=10\ny=20\nxs=300\nys=100\nname=AB<>CD<>EF\nspacing=1.5\nyalign=0\n");
    Core::UIColorText text;
    text.Load(kLayoutFile, "T");
    Give(text);
    Frame([&] { text.Draw(); });
    const std::vector<int> tops = LineTops();
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_EQ(tops[1] - tops[0], 18);
    EXPECT_EQ(tops[2] - tops[1], 18);
}

TEST_F(TextWidgets, TypingTextTypesThenReports)
{
    Layout("[T]\nxs=300\nys=40\nname=ABCDEFGHIJ\nperiod=50\ntimeout=2000\n");
    cCountedWnd parent("Parent");
    auto* typing = new Core::UITypingText();
    // Handed over to the parent, which also records the commands its child reports; the test does
    // not delete it.
    parent.AddChild(typing);
    typing->Load(kLayoutFile, "T");
    Give(*typing);
    EXPECT_EQ(typing->m_fullLength, 10);
    EXPECT_EQ(typing->m_text.Length(), 0) << "nothing shown before Restart";
    // Enough time to type all ten characters, so a text that started by itself would show here.
    for (int t = 0; t < 500; t += 25)
        typing->Update(25);
    EXPECT_EQ(typing->m_text.Length(), 0) << "no typing before Restart";

    typing->Restart();
    int t = 0;
    // The limit of 5000 ends the loop should the typing stall. Ten characters at 50 ms each give
    // the 500 expected below.
    while (typing->m_text.Length() < 10 && t < 5000) {
        typing->Update(25);
        t += 25;
    }
    EXPECT_EQ(t, 500) << "the last character 500 ms after Restart";
    Frame([&] { typing->Draw(); });
    EXPECT_EQ(quads.size(), 10u);
    int reported = -1;
    // Counts from the moment the last character appeared. u is the time before the Update, hence u
    // + 25 for the time of the report: 50 ms to find the end plus the timeout of 2000 make 2050.
    // The Update that reports also answers 1, and the command is the section's name.
    for (int u = 0; u < 3000 && reported < 0; u += 25) {
        const int answer = typing->Update(25);
        if (!parent.commands.empty()) {
            reported = u + 25;
            EXPECT_EQ(answer, 1);
        }
    }
    EXPECT_EQ(reported, 2050) << "one more period finds the end, then the timeout";
    EXPECT_EQ(parent.commands, std::vector<std::string>{"T"});
}

TEST_F(TextWidgets, TypingTextTriggerShowsOneMoreAndEndsTheTyping)
{
    Layout("[T]\nxs=300\nys=40\nname=ABCDEFGHIJ\nperiod=50\ntimeout=100\n");
    cCountedWnd parent("Parent");
    auto* typing = new Core::UITypingText();
    parent.AddChild(typing);
    typing->Load(kLayoutFile, "T");
    typing->Restart();
    // 250 ms at 50 ms a character type "ABCDE". Trigger then adds the F, unhides the window and
    // stops the typing for good.
    for (int t = 0; t < 250; t += 25)
        typing->Update(25);
    ASSERT_EQ(typing->m_text.Length(), 5);
    typing->SetHidden(true);
    EXPECT_EQ(typing->Trigger(0, 0, 0), 0);
    EXPECT_FALSE(typing->IsHidden());
    EXPECT_EQ(std::u16string(typing->GetText()), u"ABCDEF");
    // Far longer than the remaining characters and the timeout of 100 would need, so a late report
    // would be caught.
    for (int t = 0; t < 3000; t += 25)
        typing->Update(25);
    EXPECT_EQ(std::u16string(typing->GetText()), u"ABCDEF") << "nothing more is typed";
    EXPECT_TRUE(parent.commands.empty()) << "and nothing reported";
}

// Load replaces the full text (a second Load does not double it) and cuts it at 1023
// characters; typing and Trigger stay within the buffers.
TEST_F(TextWidgets, TypingTextLoadReplacesAndCutsTheText)
{
    Layout("[T]\nname=" + std::string(2000, 'A') + "\nperiod=0\n[Short]\nname=XY\n");
    Core::UITypingText typing;
    typing.Load(kLayoutFile, "T");
    typing.Load(kLayoutFile, "T");
    EXPECT_EQ(typing.m_fullLength, 1023);
    // The terminator sits at index 1023, right behind the longest text the buffer takes.
    EXPECT_EQ(typing.m_full[1023], 0);
    typing.Restart();
    // 77 updates more than there are characters, so typing is also tried past the end of the text;
    // the Trigger below tries the same by its own path.
    for (int i = 0; i < 1100; ++i)
        typing.Update(25);
    EXPECT_EQ(typing.m_text.Length(), 1023);
    typing.Trigger(0, 0, 0);
    EXPECT_EQ(typing.m_text.Length(), 1023);
    // The short text goes over a long one, so it must bring its own terminator: the old letters
    // behind XY may not show.
    typing.Load(kLayoutFile, "Short");
    EXPECT_EQ(typing.m_fullLength, 2);
    EXPECT_EQ(std::u16string(typing.m_full), u"XY");
}

TEST_F(TextWidgets, HintPhasesAndAlpha)
{
    // For the hint, timeout is the delay before the fade and period the length of the fade: 100 ms
    // of waiting, then 200 ms of fading.
    Layout("[Tip]\nxs=200\nys=40\nperiod=200\ntimeout=100\n");
    cCountedWnd owner("Owner");
    auto* hint = new Core::UIHint();
    owner.AddChild(hint);
    hint->Load(kLayoutFile, "Tip");
    EXPECT_EQ(owner.FindChild("Hint"), hint) << "found as Hint whatever its section";
    EXPECT_EQ(hint->m_phase, Core::HINT_HIDDEN);
    Give(*hint);
    Frame([&] { hint->Draw(); });
    EXPECT_TRUE(quads.empty());

    // Advances the hint in steps of 25 ms and reads the alpha from its colour, without drawing.
    // The calls add up: each one starts where the last stopped.
    auto alphaAfter = [&](int ms) {
        for (int t = 0; t < ms; t += 25)
            hint->Update(25);
        return static_cast<int>(hint->GetColor() >> 24);
    };
    hint->Show(u"AB");
    EXPECT_EQ(hint->m_phase, Core::HINT_FADING_IN);
    EXPECT_EQ(alphaAfter(75), 0) << "waiting";
    EXPECT_EQ(alphaAfter(25), 0) << "the delay ends: the fade starts";
    // 100 of 200 ms give 127.5, which is rounded to 128; the colour text above cuts its fraction
    // instead.
    EXPECT_EQ(alphaAfter(100), 128) << "half way";
    hint->Show(u"CD");
    EXPECT_EQ(std::u16string(hint->GetText()), u"AB") << "Show while not hidden changes nothing";
    EXPECT_EQ(alphaAfter(100), 255);
    EXPECT_EQ(hint->m_phase, Core::HINT_SHOWN);
    hint->Show(u"CD");
    EXPECT_EQ(std::u16string(hint->GetText()), u"AB");
    Frame([&] { EXPECT_EQ(hint->Draw(), 0); });
    EXPECT_EQ(quads.size(), 2u);

    hint->Hide();
    EXPECT_EQ(hint->m_phase, Core::HINT_FADING_OUT);
    // 50 of 200 ms are gone: 255 * 150 / 200 = 191.25, rounded to 191.
    EXPECT_EQ(alphaAfter(50), 191) << "a quarter of the fade-out";
    // The last step inside the fade is at 175 ms: 255 * 25 / 200 = 31.9, so 32. The step that
    // reaches 200 changes the phase without writing an alpha, so a hidden hint can be told by its
    // phase but not by its alpha.
    EXPECT_EQ(alphaAfter(150), 32) << "phase 3 leaves the alpha of the last fading step";
    EXPECT_EQ(hint->m_phase, Core::HINT_HIDDEN);

    // Hide during the delay: from full alpha over the whole fade.
    hint->Show(u"AB");
    alphaAfter(50);
    hint->Hide();
    EXPECT_EQ(hint->m_fade.period, 200);
    // 255 * 175 / 200 = 223.1: the fade starts from 255 although the hint had not become visible
    // yet.
    EXPECT_EQ(alphaAfter(25), 223);
    alphaAfter(175);
    EXPECT_EQ(hint->m_phase, Core::HINT_HIDDEN);

    // Hide while fading in: the rest of the fade.
    hint->Show(u"AB");
    // The delay of 100 and 50 ms of the fade-in, which leaves 150 of its 200 ms. That remainder
    // becomes the length of the fade-out, so it is still running after 125 ms and over after 150.
    alphaAfter(100 + 50);
    hint->Hide();
    EXPECT_EQ(hint->m_fade.period, 150);
    alphaAfter(125);
    EXPECT_EQ(hint->m_phase, Core::HINT_FADING_OUT);
    alphaAfter(25);
    EXPECT_EQ(hint->m_phase, Core::HINT_HIDDEN);
}

TEST_F(TextWidgets, IconWithNumberWidthAndNumber)
{
    Png("icon.png", 40, 30);
    Layout("[I]\nx=100\ny=50\nxs=40\nys=30\nnormal=icon.png\nstage=1\nnumberX=5\nnumberY=2\n"
           "name=ABCDEF\nr=255\n");
    Core::UIIconWithNumber icon;
    icon.Load(kLayoutFile, "I");
    icon.m_state = UI_STATE_NORMAL;
    EXPECT_EQ(icon.m_numberColor, 0xFFFF0000u);
    cTenPixelFont ten;
    // Stored without a reference, as ten lives on the stack. It is taken out again below before a
    // counted font goes in.
    icon.m_font = &ten;
    // The sprite's 40 plus numberX 5 is 45, less than the text's 60, so the window is widened to
    // 60 - 5 = 55.
    EXPECT_EQ(icon.Trigger(0, 0, 0), 0);
    EXPECT_EQ(icon.m_xs, 55) << "the text's 60 less numberX";
    icon.m_state = UI_STATE_ACTIVE; // no sprite for it: the window's own width counts
    icon.m_xs = 80;
    icon.Trigger(0, 0, 0);
    EXPECT_EQ(icon.m_xs, 80) << "80 + 5 >= 60: unchanged";
    icon.m_state = UI_STATE_NORMAL;
    icon.m_font = nullptr;

    icon.m_font = fontRetain(font);
    icon.m_color = 0x80FFFFFFu;
    Frame([&] { icon.Draw(); });
    ASSERT_EQ(quads.size(), 7u) << "the icon and six glyphs, no text from the base";
    // Copied because the next Frame replaces quads. The first quad is the icon and is left out of
    // the comparison.
    const std::vector<sDrawnQuad> drawn(quads.begin() + 1, quads.end());
    // Draws the same text directly at the expected place as a reference: window x 100 + width 80 +
    // numberX 5, and y 50 + half the height 15 + numberY 2. The width is the 80 set above, not the
    // layout's 40.
    Frame([&] {
        fontDrawText(sRenderState(3, 4, 1, GR_BLEND_ALPHA), font, 100.0f + 80 + 5, 50.0f + 15 + 2,
                     1.0f, 1.0f, u"ABCDEF", 0x80FF0000u, 0, 1, 0);
    });
    ASSERT_EQ(quads.size(), drawn.size());
    for (size_t i = 0; i < quads.size(); ++i) {
        EXPECT_EQ(drawn[i].Rect(), quads[i].Rect()) << i;
        EXPECT_EQ(drawn[i].corner[0].diffuse, 0x80FF0000u) << "the window alpha in the number colour";
        EXPECT_EQ(drawn[i].colorOp, 3u);
        EXPECT_EQ(drawn[i].alphaOp, 4u);
    }
    // m_color keeps its alpha of 0x80, so the change of operation comes from the number colour
    // alone.
    icon.m_numberColor = 0xFF000000u;
    Frame([&] { icon.Draw(); });
    EXPECT_EQ(quads.back().colorOp, 2u) << "opaque black keeps the glyph colours";
}

TEST_F(TextWidgets, FactoryRows)
{
    // The last two names differ just in case and both must give a widget, so that type is found
    // whatever the case of its name.
    for (const char* name : {"hint", "colorText", "typingText", "floatButton", "wndMouse",
                             "iconWithNumber", "glowButton", "GLOWBUTTON"}) {
        UIWnd* made = Core::CreateWidgetByType(name);
        EXPECT_NE(made, nullptr) << name;
        delete made;
    }
}

} // namespace

// The falling victory text ("LevelUp") and the pulsing start message ("Message") of the
// interface root, with the demo data's fonts and texts.
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "game/interface/UIFlyingMessage.h"
#include "game/interface/UIGameMessage.h"
#include "game/interface/UIInterface.h"
#include "game/scenario/levelScenario.h"
#include "support/rdCapturedFrame.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Interface::sFlyingLetter;
using Interface::sFlyingLetters;
using Interface::UIFlyingMessage;
using Interface::UIGameMessage;

// One update of simulated time. The pulse test expects 275 ms after 250 ms plus one step, so the
// step is 25 ms, and rest times below turn into update counts by 600 / kTextStep = 24.
constexpr int kTextStep = LevelScenario::kStepMs;

class VictoryText : public LevelScenario {
protected:
    // Looks the window up by name at each call. The cast gives null for a child of another class,
    // so the tests need the interface root to hold a UIFlyingMessage named LevelUp.
    UIFlyingMessage* LevelUp()
    {
        return dynamic_cast<UIFlyingMessage*>(gInterface->FindChild("LevelUp"));
    }
    // The window's live record, not a snapshot: tests keep this reference across updates and see
    // states and speeds change in it.
    const sFlyingLetters& Record() { return LevelUp()->Letters(); }
    // The victory text replaced in the translation file.
    void SetText(const std::string& text)
    {
        // The new file holds this one key only. Call this before Restart, which lays the letters
        // out from the text.
        work.Remove("data/translation.ini");
        work.Write("data/translation.ini", "#INTERFACE_YOUWIN=" + text + "\n");
        iniFreeAll();
    }
    // The glyph draws of one Draw of the window.
    size_t DrawnGlyphs()
    {
        // Draws captured earlier must go first, or they would be counted as well.
        rdCapturedDraws().clear();
        grBeginScene();
        LevelUp()->Draw();
        grEndScene();
        size_t quads = 0;
        // Each glyph is a quad of four vertices, and one draw may hold several: 24 vertices count
        // as 6 glyphs.
        for (const sCapturedDraw& draw : rdCapturedDraws())
            quads += draw.vertices.size() / 4;
        return quads;
    }
    // Updates until the message stops; the number of updates, -1 past the limit.
    int RunToEnd(int limit = 2000)
    {
        for (int i = 1; i <= limit; ++i) {
            LevelUp()->Update(kTextStep);
            if (Record().state == Interface::LetterIdle)
                return i;
        }
        return -1;
    }
};

TEST_F(VictoryText, LettersStandInARowCentredOnTheScreen)
{
    // The third screen value is half the width beyond 1024: 0 for the first width, 171 for 1366.
    for (const int width : {1024, 1366}) {
        SCOPED_TRACE(width);
        gameSetScreenValues(width, 768, (width - 1024) / 2);
        // Restart comes after the screen values because the letters' places depend on the width.
        LevelUp()->Restart();
        const sFlyingLetters& record = Record();
        const std::u16string text = iniGetGlobalWideString("data/translation.ini", "#INTERFACE_YOUWIN");
        ASSERT_EQ(record.count, static_cast<int>(text.size()));
        ASSERT_GT(record.count, 2);
        int sum = 0;
        std::vector<int> widths;
        for (const char16_t glyph : text) {
            // Each glyph is measured alone, as a terminated string of one character, so the
            // expected advance holds no pair spacing.
            const char16_t one[2] = {glyph, 0};
            widths.push_back(fontTextWidth(LevelUp()->m_font, one));
            sum += widths.back();
        }
        const int n = record.count;
        // With four letters 20 wide on a 1024 screen: sum 80, plus 2 * 2 for gaps, halved to 42,
        // so x starts at 512 - 42 - 1 = 469 and moves on by 22 per letter: 491, 513, 535.
        int x = width / 2 - (sum + (n - 2) * 2) / 2 - 1;
        for (int i = 0; i < n; ++i) {
            const sFlyingLetter& letter = record.letters[i];
            EXPECT_FLOAT_EQ(letter.x, static_cast<float>(x)) << i;
            EXPECT_EQ(letter.width, widths[static_cast<size_t>(i)]);
            EXPECT_EQ(letter.height, fontGetHeight(LevelUp()->m_font));
            EXPECT_EQ(letter.glyph, text[static_cast<size_t>(i)]);
            EXPECT_EQ(letter.state, Interface::LetterFalling);
            EXPECT_FLOAT_EQ(letter.restY, 768 / 2 - 10);
            EXPECT_FLOAT_EQ(letter.speed, 800.0f);
            // Start heights between -50 - 20 i and -50.
            EXPECT_LE(letter.y, -50.0f) << i;
            // Letter 0 has no random room and starts at exactly -50; letter 3 may start anywhere
            // from -110 to -50.
            EXPECT_GE(letter.y, -50.0f - 20.0f * static_cast<float>(i)) << i;
            x += widths[static_cast<size_t>(i)] + 2;
        }
        EXPECT_FALSE(LevelUp()->IsHidden());
        EXPECT_EQ(record.state, Interface::LetterFalling);
    }
}

TEST_F(VictoryText, TheGeneratorHasTheFifteenBitForm)
{
    // A message of its own, so no earlier Restart has drawn from its generator. The first step
    // gives 214013 + 2531011 = 2745024, and shifted right by 16 that is 41.
    UIFlyingMessage message;
    // x <- x * 214013 + 2531011 from 1, r = (x >> 16) & 0x7fff.
    EXPECT_EQ(message.NextRandom(), 41);
    EXPECT_EQ(message.NextRandom(), 18467);
    EXPECT_EQ(message.NextRandom(), 6334);
    for (int i = 0; i < 1000; ++i) {
        const int r = message.NextRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

TEST_F(VictoryText, LettersFallBounceLandAndFade)
{
    LevelUp()->Restart();
    const sFlyingLetters& record = Record();
    // A reference into the record, so it follows letter 0 through the updates without being
    // fetched again.
    const sFlyingLetter& first = record.letters[0];
    const float rest = first.restY;
    bool bounced = false;
    int updates = 0;
    int firstLanding = -1;
    // The limit only stops an endless loop; a letter that never lands then fails the state check
    // after it.
    while (first.state == Interface::LetterFalling && updates < 2000) {
        const float before = first.speed;
        LevelUp()->Update(kTextStep);
        ++updates;
        ASSERT_LE(first.y, rest) << "never below the line";
        // A speed turning from positive to negative in one update marks a bounce. Gravity is added
        // before the turn: from 800 with a 25 ms step it is 824.5, and the rebound is -0.3 * 824.5
        // = -247.35.
        if (first.state == Interface::LetterFalling && before > 0.0f && first.speed < 0.0f) {
            EXPECT_NEAR(first.speed, -0.3f * (before + 98.0f * kTextStep / 100.0f), 0.01f);
            bounced = true;
        }
        // Another letter may land before letter 0, and the earliest landing sets the end of the
        // message, so all letters are watched.
        for (int i = 0; i < record.count && firstLanding < 0; ++i)
            if (record.letters[i].state == Interface::LetterLanded)
                firstLanding = updates;
    }
    ASSERT_EQ(first.state, Interface::LetterLanded);
    EXPECT_TRUE(bounced);
    EXPECT_LE(std::fabs(first.y - rest), 5.0f);
    EXPECT_EQ(first.time, 0);
    EXPECT_FLOAT_EQ(first.speed, 0.0f);
    EXPECT_GT(DrawnGlyphs(), 0u);

    // A landed letter rests 600 ms at full alpha, then its speed grows by 98 per update until
    // speed / 30 passes 255 (79 updates); the first letter gone ends the message.
    while (record.state == Interface::LetterFalling && updates < 4000) {
        LevelUp()->Update(kTextStep);
        ++updates;
        for (int i = 0; i < record.count && firstLanding < 0; ++i)
            if (record.letters[i].state == Interface::LetterLanded)
                firstLanding = updates;
        // Letter 0 landed no earlier than the first landing, so within 24 updates of that one it
        // must still be at rest.
        if (updates - firstLanding < 600 / kTextStep) {
            ASSERT_FLOAT_EQ(first.speed, 0.0f) << "resting";
        }
    }
    // The first speed step falls on update 24 after the landing and the 79th on update 24 + 78 =
    // 102. After 78 steps 7644 / 30 is 254.8, not yet past 255; after 79 it is 258.
    EXPECT_EQ(updates, firstLanding + 600 / kTextStep + 78);
    // The end idles the whole row, also letters that landed later and had not finished fading.
    for (int i = 0; i < record.count; ++i)
        EXPECT_EQ(record.letters[i].state, Interface::LetterIdle);
    EXPECT_EQ(DrawnGlyphs(), 0u) << "an ended message draws nothing";
}

TEST_F(VictoryText, AnEmptyTextRunsWithoutLetters)
{
    SetText("");
    LevelUp()->Restart();
    EXPECT_EQ(Record().count, 0);
    EXPECT_EQ(Record().state, Interface::LetterFalling);
    // The message ends through a letter that is done, and here there is none, so -1 is the wanted
    // result.
    EXPECT_EQ(RunToEnd(400), -1) << "stays running";
    EXPECT_EQ(DrawnGlyphs(), 0u);
}

TEST_F(VictoryText, OnAWideScreenAWideTextEndsWhenItsRightLettersHaveRested)
{
    gameSetScreenValues(1366, 768, 171);
    // Long enough to pass x 850 on the 1366 screen; the assertion below guards this should the
    // font change.
    SetText("THE WHOLE LEVEL IS YOURS NOW");
    LevelUp()->Restart();
    const sFlyingLetters& record = Record();
    int rightmost = 0;
    for (int i = 0; i < record.count; ++i)
        rightmost = record.letters[i].x > record.letters[rightmost].x ? i : rightmost;
    ASSERT_GE(record.letters[rightmost].x, 850.0f) << "the text reaches past x 850";
    int firstRightLanding = -1;
    int updates = 0;
    while (record.state == Interface::LetterFalling && updates < 2000) {
        LevelUp()->Update(kTextStep);
        ++updates;
        for (int i = 0; i < record.count && firstRightLanding < 0; ++i)
            if (record.letters[i].x >= 850.0f && record.letters[i].state == Interface::LetterLanded)
                firstRightLanding = updates;
    }
    ASSERT_GT(firstRightLanding, 0);
    // A letter at x 850 or beyond ends the message as soon as its rest is over, 24 updates after
    // landing, with no fade. A letter further left would need 102, so the right one must land less
    // than 78 updates after the first.
    EXPECT_EQ(updates, firstRightLanding + 600 / kTextStep);
}

// ---- Start message -------------------------------------------------------------------------------

class StartMessage : public LevelScenario {
protected:
    UIGameMessage* Message() { return dynamic_cast<UIGameMessage*>(gInterface->FindChild("Message")); }
    // Runs whole steps and rounds up; 0 ms makes no update, which the mark at 0 relies on.
    void Advance(int ms)
    {
        for (int t = 0; t < ms; t += kTextStep)
            Message()->Update(kTextStep);
    }
};

TEST_F(StartMessage, ItsAlphaPulsesOverASecondAndRestsHalfASecond)
{
    ASSERT_NE(Message(), nullptr);
    ASSERT_NE(Message()->FindChild("Start"), nullptr);
    EXPECT_EQ(Message()->GetFocus(), 0);
    EXPECT_TRUE(Message()->IsHidden()) << "the root hides it";
    Message()->SetHidden(false);
    // One cycle is 1500 ms: up until 500, down until 1000, then 0. At 250 the alpha is 255 / 2 =
    // 127.5, rounded to 128; 1750 is 250 ms into the second cycle and gives 128 again.
    const struct {
        int at;
        int alpha;
    } marks[] = {{0, 0},      {250, 128},  {500, 255},  {750, 128}, {1000, 0},
                 {1250, 0},   {1500, 0},   {1750, 128}, {2000, 255}, {2500, 0}};
    int now = 0;
    for (const auto& mark : marks) {
        Advance(mark.at - now);
        now = mark.at;
        EXPECT_EQ(Message()->PulseAlpha(), mark.alpha) << mark.at << " ms";
    }
}

TEST_F(StartMessage, ThePulseHoldsWhileHiddenAndColoursTheWindow)
{
    Message()->SetHidden(false);
    Advance(250);
    ASSERT_EQ(Message()->PulseAlpha(), 128);
    Message()->SetHidden(true);
    // Had the pulse gone on, it would stand at 1250 ms with alpha 0, so 128 tells a held pulse
    // from a running one.
    Advance(1000);
    EXPECT_EQ(Message()->PulseAlpha(), 128) << "held while hidden";
    Message()->SetHidden(false);
    Advance(kTextStep);
    // The pulse goes on from 250 ms instead of starting anew: 255 * 275 / 500 = 140.25, rounded to
    // 140.
    EXPECT_EQ(Message()->PulseAlpha(), static_cast<int>(std::lround(255.0 * 275 / 500)));

    grBeginScene();
    Message()->Draw();
    grEndScene();
    EXPECT_EQ(Message()->GetColor() >> 24, static_cast<uint32_t>(Message()->PulseAlpha()));
    EXPECT_EQ(Message()->FindChild("Start")->GetColor() >> 24,
              static_cast<uint32_t>(Message()->PulseAlpha()));
}

// At the top of its pulse the start message stands out over the demo's grass (the ground of
// level 5 and most levels) and over the night of level 45: nearly every letter pixel, as seen,
// has a contrast ratio of at least 3 against what lies behind it there.
TEST_F(StartMessage, AtItsFullestItsLettersStandOutOverGrassAndAtNight)
{
    UIGameMessage* message = Message();
    ASSERT_NE(message, nullptr);
    UIWnd* start = message->FindChild("Start");
    ASSERT_NE(start, nullptr);
    const std::u16string text = start->GetText();
    ASSERT_FALSE(text.empty());
    message->SetHidden(false);
    Advance(500);
    ASSERT_EQ(message->PulseAlpha(), 255);
    const int width = gameScreenWidth(), height = gameScreenHeight();
    for (const char* ground : {"data/anim/level1_back.jpg", "data/anim/level45_back.jpg"}) {
        SCOPED_TRACE(ground);
        CBaseSprite* picture = grLoadSpriteResource(ground);
        ASSERT_NE(picture, nullptr);
        // The ground and the message, with its letters or without them.
        const auto frame = [&](bool letters) {
            // Both frames differ in this text alone, so their draws match up to the point where
            // the letters begin.
            start->SetText(letters ? text.c_str() : u"");
            rdCapturedDraws().clear();
            if (grBeginScene()) {
                grDrawSpriteAt(sRenderState(2, 2, 1, GR_BLEND_OFF), 0, 0, picture, 0xFFFFFFFFu,
                               0);
                message->Draw();
                grEndScene();
            }
            // Returned by value, so the clearing for the second frame leaves the first one's draws
            // intact.
            return rdCapturedDraws();
        };
        rdCaptureTexels() = true;
        const std::vector<sCapturedDraw> withLetters = frame(true);
        const std::vector<sCapturedDraw> withoutLetters = frame(false);
        rdCaptureTexels() = false;
        // Text and sprite are put back before the next assertion, since a failing one leaves the
        // test at once.
        start->SetText(text.c_str());
        grReleaseSprite(picture);
        ASSERT_GT(withLetters.size(), withoutLetters.size()) << "the letters are drawn last";
        cCapturedFrame behind(width, height), seen(width, height);
        behind.Draw(withoutLetters);
        seen.Draw(withLetters);
        int letters = 0, readable = 0;
        for (size_t d = withoutLetters.size(); d < withLetters.size(); ++d) {
            const sCapturedDraw& draw = withLetters[d];
            // Vertices i and i + 3 are opposite corners of a glyph's quad and bound the pixels to
            // visit.
            for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4) {
                const sCapturedVertex& a = draw.vertices[i];
                const sCapturedVertex& b = draw.vertices[i + 3];
                for (int y = std::max(0, int(a.y)); y <= std::min(height - 1, int(b.y)); ++y)
                    for (int x = std::max(0, int(a.x)); x <= std::min(width - 1, int(b.x)); ++x) {
                        // Pixels less than half opaque, such as soft glyph edges, are not judged.
                        if (cCapturedFrame::Source(draw, a, b, x, y).a < 0.5f)
                            continue;
                        ++letters;
                        readable += rdContrastRatio(seen.At(x, y), behind.At(x, y)) >= 3.0f;
                    }
            }
        }
        // Without this minimum the share below would hold for no letters at all, as 0 >= 0.
        EXPECT_GT(letters, 300) << "the letters are drawn";
        EXPECT_GE(readable, letters * 9 / 10) << readable << " of " << letters;
    }
}

} // namespace

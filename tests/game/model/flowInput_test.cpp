// The game cursor in the callbacks (the system cursor hidden at the start, the position from
// every mouse move, a step and a draw each frame) and the link opener (web links only, one
// argument for the desktop's opener; anything else refused and logged).
#include "flowTestKit.h"

#include "engine/app/appCursor.h"
#include "engine/base/logMessage.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "game/interface/cGameCursor.h"
#include "support/fakeUrlOpener.h"

#include <optional>

namespace {

class FlowInput : public FlowTest {
protected:
    void TearDown() override
    {
        delete gGameCursor;
        gGameCursor = nullptr;
        gGameCursorOn = false;
        FlowTest::TearDown();
    }
    // The cursor alone, as CreateInterface makes it; its player 0 given a running 1000 ms run.
    static void MakeCursor()
    {
        gGameCursorOn = false; // the profile's switch off, whatever an earlier case left
        gGameCursor = new cGameCursor();
        gGameCursor->players[0].timer.SetPeriod(1000);
        gGameCursor->players[0].timer.Restart();
    }
};

TEST_F(FlowInput, TheCursorFollowsEveryMoveBeforeTheWindowsHearOfIt)
{
    ASSERT_TRUE(Launch(""));
    EXPECT_FALSE(appIsCursorShown()) << "hidden by the start";
    GameOnEvent(0x200, 0, (300 << 16) | 40); // no cursor yet: nothing to place
    MakeCursor();
    const struct {
        int x, y;
    } cases[] = {{40, 300}, {-5, 10}, {1365, 767}, {0, 0}, {-171, 2}};
    for (const auto& c : cases) {
        const int point = static_cast<int>((static_cast<uint32_t>(c.y) << 16) |
                                           (static_cast<uint32_t>(c.x) & 0xFFFFu));
        GameOnEvent(0x200, 1, point);
        EXPECT_EQ(gGameCursor->x, c.x);
        EXPECT_EQ(gGameCursor->y, c.y);
    }
}

TEST_F(FlowInput, EachStepAndFrameTakeTheCursorAlong)
{
    ASSERT_TRUE(Launch(""));
    MakeCursor();
    Step();
    Step();
    EXPECT_EQ(gGameCursor->players[0].timer.value, 50) << "two steps of 25 ms";
    appShowCursor(false);
    grSetClipRect(10, 20, 300, 400);
    gameDrawScene();
    grEndScene();
    EXPECT_TRUE(appIsCursorShown()) << "the switch is off: the system cursor shows";
    int left = 0, top = 0, right = 0, bottom = 0;
    grGetClipRect(&left, &top, &right, &bottom);
    EXPECT_EQ(left, 10);
    EXPECT_EQ(top, 20);
    EXPECT_EQ(right, 300);
    EXPECT_EQ(bottom, 400) << "the clip given back after the cursor";
}

// A stand-in opener on PATH that records its arguments, one a line.
class GameUrl : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        opener.emplace(work.Path());
    }
    void TearDown() override
    {
        opener.reset();
        FlowTest::TearDown();
    }
    std::string Opened() { return opener->Opened(); }
    std::optional<FakeUrlOpener> opener;
};

TEST_F(GameUrl, OnlyWebLinksOpenAsOneArgument)
{
    cErrorLogWatch log;
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "-h",
                             "http://a b",         "mailto:x@y",          "https://",
                             "ftp://example.com"};
    for (const char* text : refused)
        EXPECT_FALSE(GameOpenUrl(text)) << text;
    EXPECT_FALSE(GameOpenUrl(""));
    EXPECT_FALSE(GameOpenUrl(nullptr));
    const std::string link = "HTTPS://example.com/a?b=1;rm&c=$(id)|x`w`";
    EXPECT_TRUE(GameOpenUrl(link.c_str()));
    EXPECT_EQ(Opened(), link + "\n") << "the first link the opener saw";
    EXPECT_EQ(log.Count("[GameOpenUrl]"), std::size(refused)) << log.Text();
}

} // namespace

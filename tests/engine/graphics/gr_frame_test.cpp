// The frame on the recorder: scene begin, flip with letterbox bars, lost device and reset.
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grSpriteHooks.h"
#include "grTestSupport.h"

#include <algorithm>

namespace {

// The sprite table's side of a reset, recorded between the device calls of the log.
cRenderCallLog* gHookLog = nullptr;

// Writes into the same log as the device calls, so that a test can compare the hook's place with
// that of Reset. gHookLog must be set whenever the hooks are installed, as there is no null check.
void RecordRelease()
{
    gHookLog->Add("Sprites.ReleaseAll", {}, RD_OK);
}
void RecordRestore()
{
    gHookLog->Add("Sprites.RestoreAll", {}, RD_OK);
}

class FrameTest : public RecorderGraphicsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first; the hooks are in place before a test calls Init, so a later
        // reset finds them.
        RecorderGraphicsTest::SetUp();
        gHookLog = &log;
        sGrSpriteHooks hooks{};
        hooks.releaseAll = RecordRelease;
        hooks.restoreAll = RecordRestore;
        grSetSpriteHooks(hooks);
    }
    void TearDown() override
    {
        // The hooks and their log stay set during the base tear-down, so a hook called from there
        // still has a log to write to. The pointer is cleared only after the hooks are gone.
        RecorderGraphicsTest::TearDown();
        grSetSpriteHooks(sGrSpriteHooks{});
        gHookLog = nullptr;
    }
    // Names of the calls in the log, in order, from the first call named from on.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const sRenderCall& c : log.Calls())
            names.push_back(c.name);
        return names;
    }
};

TEST_F(FrameTest, SceneOpensOnceAndClearsTheBackBufferToBlack)
{
    ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    EXPECT_FALSE(grIsInScene());
    EXPECT_TRUE(grBeginScene());
    EXPECT_TRUE(grIsInScene());
    EXPECT_TRUE(grBeginScene()) << "already open";
    EXPECT_EQ(log.Find("BeginScene").size(), 1u);
    const auto clears = Calls("Clear");
    ASSERT_EQ(clears.size(), 1u);
    // The log prints colours in decimal: 4278190080 is 0xFF000000, opaque black.
    EXPECT_EQ(clears[0], "Clear(3,4278190080,1,0)");
    grEndScene();
    EXPECT_FALSE(grIsInScene());
    EXPECT_EQ(log.Find("EndScene").size(), 1u);
    grEndScene();
    EXPECT_EQ(log.Find("EndScene").size(), 1u) << "no scene, nothing to end";
}

TEST_F(FrameTest, NoSceneWithoutDevice)
{
    // Init has not been called, so there is no device: the scene must refuse to open, and the flip
    // and the clear must come through without one.
    EXPECT_FALSE(grBeginScene());
    grFlip(nullptr, nullptr);
    grClear(nullptr, 0xFF00FF00u);
    EXPECT_FALSE(grIsInScene());
}

// 1920 x 1080 with a 1024 x 768 game: the bars' clip reaches 171 game units either side, which
// is 1920.94 pixels; the device viewport must stop at the back buffer.
TEST_F(FrameTest, FlipKeepsEveryViewportInsideTheBackBuffer)
{
    ASSERT_EQ(Init(1024, 768, 1, 1920, 1080), GR_INIT_OK);
    ASSERT_TRUE(grBeginScene());
    // Leaves only the flip's own calls in the log, so the viewports checked are those set for the
    // bars and after them.
    log.Clear();
    grFlip(nullptr, nullptr);
    for (const sRenderCall& c : log.Find("SetViewport")) {
        EXPECT_GE(c.args[0], 0) << rdCallText(c);
        EXPECT_GE(c.args[1], 0) << rdCallText(c);
        // The arguments are x, y, width and height, so the right edge is x plus width.
        EXPECT_LE(c.args[0] + c.args[2], 1920) << rdCallText(c);
        EXPECT_LE(c.args[1] + c.args[3], 1080) << rdCallText(c);
    }
    EXPECT_EQ(log.Find("Present").size(), 1u);
    int l, t, r, b;
    grGetClipRect(&l, &t, &r, &b);
    EXPECT_EQ(r, 1024) << "the clip is the game screen again";
    EXPECT_EQ(b, 768);
}

TEST_F(FrameTest, FlipClosesTheSceneAndPresents)
{
    ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    ASSERT_TRUE(grBeginScene());
    log.Clear();
    grFlip(nullptr, nullptr);
    EXPECT_FALSE(grIsInScene());
    const auto names = Names();
    const auto end = std::find(names.begin(), names.end(), "EndScene");
    const auto present = std::find(names.begin(), names.end(), "Present");
    // A call that is missing gives end(), so both must be found before their order means anything.
    ASSERT_NE(end, names.end());
    ASSERT_NE(present, names.end());
    EXPECT_LT(end, present);
    EXPECT_EQ(log.Find("Clear").size(), 0u) << "no bars without a side offset";
}

TEST_F(FrameTest, LostDeviceSkipsFramesThenResetsRestoresAndTellsTheGameOnce)
{
    ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    // The number is how many attempts still find the device lost: with 2, two grBeginScene calls
    // return false and the third resets it.
    grGetDevice()->SimulateDeviceLost(2);
    log.Clear();
    EXPECT_FALSE(grBeginScene());
    EXPECT_FALSE(grBeginScene());
    EXPECT_TRUE(grTestNotifications().empty());
    EXPECT_EQ(log.Find("Reset").size(), 0u) << "not resettable yet";

    log.Clear();
    EXPECT_TRUE(grBeginScene());
    const auto names = Names();
    // Position of the first call of that name, or names.size() when there is none; that is why
    // Reset is first checked to lie below the size.
    const auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    ASSERT_LT(at("Reset"), long(names.size()));
    // Direct3D refuses a reset while default-pool resources are alive, so sprites let go before
    // it. They are restored after it and before the scene opens, ready for the first draw.
    EXPECT_LT(at("Sprites.ReleaseAll"), at("Reset"));
    EXPECT_LT(at("Reset"), at("Sprites.RestoreAll"));
    EXPECT_LT(at("Sprites.RestoreAll"), at("BeginScene"));
    ASSERT_EQ(grTestNotifications().size(), 1u);
    EXPECT_EQ(grTestNotifications()[0], (std::array<int, 3>{0, 0x314, 0}));
    EXPECT_EQ(log.Find("Reset")[0].result, RD_OK);

    grFlip(nullptr, nullptr);
    ASSERT_TRUE(grBeginScene());
    grFlip(nullptr, nullptr);
    EXPECT_EQ(grTestNotifications().size(), 1u) << "one notification per reset";
    // The log was last cleared before the reset, so these are the two flips just above.
    EXPECT_EQ(log.Find("Present").size(), 2u);
}

TEST_F(FrameTest, LostDuringTheFrameSkipsThePresent)
{
    ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    ASSERT_TRUE(grBeginScene());
    // The loss comes with a scene already open. The flip still has to close that scene, or the
    // next begin would take it for open, but it must not present.
    grGetDevice()->SimulateDeviceLost(5);
    log.Clear();
    grFlip(nullptr, nullptr);
    EXPECT_EQ(log.Find("Present").size(), 0u);
    EXPECT_FALSE(grIsInScene());
}

TEST_F(FrameTest, ClearCoversTheWholeTargetAndKeepsTheClip)
{
    ASSERT_EQ(Init(1024, 768, 1, 1920, 1080), GR_INIT_OK);
    ASSERT_TRUE(grBeginScene());
    sRenderViewport before{};
    grGetDevice()->GetViewport(before);
    log.Clear();
    grClear(nullptr, 0xFF336699u);
    // 4281558681 is 0xFF336699 in decimal.
    EXPECT_EQ(Calls("Clear"), std::vector<std::string>{"Clear(3,4281558681,1,0)"});
    const auto viewports = Calls("SetViewport");
    // A device clear reaches no further than the viewport, so the viewport is first widened to the
    // whole 1920 x 1080 target, bars included, and the second call puts the former one back.
    ASSERT_EQ(viewports.size(), 2u);
    EXPECT_EQ(viewports[0], "SetViewport(0,0,1920,1080,0,1)");
    sRenderViewport after{};
    grGetDevice()->GetViewport(after);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.width, before.width);
}

} // namespace

// The draw capture and its replay on the gl device (offscreen): a frame of interleaved states,
// overlaps that fix an order, additive draws, a render target cleared and drawn into and then
// shown, a clip rectangle and lines, replayed sorted (fewer calls) and in order, each giving the
// captured frame's bytes in the back buffer and the target.
#include "engine/graphics/CBitmapTexture.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/CRenderTargetSprite.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grDrawCapture.h"
#include "engine/graphics/grDrawReplay.h"
#include "engine/graphics/grSpriteHooks.h"
#include "engine/graphics/sRenderState.h"
#include "grTestSupport.h"
#include "platform/os/osWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kCaptureW = 64, kCaptureH = 48;

class GLDrawCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        grSetSpriteHooks(sGrSpriteHooks{});
        ASSERT_TRUE(osWindowCreate("capture test", 0, 0, kCaptureW, kCaptureH, false));
        ASSERT_EQ(grInit(kCaptureW, kCaptureH, 32, 0, 0, nullptr), GR_INIT_OK);
        target = grCreateRenderTarget(16, 16);
        ASSERT_TRUE(target->IsLoaded());
        sprite = grCreateRenderTargetSprite(target);
        grReleaseRenderTarget(target); // the sprite keeps it
    }
    void TearDown() override
    {
        grSetDrawCapture(nullptr);
        replay.Release();
        delete sprite;
        grDone(false);
        osWindowDestroy();
    }

    // Two fill states (translucent and opaque) interleaved, with overlaps that fix an order.
    static void Fills(int dx)
    {
        grFillRect(dx + 0, 0, dx + 12, 12, 0x80FF0000u);   // translucent red
        grFillRect(dx + 20, 0, dx + 30, 10, 0xFF00FF00u);  // opaque green, apart
        grFillRect(dx + 40, 0, dx + 50, 10, 0x800000FFu);  // translucent, joins the red
        grFillRect(dx + 6, 6, dx + 16, 16, 0xFF00C0C0u);   // opaque over the red
        grFillRect(dx + 10, 10, dx + 20, 20, 0x80FFFF00u); // translucent over that: after it
        grFillRect(dx + 24, 4, dx + 34, 14, 0xFF808000u);  // opaque over the green
    }
    // Additive triangles that overlap each other and the fills, in two colours.
    static void Adds()
    {
        const sRenderState add(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2, RD_TOP_DISABLE,
                               GR_BLEND_ADD_ALPHA);
        for (int i = 0; i < 4; ++i) {
            const float x = float(4 + 6 * i), y = 22.0f;
            const float positions[] = {x, y, x + 14, y, x, y + 14, x + 14, y + 14};
            const uint32_t c = i % 2 ? 0x90402010u : 0x60103050u;
            const uint32_t colours[] = {c, c, c, c};
            const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
            grDrawColoredMesh(add, 4, positions, colours, 2, indices);
            grFillRect(int(x) + 30, 22, int(x) + 36, 28, 0x80FFFFFFu); // breaks the run
        }
    }
    void DrawFrame()
    {
        ASSERT_TRUE(grBeginScene());
        Fills(0);
        CRenderTarget* previous = grSetRenderTarget(target);
        grClear(target, 0x400000FFu);
        grFillRect(0, 0, 8, 16, 0x80FF0000u);
        grFillRect(4, 4, 12, 12, 0xFF00FF00u);
        grFillRect(6, 0, 16, 6, 0x80FF0000u);
        grSetRenderTarget(previous);
        Adds();
        const float positions[] = {44, 30, 60, 30, 44, 46, 60, 46};
        const uint32_t colours[] = {0xFFFFFFFFu, 0xC0FFFFFFu, 0xFFFFFFFFu, 0x80FFFFFFu};
        const float uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
        const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
        grDrawTexturedMesh(sRenderState(2, 2, 1, GR_BLEND_ALPHA), sprite, 4, positions, colours,
                           uvs, 2, indices);
        const sRenderState strip(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2, RD_TOP_DISABLE,
                                 GR_BLEND_ALPHA);
        for (int i = 0; i < 2; ++i) {
            // Five-vertex strips (an odd count: the joined strip needs one more vertex).
            const float x = float(2 + 20 * i);
            const float band[] = {x, 38, x, 46, x + 6, 38, x + 8, 47, x + 15, 39};
            const uint32_t c = 0xA0C08040u;
            const uint32_t colours[] = {c, 0x40FFFFFFu, c, 0xFF2040FFu, c};
            grDrawColoredMesh(strip, 5, band, colours, 3, nullptr);
        }
        grSetClipRect(2, 2, 30, 40);
        Fills(8);
        grSetClipRect(0, 0, kCaptureW, kCaptureH);
        grDrawLine(0, 40, 63, 47, 0xFFFFFFFFu);
        grDrawRect(30, 30, 40, 40, 0xC0FF00FFu);
        grDrawLine(2, 47, 60, 30, 0xFFFFFFFFu);
        grEndScene();
    }
    // Something else everywhere, so that a replay has to draw every pixel again.
    void Scribble()
    {
        ASSERT_TRUE(grBeginScene());
        grClear(nullptr, 0xFFFFFFFFu);
        grClear(target, 0xFFFFFFFFu);
        grEndScene();
    }
    std::vector<uint32_t> BackBuffer() { return grTestReadPixels(nullptr, kCaptureW, kCaptureH); }
    std::vector<uint32_t> Target()
    {
        return grTestReadPixels(target->GetColorSurface()->GetDeviceSurface(), 16, 16);
    }
    size_t CapturedDraws() const
    {
        return size_t(std::count_if(capture.steps.begin(), capture.steps.end(),
                                    [](const sGrCapturedStep& s) { return !s.clear; }));
    }

    CRenderTarget* target = nullptr;
    CRenderTargetSprite* sprite = nullptr;
    cGrDrawCapture capture;
    cGrDrawReplay replay;
};

TEST_F(GLDrawCapture, RecordsEveryRunAndClearOnlyWhileOn)
{
    DrawFrame();
    grSetDrawCapture(&capture);
    DrawFrame();
    grSetDrawCapture(nullptr);
    const size_t steps = capture.steps.size();
    DrawFrame();
    EXPECT_EQ(capture.steps.size(), steps) << "nothing recorded once off";
    const size_t clears = size_t(std::count_if(capture.steps.begin(), capture.steps.end(),
                                               [](const sGrCapturedStep& s) { return s.clear; }));
    EXPECT_EQ(clears, 2u) << "the scene's clear and the target's";
    ASSERT_FALSE(capture.steps.empty());
    EXPECT_TRUE(capture.steps.front().clear);
    size_t vertices = 0;
    for (const sGrCapturedStep& s : capture.steps)
        vertices += s.clear ? 0u : size_t(s.vertexCount);
    EXPECT_EQ(vertices, capture.vertices.size()) << "every vertex belongs to one run";
    const auto intoTarget =
        std::count_if(capture.steps.begin(), capture.steps.end(), [&](const sGrCapturedStep& s) {
            return s.place.target == target->GetColorSurface()->GetDeviceSurface();
        });
    EXPECT_EQ(intoTarget, 4) << "the target's clear and its three fills";
}

TEST_F(GLDrawCapture, ReplaysGiveTheCapturedBytesSortedWithFewerCalls)
{
    grSetDrawCapture(&capture);
    DrawFrame();
    grSetDrawCapture(nullptr);
    const std::vector<uint32_t> frame = BackBuffer(), inTarget = Target();
    const size_t draws = CapturedDraws();

    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "in order");
        Scribble();
        ASSERT_NE(BackBuffer(), frame);
        replay.Plan(capture, sorted);
        ASSERT_TRUE(replay.Draw(false));
        EXPECT_EQ(BackBuffer(), frame);
        EXPECT_EQ(Target(), inTarget);
        if (sorted)
            EXPECT_LT(size_t(replay.DrawCalls()), draws - 4);
        else
            EXPECT_EQ(size_t(replay.DrawCalls()), draws);
    }
    // The engine draws on as before: a frame after the replay has the same bytes.
    DrawFrame();
    EXPECT_EQ(BackBuffer(), frame);
}

} // namespace

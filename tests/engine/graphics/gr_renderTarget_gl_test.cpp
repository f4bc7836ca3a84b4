// A render target on the gl device (offscreen): drawn into, shown through a sprite over it,
// read back; and drawn and shown again after a device loss.
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/CBitmapTexture.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/CRenderTargetSprite.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grSpriteHooks.h"
#include "engine/graphics/sRenderState.h"
#include "grTestSupport.h"
#include "platform/os/osWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws into a 16 x 16 target, shows it through a sprite on the back buffer and compares pixels of
// both. DrawIntoTarget leaves the scene open, ShowAndRead draws the sprite into that scene, ends
// it and fills px, and ExpectShown then checks px. The sprite holds the only reference to the
// target once SetUp has released its own, so the target pointer is good just as long as the sprite
// lives. The sprite hooks stand in for the game's sprite table during a device reset.
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u,
                   kBlack = 0xFF000000u;

// The sprite table of this test: the one sprite over the target.
CBaseSprite* gTableSprite = nullptr;
// Called around a device reset; the pointer is null until SetUp has made the sprite and again from
// the start of TearDown.
void ReleaseTable()
{
    if (gTableSprite)
        gTableSprite->Release();
}
void RestoreTable()
{
    if (gTableSprite)
        gTableSprite->Restore();
}

class GLRenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sGrSpriteHooks hooks{};
        hooks.releaseAll = ReleaseTable;
        hooks.restoreAll = RestoreTable;
        grSetSpriteHooks(hooks);
        ASSERT_TRUE(osWindowCreate("graphics test", 0, 0, 64, 48, false));
        ASSERT_EQ(grInit(64, 48, 32, 0, 0, nullptr), GR_INIT_OK);
        target = grCreateRenderTarget(16, 16);
        ASSERT_TRUE(target->IsLoaded());
        sprite = grCreateRenderTargetSprite(target);
        gTableSprite = sprite;
        grReleaseRenderTarget(target); // the sprite keeps it
    }
    void TearDown() override
    {
        // Cleared before the delete, so that a hook called later cannot reach a dead sprite. The
        // sprite, and with it the target, goes before grDone, while the device still exists.
        gTableSprite = nullptr;
        delete sprite;
        grDone(false);
        grSetSpriteHooks(sGrSpriteHooks{});
        osWindowDestroy();
    }
    // Left half red, right half blue, drawn into the target.
    void DrawIntoTarget()
    {
        ASSERT_TRUE(grBeginScene());
        // Setting the target also makes the clip the target's own 16 x 16, so the fill below is in
        // target pixels: columns 0 to 7 red, 8 to 15 left blue. The previous target is put back
        // for the drawing that follows.
        CRenderTarget* previous = grSetRenderTarget(target);
        grClear(target, kBlue);
        grFillRect(0, 0, 8, 16, kRed);
        grSetRenderTarget(previous);
    }
    // The target through its sprite at (10, 10), 16 x 16, then read back.
    void ShowAndRead()
    {
        // Corners in the order top left, top right, bottom left, bottom right, matching the uvs.
        // 16 units show 16 texels at scale 1, so each texel falls on one pixel, and white vertices
        // leave its colour as it is.
        const float positions[] = {10, 10, 26, 10, 10, 26, 26, 26};
        const uint32_t colours[] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        const float uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
        const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
        grDrawTexturedMesh(sRenderState(2, 2, 1, 0x65), sprite, 4, positions, colours, uvs, 2,
                           indices);
        grEndScene();
        px = grTestReadPixels(nullptr, 64, 48);
    }
    // A surface (null: the back buffer) as 0xAARRGGBB.
    uint32_t At(int x, int y) const { return px[size_t(y) * 64 + x]; }
    void ExpectShown()
    {
        // The sprite covers 10 to 25 both ways, and the colours meet between x = 17 and 18 (10 +
        // 8). Points on either side of each border show a shift of even one pixel.
        EXPECT_EQ(At(10, 10), kRed);
        EXPECT_EQ(At(17, 25), kRed);
        EXPECT_EQ(At(18, 10), kBlue);
        EXPECT_EQ(At(25, 25), kBlue);
        EXPECT_EQ(At(9, 10), kBlack);
        EXPECT_EQ(At(26, 26), kBlack);
    }

    CRenderTarget* target = nullptr;
    CRenderTargetSprite* sprite = nullptr;
    std::vector<uint32_t> px;
};

TEST_F(GLRenderTargetTest, DrawnIntoShownThroughASpriteAndReadBack)
{
    DrawIntoTarget();
    const auto inside = grTestReadPixels(target->GetColorSurface()->GetDeviceSurface(), 16, 16);
    EXPECT_EQ(inside[0], kRed);
    EXPECT_EQ(inside[7], kRed);
    EXPECT_EQ(inside[8], kBlue);
    EXPECT_EQ(inside[15 * 16 + 15], kBlue);
    ShowAndRead();
    ExpectShown();
}

TEST_F(GLRenderTargetTest, ClearingTheTargetLeavesTheBackBufferAndItsClip)
{
    ASSERT_TRUE(grBeginScene());
    grClear(nullptr, kGreen);
    // The target is cleared while the back buffer stays current: green must survive there, and the
    // next fill must still land there.
    grClear(target, kBlue);
    grFillRect(0, 0, 2, 2, kRed); // still into the back buffer
    grEndScene();
    px = grTestReadPixels(nullptr, 64, 48);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(63, 47), kGreen);
    EXPECT_EQ(grTestReadPixels(target->GetColorSurface()->GetDeviceSurface(), 16, 16)[5], kBlue);
}

TEST_F(GLRenderTargetTest, TargetWorksAgainAfterADeviceLoss)
{
    DrawIntoTarget();
    ShowAndRead();
    grFlip(nullptr, nullptr);
    CBaseTexture* before = sprite->m_frames.rows[0].pieces[0].page;
    // One attempt fails and the next one resets. A reset loses what the target held, so it has to
    // be drawn again, not just made again.
    grGetDevice()->SimulateDeviceLost(1);
    EXPECT_FALSE(grBeginScene()) << "lost";
    DrawIntoTarget(); // the reset happens here
    EXPECT_TRUE(target->IsLoaded());
    ASSERT_EQ(sprite->m_frames.rowCount, 1);
    // The target gets a texture made anew after the reset, so the sprite's piece must point to the
    // present one and not to the page it had before.
    EXPECT_EQ(sprite->m_frames.rows[0].pieces[0].page, target->GetTexture())
        << "the sprite shows the new texture";
    (void)before;
    ShowAndRead();
    ExpectShown();
}

} // namespace

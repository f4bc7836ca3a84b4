// Render targets and managed resources on the recorder: reference counts, the registry, the
// current target and the clip, and a device reset.
#include "engine/graphics/CBitmapTexture.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/CRenderTargetSprite.h"
#include "engine/base/memAlloc.h"
#include "engine/graphics/grDraw.h"
#include "grTestSupport.h"

#include <algorithm>

namespace {

// Follows render targets through creation, sharing with a sprite, use as the current target, a
// device reset and release, judged by reference counts, the registry's count and the recorder's
// call log. SetUp opens graphics in a window with a 1024 x 768 game screen. Each target a test
// makes through grCreateRenderTarget is registered with a count of 1 and has to be released again,
// by the test or by the sprite over it. TearDown checks this before graphics close.
class RenderTargetTest : public RecorderGraphicsTest {
protected:
    void SetUp() override
    {
        RecorderGraphicsTest::SetUp();
        ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    }
    void TearDown() override
    {
        // The back buffer is not counted here, so 0 is right even while graphics are still
        // running.
        EXPECT_EQ(grGetResman().Count(), 0) << "every target released";
        RecorderGraphicsTest::TearDown();
    }
};

// A target and a sprite over it; the target goes when the sprite goes after the creator's release.
TEST_F(RenderTargetTest, CountsGoOneTwoOneZero)
{
    // The creator holds the first reference and the sprite takes the second. Either may go first:
    // the target lives until both are given up.
    CRenderTarget* target = grCreateRenderTarget(64, 32);
    EXPECT_EQ(target->GetRefCount(), 1);
    EXPECT_TRUE(target->IsLoaded());
    EXPECT_EQ(grGetResman().Count(), 1);
    CRenderTargetSprite* sprite = grCreateRenderTargetSprite(target);
    EXPECT_EQ(target->GetRefCount(), 2);
    EXPECT_EQ(sprite->GetWidth(), 64);
    EXPECT_EQ(sprite->GetHeight(), 32);
    EXPECT_FALSE(sprite->IsReloadable());
    ASSERT_EQ(sprite->m_frames.rowCount, 1);
    ASSERT_EQ(sprite->m_frames.rows[0].count, 1);
    // One piece covers the whole target, and its page is the target's own texture, not a copy, so
    // what is drawn into the target shows in the sprite.
    const sSpriteFrame& piece = sprite->m_frames.rows[0].pieces[0];
    EXPECT_EQ(piece.page, target->GetTexture());
    EXPECT_EQ(piece.right, 64);
    EXPECT_EQ(piece.bottom, 32);
    grReleaseRenderTarget(target);
    EXPECT_EQ(target->GetRefCount(), 1);
    EXPECT_EQ(grGetResman().Count(), 1);
    // Leaves only the calls made by the target's destruction, so that the releases below can be
    // counted.
    log.Clear();
    delete sprite;
    EXPECT_EQ(grGetResman().Count(), 0) << "count 0: destroyed and unregistered";
    EXPECT_EQ(log.Find("Texture.Release").size(), 1u);
    EXPECT_EQ(log.Find("Surface.Release").size(), 2u);
}

TEST_F(RenderTargetTest, TargetCreationMakesAColourTextureAndADepthSurface)
{
    log.Clear();
    CRenderTarget* target = grCreateRenderTarget(256, 128);
    const auto textures = log.Find("CreateTexture");
    ASSERT_EQ(textures.size(), 1u);
    // The arguments checked are width, usage, format and pool. Direct3D allows render targets only
    // in the default pool, which is why they have to be released before a reset and made again
    // after it.
    EXPECT_EQ(textures[0].args[0], 256);
    EXPECT_EQ(textures[0].args[3], double(RD_USAGE_RENDERTARGET));
    EXPECT_EQ(textures[0].args[4], double(RD_FMT_A8R8G8B8));
    EXPECT_EQ(textures[0].args[5], double(RD_POOL_DEFAULT));
    EXPECT_EQ(log.Find("CreateDepthStencilSurface").size(), 1u);
    CBitmapTexture* texture = grGetRenderTargetTexture(target);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 256);
    EXPECT_EQ(texture->GetFormat(), nullptr) << "a render-target texture has no pixel format";
    grReleaseRenderTarget(target);
}

TEST_F(RenderTargetTest, TargetTooLargeStaysUnloadedAndIsTriedAgain)
{
    // A failed creation still returns an object, registered but unloaded and without a texture.
    // The caller tests IsLoaded, not the pointer, and releases it as usual.
    CRenderTarget* target = grCreateRenderTarget(8192, 8);
    EXPECT_FALSE(target->IsLoaded());
    EXPECT_EQ(target->GetTexture(), nullptr);
    log.Clear();
    target->Restore();
    EXPECT_EQ(log.Find("CreateTexture").size(), 1u) << "restore tries again";
    // Failure codes are negative, so the second try reached the device and was refused again.
    EXPECT_LT(log.Find("CreateTexture")[0].result, 0);
    grReleaseRenderTarget(target);
}

TEST_F(RenderTargetTest, SettingATargetResetsTheClipAndReturnsThePrevious)
{
    CRenderTarget* target = grCreateRenderTarget(256, 128);
    CRenderTarget* back = grGetRenderTarget();
    ASSERT_EQ(back, grGetBackBuffer());
    // A clip smaller than either target, so that a clip left over from before the switch would
    // show.
    grSetClipRect(10, 10, 20, 20);
    log.Clear();
    EXPECT_EQ(grSetRenderTarget(target), back);
    EXPECT_EQ(grGetRenderTarget(), target);
    int l, t, r, b;
    grGetClipRect(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{0, 0, 256, 128}));
    EXPECT_EQ(Calls("SetViewport").back(), "SetViewport(0,0,256,128,0,1)");
    EXPECT_EQ(log.Find("SetRenderTarget").size(), 1u);
    // Colour and depth surfaces change together, as the depth surface belongs to the target.
    EXPECT_EQ(log.Find("SetDepthStencilSurface").size(), 1u);
    // The return value is the target just left, so a caller can keep it and put it back later.
    EXPECT_EQ(grSetRenderTarget(nullptr), target) << "null: the back buffer";
    EXPECT_EQ(grGetRenderTarget(), back);
    grGetClipRect(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{0, 0, 1024, 768}));
    grReleaseRenderTarget(target);
}

// Clearing another target clears it, not the current one, which stays current.
TEST_F(RenderTargetTest, ClearOfAnotherTargetSwitchesThereAndBack)
{
    CRenderTarget* target = grCreateRenderTarget(32, 32);
    ASSERT_TRUE(grBeginScene());
    log.Clear();
    grClear(target, 0xFF0000FFu);
    std::vector<std::string> names;
    for (const sRenderCall& c : log.Calls())
        if (c.name == "SetRenderTarget" || c.name == "Clear")
            names.push_back(rdCallText(c));
    // Three calls: set the other target, clear it, set the first one back. 4278190335 is
    // 0xFF0000FF in decimal.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1], "Clear(3,4278190335,1,0)");
    EXPECT_NE(names[0], names[2]) << "to the target, then back";
    EXPECT_EQ(grGetRenderTarget(), grGetBackBuffer());
    EXPECT_EQ(Calls("SetViewport").back(), Calls("SetViewport").front())
        << "the clip's viewport again";
    grEndScene();
    grReleaseRenderTarget(target);
}

TEST_F(RenderTargetTest, ReleasingTheCurrentTargetGoesBackToTheBackBuffer)
{
    CRenderTarget* target = grCreateRenderTarget(32, 32);
    grSetRenderTarget(target);
    // This gives up the last reference to the target that is current. Drawing must move to the
    // back buffer, or the current target would be a deleted object; the clip follows, from 32 back
    // to 1024 wide.
    grReleaseRenderTarget(target);
    EXPECT_EQ(grGetRenderTarget(), grGetBackBuffer());
    int l, t, r, b;
    grGetClipRect(&l, &t, &r, &b);
    EXPECT_EQ(r, 1024);
}

TEST_F(RenderTargetTest, TargetSurvivesADeviceReset)
{
    CRenderTarget* target = grCreateRenderTarget(64, 64);
    // With 0 no attempt fails: the very next grBeginScene resets the device.
    grGetDevice()->SimulateDeviceLost(0);
    log.Clear();
    ASSERT_TRUE(grBeginScene());
    const auto reset = log.Find("Reset");
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0].result, RD_OK) << "the target's device objects went before the reset";
    // Made again after the reset.
    const auto& calls = log.Calls();
    const auto resetAt = std::find_if(calls.begin(), calls.end(),
                                      [](const sRenderCall& c) { return c.name == "Reset"; });
    // The search starts at the reset, so only a texture made after it counts, and the usage tells
    // the target's texture from others.
    const auto madeAt = std::find_if(resetAt, calls.end(), [](const sRenderCall& c) {
        return c.name == "CreateTexture" && c.args[3] == double(RD_USAGE_RENDERTARGET);
    });
    EXPECT_NE(madeAt, calls.end());
    EXPECT_TRUE(target->IsLoaded());
    ASSERT_NE(target->GetTexture(), nullptr);
    EXPECT_NE(target->GetTexture()->GetDeviceTexture(), nullptr);
    EXPECT_NE(grGetBackBuffer()->GetColorSurface(), nullptr) << "the back buffer is wrapped again";
    grReleaseRenderTarget(target);
}

TEST_F(RenderTargetTest, RegistryIgnoresStrangersAndCanForgetWithoutDeleting)
{
    // A registry of the test's own, so the count that TearDown checks is not touched.
    gResman registry;
    // Made directly, a target starts at count 0, not at the 1 that grCreateRenderTarget gives.
    // Releasing one that was never added must neither lower the count nor delete it; this one
    // lives on the stack.
    CRenderTarget stranger(8, 8);
    registry.ReleaseResource(&stranger);
    EXPECT_EQ(stranger.GetRefCount(), 0);

    auto* kept = new CRenderTarget(16, 16);
    kept->Restore();
    registry.AddResource(kept);
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_TRUE(kept->IsLoaded());
    // With false the registry unloads and forgets its resources but leaves the objects alive, so
    // the test still owns kept and deletes it below.
    registry.DeleteAllResources(false);
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_FALSE(registry.Contains(kept));
    EXPECT_FALSE(kept->IsLoaded()) << "alive, unloaded";
    char* text = kept->ToString();
    EXPECT_STREQ(text, "Resiurce unidentified: pls override gManagedResource::ToString");
    // ToString hands over a string that the caller has to free with memFree.
    memFree(text);
    delete kept;
}

} // namespace

// Draw states: comparison, construction, the two-level cache and the scene defaults.
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grMath.h"
#include "engine/graphics/grStateCache.h"
#include "grTestSupport.h"

#include <climits>
#include <cstring>

namespace {

// Checks how draw states are compared and built, and which of them reach the device, mostly by
// reading the calls that a recorder logs. The fixture opens a scene, which puts the default states
// into the mirrors. Drawing then fills a batch, and a flush sends only the states that differ from
// those already applied. The matrix tests depend on the same batch and on whether a scene is open,
// so the order of begin, end and flush calls matters in them.
TEST(RenderState, PaddingIsNeverCompared)
{
    sRenderState a(2, 2, 1, 0x65), b(2, 2, 1, 0x65);
    auto* bytes = reinterpret_cast<unsigned char*>(&b);
    // These three bytes get values that no field holds, so a comparison over the whole object
    // would wrongly report a difference.
    bytes[25] = 0x11;
    bytes[26] = 0x22;
    bytes[27] = 0x33;
    EXPECT_FALSE(a.IsDifferent(b));
    // Every field counts.
    for (size_t i = 0; i < sRenderState::kComparedBytes; ++i) {
        sRenderState c = a;
        // One flipped bit in a fresh copy makes exactly one byte differ per round, so a byte that
        // the comparison skips is reported by its index.
        reinterpret_cast<unsigned char*>(&c)[i] ^= 0x01;
        EXPECT_TRUE(a.IsDifferent(c)) << "byte " << i;
    }
}

TEST(RenderState, ConstructionDefaultsAndAdditiveWithoutTextureAlpha)
{
    const sRenderState s(4, 3, 1, 0x25);
    EXPECT_EQ(s.colorOp, 4);
    EXPECT_EQ(s.alphaOp, 3);
    EXPECT_EQ(s.colorOp1, 1);
    EXPECT_EQ(s.blend, 0x25) << "alpha operation 3 keeps source-alpha additive";
    EXPECT_EQ(s.addressU0, GR_ADDRESS_CLAMP);
    EXPECT_EQ(s.addressV0, GR_ADDRESS_CLAMP);
    EXPECT_EQ(s.addressU1, GR_ADDRESS_WRAP);
    EXPECT_EQ(s.addressV1, GR_ADDRESS_WRAP);
    EXPECT_EQ(s.minFilter0 + s.magFilter0 + s.minFilter1 + s.magFilter1, 4);
    EXPECT_EQ(s.colorWrite, 15);
    // The low digit of blend is the source factor and the high digit the destination factor. Alpha
    // operations 0 and 1 turn 0x25 into 0x22, so source alpha becomes one; operations 2 and 3
    // leave it alone.
    EXPECT_EQ(sRenderState(4, 1, 1, 0x25).blend, 0x22) << "no texture alpha: one, one";
    EXPECT_EQ(sRenderState(4, 0, 1, 0x25).blend, 0x22);
    EXPECT_EQ(sRenderState(4, 2, 1, 0x25).blend, 0x25);
}

class StateCacheTest : public RecorderGraphicsTest {
protected:
    void SetUp() override
    {
        RecorderGraphicsTest::SetUp();
        InitScene();
    }
    std::vector<std::string> StateCalls() const
    {
        std::vector<std::string> calls;
        // Keeps the order of the log. The rfind call with position 0 is a test for the prefix
        // "Set", so draw calls drop out, as do the viewport and the transform, which these tests
        // do not count as states.
        for (const sRenderCall& c : log.Calls())
            if (c.name.rfind("Set", 0) == 0 && c.name != "SetViewport" && c.name != "SetTransform")
                calls.push_back(rdCallText(c));
        return calls;
    }
};

TEST_F(StateCacheTest, SceneDefaultsAreSetThroughTheMirrors)
{
    EXPECT_EQ(grStateGetRender(RD_RS_LASTPIXEL), 1u);
    EXPECT_EQ(grStateGetRender(RD_RS_SRCBLEND), uint32_t(RD_BLEND_SRCALPHA));
    EXPECT_EQ(grStateGetRender(RD_RS_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(grStateGetRender(RD_RS_SPECULARENABLE), 1u);
    EXPECT_EQ(grStateGetRender(RD_RS_CULLMODE), uint32_t(RD_CULL_NONE));
    EXPECT_EQ(grStateGetStage(0, RD_TSS_COLOROP), uint32_t(RD_TOP_MODULATE));
    EXPECT_EQ(grStateGetStage(1, RD_TSS_ALPHAARG2), uint32_t(RD_TA_TEXTURE));
    EXPECT_EQ(grStateGetSampler(1, RD_SAMP_ADDRESSU), uint32_t(RD_TADDRESS_WRAP));
    EXPECT_EQ(grStateGetSampler(0, RD_SAMP_MIPFILTER), uint32_t(RD_TEXF_NONE));
    // States outside the defaults stay unknown until first used.
    EXPECT_EQ(grStateGetRender(RD_RS_FOGCOLOR), 0xEFEFEFEFu);
    // The mirror holds the unknown marker here, which is why the first draw of a scene has to send
    // the colour write mask even if the device already has that value.
    EXPECT_EQ(grStateGetRender(RD_RS_COLORWRITEENABLE), 0xEFEFEFEFu);
    EXPECT_FALSE(grStateApplied().IsDifferent(sRenderState(1, 1, 1, 0)));

    // The next scene sets every default again: the mirrors start over.
    grFlip(nullptr, nullptr);
    // Cleared after the flip, so that the counts below cover grBeginScene alone.
    log.Clear();
    ASSERT_TRUE(grBeginScene());
    EXPECT_EQ(log.Find("SetRenderState").size(), 33u);
    EXPECT_EQ(log.Find("SetTextureStageState").size(), 12u);
    EXPECT_EQ(log.Find("SetSamplerState").size(), 10u);
    EXPECT_EQ(log.Find("SetTexture").size(), 2u);
}

TEST_F(StateCacheTest, OnlyChangedStatesAreSet)
{
    grFillRect(0, 0, 4, 4, 0xFFFF0000u); // opaque: (1, 3, 1, 0x65)
    // The fill only queues its vertices; the state calls appear in the log with this flush.
    grFlushBatch();
    EXPECT_EQ(StateCalls(),
              (std::vector<std::string>{
                  "SetTextureStageState(0,1,3)", // colour: select diffuse (was modulate)
                  "SetTextureStageState(0,4,1)", // alpha: disabled (was modulate)
                  "SetRenderState(27,1)",        // blending on; factors already 5, 6
                  "SetRenderState(168,15)",      // colour writes, unknown so far
                  "SetFVF(706)", "SetStreamSource(0,4,0,36)"}));
    log.Clear();
    grFillRect(0, 0, 4, 4, 0x80FF0000u); // translucent: only the alpha operation changes
    grFlushBatch();
    // The vertex format and the stream from the first draw are still set as well, so this one call
    // is the whole list.
    EXPECT_EQ(StateCalls(), std::vector<std::string>{"SetTextureStageState(0,4,3)"});
    log.Clear();
    grFillRect(8, 0, 12, 4, 0x80FF0000u);
    grFlushBatch();
    EXPECT_TRUE(StateCalls().empty()) << "an equal state costs no device call";
    // The draw itself must still be there: only the state calls may be saved.
    EXPECT_EQ(log.Find("DrawPrimitive").size(), 1u);
}

TEST_F(StateCacheTest, TexturesAreSetWhenTheyChange)
{
    cTestTexture a, b;
    const sVertexXYZDST1 v[4] = {};
    gRenderBatch.AddVertices(v, 4, GR_PT_QUADLIST, 1, sRenderState(2, 2, 1, 0x65), &a, nullptr);
    grFlushBatch();
    gRenderBatch.AddVertices(v, 4, GR_PT_QUADLIST, 1, sRenderState(2, 2, 1, 0x65), &a, nullptr);
    grFlushBatch();
    gRenderBatch.AddVertices(v, 4, GR_PT_QUADLIST, 1, sRenderState(2, 2, 1, 0x65), &b, nullptr);
    grFlushBatch();
    // Three flushes give two calls: one for a, none for its repeat, one for b. The null second
    // texture adds none.
    EXPECT_EQ(log.Find("SetTexture").size(), 2u);
}

TEST_F(StateCacheTest, TransformsFlushAndActInOrder)
{
    grFillRect(0, 0, 4, 4, 0xFFFFFFFFu);
    const sRenderMatrix scale = mathScaling(2, 2, 1);
    // The queued rectangle belongs to the old matrix; drawn after the change it would come out
    // scaled.
    EXPECT_EQ(grSetTransform(scale), 0);
    EXPECT_EQ(log.Find("DrawPrimitive").size(), 1u) << "the batch goes first";
    grMultTransform(mathTranslation(10, 0, 0));
    sRenderMatrix m{};
    grGetTransform(&m);
    // The translation acts before the scale: x' = (x + 10) * 2.
    EXPECT_FLOAT_EQ(m.m[3][0], 20.0f);
    EXPECT_FLOAT_EQ(m.m[0][0], 2.0f);
    sRenderMatrix device{};
    grGetDevice()->GetTransform(RD_TS_WORLD, device);
    EXPECT_FLOAT_EQ(device.m[3][0], 20.0f);

    grPushMatrix();
    grSetTransform(rdMatrixIdentity());
    grPopMatrix();
    grGetTransform(&m);
    EXPECT_FLOAT_EQ(m.m[3][0], 20.0f) << "pop loads the pushed matrix";
    EXPECT_EQ(grGetMatrixDepth(), 0);

    grEndScene();
    // The call returns 0 here too, so the return value does not tell whether the matrix was taken.
    EXPECT_EQ(grSetTransform(rdMatrixIdentity()), 0);
    grGetTransform(&m);
    EXPECT_FLOAT_EQ(m.m[3][0], 20.0f) << "outside a scene the matrix stays";
    ASSERT_TRUE(grBeginScene());
    grSetTransform(rdMatrixIdentity());
}

// A device made after grDone starts from the identity and an empty stack, whatever the last one
// was left with (the clip test reads the current matrix).
TEST_F(StateCacheTest, ANewDeviceStartsFromTheIdentityWorld)
{
    // Leaves a pushed matrix and a moved world behind, the two things that the next device must
    // not inherit.
    grPushMatrix();
    grSetTransform(mathTranslation(30, 0, 0));
    grDone(false);
    ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    sRenderMatrix m;
    grGetTransform(&m);
    const sRenderMatrix identity = rdMatrixIdentity();
    EXPECT_EQ(std::memcmp(&m, &identity, sizeof m), 0);
    EXPECT_EQ(grGetMatrixDepth(), 0);
    // With the old translation of 30 still in force the rectangle would span x = 10 to 28, on the
    // screen, and the result would be false.
    EXPECT_TRUE(grRectOffClip(-20.0f, 10.0f, -2.0f, 20.0f)) << "left of the screen";
}

TEST_F(StateCacheTest, MatrixStackHoldsSixteen)
{
    // The four pushes beyond sixteen are dropped, and the four extra pops below leave the empty
    // stack at depth 0.
    for (int i = 0; i < 20; ++i)
        grPushMatrix();
    EXPECT_EQ(grGetMatrixDepth(), 16);
    for (int i = 0; i < 20; ++i)
        grPopMatrix();
    EXPECT_EQ(grGetMatrixDepth(), 0);
}

TEST(TrigTables, FixedPointSineCosineAndTangent)
{
    mathInitTrigTables();
    // The tables divide a turn into 1024 steps, so 256 is a quarter turn, and 4096 stands for 1.0.
    EXPECT_EQ(gMathSin[0], 0);
    EXPECT_EQ(gMathSin[256], 4096);
    EXPECT_EQ(gMathCos[0], 4096);
    EXPECT_EQ(gMathCos[512], -4096);
    EXPECT_EQ(gMathSin[128], 2896) << "0.7071 * 4096 = 2896.3, truncated";
    // Step 640 is 225 degrees: -0.7071 * 4096 = -2896.3, which rounding down would make -2897.
    EXPECT_EQ(gMathSin[640], -2896) << "truncated towards zero";
    EXPECT_EQ(gMathTan[256], INT_MAX) << "the pole saturates";
    EXPECT_EQ(gMathTan[64], 1696) << "tan(pi / 8) * 4096 = 1696.6";
}

} // namespace

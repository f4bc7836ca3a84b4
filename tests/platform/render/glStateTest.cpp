// What the gl device keeps between draws (its GL state, programs and their uniforms, vertex
// array objects, bindings of released objects) must never show in the pixels: each draw looks
// as if every state were sent afresh.
#include "glFixture.h"
#include <cstring>

namespace {

constexpr uint32_t kStateBlack = 0xFF000000u;

// A vertex buffer of its own holding the vertices, in the given format and stride.
IRenderVertexBuffer* StateTestBuffer(IRenderDevice* device, uint32_t fvf, const void* vertices, uint32_t size)
{
    IRenderVertexBuffer* vb = nullptr;
    if (device->CreateVertexBuffer(size, RD_USAGE_WRITEONLY, fvf, RD_POOL_DEFAULT, &vb) != RD_OK) return nullptr;
    void* data = nullptr;
    if (vb->Lock(0, size, &data, 0) == RD_OK) {
        std::memcpy(data, vertices, size);
        vb->Unlock();
    }
    return vb;
}

// A strip of two triangles from (x0, y0) to (x1, y1), 36-byte vertices.
std::vector<sTestVertex> StateTestQuad(float x0, float y0, float x1, float y1, uint32_t diffuse, uint32_t specular)
{
    return {{x0, y0, 0, diffuse, specular, 0, 0, 0, 0}, {x1, y0, 0, diffuse, specular, 1, 0, 1, 0},
            {x0, y1, 0, diffuse, specular, 0, 1, 0, 1}, {x1, y1, 0, diffuse, specular, 1, 1, 1, 1}};
}

TEST_F(GLDeviceTest, NewDeviceBackBufferIsBlack)
{
    for (uint32_t p : t.Read()) EXPECT_EQ(p, kStateBlack);
}

// The vertices decide, not the states: the same states draw with and without the specular sum.
TEST_F(GLDeviceTest, SpecularFollowsEachDrawsVertices)
{
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.device->SetRenderState(RD_RS_SPECULARENABLE, 1);
    const uint32_t diffuse = rtArgb(255, 100, 50, 20), specular = rtArgb(0, 0, 64, 0);
    ASSERT_EQ(t.Quad(0, 0, 2, 8, diffuse, 0), RD_OK);
    ASSERT_EQ(t.Quad(2, 0, 4, 8, diffuse, specular), RD_OK);
    ASSERT_EQ(t.Quad(4, 0, 6, 8, diffuse, 0), RD_OK);
    t.device->SetRenderState(RD_RS_SPECULARENABLE, 0);
    ASSERT_EQ(t.Quad(6, 0, 8, 8, diffuse, specular), RD_OK);
    const std::vector<uint32_t> px = t.Read();
    EXPECT_EQ(At(px, 1, 3), diffuse);
    EXPECT_EQ(At(px, 3, 3), rtArgb(255, 100, 114, 20));
    EXPECT_EQ(At(px, 5, 3), diffuse);
    EXPECT_EQ(At(px, 7, 3), diffuse);
}

// Each program keeps its own uniforms: one that did not draw while the transform changed gets
// the new transform at its next draw.
TEST_F(GLDeviceTest, ProgramsTakeTheTransformSetWhileOthersDrew)
{
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);                  // diffuse
    const uint32_t red = rtArgb(255, 255, 0, 0);
    ASSERT_EQ(t.Quad(0, 0, 2, 2, red), RD_OK);
    t.device->SetTextureStageState(0, RD_TSS_COLOROP, RD_TOP_SELECTARG1); // no texture: white
    sRenderMatrix world = rdMatrixIdentity();
    world.m[3][0] = 4.0f;
    t.device->SetTransform(RD_TS_WORLD, world);
    ASSERT_EQ(t.Quad(0, 0, 2, 2, red), RD_OK);
    t.device->SetTextureStageState(0, RD_TSS_COLOROP, RD_TOP_SELECTARG2);
    ASSERT_EQ(t.Quad(0, 4, 2, 6, red), RD_OK);
    const std::vector<uint32_t> px = t.Read();
    EXPECT_EQ(At(px, 1, 1), red);
    EXPECT_EQ(At(px, 5, 1), rtArgb(255, 255, 255, 255));
    EXPECT_EQ(At(px, 5, 5), red);
    EXPECT_EQ(At(px, 1, 5), kStateBlack);
}

// Clear and Present change masks and scissor behind the states' back; the next draw has the
// viewport's scissor and the colour-write mask again.
TEST_F(GLDeviceTest, MaskAndViewportHoldAfterClearAndPresent)
{
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.device->SetViewport(sRenderViewport{0, 0, 4, 8, 0.0f, 1.0f});
    t.device->SetTransform(RD_TS_PROJECTION, rtPixelProjection(4, 8));
    t.device->SetRenderState(RD_RS_COLORWRITEENABLE, RD_COLORWRITE_RED);
    t.device->Clear(RD_CLEAR_TARGET, rtArgb(255, 0, 0, 40), 1.0f, 0);
    const uint32_t white = rtArgb(255, 255, 255, 255), expected = rtArgb(255, 255, 0, 40);
    ASSERT_EQ(t.Quad(0, 0, 8, 8, white), RD_OK);
    std::vector<uint32_t> px = t.Read();
    EXPECT_EQ(At(px, 1, 1), expected);
    EXPECT_EQ(At(px, 6, 1), kStateBlack);

    ASSERT_EQ(t.device->EndScene(), RD_OK);
    ASSERT_EQ(t.device->Present(), RD_OK);
    ASSERT_EQ(t.device->BeginScene(), RD_OK);
    t.device->Clear(RD_CLEAR_TARGET, rtArgb(255, 0, 0, 40), 1.0f, 0);
    ASSERT_EQ(t.Quad(0, 0, 8, 8, white), RD_OK);
    px = t.Read();
    EXPECT_EQ(At(px, 2, 6), expected);
    EXPECT_EQ(At(px, 5, 6), kStateBlack);
}

// Released textures and buffers leave no binding behind: objects made after them (GL may give
// them the same names) are the ones drawn.
TEST_F(GLDeviceTest, ObjectsMadeAfterReleasedOnesAreTheOnesDrawn)
{
    t.Defaults(RD_TOP_SELECTARG1, RD_TOP_SELECTARG1);                  // texture
    const uint32_t red = rtArgb(255, 255, 0, 0), green = rtArgb(255, 0, 255, 0);
    IRenderTexture* first = t.Texture(RD_FMT_A8R8G8B8, 2, 2, {red, red, red, red});
    t.device->SetTexture(0, first);
    ASSERT_EQ(t.Quad(0, 0, 4, 4, 0xFFFFFFFFu), RD_OK);
    t.device->SetTexture(0, nullptr);
    first->Release();
    IRenderTexture* second = t.Texture(RD_FMT_A8R8G8B8, 2, 2, {green, green, green, green});
    t.device->SetTexture(0, second);
    ASSERT_EQ(t.Quad(4, 0, 8, 4, 0xFFFFFFFFu), RD_OK);

    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);                  // diffuse
    const std::vector<sTestVertex> a = StateTestQuad(0, 4, 4, 8, red, 0), b = StateTestQuad(4, 4, 8, 8, green, 0);
    IRenderVertexBuffer* vb = StateTestBuffer(t.device, kTestFvf, a.data(), uint32_t(a.size() * sizeof a[0]));
    ASSERT_NE(vb, nullptr);
    t.device->SetStreamSource(0, vb, 0, sizeof(sTestVertex));
    ASSERT_EQ(t.device->DrawPrimitive(RD_PT_TRIANGLESTRIP, 0, 2), RD_OK);
    t.device->SetStreamSource(0, nullptr, 0, 0);
    vb->Release();
    vb = StateTestBuffer(t.device, kTestFvf, b.data(), uint32_t(b.size() * sizeof b[0]));
    ASSERT_NE(vb, nullptr);
    t.device->SetStreamSource(0, vb, 0, sizeof(sTestVertex));
    ASSERT_EQ(t.device->DrawPrimitive(RD_PT_TRIANGLESTRIP, 0, 2), RD_OK);

    const std::vector<uint32_t> px = t.Read();
    EXPECT_EQ(At(px, 1, 1), red);
    EXPECT_EQ(At(px, 6, 1), green);
    EXPECT_EQ(At(px, 1, 6), red);
    EXPECT_EQ(At(px, 6, 6), green);
    t.device->SetTexture(0, nullptr);
    t.device->SetStreamSource(0, nullptr, 0, 0);
    second->Release();
    vb->Release();
}

// Formats take turns: each keeps its own layout (a 16-byte position-and-colour vertex between
// 36-byte ones, the missing specular reading black).
TEST_F(GLDeviceTest, VertexFormatsTakingTurnsKeepTheirLayouts)
{
    struct sColorVertex {
        float x, y, z;
        uint32_t diffuse;
    };
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.device->SetRenderState(RD_RS_SPECULARENABLE, 1);
    const uint32_t blue = rtArgb(255, 0, 0, 255), yellow = rtArgb(255, 255, 255, 0);
    const sColorVertex small[4] = {{2, 0, 0, yellow}, {4, 0, 0, yellow}, {2, 8, 0, yellow}, {4, 8, 0, yellow}};
    const uint32_t smallFvf = RD_FVF_XYZ | RD_FVF_DIFFUSE;
    IRenderVertexBuffer* vb = StateTestBuffer(t.device, smallFvf, small, sizeof small);
    ASSERT_NE(vb, nullptr);
    ASSERT_EQ(t.Quad(0, 0, 2, 8, blue, 0), RD_OK);
    t.device->SetFVF(smallFvf);
    t.device->SetStreamSource(0, vb, 0, sizeof(sColorVertex));
    ASSERT_EQ(t.device->DrawPrimitive(RD_PT_TRIANGLESTRIP, 0, 2), RD_OK);
    ASSERT_EQ(t.Quad(4, 0, 6, 8, blue, 0), RD_OK);
    t.device->SetFVF(smallFvf);
    t.device->SetStreamSource(0, vb, 0, sizeof(sColorVertex));
    sRenderMatrix world = rdMatrixIdentity();
    world.m[3][0] = 4.0f;
    t.device->SetTransform(RD_TS_WORLD, world);
    ASSERT_EQ(t.device->DrawPrimitive(RD_PT_TRIANGLESTRIP, 0, 2), RD_OK);

    const std::vector<uint32_t> px = t.Read();
    for (uint32_t x = 0; x < 8; ++x) EXPECT_EQ(At(px, x, 4), (x / 2) % 2 ? yellow : blue) << "x " << x;
    t.device->SetStreamSource(0, nullptr, 0, 0);
    vb->Release();
}

// A pitch that is not a whole number of pixels reads through the device's own rows.
TEST_F(GLDeviceTest, ReadPixelsHonoursAnyPitch)
{
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    const uint32_t colour = rtArgb(255, 10, 20, 30);
    ASSERT_EQ(t.Quad(0, 0, 8, 4, colour), RD_OK);
    IRenderSurface* back = nullptr;
    ASSERT_EQ(t.device->GetRenderTarget(0, &back), RD_OK);
    for (uint32_t pitch : {8u * 4u + 3u, 8u * 4u + 8u}) {
        std::vector<uint8_t> bytes(pitch * 8, 0xAB);
        ASSERT_EQ(t.device->ReadPixels(back, bytes.data(), pitch), RD_OK);
        for (uint32_t y = 0; y < 8; ++y) {
            uint32_t first = 0;
            std::memcpy(&first, &bytes[y * pitch], 4);
            EXPECT_EQ(first, y < 4 ? colour : kStateBlack) << "pitch " << pitch << " row " << y;
            EXPECT_EQ(bytes[y * pitch + 32], 0xAB) << "pitch " << pitch << " row " << y; // past the row
        }
    }
    back->Release();
}

} // namespace

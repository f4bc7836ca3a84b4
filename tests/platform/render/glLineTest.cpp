// Lines: pixels from the first vertex up to the last, whose own pixel is drawn while the
// last-pixel state is on. Vertices sit on pixel centres (x + 0.5 in game units).
#include "glFixture.h"
#include <cstring>

namespace {

sTestVertex Centre(float x, float y)
{
    return sTestVertex{x + 0.5f, y + 0.5f, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0};
}

std::vector<uint32_t> Lit(const std::vector<uint32_t>& px)
{
    std::vector<uint32_t> lit;
    for (uint32_t i = 0; i < px.size(); ++i)
        if (px[i] == kWhite) lit.push_back(i);
        else EXPECT_EQ(px[i], kBlack) << "pixel " << i << " is partly drawn";
    return lit;
}

TEST_F(GLDeviceTest, LineListDrawsEachSegmentsLastPixel)
{
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.device->SetRenderState(RD_RS_LASTPIXEL, 1);
    // A horizontal segment (1,2)-(5,2) and a vertical one (7,1)-(7,4).
    ASSERT_EQ(t.Draw(RD_PT_LINELIST, {Centre(1, 2), Centre(5, 2), Centre(7, 1), Centre(7, 4)}, 2), RD_OK);
    EXPECT_EQ(Lit(t.Read()), (std::vector<uint32_t>{15, 17, 18, 19, 20, 21, 23, 31, 39}));
}

TEST_F(GLDeviceTest, LineWithoutLastPixelStopsBeforeItsEnd)
{
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.device->SetRenderState(RD_RS_LASTPIXEL, 0);
    ASSERT_EQ(t.Draw(RD_PT_LINELIST, {Centre(1, 2), Centre(5, 2)}, 1), RD_OK);
    EXPECT_EQ(Lit(t.Read()), (std::vector<uint32_t>{17, 18, 19, 20}));
}

TEST_F(GLDeviceTest, LineStripDrawsOnlyTheFinalVertexPixelOnce)
{
    // An open rectangle outline (1,1)-(4,1)-(4,3)-(1,3), blended additively at half strength so
    // a pixel drawn twice would come out brighter.
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.device->SetRenderState(RD_RS_LASTPIXEL, 1);
    t.Blend(0x22);
    std::vector<sTestVertex> v{Centre(1, 1), Centre(4, 1), Centre(4, 3), Centre(1, 3)};
    for (sTestVertex& p : v) p.diffuse = rtArgb(255, 100, 100, 100);
    ASSERT_EQ(t.Draw(RD_PT_LINESTRIP, v, 3), RD_OK);
    const auto px = t.Read();
    std::vector<uint32_t> lit;
    for (uint32_t i = 0; i < px.size(); ++i) {
        if (px[i] == kBlack) continue;
        EXPECT_EQ(px[i], rtArgb(255, 100, 100, 100)) << "pixel " << i;
        lit.push_back(i);
    }
    EXPECT_EQ(lit, (std::vector<uint32_t>{9, 10, 11, 12, 20, 25, 26, 27, 28}));
}

TEST_F(GLDeviceTest, IndexedLineListDrawsLastPixelsOfTheIndexedVertices)
{
    IRenderIndexBuffer* ib = nullptr;
    ASSERT_EQ(t.device->CreateIndexBuffer(8, RD_USAGE_WRITEONLY, RD_FMT_INDEX16, RD_POOL_DEFAULT, &ib), RD_OK);
    void* data = nullptr;
    ASSERT_EQ(ib->Lock(0, 0, &data, 0), RD_OK);
    const uint16_t indices[4] = {2, 1, 0, 1};
    std::memcpy(data, indices, sizeof indices);
    ib->Unlock();
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.device->SetRenderState(RD_RS_LASTPIXEL, 1);
    // Vertex 0 is never used: base vertex 1 makes indices 0, 1, 2 name vertices 1, 2, 3.
    void* vdata = nullptr;
    const std::vector<sTestVertex> v{Centre(7, 7), Centre(1, 0), Centre(1, 6), Centre(6, 6)};
    ASSERT_EQ(t.vb->Lock(0, 0, &vdata, RD_LOCK_DISCARD), RD_OK);
    std::memcpy(vdata, v.data(), v.size() * sizeof(sTestVertex));
    t.vb->Unlock();
    t.device->SetFVF(kTestFvf);
    t.device->SetStreamSource(0, t.vb, 0, sizeof(sTestVertex));
    t.device->SetIndices(ib);
    ASSERT_EQ(t.device->DrawIndexedPrimitive(RD_PT_LINELIST, 1, 0, 3, 0, 2), RD_OK);
    // (6,6) to (1,6) draws x 6..2 of row 6 plus its end (1,6); (1,0) to (1,6) draws rows 0..6 of column 1.
    EXPECT_EQ(Lit(t.Read()), (std::vector<uint32_t>{1, 9, 17, 25, 33, 41, 49, 50, 51, 52, 53, 54}));
    ib->Release();
}

} // namespace

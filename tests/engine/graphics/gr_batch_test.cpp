// The draw batch on the recorder: runs joined by state and texture, quads through the index
// buffer, the vertex buffer's wrap, and the limits of a run.
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grDraw.h"
#include "grTestSupport.h"

namespace {

// Opens a device and a scene before a test, because drawing outside a scene is dropped. InitScene
// also empties the log, so the counts and offsets below start from a fresh vertex buffer and hold
// only the test's own calls.
class BatchTest : public RecorderGraphicsTest {
protected:
    void SetUp() override
    {
        RecorderGraphicsTest::SetUp();
        InitScene();
    }
    // One quad of the texture at (x, y), 8 x 8.
    void Quad(CBaseTexture* texture, float x, float y,
              const sRenderState& state = sRenderState(2, 2, 1, 0x65))
    {
        // The corners go top left, top right, bottom left, bottom right. That is strip order,
        // which lets a single quad be drawn as two triangles without indices.
        const sVertexXYZDST1 v[4] = {{x, y, 0, 0xFFFFFFFFu, 0, 0, 0},
                                     {x + 8, y, 0, 0xFFFFFFFFu, 0, 1, 0},
                                     {x, y + 8, 0, 0xFFFFFFFFu, 0, 0, 1},
                                     {x + 8, y + 8, 0, 0xFFFFFFFFu, 0, 1, 1}};
        gRenderBatch.AddVertices(v, 4, GR_PT_QUADLIST, 1, state, texture, nullptr);
    }
    // A triangle list of n triangles (3n vertices) of one colour.
    void Triangles(int n, uint32_t argb = 0xFF00FF00u)
    {
        // The vertices of a list are all identical, because the recorder tests look at counts and
        // offsets and not at pixels.
        std::vector<sVertexXYZDST2> v(size_t(3 * n), sVertexXYZDST2{1, 2, 0, argb, 0, 0, 0, 0, 0});
        gRenderBatch.AddVertices2(v.data(), 3 * n, RD_PT_TRIANGLELIST, n,
                                  sRenderState(3, 1, 1, 0x65), nullptr, nullptr);
    }
    // Walks the whole log instead of using Find, which takes one name, so that indexed and plain
    // draws stay in the order they were made.
    std::vector<std::string> Draws() const
    {
        std::vector<std::string> draws;
        for (const sRenderCall& c : log.Calls())
            if (c.name == "DrawPrimitive" || c.name == "DrawIndexedPrimitive")
                draws.push_back(rdCallText(c));
        return draws;
    }
};

// Two quads make 8 vertices and 4 triangles, so the joined draw is a triangle list (type 4) over
// vertices 0 to 7. The batch count must be back at 0 after the flush.
TEST_F(BatchTest, TwoEqualQuadsAreOneIndexedDraw)
{
    cTestTexture page;
    Quad(&page, 0, 0);
    Quad(&page, 10, 0);
    EXPECT_TRUE(Draws().empty()) << "nothing is drawn before the flush";
    grFlushBatch();
    EXPECT_EQ(Draws(), std::vector<std::string>{"DrawIndexedPrimitive(4,0,0,8,0,4)"});
    EXPECT_EQ(log.Find("SetIndices").size(), 1u);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 0);
}

TEST_F(BatchTest, OneQuadIsATwoTriangleStrip)
{
    cTestTexture page;
    Quad(&page, 0, 0);
    grFlushBatch();
    EXPECT_EQ(Draws(), std::vector<std::string>{"DrawPrimitive(5,0,2)"});
    EXPECT_TRUE(log.Find("SetIndices").empty());
}

// The runs lie one behind the other in the same buffer: three quads start at vertices 0, 4 and 8,
// and the line's two vertices follow at 12. A break ends the draw but does not restart the buffer.
TEST_F(BatchTest, ARunBreaksOnTextureStateAndPrimitiveType)
{
    cTestTexture a, b;
    Quad(&a, 0, 0);
    Quad(&b, 0, 0);                              // another texture
    Quad(&b, 0, 0, sRenderState(4, 4, 1, 0x65)); // another state
    grDrawLine(0, 0, 5, 5, 0xFFFFFFFFu);         // another primitive type
    grFlushBatch();
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawPrimitive(5,0,2)", "DrawPrimitive(5,4,2)",
                                                 "DrawPrimitive(5,8,2)", "DrawPrimitive(2,12,1)"}));
}

// 512 quads of one state: the 512th reaches 2048 vertices, so 511 quads are drawn together and
// the last one after the wrap to the buffer's start.
TEST_F(BatchTest, FiveHundredTwelveQuadsAreFiveHundredElevenAndOne)
{
    cTestTexture page;
    for (int i = 0; i < 512; ++i)
        Quad(&page, float(i % 64), float(i / 64));
    grFlushBatch();
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawIndexedPrimitive(4,0,0,2044,0,1022)",
                                                 "DrawPrimitive(5,0,2)"}));
    // Vertices are written as they are added, one lock of 144 bytes for each quad, that is four
    // vertices of 36 bytes. Joining happens only in the draw call.
    const auto locks = log.Find("VertexBuffer.Lock");
    ASSERT_EQ(locks.size(), 512u);
    const double id = locks[0].args[0];
    // The 511th quad starts at byte 73440 and ends at 73584 of 73728. It may use the no-overwrite
    // lock because it touches nothing that earlier draws could still be reading; starting again at
    // 0 needs the discarding lock.
    EXPECT_EQ(locks[510].args, (std::vector<double>{id, 510 * 144, 144, RD_LOCK_NOOVERWRITE}));
    EXPECT_EQ(locks[511].args, (std::vector<double>{id, 0, 144, RD_LOCK_DISCARD}))
        << "the last quad wraps";
}

// Runs of 1998, 48 and 2 vertices: the second ends at 2046, the third would end at the
// capacity and so wraps to the start with a discarding lock.
TEST_F(BatchTest, BufferWrapsWithADiscardingLockAtTheExactOffsets)
{
    // 666 triangles are 1998 vertices and 16 more are 48, which leaves room for exactly two. The
    // line needs those two, yet it wraps, so a run behind others has to end below the capacity.
    // The flushes keep the three runs apart without moving the write position back.
    Triangles(666);
    grFlushBatch();
    Triangles(16, 0xFF0000FFu);
    grFlushBatch();
    grDrawLine(0, 0, 1, 1, 0xFFFFFFFFu);
    grFlushBatch();
    const auto locks = log.Find("VertexBuffer.Lock");
    ASSERT_EQ(locks.size(), 3u);
    const double id = locks[0].args[0];
    EXPECT_EQ(locks[0].args, (std::vector<double>{id, 0, 1998 * 36, RD_LOCK_NOOVERWRITE}));
    EXPECT_EQ(locks[1].args, (std::vector<double>{id, 1998 * 36, 48 * 36, RD_LOCK_NOOVERWRITE}));
    EXPECT_EQ(locks[2].args, (std::vector<double>{id, 0, 2 * 36, RD_LOCK_DISCARD}));
    EXPECT_EQ(Draws(),
              (std::vector<std::string>{"DrawPrimitive(4,0,666)", "DrawPrimitive(4,1998,16)",
                                        "DrawPrimitive(2,0,1)"}));
}

TEST_F(BatchTest, PrimitiveLimitBreaksARunBeforeTheVertexLimit)
{
    // Lines: 1023 join (2046 vertices), the 1024th reaches both limits.
    for (int i = 0; i < 1024; ++i)
        grDrawLine(0, i, 10, i, 0xFFFFFFFFu);
    // Only the last line is still waiting here. Its draw starts at vertex 0 because the buffer
    // wrapped when it was added.
    grFlushBatch();
    EXPECT_EQ(Draws(),
              (std::vector<std::string>{"DrawPrimitive(2,0,1023)", "DrawPrimitive(2,0,1)"}));
}

// 700 triangles (2100 vertices) do not fit the 2048-vertex buffer: they go as 682 and 18.
TEST_F(BatchTest, RunLongerThanTheBufferIsSplitIntoWholePrimitives)
{
    // 682 triangles use 2046 vertices and a 683rd would need 2049, so the cut falls there and two
    // vertices of the buffer stay unused. The remaining 18 start again at vertex 0.
    Triangles(700);
    grFlushBatch();
    for (const sRenderCall& lock : log.Find("VertexBuffer.Lock")) {
        EXPECT_EQ(lock.result, RD_OK);
        // Offset plus length, in bytes, must stay within the buffer for both pieces.
        EXPECT_LE(lock.args[1] + lock.args[2], 2048 * 36);
    }
    EXPECT_EQ(Draws(),
              (std::vector<std::string>{"DrawPrimitive(4,0,682)", "DrawPrimitive(4,0,18)"}));
}

// One vertex too many drops the whole strip before any lock. It is not split like a list, since
// neighbouring triangles of a strip share vertices and a plain cut would lose the ones across it.
TEST_F(BatchTest, StripLongerThanTheBufferIsRefused)
{
    std::vector<sVertexXYZDST2> v(2049, sVertexXYZDST2{});
    gRenderBatch.AddVertices2(v.data(), 2049, RD_PT_TRIANGLESTRIP, 2047,
                              sRenderState(3, 1, 1, 0x65), nullptr, nullptr);
    grFlushBatch();
    EXPECT_TRUE(log.Find("VertexBuffer.Lock").empty());
    EXPECT_TRUE(Draws().empty());
}

// A run that starts at vertex 0 may use the full capacity, unlike one that follows others. A strip
// of 2048 vertices has 2046 triangles, two fewer than its vertices.
TEST_F(BatchTest, StripOfExactlyTheBufferFills)
{
    std::vector<sVertexXYZDST2> v(2048, sVertexXYZDST2{});
    gRenderBatch.AddVertices2(v.data(), 2048, RD_PT_TRIANGLESTRIP, 2046,
                              sRenderState(3, 1, 1, 0x65), nullptr, nullptr);
    grFlushBatch();
    const auto locks = log.Find("VertexBuffer.Lock");
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0].args[2], 2048 * 36);
    EXPECT_EQ(Draws(), std::vector<std::string>{"DrawPrimitive(5,0,2046)"});
}

TEST_F(BatchTest, DrawingOutsideASceneDoesNothing)
{
    grEndScene();
    log.Clear();
    grFillRect(0, 0, 10, 10, 0xFFFFFFFFu);
    grDrawLine(0, 0, 10, 10, 0xFFFFFFFFu);
    grDrawRect(0, 0, 10, 10, 0xFFFFFFFFu);
    sVertexArrayTemplate<sVertexXYZDST2> v(3);
    grDrawVertices2(v, RD_PT_TRIANGLELIST, 1, sRenderState(3, 1, 1, 0x65), nullptr, nullptr);
    // There is no flush before these checks, so they show that the vertices were never accepted,
    // not merely that they were not drawn.
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 0);
    EXPECT_TRUE(log.Find("VertexBuffer.Lock").empty());
}

// The waiting rectangle has to reach the device before its EndScene, which therefore must be the
// last call in the log.
TEST_F(BatchTest, EndOfSceneFlushes)
{
    grFillRect(0, 0, 10, 10, 0xFFFFFFFFu);
    grEndScene();
    ASSERT_EQ(Draws().size(), 1u);
    const auto& calls = log.Calls();
    EXPECT_EQ(calls.back().name, "EndScene");
}

// What was batched before a clear is drawn before it, so the clear covers it.
TEST_F(BatchTest, ClearDrawsTheBatchFirst)
{
    // If the red rectangle stayed in the batch, it would be drawn after the blue clear and show on
    // top of it.
    grFillRect(0, 0, 10, 10, 0xFFFF0000u);
    grClear(nullptr, 0xFF0000FFu);
    std::vector<std::string> order;
    for (const sRenderCall& c : log.Calls())
        if (c.name == "DrawPrimitive" || c.name == "Clear")
            order.push_back(c.name);
    EXPECT_EQ(order, (std::vector<std::string>{"DrawPrimitive", "Clear"}));
}

TEST_F(BatchTest, RectangleOutlineIsOneClosedStripDrawnAtOnce)
{
    // Four edges as a line strip (type 3) take five vertices. The draw is in the log without a
    // flush and leaves nothing in the batch.
    grDrawRect(2, 3, 12, 13, 0xFFFFFFFFu);
    EXPECT_EQ(Draws(), std::vector<std::string>{"DrawPrimitive(3,0,4)"});
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 0);
    const auto locks = log.Find("VertexBuffer.Lock");
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0].args[2], 5 * 36) << "the closing vertex is the first one again";
}

TEST_F(BatchTest, IndexedMeshBecomesATriangleListWithoutFlush)
{
    const float positions[] = {0, 0, 10, 0, 0, 10, 10, 10};
    const uint32_t colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    grDrawColoredMesh(sRenderState(3, 1, 1, 0x65), 4, positions, colours, 2, indices);
    // The mesh is unrolled to one vertex per index, so its 4 vertices and 6 indices become 6
    // batched vertices that can join other triangle lists.
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 6);
    const uint16_t bad[] = {0, 1, 4};
    grDrawColoredMesh(sRenderState(3, 1, 1, 0x65), 4, positions, colours, 1, bad);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 6) << "an index past the vertices draws nothing";
    // The waiting list is drawn first to keep the order, then the strip from vertex 6, right
    // behind it. The next strip starts at 6 + 4 = 10.
    grDrawColoredMesh(sRenderState(3, 1, 1, 0x65), 4, positions, colours, 2, nullptr);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawPrimitive(4,0,2)", "DrawPrimitive(5,6,2)"}))
        << "a strip without indices is drawn at once";
    grDrawColoredMesh(sRenderState(3, 1, 1, 0x65), 4, positions, colours, 0, nullptr);
    EXPECT_EQ(Draws().back(), "DrawPrimitive(5,10,2)")
        << "a strip's triangles are its vertices less two, whatever the triangle count";
    // The triangle count is still checked against its limit, even though a strip does not use it
    // to work out what to draw.
    grDrawColoredMesh(sRenderState(3, 1, 1, 0x65), 4, positions, colours, 1025, nullptr);
    EXPECT_EQ(Draws().size(), 3u) << "more than 1024 triangles: nothing";
}

TEST_F(BatchTest, VertexBufferStrideFollowsTheFormat)
{
    // With a stride of 0 the size follows from the format, for example 10 vertices of 28 bytes
    // give 280. A given stride is used instead: 2 vertices of 40 bytes give 80, not 72. Counts of
    // 0 and 65536 are refused.
    struct {
        int count;
        uint32_t fvf;
        int stride;
        uint32_t size; // 0: refused
    } cases[] = {
        {10, 0x1C2, 0, 280},
        {10, 0x2C2, 0, 360},
        {10, RD_FVF_XYZRHW | RD_FVF_DIFFUSE, 0, 200},
        {1, 0x1C2 | (1u << 16), 0, 32}, // three-dimensional first set
        {2, 0x2C2, 40, 80},
        {0, 0x1C2, 0, 0},
        {65536, 0x1C2, 0, 0},
    };
    for (const auto& c : cases) {
        IRenderVertexBuffer* b = grCreateVertexBuffer(c.count, c.fvf, c.stride);
        EXPECT_EQ(b != nullptr, c.size != 0) << c.count << " " << c.fvf;
        if (!b)
            continue;
        sRenderBufferDesc d{};
        b->GetDesc(d);
        EXPECT_EQ(d.size, c.size) << c.fvf;
        // Direct3D-style discarding and no-overwrite locks are meant for dynamic buffers, so the
        // batch's way of writing depends on this usage.
        EXPECT_EQ(d.usage, uint32_t(RD_USAGE_DYNAMIC | RD_USAGE_WRITEONLY));
        b->Release();
    }
}

} // namespace

// The particle library's adaptors on the recorder device: blend bytes, particle textures in the
// particle pages, the draw gates and the batch's quads, a device reset, the vertex-buffer copy,
// the file reader, and the library missing beside the program.
#include "engine/base/cSingleton.h"
#include "engine/graphics/BraskEnginePyroFileIO.h"
#include "engine/graphics/CBitmapTexture.h"
#include "engine/graphics/CPyroGraphics.h"
#include "engine/graphics/CPyroTexture.h"
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/pyroLibrary.h"
#include "engine/graphics/pyroPages.h"
#include "grTestSupport.h"
#include "platform/os/osMessageBox.h"
#include "support/tempWorkFolder.h"

#include <memory>
#include <vector>

namespace {

using namespace PyroParticles;

// RGBA bytes of w x h whose pixel (x, y) tells where it is: red x, green y, blue 7, alpha 200.
std::vector<uint8_t> wherePixels(int w, int h)
{
    // Coordinates are kept in one byte each and would repeat from 256 on. The textures made from
    // this are at most 64 wide and high.
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {uint8_t(x), uint8_t(y), 7, 200});
    return px;
}

// The same pixel as a 0xAARRGGBB value, for comparing with a page: (63, 9) gives 0xC83F0907.
uint32_t whereArgb(int x, int y)
{
    return 200u << 24 | uint32_t(uint8_t(x)) << 16 | uint32_t(uint8_t(y)) << 8 | 7u;
}

// Reads one pixel of a page under a lock. It assumes four bytes per pixel and steps rows by the
// pitch the lock returns, which may be more than width x 4. If the lock gives no bits the result
// is 0.
uint32_t pagePixel(CBaseTexture* page, int x, int y)
{
    int pitch = 0;
    auto* bits = static_cast<const uint8_t*>(texLock(page, &pitch));
    uint32_t value = 0;
    if (bits)
        std::memcpy(&value, bits + size_t(y) * pitch + size_t(x) * 4, 4);
    texUnlock(page);
    return value;
}

// One particle quad as the library writes it: corners top-left, top-right, bottom-right,
// bottom-left of the square (x, y, size), uv over the whole texture.
void writeParticle(sParticleVertex* v, float x, float y, float size, uint32_t color)
{
    // The table serves twice, as corner offset in units of size and as uv. For x 10, y 20, size 8
    // the third corner is (18, 28) with uv (1, 1).
    const float c[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        v[i] = sParticleVertex{x + c[i][0] * size, y + c[i][1] * size, 0, color, c[i][0], c[i][1]};
}

// Runs each test inside an open scene on the recorder device and owns the textures it makes.
// Textures have to go before the graphics do, since releasing one gives back its sprite and its
// place on a page.
class PyroAdaptorTest : public RecorderGraphicsTest {
protected:
    void SetUp() override
    {
        RecorderGraphicsTest::SetUp();
        InitScene();
    }
    void TearDown() override
    {
        // Before the base class shuts the graphics down, while sprites and pages still exist.
        textures.clear();
        RecorderGraphicsTest::TearDown();
    }
    // A texture of w x h "where" pixels, kept until the end of the test.
    CPyroTexture* Texture(int w, int h)
    {
        std::vector<uint8_t> px = wherePixels(w, h);
        PyroGraphics::CBitmap* bitmap = nullptr;
        EXPECT_EQ(device.CreateBitmap(&bitmap, px.data(), w, h, 0), 0);
        PyroGraphics::ITexture* texture = nullptr;
        EXPECT_EQ(device.CreateTexture(&texture, bitmap, 0), 0);
        delete bitmap; // the texture keeps its own copy
        // The list owns the texture. Callers get a plain pointer that stays good until the list
        // drops it.
        textures.emplace_back(static_cast<CPyroTexture*>(texture));
        return static_cast<CPyroTexture*>(texture);
    }
    // Each texture here is one piece, found in the first frame. Call it only while the sprite
    // exists, and call it again after a reset, since the page may be a new one.
    static const sSpriteFrame& PieceOf(CPyroTexture* texture)
    {
        return texture->GetSprite()->m_frames.rows[0].pieces[0];
    }

    CPyroGraphics device;
    // Declared after the device and so destroyed before it: a texture that goes makes the device
    // forget it, which needs a living device.
    std::vector<std::unique_ptr<PyroGraphics::ITexture>> textures;
};

TEST_F(PyroAdaptorTest, BlendFactorsCountFromZero)
{
    // The state a new device starts with, read before any call has changed it.
    EXPECT_EQ(device.GetDrawState().blend, 0x65);
    EXPECT_EQ(device.GetDrawState().colorOp, 4);
    EXPECT_EQ(device.GetDrawState().alphaOp, 4);
    EXPECT_EQ(device.GetDrawState().colorOp1, 1);
    // Each factor is stored one higher, source in the low half byte and destination in the high
    // one: source 4 and destination 5 give 0x65.
    const struct {
        int source, destination;
        uint8_t blend;
    } cases[] = {{4, 5, 0x65}, {4, 1, 0x25}, {1, 1, 0x22}, {0, 0, 0x11}};
    for (const auto& c : cases) {
        EXPECT_EQ(device.SetBlendMode(c.source, c.destination), 0);
        EXPECT_EQ(device.GetDrawState().blend, c.blend) << c.source << ", " << c.destination;
    }
}

TEST_F(PyroAdaptorTest, TexturesShareParticlePagesWithABorder)
{
    // Particle pages are made on demand, so none exists before the first texture.
    ASSERT_EQ(pyroFirstPage(), nullptr);
    CPyroTexture* first = Texture(64, 64);
    CPyroBitmapTexture* page = pyroFirstPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_next, nullptr);
    EXPECT_EQ(page->GetWidth(), grGetAtlasPageSize());
    EXPECT_EQ(page->GetFormat(), grGetFormatSlot(GR_FORMAT_FULL_ALPHA));
    const sSpriteFrame& a = PieceOf(first);
    EXPECT_EQ(a.page, page);
    // Right and bottom are one past the last pixel: 64 pixels starting at 1 end at 65. Columns 0
    // and 65 are left for the border.
    EXPECT_EQ((std::vector<int>{a.left, a.top, a.right, a.bottom}),
              (std::vector<int>{1, 1, 65, 65}));

    CPyroTexture* second = Texture(64, 64);
    EXPECT_EQ(pyroFirstPage(), page) << "room on the first page";
    const sSpriteFrame& b = PieceOf(second);
    EXPECT_EQ(b.page, page);
    // Strictly greater, because the column at a.right is already the first texture's border.
    EXPECT_GT(b.left, a.right) << "the second goes to the right";
    EXPECT_EQ(b.top, 1);

    // The pixels, and the border repeating the edge pixels.
    EXPECT_EQ(pagePixel(page, 1, 1), whereArgb(0, 0));
    // The piece starts at (1, 1), so page pixel (64, 10) is texture pixel (63, 9), the last
    // column.
    EXPECT_EQ(pagePixel(page, 64, 10), whereArgb(63, 9));
    EXPECT_EQ(pagePixel(page, 0, 0), whereArgb(0, 0)) << "corner";
    EXPECT_EQ(pagePixel(page, 65, 30), whereArgb(63, 29)) << "right border";
    EXPECT_EQ(pagePixel(page, 20, 65), whereArgb(19, 63)) << "bottom border";
    EXPECT_TRUE(first->GetSprite()->IsLoaded());
    EXPECT_FALSE(first->GetSprite()->IsReloadable());
}

TEST_F(PyroAdaptorTest, LastTextureReleasedFreesItsPage)
{
    // Counts are taken against this value because the library may hold other textures already.
    const int before = gTextureLib.Count();
    Texture(30, 20);
    Texture(8, 8);
    ASSERT_NE(pyroFirstPage(), nullptr);
    // Two textures, one new page.
    EXPECT_EQ(gTextureLib.Count(), before + 1);
    textures.pop_back();
    EXPECT_NE(pyroFirstPage(), nullptr) << "one piece is left on it";
    textures.pop_back();
    EXPECT_EQ(pyroFirstPage(), nullptr);
    EXPECT_EQ(gTextureLib.Count(), before);
}

TEST_F(PyroAdaptorTest, CreateTextureRefusesWhatNoPageHolds)
{
    // One border pixel on each side of the piece comes off the page size.
    const int largest = grGetAtlasPageSize() - 2;
    // Big enough for the oversized cases too, so the sizes they state are backed by real memory.
    std::vector<uint8_t> px(size_t(largest + 1) * (largest + 1) * 4, 0xFF);
    struct Case {
        const char* what;
        void* pixels;
        int w, h;
    } cases[] = {
        {"no pixels", nullptr, 8, 8},
        {"width 0", px.data(), 0, 8},
        {"negative height", px.data(), 8, -4},
        {"wider than a page less its border", px.data(), largest + 1, 8},
        {"taller than a page less its border", px.data(), 8, largest + 1},
    };
    for (const Case& c : cases) {
        PyroGraphics::CBitmap bitmap(c.pixels, c.w, c.h, 0);
        // Starts as a non-null value that is never followed, so the check below proves that a
        // failed call sets the pointer to null itself.
        PyroGraphics::ITexture* texture = reinterpret_cast<PyroGraphics::ITexture*>(&bitmap);
        EXPECT_NE(device.CreateTexture(&texture, &bitmap, 0), 0) << c.what;
        EXPECT_EQ(texture, nullptr) << c.what;
    }
    PyroGraphics::ITexture* texture = nullptr;
    EXPECT_NE(device.CreateTexture(&texture, nullptr, 0), 0);
    // None of the refused calls may leave an empty page behind.
    EXPECT_EQ(pyroFirstPage(), nullptr);
    PyroGraphics::CBitmap largestBitmap(px.data(), largest, largest, 0);
    // The exact limit: with its border this texture fills a whole page.
    ASSERT_EQ(device.CreateTexture(&texture, &largestBitmap, 0), 0) << "a page less its border";
    textures.emplace_back(texture);
}

TEST_F(PyroAdaptorTest, DrawVerticesDrawsOnlyAWholeRunWithAPiece)
{
    CPyroVertexBuffer buffer;
    auto* v = static_cast<sParticleVertex*>(buffer.GetBuffer());
    for (int i = 0; i < kParticlesPerDraw; ++i)
        writeParticle(v + 4 * i, float(i), 0, 4, 0xFFFFFFFFu);

    // DrawVertices returns 0 whether it draws or not, so the tests count the batched vertices
    // instead.
    EXPECT_EQ(device.DrawVertices(&buffer, 0, 1, 0), 0);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 0) << "no texture set yet";
    CPyroTexture* texture = Texture(16, 16);
    device.SetTexture(0, texture);
    // The buffer holds 512 particles. 510 + 3 runs one past the end, and such a run is dropped
    // whole, not shortened to what would fit.
    const struct {
        int first, count;
    } refused[] = {{0, 0}, {-1, 2}, {0, -3}, {510, 3}, {513, 1}, {0, 513}};
    for (const auto& r : refused) {
        EXPECT_EQ(device.DrawVertices(&buffer, r.first, r.count, 0), 0);
        EXPECT_EQ(gRenderBatch.BatchedVertices(), 0) << r.first << ", " << r.count;
    }
    EXPECT_EQ(device.DrawVertices(nullptr, 0, 1, 0), 0);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 0);

    // 509 + 3 = 512 ends exactly at the last particle and is allowed. Three quads make 12
    // vertices.
    EXPECT_EQ(device.DrawVertices(&buffer, 509, 3, 0), 0);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 12) << "the last three particles";
    // Empties the batch, so the next count begins at zero and the two runs become two draws.
    grFlushBatch();
    EXPECT_EQ(device.DrawVertices(&buffer, 0, kParticlesPerDraw, 0), 0);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 4 * kParticlesPerDraw) << "one run of 512 quads";
    grFlushBatch();
    const auto draws = log.Find("DrawIndexedPrimitive");
    ASSERT_EQ(draws.size(), 2u);
    // The last argument is the number of triangles, two for each quad.
    EXPECT_EQ(draws[1].args.back(), 2.0 * kParticlesPerDraw) << "512 quads in one draw";

    texture->GetSprite()->Release();
    device.SetTexture(0, nullptr);
    // A set texture whose sprite was released would be restored here. With none set there is
    // nothing to restore or draw.
    EXPECT_EQ(device.DrawVertices(&buffer, 0, 1, 0), 0);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 0) << "SetTexture(null): nothing";
}

TEST_F(PyroAdaptorTest, QuadsTakeVerticesZeroOneThreeTwoWithUvInThePieceRectangle)
{
    sParticleVertex v[8];
    writeParticle(v, 10, 20, 8, 0x80FF0000u);
    writeParticle(v + 4, 50, 60, 4, 0x4000FF00u);
    sSpriteFrame piece{};
    // Piece and page differ in width and height and the corner is off zero, so swapped axes or a
    // forgotten offset would show in the uv.
    piece.left = 9;
    piece.top = 17;
    piece.right = 9 + 64;
    piece.bottom = 17 + 32;
    sVertexXYZDST2 out[8];
    pyroBuildQuads(v, 2, piece, 256, 128, out);
    // Particles list their corners around the square, while the batch wants them row by row, so
    // the last two change places.
    const int order[4] = {0, 1, 3, 2};
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < 4; ++i) {
            const sParticleVertex& from = v[4 * p + order[i]];
            const sVertexXYZDST2& to = out[4 * p + i];
            EXPECT_EQ(to.x, from.x) << p << ":" << i;
            EXPECT_EQ(to.y, from.y) << p << ":" << i;
            EXPECT_EQ(to.z, 0.0f);
            EXPECT_EQ(to.diffuse, from.color);
            EXPECT_EQ(to.specular, 0u);
            // The library's 0 to 1 is mapped into the piece: u = 1 gives (9 + 64) / 256 =
            // 0.28515625, not the page's right edge.
            EXPECT_FLOAT_EQ(to.u0, (9 + from.u * 64) / 256.0f);
            EXPECT_FLOAT_EQ(to.v0, (17 + from.v * 32) / 128.0f);
            EXPECT_EQ(to.u1, 0.0f);
            EXPECT_EQ(to.v1, 0.0f);
        }
    }
    // Batch order: top-left, top-right, bottom-left, bottom-right.
    EXPECT_LT(out[0].x, out[1].x);
    EXPECT_EQ(out[2].x, out[0].x);
    EXPECT_GT(out[2].y, out[0].y);
    EXPECT_EQ(out[3].x, out[1].x);
    EXPECT_EQ(out[3].y, out[2].y);
}

TEST_F(PyroAdaptorTest, ParticlesDrawAgainAfterADeviceReset)
{
    CPyroTexture* texture = Texture(16, 16);
    device.SetTexture(0, texture);
    CPyroVertexBuffer buffer;
    writeParticle(static_cast<sParticleVertex*>(buffer.GetBuffer()), 0, 0, 16, 0xFFFFFFFFu);

    // The scene is closed before the loss, and opening the next one is what resets the device.
    grEndScene();
    grGetDevice()->SimulateDeviceLost(0);
    ASSERT_TRUE(grBeginScene());
    ASSERT_EQ(log.Find("Reset").size(), 1u);
    CPyroSprite* sprite = texture->GetSprite();
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->IsLoaded()) << "restored with every sprite";
    // Fetched after the reset, because the piece may now lie on another page.
    const sSpriteFrame& piece = PieceOf(texture);
    ASSERT_NE(piece.page, nullptr);
    EXPECT_EQ(pyroFirstPage(), piece.page) << "a page made after the reset";
    EXPECT_EQ(pagePixel(piece.page, piece.left + 5, piece.top + 3), whereArgb(5, 3))
        << "refilled from the sprite's copy";

    EXPECT_EQ(device.DrawVertices(&buffer, 0, 1, 0), 0);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 4);
    // A sprite released on its own (its page gone) is restored before drawing.
    grFlushBatch();
    // This was the only piece on the page, so releasing the sprite takes the page with it.
    sprite->Release();
    EXPECT_EQ(pyroFirstPage(), nullptr);
    EXPECT_EQ(device.DrawVertices(&buffer, 0, 1, 0), 0);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 4);
    // Drawing brought back both the sprite and a page for it.
    EXPECT_NE(pyroFirstPage(), nullptr);
}

TEST_F(PyroAdaptorTest, GraphicsDeletingTheSpritesLeavesTexturesThatDrawNothing)
{
    CPyroTexture* texture = Texture(16, 16);
    device.SetTexture(0, texture);
    // Done while the device still has the texture set, so the later draw goes through a texture
    // whose sprite is gone.
    grDone(false); // deletes every sprite and page
    // The texture must learn that its sprite was deleted, or the draw and its own end would use a
    // dangling pointer.
    EXPECT_EQ(texture->GetSprite(), nullptr);
    EXPECT_EQ(pyroFirstPage(), nullptr);
    CPyroVertexBuffer buffer;
    EXPECT_EQ(device.DrawVertices(&buffer, 0, 1, 0), 0);
    textures.clear(); // the texture goes without a sprite
    EXPECT_EQ(device.GetTexture(), nullptr) << "the device forgets a texture that goes";
}

TEST_F(PyroAdaptorTest, WriteCopiesOnlyInsideTheStorage)
{
    PyroGraphics::IVertexBuffer2* buffer = nullptr;
    ASSERT_EQ(device.CreateVertexBuffer2(&buffer, 0, 0, 0, 0), 0);
    ASSERT_NE(buffer, nullptr);
    // The cast reaches the wrapped buffer, so the test can look at the bytes that Write stored.
    auto* adaptor = static_cast<PyroGraphics::CVertexBuffer2Adaptor*>(buffer);
    auto* storage = static_cast<uint8_t*>(adaptor->GetWrapped()->GetBuffer());
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(buffer->Write(bytes, 100, 8), 0);
    EXPECT_EQ(std::memcmp(storage + 100, bytes, 8), 0);
    EXPECT_EQ(buffer->Write(bytes, kVertexBufferBytes - 8, 8), 0) << "up to the last byte";
    // The first case ends one byte past the storage. In the last, offset plus size is 0x80000010,
    // which overflows a signed 32-bit int, so a bounds check by plain int addition could let it
    // through.
    const struct {
        int offset, size;
    } refused[] = {{kVertexBufferBytes - 7, 8}, {kVertexBufferBytes, 1}, {-1, 4}, {0, -1},
                   {0x7FFFFFF0, 0x20}};
    for (const auto& r : refused)
        EXPECT_NE(buffer->Write(bytes, r.offset, r.size), 0) << r.offset << ", " << r.size;
    EXPECT_NE(buffer->Write(nullptr, 0, 4), 0);

    CPyroTexture* texture = Texture(8, 8);
    device.SetTexture(0, texture);
    sParticleVertex v[4];
    writeParticle(v, 1, 1, 4, 0xFFFFFFFFu);
    // Offsets are in bytes here but in particles for the draw: two particles in, the data is
    // number 2 counted from zero.
    ASSERT_EQ(buffer->Write(v, kParticleBytes * 2, kParticleBytes), 0);
    EXPECT_EQ(device.DrawVertexBuffer(buffer, 2, 1, 0), 0);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 4) << "the wrapped buffer's third particle";
    delete buffer; // and the wrapped one with it
}

// Gives each test its own work folder and takes down the singletons afterwards, so no file state
// passes to the next test.
class PyroFileTest : public ::testing::Test {
protected:
    void TearDown() override { appDestroySingletons(); }
    TempWorkFolder folder;
};

TEST_F(PyroFileTest, ReaderSeeksFromTheStartHereAndBackFromTheEnd)
{
    // Each digit equals its own offset, so the text read tells the position.
    folder.Write("data/fx/a.ptc", "0123456789");
    BraskEnginePyroFileIO reader("data/fx/a.ptc");
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.GetSize(), 10);
    EXPECT_EQ(reader.Seek(0, 2), 1);
    EXPECT_EQ(reader.Tell(), 10) << "origin 2, offset 0: the end";
    // From origin 2 the offset counts backwards: 10 - 3 = 7. With the usual C meaning, 3 would lie
    // past the end.
    EXPECT_EQ(reader.Seek(3, 2), 1);
    EXPECT_EQ(reader.Tell(), 7);
    EXPECT_EQ(reader.Seek(2, 0), 1);
    // Origin 1 adds to the current position: 2 + 3 = 5.
    EXPECT_EQ(reader.Seek(3, 1), 1);
    EXPECT_EQ(reader.Tell(), 5);
    char text[4] = {};
    EXPECT_EQ(reader.Read(text, 3), 3);
    EXPECT_EQ(std::string(text, 3), "567");
    // An unknown origin fails and leaves the position at 8, where the read ended.
    EXPECT_EQ(reader.Seek(1, 7), 0) << "another origin";
    EXPECT_EQ(reader.Tell(), 8);
    EXPECT_EQ(reader.Write(text, 3), 0);
}

TEST_F(PyroFileTest, ReaderOverAFileThatDidNotOpenDoesNothing)
{
    // The cast is needed because the list must have one element type, and a bare nullptr is not a
    // const char*.
    for (const char* name : {"data/fx/missing.ptc", "", static_cast<const char*>(nullptr)}) {
        BraskEnginePyroFileIO reader(name);
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_EQ(reader.GetSize(), 0);
        char buffer[4];
        EXPECT_EQ(reader.Read(buffer, 4), 0);
        EXPECT_EQ(reader.Seek(0, 2), 0);
        EXPECT_EQ(reader.Seek(0, 0), 0);
        EXPECT_EQ(reader.Tell(), 0);
    }
}

TEST(PyroLibrary, MissingModuleShowsOneBoxAndLeavesNoLibrary)
{
    std::vector<std::pair<std::string, std::string>> boxes;
    // Starts at a value that the hook replaces with the type it is given.
    unsigned type = 99;
    // Takes the place of the real box, so the test needs no one to press a button, and answers as
    // if Cancel had been chosen.
    osSetMessageBoxHook([&](const std::string& text, const std::string& caption, unsigned t) {
        boxes.emplace_back(text, caption);
        type = t;
        return OS_IDCANCEL;
    });
    pyroLoadLibrary(); // this test program has no module beside it
    // The second call must stay silent: the failure is reported once and not on each attempt.
    pyroLoadLibrary();
    // Removes the hook before the checks, since it refers to local variables that end with this
    // test.
    osSetMessageBoxHook({});
    ASSERT_EQ(boxes.size(), 1u) << "once per run";
    EXPECT_EQ(boxes[0].first, "libparticles.so");
    EXPECT_EQ(boxes[0].second, "file not found");
    EXPECT_EQ(type & OS_MB_TYPEMASK, OS_MB_OKCANCEL);
    // After a failed load all three globals are null, so other code can test them before use.
    EXPECT_EQ(gPyroModule, nullptr);
    EXPECT_EQ(gPyroLibrary, nullptr);
    EXPECT_EQ(gPyroDevice, nullptr);
}

} // namespace

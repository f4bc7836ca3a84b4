// On the gl device: Worker_Walk from the demo sheet drawn with DrawFrameAt shows the sheet's cell
// of that frame, pixel for pixel.
#include "animTestKit.h"

#include "engine/base/memAlloc.h"
#include "engine/graphics/cFileImage.h"
#include "engine/graphics/imgFactory.h"
#include "platform/os/osWindow.h"
#include "support/grFrameRead.h"
#include "tools/demodata/sheetDescription.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using namespace frameanim;

// Makes the demo sheets in a work folder, writes a one-record animation file, loads it through the
// animation loader and draws a single frame into a small window. The picture read back from the
// device is then compared with the same cell cut out of the sheet, which the test decodes
// separately. The device, the window and the animation manager are global, so the fixture sets
// them up for each test and takes them down again.
constexpr int kGlW = 160, kGlH = 96;
// These must match the cell size of the demo sheet, and the test checks them against the decoded
// image. A cell drawn at (10, 10) ends at (58, 74), inside the 160 x 96 window.
constexpr int kCellW = 48, kCellH = 64;

class FrameAnimGl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A message box would block an unattended run, so the hook answers it with 1. TearDown
        // removes the hook again.
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        Core::gAnimationManager.Reset();
        const std::filesystem::path sheet = std::filesystem::path(BRASK_FIXTURES).parent_path().parent_path() /
                                            "tools" / "demo-src" / "sheet" / "worker.txt";
        std::ifstream in(sheet, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<std::string> written;
        std::string error;
        ASSERT_TRUE(sheetMakeAll(text.str(), work.Path().string(), written, error)) << error;
        sRecord r;
        r.name = "Worker_Walk";
        r.group = "skin1";
        r.path = "data/anim/worker_walk.png";
        // Eight frames in 800 ms give each frame 100 ms, so frame 3 is drawn at time 300.
        r.period = 800;
        r.frames = 8;
        work.Write("data/animations.bin", FileBytes({r}));
        ASSERT_TRUE(osWindowCreate("animation test", 0, 0, kGlW, kGlH, false));
        ASSERT_EQ(grInit(kGlW, kGlH, 32, 0, 0, nullptr), GR_INIT_OK);
    }
    void TearDown() override
    {
        // The manager lets its records go while the device still exists; grDone comes after it and
        // the window goes after the device.
        Core::gAnimationManager.Reset();
        grDone(false);
        osWindowDestroy();
        iniFreeAll();
        appDestroySingletons();
        osSetMessageBoxHook({});
    }
    // The sheet's pixels (0xAARRGGBB) through the engine's PNG reader.
    std::vector<uint32_t> SheetPixels(int& width, int& height)
    {
        const std::string bytes = work.Read("data/anim/worker_walk.png");
        void* buffer = memAlloc(bytes.size());
        std::memcpy(buffer, bytes.data(), bytes.size());
        std::unique_ptr<cFileImage> image(
            imgOpenFromMemory("worker_walk.png", buffer, static_cast<int>(bytes.size())));
        std::vector<uint32_t> px;
        // An image that can't be opened gives an empty vector and leaves the caller's width and
        // height untouched. The caller starts them at 0, so its size checks fail before any pixel
        // is indexed.
        if (!image)
            return px;
        width = image->GetWidth();
        height = image->GetHeight();
        px.resize(size_t(width) * height);
        image->BlitTo(sImgRect{0, 0, width, height}, sImgTarget{px.data(), 0, 0, 4, width * 4},
                      kTexFormatA8R8G8B8);
        return px;
    }

    TempWorkFolder work;
};

// The cell over black: each colour channel times the alpha.
uint32_t OverBlack(uint32_t argb)
{
    const uint32_t a = argb >> 24;
    uint32_t out = 0xFF000000u;
    // Adding 127 before dividing by 255 rounds to the nearest value instead of down: 200 at alpha
    // 129 gives (25800 + 127) / 255 = 101. The result is opaque, like the frame it is compared
    // with.
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((argb >> shift) & 0xFF) * a + 127) / 255) << shift;
    return out;
}

// Returns the largest difference among the three colour channels and ignores alpha.
int ChannelGap(uint32_t a, uint32_t b)
{
    int gap = 0;
    for (int shift = 0; shift < 24; shift += 8)
        gap = std::max(gap, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return gap;
}

TEST_F(FrameAnimGl, DrawFrameAtShowsTheCellOfThatFrame)
{
    Core::cBinaryStream stream;
    ASSERT_TRUE(stream.Open("data/animations.bin"));
    // The record count stands at the head of the file and has to be read first, as the loader
    // takes it as an argument and goes on from the stream's position.
    const int32_t n = stream.ReadInt();
    ASSERT_TRUE(Core::animLoadFileStage(stream, n, 1, Core::gAnimationManager));
    Core::cAnimationPlayer player(*Core::gAnimationManager.Get("Worker_Walk"));
    ASSERT_NE(player.sprite, nullptr);
    // With centring off, the cell's top left corner lies exactly at the drawn point, which the
    // pixel offsets of 10 below rely on.
    player.SetFlag(Core::ANIM_CENTRED, false);

    ASSERT_TRUE(grBeginScene());
    player.DrawFrameAt(gPoint{10, 10}, 3);
    std::vector<uint32_t> frame;
    grTestReadFrame(frame, kGlW, kGlH);

    int sheetW = 0, sheetH = 0;
    const std::vector<uint32_t> sheet = SheetPixels(sheetW, sheetH);
    ASSERT_EQ(sheetW, 4 * kCellW);
    ASSERT_EQ(sheetH, 2 * kCellH);
    // Cells run row by row, four to a row: index 3 is column 3 of row 0 and starts at (144, 0),
    // index 5 would start at (48, 64).
    const auto cell = [&](int index, int x, int y) {
        const int cx = (index % 4) * kCellW, cy = (index / 4) * kCellH;
        return OverBlack(sheet[size_t(cy + y) * sheetW + cx + x]);
    };
    int wrong = 0, unlikeCell2 = 0;
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) {
            const uint32_t shown = frame[size_t(10 + y) * kGlW + 10 + x];
            // A gap of up to 3 per channel passes, which leaves room for rounding in the device's
            // blending. The count against cell 2 guards the test itself: if neighbouring cells
            // looked alike, a wrong frame would go unnoticed.
            wrong += ChannelGap(shown, cell(3, x, y)) > 3 ? 1 : 0;
            unlikeCell2 += ChannelGap(shown, cell(2, x, y)) > 3 ? 1 : 0;
        }
    EXPECT_EQ(wrong, 0) << "the fourth cell, pixel for pixel";
    EXPECT_GT(unlikeCell2, 20) << "the cells differ, so the test tells them apart";
    EXPECT_EQ(frame[size_t(5) * kGlW + 5], 0xFF000000u) << "nothing outside";
}

} // namespace

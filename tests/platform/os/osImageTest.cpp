// Cursor and icon images whose PNG chunks claim more bytes than the file holds, or whose TGA
// header promises more pixels than the file can hold: refused without the decoder asking for the
// claimed size. The inputs are the cursor fuzz target's regression cases (a 2 x 2 RGBA image
// whose IDAT chunk claims 0x63000000 bytes; a 62-byte run-length TGA of 3840 x 3855 pixels).
#include "platform/os/osCursor.h"
#include "platform/os/osIcon.h"
#include "platform/os/osTestSupport.h"
#include "platform/os/osWindowFixture.h"

#include <atomic>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

// The sanitizer runtime's allocation hooks, present when the libraries are built with it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t),
    void (*free_hook)(const volatile void*)) __attribute__((weak));

namespace {

constexpr size_t kIdatLengthAt = 33; // signature (8) + IHDR chunk (25)
constexpr size_t kLargestExpectedBlock = 64u << 20;
// TGA header fields (little-endian) and the start of the colour map or pixels.
constexpr size_t kTgaIdLengthAt = 0, kTgaMapTypeAt = 1, kTgaImageTypeAt = 2, kTgaMapLengthAt = 5,
                 kTgaMapBitsAt = 7, kTgaWidthAt = 12, kTgaHeightAt = 14, kTgaBitsAt = 16,
                 kTgaDataAt = 18;
// The largest block a TGA the file can hold needs here (the largest image below is 64 x 44).
constexpr size_t kLargestTgaBlock = 1u << 20;

std::atomic<bool> gWatching{false};
std::atomic<size_t> gLargestBlock{0};

void watchMalloc(const volatile void*, size_t size)
{
    if (gWatching && size > gLargestBlock)
        gLargestBlock = size;
}

void watchFree(const volatile void*) {}

// Whether the largest single allocation can be watched; installed once for the process.
bool allocationsWatched()
{
    static const bool installed = __sanitizer_install_malloc_and_free_hooks &&
                                  __sanitizer_install_malloc_and_free_hooks(watchMalloc, watchFree);
    return installed;
}

std::string regressionImage(const char* name)
{
    std::ifstream in(std::string(BRASK_FIXTURES "/../fuzz/fuzz_cursor_image/") + name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file loaded as a cursor and as an icon, the largest single allocation meanwhile watched.
struct sLoadedImage {
    bool cursor = false;
    bool icon = false;
    int w = 0, h = 0; // the icon's size
    size_t largestBlock = 0;
};

sLoadedImage loadWatched(const std::string& path)
{
    gLargestBlock = 0;
    gWatching = true;
    osCursor* cursor = osCursorLoadFile(path.c_str(), 0, 0);
    osIcon* icon = osIconLoadFile(path.c_str());
    gWatching = false;
    sLoadedImage loaded;
    loaded.cursor = cursor != nullptr;
    loaded.icon = icon != nullptr;
    loaded.largestBlock = gLargestBlock.load();
    if (icon)
        osIconGetSize(icon, loaded.w, loaded.h);
    osCursorFree(cursor);
    osIconFree(icon);
    return loaded;
}

using OsImageTest = OsWindowFixture;

TEST_F(OsImageTest, AChunkLongerThanTheFileIsRefusedWithoutAskingForItsLength)
{
    std::string bytes = regressionImage("idat-longer-than-file.png");
    ASSERT_GT(bytes.size(), kIdatLengthAt + 8);
    ASSERT_EQ(bytes.substr(kIdatLengthAt + 4, 4), "IDAT");
    TempDir dir;
    const std::string path = dir / "cursor.png";
    const bool watched = allocationsWatched();
    // The damaged file, then the same image with the chunk's true length: that one loads.
    const struct {
        const char* what;
        uint32_t idatLength;
        bool loads;
    } rows[] = {{"IDAT claims 0x63000000 bytes", 0x63000000u, false},
                {"IDAT claims more than the file holds", 0x7FFFFFFFu, false},
                {"IDAT's true length", static_cast<uint32_t>(bytes.size() - kIdatLengthAt - 24),
                 true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (int i = 0; i < 4; ++i)
            bytes[kIdatLengthAt + i] = static_cast<char>(row.idatLength >> (24 - 8 * i));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const sLoadedImage loaded = loadWatched(path);
        EXPECT_EQ(loaded.cursor, row.loads);
        ASSERT_EQ(loaded.icon, row.loads);
        if (loaded.icon) {
            EXPECT_EQ(loaded.w, 2);
            EXPECT_EQ(loaded.h, 2);
        }
        if (watched) {
            EXPECT_LT(loaded.largestBlock, kLargestExpectedBlock);
        }
    }
    if (!watched)
        GTEST_SKIP() << "no sanitizer runtime: the largest allocation was not watched";
}

// The cursor found by fuzzing: 44 bytes of pixels after a header promising 3840 x 3855 RGB
// pixels in run-length packets. Each row rewrites the header: the file's 44 bytes hold at most
// 44 bytes of uncompressed values, or 44 / (1 + value size) packets of at most 128 pixels each.
// A header the file cannot hold is refused before decoding; one it can hold at most loads. An
// image id takes its bytes from those the pixels can use. The last row keeps only 17 bytes of the
// header (found by fuzzing: the decoder reads the missing byte as zero).
TEST_F(OsImageTest, ATgaPromisingMorePixelsThanItsFileHoldsIsRefusedBeforeDecoding)
{
    std::string bytes = regressionImage("tga-rle-larger-than-file.tga");
    ASSERT_EQ(bytes.size(), kTgaDataAt + 44);
    TempDir dir;
    const std::string path = dir / "cursor.tga";
    const bool watched = allocationsWatched();
    const struct {
        const char* what;
        uint8_t imageType; // 1 colour-mapped, 2 true colour, 3 grey; 8 more when run-length
        uint8_t bits;      // of a pixel value (a colour-map index when mapped)
        uint16_t mapLength; // 24-bit colour-map entries before the pixels (mapped types only)
        uint16_t width, height;
        bool loads;
        uint8_t idLength = 0; // bytes of image id after the header
        size_t kept = kTgaDataAt + 44; // bytes of the file kept
    } rows[] = {
        {"run-length RGB 3840 x 3855, as found", 10, 24, 0, 3840, 3855, false},
        {"run-length RGB, 11 packets of 128 pixels", 10, 24, 0, 44, 32, true},
        {"run-length RGB, one pixel more", 10, 24, 0, 1409, 1, false},
        {"RGB 3840 x 3855", 2, 24, 0, 3840, 3855, false},
        {"RGB, 14 pixels of 3 bytes", 2, 24, 0, 14, 1, true},
        {"RGB, one pixel more", 2, 24, 0, 15, 1, false},
        {"run-length grey, 22 packets of 128 pixels", 11, 8, 0, 64, 44, true},
        {"run-length grey, one pixel more", 11, 8, 0, 2817, 1, false},
        {"run-length RGBA 3840 x 3855", 10, 32, 0, 3840, 3855, false},
        {"run-length mapped, 4 colours then 16 packets of 128 pixels", 9, 8, 4, 64, 32, true},
        {"run-length mapped, one pixel more", 9, 8, 4, 2049, 1, false},
        {"mapped, 4 colours then 32 pixels", 1, 8, 4, 32, 1, true},
        {"mapped, 4 colours then one pixel more", 1, 8, 4, 33, 1, false},
        {"mapped, a colour map longer than the file", 1, 8, 15, 1, 1, false},
        {"an image id of 8 bytes, then RGB, 12 pixels of 3 bytes", 2, 24, 0, 12, 1, true, 8},
        {"an image id of 8 bytes, then RGB, one pixel more", 2, 24, 0, 13, 1, false, 8},
        {"an image id of 8 bytes, then run-length RGB, 9 packets of 128 pixels", 10, 24, 0, 1152,
         1, true, 8},
        {"an image id of 8 bytes, then run-length RGB, one pixel more", 10, 24, 0, 1153, 1, false,
         8},
        {"an image id of 8 bytes, then mapped, 4 colours then 24 pixels", 1, 8, 4, 24, 1, true, 8},
        {"an image id of 8 bytes, then mapped, 4 colours then one pixel more", 1, 8, 4, 25, 1,
         false, 8},
        {"run-length RGB 3840 x 3855, the header cut short", 10, 24, 0, 3840, 3855, false, 0,
         kTgaDataAt - 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const bool mapped = (row.imageType & 7) == 1;
        bytes[kTgaIdLengthAt] = static_cast<char>(row.idLength);
        bytes[kTgaMapTypeAt] = mapped ? 1 : 0;
        bytes[kTgaImageTypeAt] = static_cast<char>(row.imageType);
        bytes[kTgaMapLengthAt] = static_cast<char>(mapped ? row.mapLength : 0);
        bytes[kTgaMapBitsAt] = static_cast<char>(mapped ? 24 : 0);
        bytes[kTgaWidthAt] = static_cast<char>(row.width & 0xFF);
        bytes[kTgaWidthAt + 1] = static_cast<char>(row.width >> 8);
        bytes[kTgaHeightAt] = static_cast<char>(row.height & 0xFF);
        bytes[kTgaHeightAt + 1] = static_cast<char>(row.height >> 8);
        bytes[kTgaBitsAt] = static_cast<char>(row.bits);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, row.kept);
        const sLoadedImage loaded = loadWatched(path);
        EXPECT_EQ(loaded.cursor, row.loads);
        EXPECT_EQ(loaded.icon, row.loads);
        if (loaded.icon) {
            EXPECT_EQ(loaded.w, row.width);
            EXPECT_EQ(loaded.h, row.height);
        }
        if (watched) {
            EXPECT_LT(loaded.largestBlock, kLargestTgaBlock);
        }
    }
    if (!watched)
        GTEST_SKIP() << "no sanitizer runtime: the largest allocation was not watched";
}

} // namespace

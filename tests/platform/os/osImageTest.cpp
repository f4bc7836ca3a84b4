// Cursor and icon images whose PNG chunks claim more bytes than the file holds: refused without
// the decoder asking for the claimed size. The input is the cursor fuzz target's regression
// case (a 2 x 2 RGBA image whose IDAT chunk claims 0x63000000 bytes).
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

std::string regressionImage()
{
    std::ifstream in(BRASK_FIXTURES "/../fuzz/fuzz_cursor_image/idat-longer-than-file.png",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using OsImageTest = OsWindowFixture;

TEST_F(OsImageTest, AChunkLongerThanTheFileIsRefusedWithoutAskingForItsLength)
{
    std::string bytes = regressionImage();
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
        gLargestBlock = 0;
        gWatching = true;
        osCursor* cursor = osCursorLoadFile(path.c_str(), 0, 0);
        osIcon* icon = osIconLoadFile(path.c_str());
        gWatching = false;
        EXPECT_EQ(cursor != nullptr, row.loads);
        ASSERT_EQ(icon != nullptr, row.loads);
        if (icon) {
            int w = 0, h = 0;
            osIconGetSize(icon, w, h);
            EXPECT_EQ(w, 2);
            EXPECT_EQ(h, 2);
        }
        if (watched) {
            EXPECT_LT(gLargestBlock.load(), kLargestExpectedBlock);
        }
        osCursorFree(cursor);
        osIconFree(icon);
    }
    if (!watched)
        GTEST_SKIP() << "no sanitizer runtime: the largest allocation was not watched";
}

} // namespace

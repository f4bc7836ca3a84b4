// The heap's totals: never negative, and a large block in use shows in the bytes in use.
#include "platform/os/osHeapStatistics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// The address sanitizer's run-time, linked into the program even when this file is compiled
// without instrumentation.
extern "C" void __asan_init() __attribute__((weak));

namespace {

bool UnderSanitizer()
{
    return __asan_init != nullptr;
}

TEST(OsHeapStatistics, TotalsAreCountsAndALargeBlockShows)
{
    const osHeapTotals before = osHeapStatistics();
    EXPECT_GE(before.blocks, 0);
    EXPECT_GE(before.size, 0);
    EXPECT_GE(before.overhead, 0);
    if (UnderSanitizer())
        GTEST_SKIP() << "the sanitizer's allocator answers for the heap";
    constexpr size_t kBlock = 8u << 20; // mapped by the heap
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    const osHeapTotals during = osHeapStatistics();
    EXPECT_GE(during.size - before.size, static_cast<int64_t>(kBlock));
    std::free(block);
    EXPECT_LT(osHeapStatistics().size, during.size);
}

} // namespace

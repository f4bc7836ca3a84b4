// The heap report.
#include "core/util/memHeapReport.h"

#include "core/util/dbgLog.h"
#include "engine/base/strText.h"
#include "platform/os/osHeapStatistics.h"

#include <cstdint>

namespace {

// Takes a heap sample from the set sampler or the platform and logs it as one line. Each report
// also leaves its sample behind as the base for the next difference. Values pass through a clamp
// to 32 bits wherever a wider number is narrowed.
constexpr int kHeapLabelBytes = 255;

tHeapSampler gHeapSampler = nullptr;
// Zeros make a first report with delta show the full totals.
sHeapSample gPreviousHeap = {0, 0, 0};

int32_t HeapClampInt32(int64_t value)
{
    return value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value));
}

sHeapSample PlatformHeapSample()
{
    const osHeapTotals totals = osHeapStatistics();
    return sHeapSample{HeapClampInt32(totals.blocks), HeapClampInt32(totals.size),
                       HeapClampInt32(totals.overhead)};
}

} // namespace

void memSetHeapSampler(tHeapSampler sampler)
{
    gHeapSampler = sampler;
}

void memDumpHeapStatistics(const char* label, bool delta)
{
    char name[kHeapLabelBytes];
    strCopyN(name, label ? label : "", sizeof(name));
    const sHeapSample now = gHeapSampler ? gHeapSampler() : PlatformHeapSample();
    sHeapSample shown = now;
    if (delta) {
        // The difference is taken in 64 bits because two 32-bit values can lie further apart than
        // 32 bits hold.
        shown.blocks = HeapClampInt32(int64_t(now.blocks) - gPreviousHeap.blocks);
        shown.size = HeapClampInt32(int64_t(now.size) - gPreviousHeap.size);
        shown.overhead = HeapClampInt32(int64_t(now.overhead) - gPreviousHeap.overhead);
    }
    // The absolute sample is kept, not the shown difference, so the next delta has a true base.
    gPreviousHeap = now;
    dbgLogPrintf(0, "[Heap][ %s ][Total] blocks: %d, size:%d, overhead:%d", name, shown.blocks,
                 shown.size / 1000, shown.overhead / 1000);
}

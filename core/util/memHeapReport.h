// The heap report: the process heap's block count, bytes in use and free bytes written to the
// game log as one line, absolute or as the change since the previous report. The numbers come
// from a sampler, the platform's heap statistics unless a test sets its own. Game-loop thread.
#pragma once

#include <cstdint>

struct sHeapSample {
    int32_t blocks;
    int32_t size;     // bytes
    int32_t overhead; // bytes
};

using tHeapSampler = sHeapSample (*)();

// Null: the platform's heap statistics (osHeapStatistics), as at start.
void memSetHeapSampler(tHeapSampler sampler);

// Logs "[Heap][ <label> ][Total] blocks: %d, size:%d, overhead:%d" with the block count and
// the size and overhead in thousands of bytes (truncated), or their changes since the
// previous report with delta; the current numbers become the previous ones either way. The
// label (null for none) is cut to 254 characters.
void memDumpHeapStatistics(const char* label, bool delta);

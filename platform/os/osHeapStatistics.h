// Statistics of the process heap, for the game's heap report.
#pragma once

#include <cstdint>

struct osHeapTotals {
    int64_t blocks;   // blocks counted by the heap: its ordinary and its mapped blocks
    int64_t size;     // bytes in use, mapped blocks included
    int64_t overhead; // bytes the heap holds free
};

// The totals of glibc's heap (mallinfo2: ordblks + hblks, uordblks + hblkhd, fordblks); the heap
// locks itself while it counts. Under the sanitizers these are the sanitizer's numbers.
osHeapTotals osHeapStatistics();

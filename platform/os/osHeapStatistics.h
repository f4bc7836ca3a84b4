// Statistics of the process heap, for the game's heap report.
#pragma once

#include <cstdint>

struct osHeapTotals {
    int64_t blocks;   // the heap's block counts: ordinary (free) chunks and mapped blocks
    int64_t size;     // bytes in use, mapped blocks included
    int64_t overhead; // bytes the heap holds free
};

// The totals of glibc's heap (mallinfo2: ordblks + hblks, uordblks + hblkhd, fordblks); the heap
// locks itself while it counts. glibc keeps no count of allocated blocks: its ordblks counts the
// free chunks, so the block count follows fragmentation rather than allocations. Under the
// sanitizers these are the sanitizer's numbers.
osHeapTotals osHeapStatistics();

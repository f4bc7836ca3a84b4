// Heap thresholds through glibc's mallopt.
#include "platform/os/osHeap.h"

#include <malloc.h>

bool osHeapKeepFreedMemory()
{
    constexpr int kTrimThreshold = 256 << 20;
    constexpr int kMmapThreshold = 32 << 20; // glibc's ceiling on 64-bit systems
    const bool trim = mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1;
    const bool mapped = mallopt(M_MMAP_THRESHOLD, kMmapThreshold) == 1;
    return trim && mapped;
}

// The process heap's totals through glibc's mallinfo2.
#include "platform/os/osHeapStatistics.h"

#include <malloc.h>

osHeapTotals osHeapStatistics()
{
    const struct mallinfo2 info = mallinfo2();
    // The fields are size_t, and brace initialisation does not accept an implicit narrowing to
    // int64_t, hence the casts.
    return osHeapTotals{static_cast<int64_t>(info.ordblks + info.hblks),
                        static_cast<int64_t>(info.uordblks + info.hblkhd),
                        static_cast<int64_t>(info.fordblks)};
}

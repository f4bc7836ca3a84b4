// Clock: CLOCK_MONOTONIC in nanoseconds, shifted by an offset that keeps the counters
// continuous when manual mode ends.
#include "platform/os/osClock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace {

constexpr uint64_t kNsPerSecond = 1000000000ull;

std::atomic<bool> gManual{false};
std::atomic<int64_t> gManualNs{0}; // the frozen reading while manual
std::atomic<int64_t> gOffsetNs{0}; // added to the system clock in real mode

int64_t systemNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * int64_t(kNsPerSecond) + ts.tv_nsec;
}

int64_t nowNs()
{
    if (gManual.load())
        return gManualNs.load();
    return systemNs() + gOffsetNs.load();
}

} // namespace

uint32_t osTimeMs()
{
    return uint32_t(uint64_t(nowNs()) / 1000000ull);
}

uint64_t osPerfCounter()
{
    return uint64_t(nowNs());
}

uint64_t osPerfFrequency()
{
    return kNsPerSecond;
}

void osSleep(uint32_t ms)
{
    timespec left{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void osClockSetManual(bool manual)
{
    if (manual == gManual.load())
        return;
    if (manual) {
        gManualNs.store(systemNs() + gOffsetNs.load());
        gManual.store(true);
    } else {
        gOffsetNs.store(gManualNs.load() - systemNs());
        gManual.store(false);
    }
}

bool osClockIsManual()
{
    return gManual.load();
}

void osClockAdvance(uint32_t ms)
{
    if (gManual.load())
        gManualNs.fetch_add(int64_t(ms) * 1000000);
}

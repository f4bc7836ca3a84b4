#include "platform/os/osThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>

namespace {

TEST(OsThread, BodyRunsAndJoinWaitsForIt)
{
    std::atomic<int> value{0};
    osThread* thread = osThreadCreate([&] { value = 42; }, OS_THREAD_PRIORITY_NORMAL);
    ASSERT_NE(thread, nullptr);
    EXPECT_TRUE(osThreadJoin(thread));
    EXPECT_EQ(value, 42);
}

TEST(OsThread, NothingToRunOrJoinIsAFailure)
{
    EXPECT_EQ(osThreadCreate({}, OS_THREAD_PRIORITY_NORMAL), nullptr);
    EXPECT_FALSE(osThreadJoin(nullptr));
}

// The calling thread's nice value.
int threadNice()
{
    return getpriority(PRIO_PROCESS, id_t(gettid()));
}

// A hint sets the new thread's nice to the value it names, from whatever nice the starting thread
// has (the tests may run under `nice`): raising a nice is always allowed; lowering it needs the
// right to, and without it the new thread keeps the nice it inherited. The starting thread keeps
// its own. Each start is taken by a thread of the test's own; a start below the process's nice
// is left out where the system refuses it.
TEST(OsThread, APriorityHintAppliesToTheNewThreadOnlyFromAnyStartingNice)
{
    const struct {
        const char* what;
        int hint;
        int nice; // the nice value it names
    } hints[] = {
        {"lowest", OS_THREAD_PRIORITY_LOWEST, 10},
        {"idle", OS_THREAD_PRIORITY_IDLE, 19},
        {"below normal", OS_THREAD_PRIORITY_BELOW_NORMAL, 5},
        {"normal", OS_THREAD_PRIORITY_NORMAL, 0},
    };
    int startsTaken = 0;
    for (const int start : {threadNice(), 0, 5, 10, 15, 19}) {
        for (const auto& h : hints) {
            SCOPED_TRACE(std::string(h.what) + " from nice " + std::to_string(start));
            bool started = false, created = false, lowerAllowed = false;
            int inside = -100, after = -100;
            std::thread starter([&] {
                if (setpriority(PRIO_PROCESS, id_t(gettid()), start) != 0)
                    return;
                started = true;
                osThread* thread = osThreadCreate([&] { inside = threadNice(); }, h.hint);
                created = thread != nullptr && osThreadJoin(thread);
                after = threadNice();
                // Whether the system lets a thread at this start take the hint's nice.
                lowerAllowed = setpriority(PRIO_PROCESS, id_t(gettid()), h.nice) == 0;
            });
            starter.join();
            if (!started)
                continue;
            ++startsTaken;
            ASSERT_TRUE(created);
            EXPECT_EQ(inside, h.nice >= start || lowerAllowed ? h.nice : start);
            EXPECT_EQ(after, start) << "the starting thread keeps its nice";
        }
    }
    EXPECT_GT(startsTaken, 0) << "the process's own nice is always a start";
}

} // namespace

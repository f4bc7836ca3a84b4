#include "platform/os/osThread.h"

#include <gtest/gtest.h>

#include <atomic>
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

TEST(OsThread, LowerPriorityAppliesToTheNewThreadOnly)
{
    int before = getpriority(PRIO_PROCESS, id_t(gettid()));
    int inside = 0;
    osThread* thread = osThreadCreate([&] { inside = getpriority(PRIO_PROCESS, id_t(gettid())); },
                                      OS_THREAD_PRIORITY_LOWEST);
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(osThreadJoin(thread));
    EXPECT_GT(inside, before);
    EXPECT_EQ(getpriority(PRIO_PROCESS, id_t(gettid())), before);
}

} // namespace

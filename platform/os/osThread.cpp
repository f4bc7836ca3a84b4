// Threads over pthreads; priorities as per-thread nice values.
#include "platform/os/osThread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

// Runs a std::function on a pthread and maps priority hints to nice values. osThreadCreate hands
// the heap-allocated osThread to threadMain, which reads priority and body from it, so the handle
// must outlive the body; osThreadJoin frees it after waiting.
struct osThread {
    pthread_t id{};
    std::function<void()> body;
    int priority = 0;
};

namespace {

void* threadMain(void* arg)
{
    auto* thread = static_cast<osThread*>(arg);
    // The result is ignored: a refused priority does not keep the body from running.
    osThreadSetPriority(thread->priority);
    thread->body();
    return nullptr;
}

// Thresholds run from high to low, so values between two hints take the lower one: 5 gives -10
// like HIGHEST, while -3 falls past LOWEST to 19.
int niceOf(int priority)
{
    if (priority >= OS_THREAD_PRIORITY_TIME_CRITICAL)
        return -20;
    if (priority >= OS_THREAD_PRIORITY_HIGHEST)
        return -10;
    if (priority >= OS_THREAD_PRIORITY_ABOVE_NORMAL)
        return -5;
    if (priority >= OS_THREAD_PRIORITY_NORMAL)
        return 0;
    if (priority >= OS_THREAD_PRIORITY_BELOW_NORMAL)
        return 5;
    if (priority >= OS_THREAD_PRIORITY_LOWEST)
        return 10;
    return 19;
}

} // namespace

osThread* osThreadCreate(std::function<void()> body, int priority)
{
    if (!body)
        return nullptr;
    auto* thread = new osThread{{}, std::move(body), priority};
    if (pthread_create(&thread->id, nullptr, threadMain, thread) != 0) {
        delete thread;
        return nullptr;
    }
    return thread;
}

bool osThreadJoin(osThread* thread)
{
    if (!thread)
        return false;
    bool joined = pthread_join(thread->id, nullptr) == 0;
    delete thread;
    return joined;
}

bool osThreadSetPriority(int priority)
{
    // On Linux a nice value set for a thread id applies to that thread alone.
    return setpriority(PRIO_PROCESS, id_t(gettid()), niceOf(priority)) == 0;
}

// Threads: start with a priority hint, wait for the end. A thread is never killed from
// outside: a thread that must stop watches a flag of its caller.
#pragma once

#include <functional>

struct osThread;

// Priority hints (the platform's numbers the engine passes).
constexpr int OS_THREAD_PRIORITY_IDLE = -15;
constexpr int OS_THREAD_PRIORITY_LOWEST = -2;
constexpr int OS_THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int OS_THREAD_PRIORITY_NORMAL = 0;
constexpr int OS_THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int OS_THREAD_PRIORITY_HIGHEST = 2;
constexpr int OS_THREAD_PRIORITY_TIME_CRITICAL = 15;

// Starts body on a new thread, which first tries osThreadSetPriority(priority); null when
// no thread can be started.
osThread* osThreadCreate(std::function<void()> body, int priority);
// Waits until the thread's body has returned and frees the handle; false for null.
bool osThreadJoin(osThread* thread);
// Sets the calling thread's priority (a scheduling nice value chosen from the hint);
// false when the system refuses (raising above normal needs the right to do so).
bool osThreadSetPriority(int priority);

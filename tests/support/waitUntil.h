// Condition waits for tests: a test never sleeps a fixed time for something to happen; it
// polls the condition until it holds, with a limit generous enough for a loaded 2-core machine.
#pragma once

#include <chrono>
#include <thread>

constexpr std::chrono::milliseconds kTestWaitLimit{30000};

// Polls condition() every poll until it returns true (then true) or limit passes (then false).
template <class Condition>
bool waitUntil(Condition&& condition, std::chrono::milliseconds limit = kTestWaitLimit,
               std::chrono::milliseconds poll = std::chrono::milliseconds(5))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(poll);
    }
    return true;
}

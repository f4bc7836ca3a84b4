// Fixture for tests that need the window: created hidden at (100, 50), 320 x 200 client.
#pragma once

#include "platform/os/osMessages.h"
#include "platform/os/osSystem.h"
#include "platform/os/osWindow.h"
#include "platform/os/osWindowSdl.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

// Each test gets its own window and an empty message queue: SetUp drains what creating the window
// queued. Derived fixtures that override TearDown must call this one.
class OsWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        osMessagesReset();
        // A failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(osWindowCreate("Test", 100, 50, 320, 200, false));
        drain();
    }
    void TearDown() override
    {
        osShutdown();
        // Comes after the shutdown, so messages queued up to then do not reach the next test.
        osMessagesReset();
    }

    // Every message waiting now.
    static std::vector<osMessage> drain()
    {
        std::vector<osMessage> out;
        osMessage msg;
        while (osPeekMessage(msg))
            out.push_back(msg);
        return out;
    }

    static Uint32 windowId() { return SDL_GetWindowID(osWindowGetSdl()); }

    // SDL returns 0 for an event that a filter dropped, so comparing with 1 catches that as well
    // as errors.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
};

inline bool operator==(const osMessage& a, const osMessage& b)
{
    return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

inline std::ostream& operator<<(std::ostream& out, const osMessage& m)
{
    // Hex stays set on a stream, hence the switch back to decimal at the end.
    return out << std::hex << "{0x" << m.message << ", 0x" << m.wParam << ", 0x" << m.lParam << "}"
               << std::dec;
}

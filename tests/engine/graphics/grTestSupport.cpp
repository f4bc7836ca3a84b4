/*
 * Collects in one shared list the notifications graphics sends the game, and turns logged calls
 * into text that tests can compare. The wrapper replaces the real appNotifyGame only if the linker
 * wraps that symbol; the fixture clears the list before a test.
 */
#include "grTestSupport.h"

std::vector<std::array<int, 3>>& grTestNotifications()
{
    static std::vector<std::array<int, 3>> notifications;
    return notifications;
}

// Graphics tells the game about a restored device through the application frame.
extern "C" int __wrap__Z13appNotifyGameiii(int code, int a, int b)
{
    grTestNotifications().push_back({code, a, b});
    return 0;
}

sRecorderOptions grTestRecorderOptions(uint32_t width, uint32_t height)
{
    sRecorderOptions options = rdRecorderDefaults();
    options.mode.width = width;
    options.mode.height = height;
    return options;
}

std::vector<std::string> RecorderGraphicsTest::Calls(const std::string& name) const
{
    std::vector<std::string> lines;
    for (const sRenderCall& call : log.Find(name))
        lines.push_back(rdCallText(call));
    return lines;
}

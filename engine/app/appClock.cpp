// Millisecond clock over the platform clock, frame time and frame-rate counter.
#include "engine/app/appClock.h"

#include "engine/app/appDebugText.h"
#include "engine/app/appState.h"
#include "platform/os/osClock.h"

#include <cstdint>
#include <cstdio>

namespace {

uint32_t g_timeBase = 0;
uint32_t g_lastFrame = 0;

struct FpsCounter {
    int frames = 0;
    float elapsed = 0.0f;
    float last = 0.0f;
    float rate = 0.0f;
};
FpsCounter g_fps;
char g_fpsText[32] = "";

} // namespace

void appStartTimer()
{
    // One reading serves both, so the first appGetFrameTime call measures from the time base.
    g_timeBase = g_lastFrame = osTimeMs();
    g_fps = FpsCounter{}; // the frame rate is counted afresh from the new time base
    g_fpsText[0] = '\0';
}

float appGetTime()
{
    // The unsigned difference stays right when the counter wraps: base 0xFFFFFFF0 and reading 0x10
    // give 32 ms.
    return static_cast<float>(static_cast<uint32_t>(osTimeMs() - g_timeBase));
}

float appGetFrameTime()
{
    const uint32_t now = osTimeMs();
    const uint32_t elapsed = now - g_lastFrame;
    g_lastFrame = now;
    return static_cast<float>(elapsed);
}

void appSetShowFPS(bool show)
{
    appFrame().showFps = show;
}

bool appGetShowFPS()
{
    return appFrame().showFps;
}

void appUpdateFPS()
{
    const float t = appGetTime();
    // The first call has no earlier reading to measure from, so it only stores t; counting begins
    // with the next one.
    if (g_fps.last > 0.0f) {
        ++g_fps.frames;
        g_fps.elapsed += t - g_fps.last;
    }
    g_fps.last = t;
    if (g_fps.frames > 100) {
        // Times are in milliseconds, hence the factor 1000: 101 frames in 2020 ms give 50. With no
        // time accumulated the old rate stays, which avoids a division by zero.
        if (g_fps.elapsed > 0.0f)
            g_fps.rate = static_cast<float>(g_fps.frames) / g_fps.elapsed * 1000.0f;
        g_fps.frames = 0;
        g_fps.elapsed = 0.0f;
    }
}

float appGetFPS()
{
    return g_fps.rate;
}

void appDrawFPS()
{
    appUpdateFPS();
    // Cleared on each call so that appFPSText does not return an old text once the display is off.
    g_fpsText[0] = 0;
    if (g_fps.rate > 0.0f && appFrame().showFps) {
        std::snprintf(g_fpsText, sizeof(g_fpsText), "FPS=%.1f", static_cast<double>(g_fps.rate));
        appDrawDebugLabel(g_fpsText, 10, 10, 0xFFFF00FF, -1, -1);
    }
}

const char* appFPSText()
{
    return g_fpsText;
}

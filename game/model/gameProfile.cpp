// The profiler overlay of the frame.
#include "game/model/gameMain.h"

#include "core/util/cProfiler.h"
#include "core/util/debugSwitches.h"
#include "engine/fonts/font.h"

namespace {

// Draws the profiler's tree while its debug switch is on, with a font that is loaded at the first
// such draw and kept until gameReleaseProfileFont.
constexpr const char* kProfileFont = "data/fonts/TextFont.png";

CGraphFont* g_profileFont = nullptr;
bool g_profileFontTried = false;

} // namespace

void gameDrawProfile()
{
    if (!gameDebugSwitch(DebugSwitch::Game_Profile))
        return;
    if (!g_profileFontTried) {
        // Set before the load, so that a failed load is not repeated at every frame.
        g_profileFontTried = true;
        g_profileFont = fontLoad(kProfileFont);
    }
    gPoint position{100, 100};
    Core::cProfiler::Draw(Core::cProfiler::Get()->root, position, g_profileFont);
}

void gameReleaseProfileFont()
{
    fontRelease(g_profileFont);
    g_profileFont = nullptr;
    g_profileFontTried = false;
}

// Shows the graphics frame in the game window: each frame begins the scene, clears it to the
// game's colour and flips, so a full-screen window shows the game screen between black bars.
//   gr_frame_demo [--fullscreen] [--game WxH] [--window WxH] [--colour AARRGGBB] [--frames N]
// Without --frames it runs until the window is closed.
#include "engine/graphics/grDevice.h"
#include "platform/os/osClock.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osMessages.h"
#include "platform/os/osWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    int gameWidth = 1024, gameHeight = 768, fullScreen = 0, frames = -1;
    int windowWidth = 0, windowHeight = 0;
    uint32_t colour = 0xFF3A6EA5u;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--fullscreen"))
            fullScreen = 1;
        else if (!std::strcmp(argv[i], "--game") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &gameWidth, &gameHeight);
        else if (!std::strcmp(argv[i], "--window") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &windowWidth, &windowHeight);
        else if (!std::strcmp(argv[i], "--colour") && i + 1 < argc)
            colour = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 16));
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
    }
    if (windowWidth < 1 || windowHeight < 1) {
        windowWidth = gameWidth;
        windowHeight = gameHeight;
    }
    if (!osWindowCreate("Demo", 0, 0, windowWidth, windowHeight, fullScreen != 0)) {
        std::fprintf(stderr, "gr_frame_demo: no window\n");
        return 1;
    }
    if (grInit(gameWidth, gameHeight, 32, fullScreen, 0, nullptr) != GR_INIT_OK) {
        std::fprintf(stderr, "gr_frame_demo: no graphics\n");
        return 1;
    }
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        osMessage msg;
        while (osPeekMessage(msg))
            osDispatchMessage(msg);
        if (!osWindowExists())
            break;
        if (grBeginScene()) {
            grClear(nullptr, colour);
            grFlip(nullptr, nullptr);
        }
        osSleep(16);
    }
    grDone(false);
    osWindowDestroy();
    return 0;
}

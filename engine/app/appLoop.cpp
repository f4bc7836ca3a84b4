// The message loop: every waiting message, then one frame per pass.
#include "engine/app/appMain.h"

#include "engine/app/CEventQueue.h"
#include "engine/app/appInput.h"
#include "engine/app/appState.h"
#include "engine/sound/sndApi.h"
#include "platform/os/osClock.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osMessages.h"
#include "platform/os/osWindow.h"

namespace {

constexpr uint32_t kInactiveSleepMs = 100;

// Dispatches every waiting message; true when the quit message was among them.
bool dispatchWaiting()
{
    osMessage msg;
    while (osPeekMessage(msg)) {
        osDispatchMessage(msg);
        if (msg.message == OS_WM_QUIT)
            return true;
    }
    return false;
}

} // namespace

void appMessageLoop(appFrameCallback frame)
{
    sAppFrame& f = appFrame();
    f.running = true;
    if (f.title.IsEmpty())
        return;
    for (;;) {
        if (dispatchWaiting())
            return;
        if (!f.active) {
            if (!f.alwaysActive) {
                osWaitMessage();
                continue;
            }
            osSleep(kInactiveSleepMs);
        }
        appJoystickPoll();
        sndUpdateStreams(false);
        appPostFrameEvent();
        if (frame && frame() != 0) {
            osSendMessage(OS_WM_CLOSE, 0, 0);
            // Without a window nothing posts the quit message on closing.
            if (!osWindowExists())
                osPostQuitMessage(0);
        }
    }
}

bool appCloseRequested()
{
    return osCloseWaiting();
}

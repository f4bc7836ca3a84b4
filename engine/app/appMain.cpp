// The program's life cycle.
#include "engine/app/appMain.h"

#include "engine/app/appGame.h"
#include "engine/app/appState.h"
#include "platform/os/osHeap.h"

// Runs the program from start to exit; the instance check and the window creation can each end it
// before GameInit, so GameDone and appDone run just for a game that was initialised.
int appMain(void* instance, void*, const char*, int, const char* identifier)
{
    osHeapKeepFreedMemory(); // before the render device exists
    sAppFrame& f = appFrame();
    f.instance = instance;
    if (identifier && identifier[0]) {
        f.className.AssignUtf8(identifier);
        if (appCheckSingleInstance(identifier))
            return 0;
    }
    if (appCreateWindow(GameOnEvent, nullptr) != 0)
        return 0;
    GameInit();
    appMessageLoop(GameUpdate);
    GameDone();
    appDone();
    return 0;
}

// The application frame: program life cycle, the game window's state and the game's
// event callback. Everything here runs on the main thread.
//
// Life cycle (appMain): single instance -> appCreateWindow (engine services, window,
// language) -> GameInit -> appMessageLoop(GameUpdate) -> GameDone -> appDone.
#pragma once

// The game's event callback: (code, a, b) of every input event and window notification.
using appEventCallback = int (*)(int code, int a, int b);
// The frame callback of the message loop: non-zero closes the window.
using appFrameCallback = int (*)();

// Life cycle
// Runs the whole program; 0. The identifier (UTF-8, may be empty) names the single-instance
// lock and the window class; the three middle arguments are ignored.
int appMain(void* instance, void* previous, const char* commandLine, int show,
            const char* identifier);
// True when another copy holds the identifier (it was asked to raise its window); false
// for a null or empty identifier or when this copy now holds it (until appDone).
bool appCheckSingleInstance(const char* identifier);
// Starts the engine services, creates the hidden window (none for an empty [main] name),
// sets the language. 0 go on; 1 this process's window with that title existed already and
// was brought forward. hostWindow: a window handed in by a host (no window is made).
int appCreateWindow(appEventCallback callback, void* hostWindow);
void appInitEngine();        // the engine services in their fixed order
void appMountResourcePack(); // [resource_pack] use: mounts file (default "data.zip")
// Runs frames until the quit message; returns at once when there is no title.
void appMessageLoop(appFrameCallback frame);
// A close of the program waits in the message queue (the window's close, SIGTERM, SIGINT): the
// frame callback may stop its catch-up steps and its drawing early.
bool appCloseRequested();
void appDone();       // shut-down of the frame (window settings saved)
void appDoneEngine(); // INI cache freed, singletons destroyed (last first), engine not initialised
// Calls the game's event callback while the loop runs and a callback exists; else 0.
int appCallGameCallback(int code, int a, int b);
int appNotifyGame(int code, int a, int b); // the same (device restored: 0, 0x314, 0)

// Window and display state
bool appHasWindow(); // a game window exists (made here or handed in)
bool appIsHostWindow();
bool appIsActive();
void appSetActive(bool active);
int appIsFullScreen();
void appSetFullScreen(int fullScreen);
bool appIsRunning(); // set by the first pass of the message loop, never cleared
void appGetScreenSize(int* width, int* height); // the desktop's display mode

// Small facts
void appSetLoaderFlag(unsigned char flag); // starts at 1; nothing depends on it
unsigned char appGetLoaderFlag();
int mathToInt(double value); // truncation toward zero; saturates outside int, NaN gives 0

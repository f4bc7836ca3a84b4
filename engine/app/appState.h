// The application frame's process-wide state (one window per process). Internal to
// engine/app; tests read and set it.
#pragma once

#include "engine/app/appMain.h"
#include "engine/base/gString.h"

struct osCursor;
struct osIcon;

struct sAppFrame {
    void* instance = nullptr;
    bool hostWindow = false;   // the window was handed in, not made here
    gWString title;            // [main] name; empty: no window
    gWString className;        // the single-instance identifier, else the title
    bool instanceHeld = false; // this copy holds the single-instance identifier
    appEventCallback gameCallback = nullptr;
    bool running = false; // the loop has started: events reach the game
    bool active = true;   // active and not minimised
    int fullScreen = 0;
    int x = 0, y = 0;   // window position on the desktop
    int xs = 0, ys = 0; // client size
    bool alwaysActive = false;
    bool errorLog = false;
    int debug = 0;     // [main] debug: kept, nothing depends on it
    int touchMode = 0; // 0 off, 1 left button, 2 digit keys
    bool showFps = false;
    osCursor* cursor = nullptr; // the window's cursor (null: the arrow)
    gString cursorFile;         // the cursor file name, when one was loaded
    osIcon* bigIcon = nullptr;
    osIcon* smallIcon = nullptr;
    bool cursorShown = true; // what appShowCursor last set
    unsigned char loaderFlag = 1;
};

sAppFrame& appFrame();

// The timer that keeps the display awake in full screen, and its period.
constexpr unsigned kAwakeTimerId = 1001;
constexpr unsigned kAwakeTimerMs = 50000;
// "game.ini" as the plain INI functions name it.
constexpr const char* kGameIni = ".\\game.ini";

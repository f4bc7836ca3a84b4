// The game window's procedure and the engine input events it makes. Events reach the
// game's event callback as (code, a, b), only while the message loop runs:
//   0x100 / 0x101  press / release: virtual key (b = key data) or mouse button 1, 2, 4
//                  (b = packed game point); joystick buttons and stick as pseudo-keys
//   0x102          character (UTF-16 unit, b = key data)
//   0x200          mouse move (a = OS_MK_* flags)      0x20A  wheel (a = delta << 16)
//   0x301..0x303   simulated touch began / moved / ended (a = touch id)
//   0              notification a with value b: 3 pointer over the client area, 4 active,
//                  6 maximised, 7 suspend, 8 resume, 0x314 device restored
// A packed game point holds x in the low and y in the high 16 bits, clamped to the game
// screen. Main thread only.
#pragma once

#include <cstdint>

constexpr int kInputPress = 0x100;
constexpr int kInputRelease = 0x101;
constexpr int kInputChar = 0x102;
constexpr int kInputMove = 0x200;
constexpr int kInputWheel = 0x20A;
constexpr int kInputTouchDown = 0x301;
constexpr int kInputTouchMove = 0x302;
constexpr int kInputTouchUp = 0x303;
constexpr int kInputNotify = 0;
constexpr uint32_t kFinishJobMessage = 0x8200; // OS_WM_APP + 0x200: wParam result, lParam job

// The window procedure (installed by appCreateWindow); unanswered messages go to the
// platform's default handling.
intptr_t appWndProc(uint32_t message, uintptr_t wParam, intptr_t lParam);

// Routing to the game's event callback (while the loop runs and a callback exists).
void appRouteInput(int code, int a, int b);
void appRouteTouch(int code, int id, int point);
void appOnKeyDown(uintptr_t wParam, intptr_t lParam);
void appOnKeyUp(uintptr_t wParam, intptr_t lParam);
void appOnChar(uintptr_t wParam, intptr_t lParam);
// Window points (client pixels) converted to clamped game points and routed.
void appOnMouseDown(int button, int x, int y);
void appOnMouseUp(int button, int x, int y);
void appOnMouseMove(uintptr_t keyState, int x, int y);
void appOnMouseWheel(int delta, int x, int y);
int appPackGamePoint(int x, int y); // grScreenToLogical with clamping, packed
// A mouse move while running: outside the game area of a window (not full screen) the
// capture is released and each held button (left, right, middle) released at the point;
// otherwise a move event.
void appOnMouseMoveOrLeave(uintptr_t keyState, int x, int y);
// Pointer over the client area: on a change the system cursor is hidden inside and shown
// outside (display count), and notification 3 tells the game.
void appSetPointerInClient(bool inside);
bool appIsPointerInClient();

// Touch simulation ([engine] SimulateMultitouch: 1 the left button, 2 the held digit keys).
struct sAppTouch {
    uint32_t key;
    int id;
    int x, y;
    bool primary; // began while no other touch existed: also moves and clicks the mouse
};
void appSimulateTouch(uint32_t message, intptr_t lParam);
sAppTouch* appTouchFind(uint32_t key, bool create); // new ones go to the front
void appTouchRemove(uint32_t key);
void appTouchDown(uint32_t key, int x, int y);
void appTouchMove(uint32_t key, int x, int y);
void appTouchUp(uint32_t key, int x, int y);
int appTouchCount();
void appTouchClear(); // every touch forgotten, ids from 1 again (a new window)

// Joystick as pseudo-keys: buttons 1-4 -> 10, 11, 14, 15; stick left 59, right 58, up 60,
// down 61 (key messages sent to the window procedure).
void appJoystickInit();  // device 0, else 1, answering a position query
void appJoystickPoll();  // once per frame while a device is chosen
void appJoystickStop();  // device -1
int appJoystickDevice(); // -1 none
// Key messages for one axis from the previous and current value around the centre.
void appJoystickAxisKeys(int previous, int current, uint32_t negativeKey, uint32_t positiveKey);

// Typed debug words: the last 31 characters typed (low bytes).
void dbgTypeChar(uint32_t character);
// True when the typed characters end with word (ASCII case ignored); false for a null or
// empty word and for words longer than 31 characters.
bool dbgTypedWord(const char* word);
// Runs the action of the first debug word the typed characters end with; false for none.
bool appRunTypedWord();

// Pending jobs (the list is only emptied: nothing in the program adds a job).
class cAppJob {
public:
    virtual ~cAppJob() = default;
    virtual void Complete(int result) = 0;
    virtual void Wait() = 0;
};
void appAddJob(cAppJob* job);                // the list owns the job
void appFinishJob(int result, cAppJob* job); // listed only: wait, complete, remove
void appRemoveJob(cAppJob* job);             // listed only: unlinked and destroyed
void appClearJobs();                         // waits for every job, then destroys them all
int appJobCount();

// Message queue: SDL events become window messages {message, wParam, lParam} with the
// numbers of osMessageCodes.h, so the engine's window procedure handles them as designed.
//
// Order of retrieval: posted messages first, then input and window messages in the order
// of their events, then the quit message, then due timers. What each event becomes:
//   key press / release        OS_WM_KEYDOWN / OS_WM_KEYUP (OS_WM_SYSKEY* while Alt is held
//                              without Ctrl, and for F10), wParam the virtual key (osKeys.h)
//   text typed                 OS_WM_CHAR per UTF-16 unit (a surrogate pair is two messages);
//                              Backspace, Tab, Enter and Esc add OS_WM_CHAR 8, 9, 13, 27
//                              after their key message, unless Alt is held
//   mouse move                 OS_WM_MOUSEMOVE, client point
//   button press / release     OS_WM_[LRM]BUTTONDOWN / UP; the second click of a double
//                              click is OS_WM_[LRM]BUTTONDBLCLK (a third is a press again)
//   wheel                      OS_WM_MOUSEWHEEL, notches * 120 in the high word of wParam
//                              (held within -32768..32767), positive away from the user,
//                              desktop point
//   pointer leaves the window  OS_WM_NCMOUSEMOVE (OS_HT_NOWHERE)
//   focus gained               OS_WM_ACTIVATEAPP 1, then OS_WM_ACTIVATE OS_WA_ACTIVE
//   focus lost                 OS_WM_ACTIVATE OS_WA_INACTIVE, then OS_WM_ACTIVATEAPP 0
//                              (OS_WM_ACTIVATE's high word is 1 while minimised)
//   minimised / maximised /
//   restored / resized         OS_WM_SIZE with OS_SIZE_MINIMIZED / MAXIMIZED / RESTORED
//   close asked (also SIGINT,
//   SIGTERM)                   OS_WM_CLOSE
//   joystick or audio device
//   added or removed           OS_WM_DEVICECHANGE
//   display added or removed   OS_WM_DISPLAYCHANGE
// The key state (osKeyIsDown) follows the messages as they are taken off the queue.
// Main thread only, except osPostMessage, which any thread may call.
#pragma once

#include <cstdint>

struct osMessage {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// The window procedure: handles one message and returns its result.
using osWindowProc = intptr_t (*)(uint32_t message, uintptr_t wParam, intptr_t lParam);

// Installs the procedure that osDispatchMessage and osSendMessage call (null: none).
void osSetWindowProc(osWindowProc proc);
// Default handling of a message the procedure does not answer: OS_WM_CLOSE destroys the
// window (osWindowDestroy); OS_WM_NCHITTEST gives OS_HT_CLIENT for a desktop point over
// the client area, else OS_HT_NOWHERE; every other message gives 0.
intptr_t osDefWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);

// Takes the next message off the queue; false when none waits. Reads new events first.
bool osPeekMessage(osMessage& out);
// Blocks until osPeekMessage has something to return.
void osWaitMessage();
// Calls the window procedure with the message (osDefWindowProc when none is installed).
intptr_t osDispatchMessage(const osMessage& msg);
// The same, synchronously, without the queue.
intptr_t osSendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Appends a message to the queue; false for OS_WM_QUIT (use osPostQuitMessage).
bool osPostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Asks the queue for OS_WM_QUIT with wParam = exitCode once no posted or input message waits.
void osPostQuitMessage(int exitCode);
// Reads new events; true when a close request (OS_WM_CLOSE, posted or from the window) or the
// quit message waits, so that a long frame can stop early. Takes nothing off the queue.
bool osCloseWaiting();

// Repeating timer: OS_WM_TIMER with wParam = id every periodMs milliseconds of osTimeMs
// (at most one waiting per timer; periods below 10 ms count as 10). Setting an existing id
// restarts it with the new period.
void osSetTimer(uintptr_t id, uint32_t periodMs);
// Stops the timer; false when no such timer runs.
bool osKillTimer(uintptr_t id);

// Empties the queue, stops the timers, forgets the procedure and a pending quit.
void osMessagesReset();

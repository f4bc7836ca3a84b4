// The game window: one top-level window per process.
//
// Positions and sizes are those of the client area in desktop pixels (the frame drawn by
// the window manager is outside them). The window is made able to carry an OpenGL context;
// the render device creates that context itself. Main thread only.
#pragma once

#include <string>

// Creates the window, hidden, with a UTF-8 title, the client area's top-left corner at
// (x, y) and its size w x h (sizes below 1 become 1); full screen covers the desktop
// without a frame. False when video is unavailable or a window exists already.
bool osWindowCreate(const std::string& title, int x, int y, int w, int h, bool fullScreen);
// Sends OS_WM_DESTROY to the window procedure while the window still exists, then
// destroys the window. Nothing when there is none.
void osWindowDestroy();
// True while the window exists.
bool osWindowExists();

void osWindowSetTitle(const std::string& title);
std::string osWindowGetTitle();

// Shows / hides the window.
void osWindowShow();
void osWindowHide();
// Restores a minimised window, shows it, puts it in front of other windows and gives it
// the keyboard focus (as far as the window manager allows).
void osWindowRaise();
void osWindowMinimise();
void osWindowMaximise();
void osWindowRestore();
bool osWindowIsVisible();
bool osWindowIsMinimised();
bool osWindowIsMaximised();
// True while the window has the keyboard focus.
bool osWindowHasFocus();

// Full screen on: the window covers the desktop without a frame. Off: the framed window
// of its former place and size. A hidden window switches when it is shown. False when
// there is no window or the switch failed.
bool osWindowSetFullScreen(bool fullScreen);
bool osWindowIsFullScreen();

// Client area: position on the desktop and size. Zeros when there is no window.
void osWindowGetPosition(int& x, int& y);
void osWindowGetClientSize(int& w, int& h);
// Moves the client area's top-left corner to (x, y) and makes it w x h pixels.
void osWindowPlace(int x, int y, int w, int h);
// The frame around the client area (title bar on top) in pixels; zeros when unknown.
void osWindowGetBorders(int& left, int& top, int& right, int& bottom);
// Drawable pixels per window pixel (above 1 on scaled high-density displays); 1 when unknown.
float osWindowGetPixelScale();
// The size in pixels the window really has for drawing, as the display server reports it after
// the window's last size, show or full-screen change (a window manager may refuse a size or
// full screen, and a display without one ignores full screen). Zeros when there is no window.
void osWindowGetDrawableSize(int& w, int& h);
// A desktop point as a client-area point.
void osScreenToClient(int& x, int& y);

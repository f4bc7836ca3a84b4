// Platform-internal: the SDL window behind osWindow, for platform/render only.
//
// The window is created with SDL_WINDOW_OPENGL when the GL library loads (and without it
// otherwise), after these attributes were set: OpenGL 3.3 core profile, double buffering,
// 8-bit red, green and blue, a 16-bit depth buffer. platform/render may set other context
// attributes before it calls SDL_GL_CreateContext on this window.
#pragma once

struct SDL_Window;

// The window, or null when there is none.
SDL_Window* osWindowGetSdl();

// The window's drawable size in pixels as the display has it. On X11 that is the X window's own
// size: after a full-screen request SDL keeps the size it asked for, which an X server without
// a window manager never grants. The application window's size is asked after each of its size,
// show or full-screen changes and kept; any other window's is asked at each call.
void osSdlDrawableSize(SDL_Window* window, int& w, int& h);
// The X window's size from the X server; false when the window is not an X11 window.
bool osX11WindowSize(SDL_Window* window, int& w, int& h);
// Moves and sizes the X window at once when no window manager runs on its display; false when
// one runs (it places windows itself) or the window is not an X11 window.
bool osX11PlaceWithoutWindowManager(SDL_Window* window, int x, int y, int w, int h);
// Asks the application window's drawable size again (after a window event).
void osWindowRefreshDrawableSize();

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

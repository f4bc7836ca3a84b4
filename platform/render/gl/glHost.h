// What the gl backend takes from SDL: the video subsystem, the GL library, windows, contexts.
#pragma once
#include "platform/render/rdTypes.h"
#include <SDL2/SDL.h>

// Starts the video subsystem and loads the GL library once; both stay for the rest of the run
// (unloading the GL driver and loading it again per device costs time and leaks in the driver).
bool glHostStart();

// Adapter 0's current display mode (X8R8G8B8 for 24 or 32 bits per pixel, R5G6B5 for 16).
bool glHostDisplayMode(sRenderDisplayMode& mode);

// The seam to platform/os: the SDL window the device draws to. A handle given to CreateDevice
// is an SDL_Window* made with SDL_WINDOW_OPENGL; null means the game window of platform/os,
// and when there is none either, the device makes a hidden window of its own.
SDL_Window* glHostWindow(void* handle);

// A hidden window of the given size for a device that was given none.
SDL_Window* glHostCreateWindow(uint32_t width, uint32_t height);

// An OpenGL 3.3 core context on the window, made current, with its functions loaded.
SDL_GLContext glHostCreateContext(SDL_Window* window);

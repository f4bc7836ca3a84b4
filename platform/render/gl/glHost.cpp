/*
 * Wraps SDL for the gl backend, from starting video to a context ready for drawing. glHostStart
 * has to succeed first; a window is then taken or made, and glHostCreateContext puts a context on
 * it and fills the function table. Failures come back as false or null.
 */
#include "platform/render/gl/glHost.h"
#include "platform/render/gl/glFunctions.h"
#include "platform/os/osWindowSdl.h"

bool glHostStart()
{
    static bool started = false;
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        // Undoes the start of video, so that a later call can try again from the beginning;
        // started is set only after both steps succeed.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    started = true;
    return true;
}

bool glHostDisplayMode(sRenderDisplayMode& mode)
{
    SDL_DisplayMode m;
    if (SDL_GetCurrentDisplayMode(0, &m) != 0) return false;
    mode.width = uint32_t(m.w);
    mode.height = uint32_t(m.h);
    mode.refreshRate = uint32_t(m.refresh_rate);
    mode.format = SDL_BITSPERPIXEL(m.format) == 16 ? RD_FMT_R5G6B5 : RD_FMT_X8R8G8B8;
    return true;
}

SDL_Window* glHostWindow(void* handle)
{
    return handle ? static_cast<SDL_Window*>(handle) : osWindowGetSdl();
}

SDL_Window* glHostCreateWindow(uint32_t width, uint32_t height)
{
    return SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, int(width), int(height),
                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

SDL_GLContext glHostCreateContext(SDL_Window* window)
{
    // SDL reads these attributes when it creates a context, so they must be set before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return nullptr;
    // The functions are loaded only after the context is current, as their lookup may depend on
    // it.
    if (SDL_GL_MakeCurrent(window, context) != 0 || !glLoadFunctions()) {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return context;
}

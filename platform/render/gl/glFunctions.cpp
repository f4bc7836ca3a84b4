/*
 * Holds the backend's one function table and fills it through SDL, trying each entry even after a
 * miss.
 */
#include "platform/render/gl/glFunctions.h"
#include <SDL2/SDL.h>

sGLFunctions gl;

bool glLoadFunctions()
{
    bool ok = true;
#define RD_GL_LOAD(type, name)                                                  \
    gl.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));        \
    ok = ok && gl.name != nullptr;
    RD_GL_FUNCTIONS(RD_GL_LOAD)
#undef RD_GL_LOAD
    return ok;
}

// Window icons as SDL surfaces.
#include "platform/os/osIcon.h"
#include "platform/os/osCursorSdl.h"
#include "platform/os/osWindowSdl.h"

#include <SDL2/SDL.h>

#include <cstring>

// Owns its surface. Both creating functions build one only around a non-null surface, so the
// others test the handle alone.
struct osIcon {
    SDL_Surface* surface;
};

osIcon* osIconCreate(int w, int h, const uint32_t* argb)
{
    if (w < 1 || h < 1 || !argb)
        return nullptr;
    // This format describes a packed 32-bit value, as the input does, so pixels are copied
    // unchanged on either byte order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    // Copied by rows because the surface's pitch may be larger than w * 4 bytes, while the source
    // rows are tightly packed.
    for (int row = 0; row < h; ++row)
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + row * surface->pitch,
                    argb + size_t(row) * size_t(w), size_t(w) * 4);
    return new osIcon{surface};
}

osIcon* osIconLoadFile(const char* path)
{
    SDL_Surface* surface = osImageLoad(path);
    return surface ? new osIcon{surface} : nullptr;
}

void osIconFree(osIcon* icon)
{
    if (!icon)
        return;
    SDL_FreeSurface(icon->surface);
    delete icon;
}

void osIconGetSize(const osIcon* icon, int& w, int& h)
{
    w = icon ? icon->surface->w : 0;
    h = icon ? icon->surface->h : 0;
}

bool osWindowSetIcon(const osIcon* icon)
{
    SDL_Window* window = osWindowGetSdl();
    if (!window || !icon)
        return false;
    SDL_SetWindowIcon(window, icon->surface);
    return true;
}

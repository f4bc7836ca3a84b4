// Image files for cursors and icons, decoded by stb_image.
#include "platform/os/osCursorSdl.h"

#include <SDL2/SDL.h>
#include <stb_image.h>

#include <cstring>

namespace {

// The largest texture the render devices take: a larger cursor or icon could never be shown.
constexpr int kOsImageLargest = 4096;

} // namespace

SDL_Surface* osImageLoad(const char* path)
{
    if (!path)
        return nullptr;
    int w = 0, h = 0, channels = 0;
    // The header's size is checked before anything is decoded: a damaged header may promise
    // an image of gigabytes.
    if (!stbi_info(path, &w, &h, &channels) || w < 1 || h < 1 || w > kOsImageLargest ||
        h > kOsImageLargest)
        return nullptr;
    unsigned char* pixels = stbi_load(path, &w, &h, &channels, 4);
    if (!pixels)
        return nullptr;
    if (w < 1 || h < 1) { // a damaged header the decoder let through: no pixels to show
        stbi_image_free(pixels);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        for (int row = 0; row < h; ++row)
            std::memcpy(static_cast<unsigned char*>(surface->pixels) + row * surface->pitch,
                        pixels + row * w * 4, size_t(w) * 4);
    }
    stbi_image_free(pixels);
    return surface;
}

// Shared by the font fuzz targets: the input written as a font file, the font loaded on the
// recorder device, measured and drawn in every state, then released with every sprite.
#pragma once

#include "engine/fonts/font.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSpriteHooks.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

// The bytes written to fontFile, then the font loaded from loadPath (the file itself or the
// sheet beside it), measured and drawn; the sprite table is emptied afterwards.
inline void fuzzLoadAndDrawFont(const uint8_t* data, size_t size, const char* fontFile,
                                const char* loadPath)
{
    {
        std::ofstream out(fontFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CGraphFont* font = fontLoad(loadPath, nullptr, "fuzz");
    if (font) {
        const char16_t text[] = {u'A', u'b', u' ', u'0', 0xAD, 0x416, u'<', u'>', u'z', 0};
        fontTextWidth(font, text);
        fontGetSpaceWidth(font);
        if (grBeginScene()) {
            const sRenderState state(2, 2, 1, GR_BLEND_ALPHA);
            for (int fontState = 0; fontState < 4; ++fontState)
                fontDrawText(state, font, 3.0f, 5.0f, 1.5f, 0.5f, text, 0xFFFFFFFFu, fontState, 0,
                             0);
            fontDrawTextPlain(font, -7.0f, 240.0f, text, 1, 1, 1);
            grEndScene();
        }
        fontRelease(font);
    }
    if (grGetSpriteHooks().deleteAll) // pages and sheets stay in the sprite table until deleted
        grGetSpriteHooks().deleteAll();
}

/*
 * Translates a device pixel format into the storage, upload layout and read swizzle OpenGL needs.
 * For an unlisted format it returns false with only the swizzle written.
 */
#include "platform/render/gl/glFormats.h"
#include "platform/render/rdConstants.h"

bool glFormatFor(uint32_t format, sGLFormat& f)
{
    f.swizzle[0] = GL_RED;
    f.swizzle[1] = GL_GREEN;
    f.swizzle[2] = GL_BLUE;
    f.swizzle[3] = GL_ALPHA;
    switch (format) {
    case RD_FMT_A8R8G8B8: f.internalFormat = GL_RGBA8; f.format = GL_BGRA; f.type = GL_UNSIGNED_BYTE; return true;
    case RD_FMT_X8R8G8B8: f.internalFormat = GL_RGB8; f.format = GL_BGRA; f.type = GL_UNSIGNED_BYTE; return true;
    case RD_FMT_R5G6B5: f.internalFormat = GL_RGB8; f.format = GL_RGB; f.type = GL_UNSIGNED_SHORT_5_6_5; return true;
    // In the _REV types the first component, blue, takes the lowest bits, so the top bit is the
    // fourth one, which GL_RGB8 drops.
    case RD_FMT_X1R5G5B5:
        f.internalFormat = GL_RGB8; f.format = GL_BGRA; f.type = GL_UNSIGNED_SHORT_1_5_5_5_REV; return true;
    case RD_FMT_A1R5G5B5:
        f.internalFormat = GL_RGBA8; f.format = GL_BGRA; f.type = GL_UNSIGNED_SHORT_1_5_5_5_REV; return true;
    case RD_FMT_A4R4G4B4:
        f.internalFormat = GL_RGBA8; f.format = GL_BGRA; f.type = GL_UNSIGNED_SHORT_4_4_4_4_REV; return true;
    case RD_FMT_A8:
        // Alpha is kept in the red channel, and the swizzle makes it read as (0, 0, 0, alpha).
        f.internalFormat = GL_R8; f.format = GL_RED; f.type = GL_UNSIGNED_BYTE;
        f.swizzle[0] = f.swizzle[1] = f.swizzle[2] = GL_ZERO;
        f.swizzle[3] = GL_RED;
        return true;
    default:
        return false;
    }
}

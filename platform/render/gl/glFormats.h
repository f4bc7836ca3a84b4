// How each device format is stored and uploaded in OpenGL.
#pragma once
#include <GL/glcorearb.h>
#include <cstdint>

struct sGLFormat {
    GLint  internalFormat;      // GL_RGBA8, GL_RGB8 (formats without alpha read alpha 1), ...
    GLenum format, type;        // how memory rows of the device format are read
    GLint  swizzle[4];          // read swizzle of red, green, blue, alpha
};

// False for a format the gl backend does not store.
bool glFormatFor(uint32_t format, sGLFormat& out);

// Image readers by file name.
#pragma once

#include "engine/graphics/cFileImage.h"

// A new reader for the name (at most 1023 characters, ASCII case ignored), chosen by the
// first of the substrings ".tga", ".jpg", ".png", ".xpm" it contains; ".xpm" only for the
// built-in page "braskengine0.xpm". None for any other name. The caller deletes the reader.
cFileImage* imgCreateForFile(const char* name);

// A reader for the name holding the decoded bytes, or none when the name has no reader or
// the bytes do not decode (then nothing is left for a caller to blit). Takes ownership of
// buffer (memAlloc) in every case.
cFileImage* imgOpenFromMemory(const char* name, void* buffer, int size);

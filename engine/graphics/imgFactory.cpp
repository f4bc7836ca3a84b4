// Reader choice by file name.
#include "engine/graphics/imgFactory.h"

#include <cstring>

#include "engine/base/memAlloc.h"
#include "engine/graphics/builtInFontPage.h"
#include "engine/graphics/cJPGImage.h"
#include "engine/graphics/cPNGImage.h"
#include "engine/graphics/cTGAImage.h"
#include "engine/graphics/cXPMImage.h"

cFileImage* imgCreateForFile(const char* name)
{
    if (!name)
        return nullptr;
    char lower[1024];
    size_t n = 0;
    for (; name[n] && n < sizeof lower - 1; ++n) {
        const char c = name[n];
        // Lowered by hand for A to Z only, so the result does not depend on the C locale.
        lower[n] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    lower[n] = 0;
    // The order of these tests decides, not the position in the name: "a.png.tga" gets the TGA
    // reader.
    if (std::strstr(lower, ".tga"))
        return new cTGAImage;
    if (std::strstr(lower, ".jpg"))
        return new cJPGImage;
    if (std::strstr(lower, ".png"))
        return new cPNGImage;
    // The whole lowered name must match, so kBuiltInPageName has to be lower case itself.
    if (std::strstr(lower, ".xpm") && std::strcmp(lower, kBuiltInPageName) == 0)
        return new cXPMImage;
    return nullptr;
}

cFileImage* imgOpenFromMemory(const char* name, void* buffer, int size)
{
    cFileImage* image = imgCreateForFile(name);
    if (!image) {
        // No reader exists to take the buffer over, so it is freed here.
        memFree(buffer);
        return nullptr;
    }
    // From this call on the buffer is left to the reader, so the failure path deletes only the
    // reader. A load that reports success but holds no pixels also fails.
    if (image->LoadFromMemory(buffer, size) != 0 || !image->HasPixels()) {
        delete image;
        return nullptr;
    }
    return image;
}

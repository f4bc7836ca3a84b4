// Shared by the image fuzz targets: after a decode, every converter runs over the image
// so damaged headers that slip through are caught reading out of bounds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/cFileImage.h"

inline void fuzzExerciseImage(cFileImage& image)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    if (!image.HasPixels() || w <= 0 || h <= 0 || static_cast<long long>(w) * h > (1 << 18))
        return;
    std::vector<uint32_t> page(static_cast<size_t>(w) * h);
    const sImgTarget t32{page.data(), 0, 0, 4, w * 4};
    const sImgTarget t16{page.data(), 0, 0, 2, w * 2};
    const sImgRect all{0, 0, w, h};
    image.BlitTo(all, t32, kTexFormatA8R8G8B8);
    image.BlitTo(all, t16, kTexFormatA4R4G4B4);
    image.BlitAlphaTo(all, t32, 8, 24);
    image.BlitKeyTo(all, t16, 1, 15);
    image.BlitScaledTo(all, t32, (w + 1) / 2, (h + 2) / 3, kTexFormatX8R8G8B8);
    image.BlitAlphaScaledTo(all, t32, w, h, 8, 24);
    image.BlitKeyScaledTo(all, t32, -1, -1, 8, 24);
    image.CopyRows(page.data(), w * 4);
    image.Dither(5, 6, 5);
    image.BlitTo(sImgRect{w - 1, h - 1, -w, -h}, t32, kTexFormatR5G6B5);
}

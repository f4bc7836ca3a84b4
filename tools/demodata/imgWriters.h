// Image file writers for the demo images. Each returns an empty text when written, else
// what went wrong.
#pragma once

#include <string>

#include "tools/demodata/imgCanvas.h"

enum class eImgFormat {
    PngRgba,    // 8 bits per channel with alpha
    PngRgb,     // alpha dropped
    PngGrey,    // luma of red, green, blue
    PngPalette, // up to 256 distinct colours (alpha dropped)
    Jpg,        // baseline, red, green, blue
    JpgGrey,    // baseline, one component
    Tga24,      // blue, green, red
    Tga32,      // blue, green, red, alpha
    Tga8,       // grey (image type 3)
};

// Format by its description name ("png-rgba", "jpg", "tga24", ...); false when unknown.
bool imgFormatByName(const std::string& name, eImgFormat& format);

// Writes the canvas; topDown chooses the TGA row order (ignored by other formats);
// quality is the JPEG quality (1 to 100). Parent folders are made.
std::string imgWriteFile(const cCanvas& canvas, eImgFormat format, const std::string& path,
                         bool topDown, int quality);

// The canvas's alpha channel as an 8-bit grey TGA (an alpha image "_name.tga").
std::string imgWriteAlphaTga(const cCanvas& canvas, const std::string& path, bool topDown);

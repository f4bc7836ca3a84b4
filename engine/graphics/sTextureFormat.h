// Pixel layout of a texture (or of an image file's own pixels): the device format code,
// the bit count and bit position of each channel inside a little-endian pixel, and the
// bytes per pixel. Graphics start-up fills its three format slots with these records;
// the image converters read them.
#pragma once

#include <cstdint>

struct sTextureFormat {
    uint32_t format; // device format code (0: an image file's own layout)
    uint8_t redBits, greenBits, blueBits, alphaBits;
    uint8_t redShift, greenShift, blueShift, alphaShift;
    uint32_t bytesPerPixel;
};

// The texture layouts the renderer registers (device format codes as the renderer uses them).
inline constexpr sTextureFormat kTexFormatR8G8B8 = {20, 8, 8, 8, 0, 16, 8, 0, 0, 3};
inline constexpr sTextureFormat kTexFormatA8R8G8B8 = {21, 8, 8, 8, 8, 16, 8, 0, 24, 4};
inline constexpr sTextureFormat kTexFormatX8R8G8B8 = {22, 8, 8, 8, 0, 16, 8, 0, 0, 4};
inline constexpr sTextureFormat kTexFormatR5G6B5 = {23, 5, 6, 5, 0, 11, 5, 0, 0, 2};
inline constexpr sTextureFormat kTexFormatX1R5G5B5 = {24, 5, 5, 5, 0, 10, 5, 0, 0, 2};
inline constexpr sTextureFormat kTexFormatA1R5G5B5 = {25, 5, 5, 5, 1, 10, 5, 0, 15, 2};
inline constexpr sTextureFormat kTexFormatA4R4G4B4 = {26, 4, 4, 4, 4, 8, 4, 0, 12, 2};

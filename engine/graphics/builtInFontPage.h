// The page of the built-in debug font, "braskengine0.xpm": 512 x 64 pixels held in the
// program as XPM lines, glyphs 32 to 126 drawn white on transparent in two rows of
// 25-pixel-high boxes (y 0 and y 25). The built-in font takes its glyph boxes from
// kBuiltInGlyphs: x, y and width on the page; height 25, left and right 0, page 0.
#pragma once

#include <cstdint>

struct sBuiltInGlyph {
    int16_t x, y, width;
};

inline constexpr int kBuiltInFirstCode = 32;
inline constexpr int kBuiltInLastCode = 126;
inline constexpr int kBuiltInGlyphCount = kBuiltInLastCode - kBuiltInFirstCode + 1;
inline constexpr int kBuiltInGlyphHeight = 25;
inline constexpr int kBuiltInPageWidth = 512;
inline constexpr int kBuiltInPageHeight = 64;
inline constexpr const char* kBuiltInPageName = "braskengine0.xpm";

// Glyph boxes, code 32 first.
// clang-format off
inline constexpr sBuiltInGlyph kBuiltInGlyphs[kBuiltInGlyphCount] = {
    {0, 0, 9}, {9, 0, 5}, {14, 0, 9}, {23, 0, 13}, {36, 0, 13}, {49, 0, 13},  // 32-37
    {62, 0, 13}, {75, 0, 5}, {80, 0, 9}, {89, 0, 9}, {98, 0, 13}, {111, 0, 13},  // 38-43
    {124, 0, 7}, {131, 0, 11}, {142, 0, 5}, {147, 0, 13}, {160, 0, 11}, {171, 0, 9},  // 44-49
    {180, 0, 11}, {191, 0, 11}, {202, 0, 11}, {213, 0, 11}, {224, 0, 11}, {235, 0, 11},  // 50-55
    {246, 0, 11}, {257, 0, 11}, {268, 0, 5}, {273, 0, 7}, {280, 0, 11}, {291, 0, 11},  // 56-61
    {302, 0, 11}, {313, 0, 11}, {324, 0, 13}, {337, 0, 11}, {348, 0, 11}, {359, 0, 11},  // 62-67
    {370, 0, 11}, {381, 0, 11}, {392, 0, 11}, {403, 0, 11}, {414, 0, 11}, {425, 0, 9},  // 68-73
    {434, 0, 11}, {445, 0, 11}, {456, 0, 11}, {467, 0, 13}, {480, 0, 13}, {493, 0, 11},  // 74-79
    {0, 25, 11}, {11, 25, 13}, {24, 25, 11}, {35, 25, 11}, {46, 25, 13}, {59, 25, 11},  // 80-85
    {70, 25, 13}, {83, 25, 13}, {96, 25, 13}, {109, 25, 13}, {122, 25, 11}, {133, 25, 9},  // 86-91
    {142, 25, 13}, {155, 25, 9}, {164, 25, 13}, {177, 25, 13}, {190, 25, 7}, {197, 25, 11},  // 92-97
    {208, 25, 11}, {219, 25, 11}, {230, 25, 11}, {241, 25, 11}, {252, 25, 9}, {261, 25, 11},  // 98-103
    {272, 25, 11}, {283, 25, 5}, {288, 25, 9}, {297, 25, 11}, {308, 25, 7}, {315, 25, 13},  // 104-109
    {328, 25, 11}, {339, 25, 11}, {350, 25, 11}, {361, 25, 11}, {372, 25, 9}, {381, 25, 11},  // 110-115
    {392, 25, 9}, {401, 25, 11}, {412, 25, 13}, {425, 25, 13}, {438, 25, 13}, {451, 25, 11},  // 116-121
    {462, 25, 11}, {473, 25, 9}, {482, 25, 5}, {487, 25, 9}, {496, 25, 13},  // 122-126
};
// clang-format on

// The page as XPM lines: "512 64 2 1", the two colours (space = opaque white, '.' = none),
// then 64 rows of 512 characters. Built on first use; lives for the whole run.
const char* const* builtInFontPageLines();
inline constexpr int kBuiltInPageLineCount = 3 + kBuiltInPageHeight;

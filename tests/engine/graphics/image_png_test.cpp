// PNG reader: colour types, palette kept as indices, 16-bit and packed pixels, damage.
#include <gtest/gtest.h>

#include "engine/graphics/cPNGImage.h"
#include "image_fixtures.h"

namespace {

using namespace imgtest;

// Fills in what every test sets. The rows are the raw bytes as PNG stores them, so packed or
// 16-bit pixels must arrive already packed. Palette and interlacing keep the fixture's defaults
// until a test changes them.
PngSpec spec(int w, int h, int colorType, int depth, Bytes rows)
{
    PngSpec s;
    s.width = w;
    s.height = h;
    s.colorType = colorType;
    s.bitDepth = depth;
    s.rows = std::move(rows);
    return s;
}

TEST(ImagePng, RgbaRgbAndGrey)
{
    cPNGImage rgba, rgb, grey;
    ASSERT_EQ(
        load(rgba, writePng(spec(2, 1, PNG_COLOR_TYPE_RGBA, 8, {200, 100, 50, 128, 1, 2, 3, 4}))),
        0);
    EXPECT_EQ(rgba.GetBitsPerPixel(), 32);
    // The file holds red, green, blue, alpha, and the blit gives alpha on top: 200, 100, 50, 128
    // becomes 0x80C86432.
    EXPECT_EQ(blitAll(rgba, kTexFormatA8R8G8B8), (std::vector<uint32_t>{0x80C86432, 0x04010203}));

    ASSERT_EQ(load(rgb, writePng(spec(1, 2, PNG_COLOR_TYPE_RGB, 8, {200, 100, 50, 7, 8, 9}))), 0);
    EXPECT_EQ(rgb.GetBitsPerPixel(), 24);
    // The file has no alpha, and the unused top byte is filled with 0xFF.
    EXPECT_EQ(blitAll(rgb, kTexFormatX8R8G8B8), (std::vector<uint32_t>{0xFFC86432, 0xFF070809}));

    ASSERT_EQ(load(grey, writePng(spec(3, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 128, 255}))), 0);
    EXPECT_EQ(grey.GetBitsPerPixel(), 8);
    EXPECT_EQ(blitAll(grey, kTexFormatA8R8G8B8),
              (std::vector<uint32_t>{0xFF000000, 0xFF808080, 0xFFFFFFFF}));
    // The image has a black pixel of value 0, yet a grey file gets no colour key, so that pixel is
    // drawn black instead of left out.
    EXPECT_FALSE(grey.HasFlags(IMG_FLAG_COLORKEY));
}

TEST(ImagePng, PaletteImagesKeepIndicesAndPalette)
{
    PngSpec s = spec(4, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 1});
    // Given as red, green, blue. The reader hands the entries out the other way round, as the byte
    // checks below show.
    s.palette = {{255, 0, 0}, {10, 20, 30}, {0, 0, 0}};
    cPNGImage image;
    ASSERT_EQ(load(image, writePng(s)), 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 8);
    const uint8_t* palette = image.GetPngPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette[0], 0); // entry 0 as blue, green, red
    EXPECT_EQ(palette[2], 255);
    EXPECT_EQ(palette[3], 30);
    EXPECT_EQ(palette[5], 10);
    EXPECT_EQ(blitAll(image, kTexFormatA8R8G8B8),
              (std::vector<uint32_t>{0xFFFF0000, 0xFF0A141E, 0xFF000000, 0xFF0A141E}));
    // Palette entries serve as alpha through their first byte.
    std::vector<uint32_t> page(4, 0x00FFFFFF);
    ASSERT_EQ(image.BlitAlphaTo(sImgRect{0, 0, 4, 1}, sImgTarget{page.data(), 0, 0, 4, 16}, 8, 24),
              0);
    // Pixel 1 has index 1, whose first stored byte is its blue value 30 = 0x1E. The 8 and 24 in
    // the call put eight bits at bit 24.
    EXPECT_EQ(page[1], 0x1EFFFFFFu);
}

TEST(ImagePng, PackedPalettesAndGreysWidenToBytes)
{
    // Two indices per byte, high half first. The last half byte only pads the row.
    PngSpec pal = spec(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x21, 0x00}); // indices 2, 1, 0
    pal.palette = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    cPNGImage a;
    ASSERT_EQ(load(a, writePng(pal)), 0);
    EXPECT_EQ(blitAll(a, kTexFormatA8R8G8B8),
              (std::vector<uint32_t>{0xFF030303, 0xFF020202, 0xFF010101}));
    cPNGImage b;
    // 0xA0 is 1010 0000 in bits: the first three are the pixels and the rest pads the row. A 1-bit
    // grey of 1 must widen to 255, not stay 1.
    ASSERT_EQ(load(b, writePng(spec(3, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0}))), 0); // 1, 0, 1
    EXPECT_EQ(blitAll(b, kTexFormatA8R8G8B8),
              (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}));
}

TEST(ImagePng, SixteenBitChannelsAreCutToEight)
{
    // Wide images too: 16-bit rows are twice the 8-bit row the reader keeps.
    const int w = 300;
    Bytes rows;
    for (int x = 0; x < w; ++x)
        for (uint8_t hi : {uint8_t(200), uint8_t(100), uint8_t(50), uint8_t(x & 0xFF)}) {
            // PNG stores 16-bit values high byte first. The low byte is always 0xEE, so a reader
            // that took the wrong half would show it in each channel.
            rows.push_back(hi);
            rows.push_back(0xEE);
        }
    cPNGImage image;
    ASSERT_EQ(load(image, writePng(spec(w, 1, PNG_COLOR_TYPE_RGBA, 16, rows))), 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 32);
    const std::vector<uint32_t> px = blitAll(image, kTexFormatA8R8G8B8);
    ASSERT_EQ(px.size(), size_t(w));
    // Alpha is masked off because it follows x and is 0 here. The next check reads it at the far
    // end of the row, where 299 & 0xFF = 43.
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xC86432u);
    EXPECT_EQ(px[299] >> 24, 299u & 0xFF);
    cPNGImage grey16;
    ASSERT_EQ(load(grey16, writePng(spec(1, 1, PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x34}))), 0);
    EXPECT_EQ(blitAll(grey16, kTexFormatA8R8G8B8), (std::vector<uint32_t>{0xFF121212}));
}

TEST(ImagePng, GreyAlphaAndInterlaced)
{
    cPNGImage ga;
    ASSERT_EQ(load(ga, writePng(spec(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {90, 60}))), 0);
    // Grey 90 = 0x5A goes into all three colours and alpha 60 = 0x3C on top.
    EXPECT_EQ(blitAll(ga, kTexFormatA8R8G8B8), (std::vector<uint32_t>{0x3C5A5A5A}));

    // No two pixels are equal, so one put in the wrong place by the interlace passes is noticed.
    // Nine is not a multiple of the 8 x 8 interlace pattern, so the passes also meet cut-off cells
    // at the right and bottom.
    Bytes rows;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            rows.insert(rows.end(), {uint8_t(x * 20), uint8_t(y * 20), 7});
    PngSpec s = spec(9, 9, PNG_COLOR_TYPE_RGB, 8, rows);
    s.interlaced = true;
    cPNGImage image;
    ASSERT_EQ(load(image, writePng(s)), 0);
    const std::vector<uint32_t> px = blitAll(image, kTexFormatA8R8G8B8);
    ASSERT_EQ(px.size(), 81u);
    // Pixel (3, 2), for example, must be 0xFF3C2807: red 60, green 40, blue 7.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(px[y * 9 + x], 0xFF000007u | (x * 20u << 16) | (y * 20u << 8))
                << x << "," << y;
}

TEST(ImagePng, DamagedFilesAreRefused)
{
    Bytes rows(16 * 16 * 3);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<uint8_t>(i * 7);
    const Bytes good = writePng(spec(16, 16, PNG_COLOR_TYPE_RGB, 8, rows));
    // Keeps the patched offsets 16 and 45 inside the file.
    ASSERT_GT(good.size(), 60u);
    for (size_t n = 0; n < good.size(); ++n) { // every truncation
        cPNGImage image;
        // Stricter than the JPEG reader: even a file that lacks only its last byte is refused.
        EXPECT_EQ(load(image, Bytes(good.begin(), good.begin() + n)), 1) << n;
        EXPECT_FALSE(image.HasPixels());
    }
    Bytes badSignature = good;
    badSignature[1] = 'X';
    Bytes badCrc = good;
    // The signature takes 8 bytes, the header chunk 25 and the next chunk's length and type 8
    // more, so its data starts at offset 41. The XOR changes the byte whatever it was.
    badCrc[45] ^= 0x55; // inside the image data: CRC mismatch
    Bytes hugeHeader = good;
    // The width is a big-endian number at offset 16, behind the signature and the chunk's length
    // and type, so this is its highest byte.
    hugeHeader[16] = 0x7F; // width 0x7F000010
    for (const Bytes& bytes : {badSignature, badCrc, hugeHeader}) {
        cPNGImage image;
        EXPECT_EQ(load(image, bytes), 1);
        uint32_t px = 0;
        // Blitting from an image whose load failed must report -1 and not touch missing pixels.
        EXPECT_EQ(
            image.BlitTo(sImgRect{0, 0, 1, 1}, sImgTarget{&px, 0, 0, 4, 4}, kTexFormatA8R8G8B8),
            -1);
    }
    cPNGImage none;
    EXPECT_EQ(none.LoadFromMemory(nullptr, 10), 1);
    // A real buffer with size 0 is refused just as a null one with a size is.
    EXPECT_EQ(none.LoadFromMemory(memAlloc(4), 0), 1);
}

} // namespace

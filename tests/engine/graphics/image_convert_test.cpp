// Pixel converters: layout table per target format, alpha and key merges, scaling, dither.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/graphics/cFileImage.h"
#include "engine/graphics/imgConvert.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One source pixel of colour red 200, green 100, blue 50, alpha 128 in each source layout.
struct SourceCase {
    const char* name;
    sTextureFormat layout;
    // Bytes in memory order, so the same colour is written differently for each layout.
    Bytes pixel;
};

// A palette whose entry 7 is that colour (blue, green, red).
Bytes testPalette()
{
    Bytes p(768, 0);
    // Entry 7 starts at byte 3 x 7 = 21. The other entries stay black, so a wrong index shows in
    // the result.
    p[21] = 50, p[22] = 100, p[23] = 200;
    return p;
}

uint32_t convertOne(const SourceCase& s, const sTextureFormat& to)
{
    static const Bytes palette = testPalette();
    // The palette is handed over for every layout, though only the indexed one needs it. With a
    // single row, the pitch of 4 suits each pixel size.
    sImgSource src{s.pixel.data(), 1, 1, 4, s.layout, palette.data()};
    // The target starts with a known pattern, so bytes written beyond a 2- or 3-byte pixel can be
    // detected.
    uint32_t out = 0xDEADBEEF;
    sImgTarget t{&out, 0, 0, static_cast<int>(to.bytesPerPixel), 4};
    // ASSERT_EQ cannot be used here, because it returns without a value and this function has a
    // result.
    EXPECT_EQ(imgConvert(src, sImgRect{0, 0, 1, 1}, t, to), 0) << s.name;
    // Four bytes are handled apart because shifting a 32-bit 1 by 32 is undefined; 2 bytes give
    // 0xFFFF and 3 give 0xFFFFFF. The pixel's first bytes are taken as the low bits, which assumes
    // a little-endian machine.
    const uint32_t written =
        to.bytesPerPixel == 4 ? 0xFFFFFFFFu : (1u << (8 * to.bytesPerPixel)) - 1;
    EXPECT_EQ(out & ~written, 0xDEADBEEF & ~written) << s.name << ": wrote past the pixel";
    return out & written;
}

TEST(ImageConvert, TableOfSourcesAndTargets)
{
    // The order must match the columns of expected[]. The last source's bytes 86 65 read as
    // 0x6586, that is red 25, green 12, blue 6; times 8 this is 200, 96, 48, so its green and blue
    // differ slightly from the others.
    const SourceCase sources[] = {
        {"BGRA (TGA 32)", kImgLayoutBGRA, {50, 100, 200, 128}},
        {"RGBA (PNG 32)", kImgLayoutRGBA, {200, 100, 50, 128}},
        {"BGR (TGA 24)", kImgLayoutBGR, {50, 100, 200}},
        {"RGB (PNG/JPEG 24)", kImgLayoutRGB, {200, 100, 50}},
        {"indexed", kImgLayoutIndexed, {7}},
        {"X1R5G5B5 (TGA 16)", kImgLayoutX1R5G5B5, {0x86, 0x65}},
    };
    struct Target {
        const char* name;
        sTextureFormat format;
        uint32_t expected[6]; // per source above
    };
    // Channels are cut, not rounded: for R5G6B5, 200 >> 3 = 25, 100 >> 2 = 25 and 50 >> 3 = 6 make
    // 0xCB26. Alpha 128 becomes 1 in one bit and 8 in four. The 24-bit and indexed sources fill
    // the top byte of the 32-bit targets with FF but leave the alpha bits of A1R5G5B5 and A4R4G4B4
    // at 0, and the 16-bit source leaves alpha at 0 throughout.
    const Target targets[] = {
        {"A8R8G8B8",
         kTexFormatA8R8G8B8,
         {0x80C86432, 0x80C86432, 0xFFC86432, 0xFFC86432, 0xFFC86432, 0x00C86030}},
        {"X8R8G8B8",
         kTexFormatX8R8G8B8,
         {0x00C86432, 0x00C86432, 0xFFC86432, 0xFFC86432, 0xFFC86432, 0x00C86030}},
        {"R8G8B8", kTexFormatR8G8B8, {0xC86432, 0xC86432, 0xC86432, 0xC86432, 0xC86432, 0xC86030}},
        {"R5G6B5", kTexFormatR5G6B5, {0xCB26, 0xCB26, 0xCB26, 0xCB26, 0xCB26, 0xCB06}},
        {"X1R5G5B5", kTexFormatX1R5G5B5, {0x6586, 0x6586, 0x6586, 0x6586, 0x6586, 0x6586}},
        {"A1R5G5B5", kTexFormatA1R5G5B5, {0xE586, 0xE586, 0x6586, 0x6586, 0x6586, 0x6586}},
        {"A4R4G4B4", kTexFormatA4R4G4B4, {0x8C63, 0x8C63, 0x0C63, 0x0C63, 0x0C63, 0x0C63}},
    };
    for (const Target& t : targets)
        for (int s = 0; s < 6; ++s)
            EXPECT_EQ(convertOne(sources[s], t.format), t.expected[s])
                << sources[s].name << " -> " << t.name;
}

// A 3 x 2 RGB source with distinct pixels: value of pixel (x, y) is red = 10y + x.
struct Grid {
    Bytes pixels;
    sImgSource src;
    // src points into this object's own pixels, so a copied Grid would still read the original's.
    // The rows are 9 bytes apart, and their reds are 0, 1, 2 and 10, 11, 12.
    Grid() : pixels(3 * 3 * 2, 0)
    {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                pixels[(y * 3 + x) * 3] = static_cast<uint8_t>(10 * y + x);
        src = sImgSource{pixels.data(), 3, 2, 9, kImgLayoutRGB, nullptr};
    }
};

std::vector<uint32_t> redsOf(const std::vector<uint32_t>& argb)
{
    std::vector<uint32_t> r;
    for (uint32_t v : argb)
        r.push_back((v >> 16) & 0xFF);
    return r;
}

TEST(ImageConvert, NegativeSizesWalkBackwards)
{
    Grid g;
    std::vector<uint32_t> out(6, 0);
    sImgTarget t{out.data(), 0, 0, 4, 12};
    // A negative size starts at the given pixel, included, and moves left or up, while the target
    // is still filled from its top left. From (2, 1) this reads columns 2, 1, 0 of row 1 and then
    // of row 0: a turn by 180 degrees.
    ASSERT_EQ(imgConvert(g.src, sImgRect{2, 1, -3, -2}, t, kTexFormatA8R8G8B8), 0);
    EXPECT_EQ(redsOf(out), (std::vector<uint32_t>{12, 11, 10, 2, 1, 0}));
    // Only the height is negative, so the rows swap and each keeps its direction.
    ASSERT_EQ(imgConvert(g.src, sImgRect{0, 1, 3, -2}, t, kTexFormatA8R8G8B8), 0);
    EXPECT_EQ(redsOf(out), (std::vector<uint32_t>{10, 11, 12, 0, 1, 2}));
}

TEST(ImageConvert, TargetOffsetAndPitch)
{
    Grid g;
    std::vector<uint32_t> out(4 * 4, 0);
    // The target region starts at column 1, row 2 of a 4 x 4 image, so source pixel (1, 0) lands
    // at (1, 2) and (2, 1) at (2, 3).
    sImgTarget t{out.data(), 1, 2, 4, 16};
    ASSERT_EQ(imgConvert(g.src, sImgRect{1, 0, 2, 2}, t, kTexFormatA8R8G8B8), 0);
    EXPECT_EQ((out[2 * 4 + 1] >> 16) & 0xFF, 1u);
    EXPECT_EQ((out[3 * 4 + 2] >> 16) & 0xFF, 12u);
    EXPECT_EQ(out[0], 0u);
    // This is the pixel just right of the two columns written.
    EXPECT_EQ(out[2 * 4 + 3], 0u);
}

TEST(ImageConvert, RegionsOutsideTheSourceAreRefused)
{
    Grid g;
    std::vector<uint32_t> out(8, 0x12345678);
    sImgTarget t{out.data(), 0, 0, 4, 16};
    // The rectangles leave the 3 x 2 source on different sides, some by walking backwards: from x
    // 0, a width of -2 reaches column -1. In the one with x 0x7FFFFFFF, x + width overflows an
    // int, so a plain sum could wrap to a negative number and pass a bounds test.
    const sImgRect bad[] = {{0, 0, 4, 1},         {-1, 0, 2, 1}, {0, 1, 1, 2},
                            {0, 0, -2, 1},        {2, 1, 1, -3}, {0x7FFFFFFF, 0, 2, 1},
                            {0, 0, 0x7FFFFFFF, 1}};
    for (const sImgRect& r : bad) {
        EXPECT_EQ(imgConvert(g.src, r, t, kTexFormatA8R8G8B8), -1);
        EXPECT_EQ(imgConvertScaled(g.src, r, t, 2, 2, kTexFormatA8R8G8B8), -1);
        EXPECT_EQ(imgMergeAlpha(g.src, r, t, 8, 24), -1);
    }
    // A refused call must not write any pixel, so the region has to be checked before the first
    // write.
    EXPECT_EQ(out, std::vector<uint32_t>(8, 0x12345678));
    sImgSource none = g.src;
    none.pixels = nullptr;
    EXPECT_EQ(imgConvert(none, sImgRect{0, 0, 1, 1}, t, kTexFormatA8R8G8B8), -1);
    // The region and pitch fit here, so the missing palette alone is the reason for the refusal.
    sImgSource noPalette{g.pixels.data(), 3, 2, 3, kImgLayoutIndexed, nullptr};
    EXPECT_EQ(imgConvert(noPalette, sImgRect{0, 0, 1, 1}, t, kTexFormatA8R8G8B8), -1);
}

TEST(ImageConvert, AlphaMergeTakesTheChannelOfEachSourceSize)
{
    const Bytes palette = testPalette(); // entry 7: blue 50
    struct Case {
        sTextureFormat layout;
        Bytes pixel;
        uint32_t alpha8;
    } cases[] = {
        {kImgLayoutIndexed, {7}, 50},          // palette entry's first byte
        {kImgLayoutBGR, {90, 1, 2}, 90},       // first byte
        {kImgLayoutRGBA, {1, 2, 3, 200}, 200}, // fourth byte
    };
    for (const Case& c : cases) {
        sImgSource src{c.pixel.data(), 1, 1, 4, c.layout, palette.data()};
        // The alpha bits start at 0 and the colour bits with a pattern that the merge has to keep.
        uint32_t argb = 0x00ABCDEF;
        sImgTarget t{&argb, 0, 0, 4, 4};
        // The last two arguments are the number of alpha bits and their position in the target
        // pixel. With 4 and 12 below, alpha 200 becomes 200 >> 4 = 12 and the pixel 0xCFFF.
        ASSERT_EQ(imgMergeAlpha(src, sImgRect{0, 0, 1, 1}, t, 8, 24), 0);
        EXPECT_EQ(argb, (c.alpha8 << 24) | 0xABCDEF);
        uint16_t a4 = 0x0FFF;
        sImgTarget t4{&a4, 0, 0, 2, 2};
        ASSERT_EQ(imgMergeAlpha(src, sImgRect{0, 0, 1, 1}, t4, 4, 12), 0);
        EXPECT_EQ(a4, ((c.alpha8 >> 4) << 12) | 0x0FFF);
    }
    const Bytes pixel16 = {0, 0};
    // A source of two bytes per pixel has no alpha channel to take, so the merge refuses it.
    sImgSource src16{pixel16.data(), 1, 1, 2, kImgLayoutX1R5G5B5, nullptr};
    uint32_t argb = 0;
    EXPECT_EQ(imgMergeAlpha(src16, sImgRect{0, 0, 1, 1}, sImgTarget{&argb, 0, 0, 4, 4}, 8, 24), -1);
}

TEST(ImageConvert, ColourKeyNeedsAllThreeBytesBlack)
{
    Bytes palette(768, 0xFF);
    // Entries 1 to 3 each have some zero bytes. A test of the first byte alone would also take
    // entries 1 and 2 for the key colour.
    const uint8_t entries[][3] = {{0, 0, 0}, {0, 200, 100}, {0, 0, 1}, {1, 0, 0}};
    for (int i = 0; i < 4; ++i)
        std::memcpy(&palette[3 * i], entries[i], 3);
    const Bytes indices = {0, 1, 2, 3};
    sImgSource src{indices.data(), 4, 1, 4, kImgLayoutIndexed, palette.data()};
    std::vector<uint32_t> out(4, 0x00112233);
    // A key pixel keeps its alpha bits at 0, while the others get all of them set; the colour bits
    // stay as they were.
    ASSERT_EQ(imgMergeKey(src, sImgRect{0, 0, 4, 1}, sImgTarget{out.data(), 0, 0, 4, 16}, 8, 24),
              0);
    EXPECT_EQ(out, (std::vector<uint32_t>{0x00112233, 0xFF112233, 0xFF112233, 0xFF112233}));
    std::vector<uint16_t> out16(4, 0x7FFF);
    ASSERT_EQ(imgMergeKey(src, sImgRect{0, 0, 4, 1}, sImgTarget{out16.data(), 0, 0, 2, 8}, 1, 15),
              0);
    EXPECT_EQ(out16, (std::vector<uint16_t>{0x7FFF, 0xFFFF, 0xFFFF, 0xFFFF}));
    const Bytes rgb = {0, 0, 0};
    // The pixel is black and the region valid, so it is the layout that is refused: the key merge
    // needs palette indices.
    sImgSource notIndexed{rgb.data(), 1, 1, 3, kImgLayoutRGB, nullptr};
    EXPECT_EQ(
        imgMergeKey(notIndexed, sImgRect{0, 0, 1, 1}, sImgTarget{out.data(), 0, 0, 4, 4}, 8, 24),
        -1);
}

TEST(ImageConvert, ScaledDownAveragesBoxes)
{
    // 4 x 2 grey-ish RGB pixels: reds 0, 10, 20, 30 / 40, 50, 60, 70.
    Bytes pixels(4 * 2 * 3, 0);
    for (int i = 0; i < 8; ++i)
        pixels[3 * i] = static_cast<uint8_t>(10 * i);
    sImgSource src{pixels.data(), 4, 2, 12, kImgLayoutRGB, nullptr};
    // AB marks the top byte, which the averaging leaves alone, whereas imgConvert writes FF there
    // for this layout.
    std::vector<uint32_t> out(2, 0xAB000000);
    ASSERT_EQ(imgConvertScaled(src, sImgRect{0, 0, 4, 2}, sImgTarget{out.data(), 0, 0, 4, 8}, 2, 1,
                               kTexFormatA8R8G8B8),
              0);
    // Boxes of 2 x 2: (0+10+40+50)/4 = 25, (20+30+60+70)/4 = 45; alpha bits kept.
    EXPECT_EQ(out, (std::vector<uint32_t>{0xAB190000, 0xAB2D0000}));
}

TEST(ImageConvert, ScaledUpPicksPixelsAndNegativeSizeMeansSource)
{
    Grid g;
    std::vector<uint32_t> out(6 * 2, 0);
    // Each source pixel covers 6 / 3 = 2 columns and the single row is repeated, so enlarging adds
    // no new values.
    ASSERT_EQ(imgConvertScaled(g.src, sImgRect{0, 0, 3, 1}, sImgTarget{out.data(), 0, 0, 4, 24}, 6,
                               2, kTexFormatA8R8G8B8),
              0);
    EXPECT_EQ(redsOf(out), (std::vector<uint32_t>{0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2}));
    std::vector<uint32_t> same(6, 0);
    // A target size of -1 stands for the size of the source region, which makes this a plain 3 x 2
    // copy.
    ASSERT_EQ(imgConvertScaled(g.src, sImgRect{0, 0, 3, 2}, sImgTarget{same.data(), 0, 0, 4, 12},
                               -1, -1, kTexFormatA8R8G8B8),
              0);
    EXPECT_EQ(redsOf(same), (std::vector<uint32_t>{0, 1, 2, 10, 11, 12}));
}

TEST(ImageConvert, ScaledAlphaAndKey)
{
    Bytes palette(768, 0);
    palette[3] = 255; // entry 1: blue 255, so not black
    const Bytes indices = {0, 1, 1, 1};
    sImgSource src{indices.data(), 4, 1, 4, kImgLayoutIndexed, palette.data()};
    std::vector<uint32_t> out(2, 0x00FFFFFF);
    // The key is averaged as coverage, 0 for black and 255 for the rest, so a box across an edge
    // gets partial alpha.
    ASSERT_EQ(imgMergeKeyScaled(src, sImgRect{0, 0, 4, 1}, sImgTarget{out.data(), 0, 0, 4, 8}, 2, 1,
                                8, 24),
              0);
    EXPECT_EQ(out, (std::vector<uint32_t>{0x80FFFFFF, 0xFFFFFFFF})); // (0+255)/2 rounds to 128
    ASSERT_EQ(imgMergeAlphaScaled(src, sImgRect{0, 0, 4, 1}, sImgTarget{out.data(), 0, 0, 4, 8}, 1,
                                  1, 8, 24),
              0);
    EXPECT_EQ(out[0], 0xBFFFFFFF); // blue bytes 0, 255, 255, 255 average 191
}

TEST(ImageConvert, DitherReducesBytesAndKeepsTheMeanLevel)
{
    const int w = 16, h = 16;
    Bytes pixels(w * h * 4);
    for (int i = 0; i < w * h; ++i) {
        pixels[4 * i] = 100;
        pixels[4 * i + 1] = 100;
        pixels[4 * i + 2] = 250;
        pixels[4 * i + 3] = 77;
    }
    Bytes same = pixels;
    // With 8 bits in each position there is nothing to reduce, and the pixels must come back
    // unchanged.
    imgDither(same.data(), w, h, w * 4, 4, 8, 8, 8);
    EXPECT_EQ(same, pixels);
    // The last three arguments are the bits to keep for the first, second and third byte of a
    // pixel.
    imgDither(pixels.data(), w, h, w * 4, 4, 5, 6, 5);
    long sum0 = 0, sum1 = 0;
    for (int i = 0; i < w * h; ++i) {
        // Bytes keep their 8-bit scale: 5 bits leave multiples of 8, and 6 bits leave multiples of
        // 4.
        EXPECT_EQ(pixels[4 * i] % 8, 0);
        EXPECT_EQ(pixels[4 * i + 1] % 4, 0);
        // 250 lies above 248 = 31 x 8, the highest 5-bit level. Going up would give 256, which
        // wraps to 0 in a byte.
        EXPECT_LE(pixels[4 * i + 2], 248);
        EXPECT_EQ(pixels[4 * i + 3], 77);
        sum0 += pixels[4 * i];
        sum1 += pixels[4 * i + 1];
    }
    // 100 is halfway between the 5-bit levels 96 and 104, so simply cutting bits would give a mean
    // of 96. In 6 bits 100 is itself a level, 25 x 4.
    EXPECT_NEAR(sum0 / double(w * h), 100.0, 2.0);
    EXPECT_NEAR(sum1 / double(w * h), 100.0, 1.0);
    std::vector<int> levels0;
    for (int i = 0; i < w * h; ++i)
        if (std::find(levels0.begin(), levels0.end(), pixels[4 * i]) == levels0.end())
            levels0.push_back(pixels[4 * i]);
    EXPECT_GE(levels0.size(), 2u); // 100 lies between two 5-bit levels: both appear

    // No bits at all: every byte of that position becomes 0; a negative count counts as 0.
    Bytes rgb(w * 3, 200);
    imgDither(rgb.data(), w, 1, w * 3, 3, 0, -3, 8);
    for (int i = 0; i < w; ++i) {
        EXPECT_EQ(rgb[3 * i], 0);
        EXPECT_EQ(rgb[3 * i + 1], 0);
        EXPECT_EQ(rgb[3 * i + 2], 200);
    }
}

TEST(ImageConvert, GreyRampIsIdentity)
{
    // Entries take three bytes each, so entry i starts at 3 x i.
    const uint8_t* ramp = imgGreyRamp();
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(ramp[3 * i], i);
        ASSERT_EQ(ramp[3 * i + 2], i);
    }
}

} // namespace

// TGA reader: layouts, both row orders, colour key, header checks.
#include <gtest/gtest.h>

#include "engine/graphics/cTGAImage.h"
#include "image_fixtures.h"

namespace {

using namespace imgtest;

// 2 x 2 24-bit image, rows as stored: row 0 = blue, green pixels; row 1 = red, white.
TgaSpec rgb2x2(int descriptor)
{
    // Only the descriptor differs between callers. The pixel bytes stay the same, so any
    // difference in the result comes from the row order.
    TgaSpec s;
    s.width = s.height = 2;
    s.descriptor = descriptor;
    // TGA stores blue, green, red, so 255, 0, 0 is a blue pixel.
    s.pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    return s;
}

TEST(ImageTga, BothOriginsAreAddressedTopDown)
{
    cTGAImage bottomUp, topDown;
    // Bit 0x20 of the descriptor marks a file whose first stored row is the top one. With it
    // clear, the first stored row is the bottom one.
    ASSERT_EQ(load(bottomUp, writeTga(rgb2x2(0x00))), 0);
    ASSERT_EQ(load(topDown, writeTga(rgb2x2(0x20))), 0);
    EXPECT_FALSE(bottomUp.IsTopDown());
    EXPECT_TRUE(topDown.IsTopDown());
    // Stored row 0 is the bottom row of a bottom-up file and the top row of a top-down one.
    EXPECT_EQ(blitAll(bottomUp, kTexFormatA8R8G8B8),
              (std::vector<uint32_t>{0xFFFF0000, 0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00}));
    // Same order as stored: blue, green, then red, white.
    EXPECT_EQ(blitAll(topDown, kTexFormatA8R8G8B8),
              (std::vector<uint32_t>{0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF}));
    // A region below the top: row 1 of a bottom-up image is stored row 0.
    uint32_t one = 0;
    ASSERT_EQ(
        bottomUp.BlitTo(sImgRect{1, 1, 1, 1}, sImgTarget{&one, 0, 0, 4, 4}, kTexFormatA8R8G8B8), 0);
    // Column 1 of stored row 0 is the green pixel. Flipping within the region instead of the whole
    // image would give another colour.
    EXPECT_EQ(one, 0xFF00FF00u);
    // Scaled up, the top rows come from the top row too.
    std::vector<uint32_t> big(4 * 4, 0xFF000000);
    ASSERT_EQ(bottomUp.BlitScaledTo(sImgRect{0, 0, 2, 2}, sImgTarget{big.data(), 0, 0, 4, 16}, 4, 4,
                                    kTexFormatA8R8G8B8),
              0);
    // Each source pixel covers a 2 x 2 square, so the corners tell the orientation: red top left,
    // white top right, green bottom right.
    EXPECT_EQ(big[0], 0xFFFF0000u);
    EXPECT_EQ(big[3], 0xFFFFFFFFu);
    EXPECT_EQ(big[15], 0xFF00FF00u);
    // Two rows of 8 bytes, wider than the 6 bytes that two 24-bit pixels need.
    std::vector<uint8_t> rows(2 * 8, 0);
    ASSERT_EQ(bottomUp.CopyRows(rows.data(), 8), 0);
    EXPECT_EQ(rows[0], 0); // top row first: red pixel (blue byte 0, red byte 255)
    EXPECT_EQ(rows[2], 255);
}

TEST(ImageTga, SixteenAndThirtyTwoBitLayouts)
{
    TgaSpec s16;
    s16.bits = 16;
    // The pair is the little-endian word 0x6586, or 0 11001 01100 00110 in bits.
    s16.pixels = {0x86, 0x65}; // red 25, green 12, blue 6 (5 bits each)
    cTGAImage a;
    ASSERT_EQ(load(a, writeTga(s16)), 0);
    EXPECT_EQ(blitAll(a, kTexFormatX1R5G5B5), (std::vector<uint32_t>{0x6586}));
    // Five bits widen by a plain shift of three with no low bits filled in: 25 gives 200, 12 gives
    // 96, 6 gives 48. The clear top bit becomes alpha 0.
    EXPECT_EQ(blitAll(a, kTexFormatA8R8G8B8), (std::vector<uint32_t>{0x00C86030}));

    TgaSpec s32;
    s32.bits = 32;
    // The low four descriptor bits count the alpha bits, here 8. Bit 0x20 is clear, which makes no
    // difference for one row.
    s32.descriptor = 8;
    s32.pixels = {50, 100, 200, 128};
    cTGAImage b;
    ASSERT_EQ(load(b, writeTga(s32)), 0);
    EXPECT_EQ(b.GetBitsPerPixel(), 32);
    EXPECT_EQ(blitAll(b, kTexFormatA8R8G8B8), (std::vector<uint32_t>{0x80C86432}));
    // Each channel keeps its upper four bits: 128, 200, 100, 50 become 8, C, 6, 3.
    EXPECT_EQ(blitAll(b, kTexFormatA4R4G4B4), (std::vector<uint32_t>{0x8C63}));
}

TEST(ImageTga, PaletteAtOffset786AndGreyWithoutMap)
{
    Bytes map(768, 0);
    // Three bytes per entry, so entry 5 starts at byte 15 of the map.
    map[3 * 5] = 10, map[3 * 5 + 1] = 20, map[3 * 5 + 2] = 30; // entry 5: blue 10, red 30
    const Bytes file = writeTga(paletteTga(1, 1, {5}, map));
    // 18 header bytes, 256 x 3 map bytes and one pixel: the index lies at offset 786.
    ASSERT_EQ(file.size(), 787u);
    cTGAImage mapped;
    ASSERT_EQ(load(mapped, file), 0);
    EXPECT_EQ(blitAll(mapped, kTexFormatA8R8G8B8), (std::vector<uint32_t>{0xFF1E140A}));
    // The palette keeps the file's order, blue first, so byte 15 is the blue of entry 5.
    EXPECT_EQ(mapped.GetPalette()[15], 10);

    TgaSpec grey;
    grey.imageType = 3;
    grey.bits = 8;
    grey.pixels = {77};
    const Bytes greyFile = writeTga(grey);
    // Header and pixel only. A grey file carries no map, so its pixel follows the 18-byte header
    // at once.
    ASSERT_EQ(greyFile.size(), 19u);
    cTGAImage g;
    ASSERT_EQ(load(g, greyFile), 0);
    EXPECT_EQ(blitAll(g, kTexFormatA8R8G8B8), (std::vector<uint32_t>{0xFF4D4D4D}));
    // With no map of its own the image answers with the common grey ramp, under which 77 shows as
    // 0x4D in each colour.
    EXPECT_EQ(g.GetPalette(), imgGreyRamp());
}

TEST(ImageTga, ColourKeyFlagFollowsUsedEntriesOnly)
{
    // All entries are white except the two set below, so index 2 stands for an ordinary opaque
    // colour.
    Bytes map(768, 0xFF);
    map[0] = map[1] = map[2] = 0;           // entry 0 black
    map[3] = 0, map[4] = 200, map[5] = 100; // entry 1: blue 0 only
    cTGAImage usesBlack, unusedBlack, blueZero;
    // The three files share one map and differ only in their indices: one uses black, one leaves
    // it unused, and one uses a colour that merely has a blue byte of 0.
    ASSERT_EQ(load(usesBlack, writeTga(paletteTga(2, 1, {0, 2}, map))), 0);
    ASSERT_EQ(load(unusedBlack, writeTga(paletteTga(2, 1, {2, 2}, map))), 0);
    ASSERT_EQ(load(blueZero, writeTga(paletteTga(2, 1, {1, 2}, map))), 0);
    EXPECT_TRUE(usesBlack.HasFlags(IMG_FLAG_COLORKEY));
    EXPECT_FALSE(unusedBlack.HasFlags(IMG_FLAG_COLORKEY));
    EXPECT_FALSE(blueZero.HasFlags(IMG_FLAG_COLORKEY));

    // The mask: black is transparent, a colour whose blue byte is 0 stays opaque.
    cTGAImage mixed;
    ASSERT_EQ(load(mixed, writeTga(paletteTga(3, 1, {0, 1, 2}, map))), 0);
    std::vector<uint16_t> a1r5g5b5(3, 0);
    // Two bytes per pixel and six per row, for three 16-bit pixels.
    sImgTarget t{a1r5g5b5.data(), 0, 0, 2, 6};
    ASSERT_EQ(mixed.BlitTo(sImgRect{0, 0, 3, 1}, t, kTexFormatA1R5G5B5), 0);
    // Runs after the colour blit on the same pixels. The 1 and 15 place a one-bit mask at bit 15,
    // and the colour bits below it must survive.
    ASSERT_EQ(mixed.BlitKeyTo(sImgRect{0, 0, 3, 1}, t, 1, 15), 0);
    EXPECT_EQ(a1r5g5b5[0] & 0x8000, 0);
    EXPECT_EQ(a1r5g5b5[1] & 0x8000, 0x8000);
    EXPECT_EQ(a1r5g5b5[2] & 0x8000, 0x8000);
    // Eight bits go down to five by dropping the low three: 100 becomes 12 and 200 becomes 25.
    EXPECT_EQ(a1r5g5b5[1] & 0x7FFF, (12 << 10) | (25 << 5)); // red 100, green 200, blue 0

    TgaSpec rgb = rgb2x2(0);
    cTGAImage trueColour;
    ASSERT_EQ(load(trueColour, writeTga(rgb)), 0);
    // A true-colour image has no palette indices to test against the key, so the call is refused.
    EXPECT_EQ(trueColour.BlitKeyTo(sImgRect{0, 0, 1, 1}, t, 1, 15), -1);
}

TEST(ImageTga, AlphaImageGivesItsFirstByte)
{
    TgaSpec grey;
    grey.imageType = 3;
    grey.bits = 8;
    grey.width = 2;
    grey.pixels = {0, 200};
    cTGAImage alpha;
    ASSERT_EQ(load(alpha, writeTga(grey)), 0);
    std::vector<uint32_t> page = {0x00102030, 0x00405060};
    ASSERT_EQ(alpha.BlitAlphaTo(sImgRect{0, 0, 2, 1}, sImgTarget{page.data(), 0, 0, 4, 8}, 8, 24),
              0);
    // The grey values 0 and 200 = 0xC8 land in the top byte, and the colours already on the page
    // stay as they were.
    EXPECT_EQ(page, (std::vector<uint32_t>{0x00102030, 0xC8405060}));
}

TEST(ImageTga, IdFieldIsSkipped)
{
    TgaSpec s;
    s.idLength = 3;
    // The id sits between header and pixels. A reader that did not skip it would take the pixel
    // from these letters and give 0xFF636261.
    s.id = {'a', 'b', 'c'};
    s.pixels = {1, 2, 3};
    cTGAImage image;
    ASSERT_EQ(load(image, writeTga(s)), 0);
    EXPECT_EQ(blitAll(image, kTexFormatA8R8G8B8), (std::vector<uint32_t>{0xFF030201}));
}

TEST(ImageTga, DamagedHeadersAreRefused)
{
    // Starts each case from a valid 2 x 2 file and changes one thing, so a refusal can be traced
    // to that change.
    auto with = [](auto change) {
        TgaSpec s = rgb2x2(0);
        change(s);
        return writeTga(s);
    };
    Bytes map(768, 0);
    // The name goes into the failure message. The lying headers describe more than the file has:
    // its 12 pixel bytes follow an 18-byte header, so an id of 200 bytes runs far past the end.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"header cut", Bytes(17, 0)},
        {"run-length", with([](TgaSpec& s) { s.imageType = 10; })},
        {"no image", with([](TgaSpec& s) { s.imageType = 0; })},
        {"15 bits", with([](TgaSpec& s) { s.bits = 15; })},
        {"zero width", with([](TgaSpec& s) { s.width = 0; })},
        {"zero height", with([](TgaSpec& s) { s.height = 0; })},
        {"huge", with([](TgaSpec& s) { s.width = s.height = 65535; })},
        {"grey of 24 bits", with([](TgaSpec& s) { s.imageType = 3; })},
        {"pixels cut", with([](TgaSpec& s) { s.pixels.pop_back(); })},
        {"id past the end", with([](TgaSpec& s) { s.idLength = 200; })},
        {"short colour map", writeTga([&] {
             // The map is complete for the 16 entries it declares, 48 bytes, so the refusal is for
             // its length and not for missing data.
             TgaSpec s = paletteTga(1, 1, {0}, Bytes(16 * 3, 0));
             s.mapLength = 16;
             return s;
         }())},
        {"32-bit colour map", writeTga([&] {
             // 256 entries of four bytes are all present. Only the entry size is not accepted.
             TgaSpec s = paletteTga(1, 1, {0}, Bytes(1024, 0));
             s.mapEntryBits = 32;
             return s;
         }())},
        {"colour map cut",
         [&] {
             // The whole file is 787 bytes and its map ends at offset 786, so a cut at 400 falls
             // inside the map.
             Bytes b = writeTga(paletteTga(1, 1, {0}, map));
             b.resize(400);
             return b;
         }()},
    };
    for (const auto& [name, bytes] : cases) {
        cTGAImage image;
        EXPECT_EQ(load(image, bytes), 1) << name;
        // After a refusal the image must be as good as unloaded: no pixels, no width, and blits
        // that return -1.
        EXPECT_FALSE(image.HasPixels()) << name;
        EXPECT_EQ(image.GetWidth(), 0) << name;
        uint32_t px = 0;
        EXPECT_EQ(
            image.BlitTo(sImgRect{0, 0, 1, 1}, sImgTarget{&px, 0, 0, 4, 4}, kTexFormatA8R8G8B8), -1)
            << name;
    }
    cTGAImage none;
    EXPECT_EQ(none.LoadFromMemory(nullptr, 100), 1);
}

TEST(ImageTga, EveryTruncationIsRefused)
{
    Bytes map(768, 0x40);
    // One file without a map, 30 bytes, and one with, 790 bytes, so the cuts pass through header,
    // map and pixels.
    const Bytes files[] = {writeTga(rgb2x2(0)), writeTga(paletteTga(2, 2, {0, 1, 2, 3}, map))};
    for (const Bytes& full : files)
        for (size_t n = 0; n < full.size(); ++n) {
            cTGAImage image;
            EXPECT_EQ(load(image, Bytes(full.begin(), full.begin() + n)), 1) << n;
        }
}

TEST(ImageTga, DitherChangesTrueColourOnly)
{
    TgaSpec s;
    s.width = 4;
    // Four pixels of three bytes. 101 is 0x65, with low bits set, so an image left undithered
    // would fail the masks below.
    s.pixels = Bytes(12, 101);
    cTGAImage image;
    ASSERT_EQ(load(image, writeTga(s)), 0);
    image.Dither(5, 6, 5);
    for (uint32_t v : blitAll(image, kTexFormatA8R8G8B8)) {
        // Five bits for blue clear its low three bits and six for green clear its low two.
        EXPECT_EQ(v & 0x07, 0u);
        EXPECT_EQ((v >> 8) & 0x03, 0u);
    }
    Bytes map(768, 101);
    cTGAImage indexed;
    ASSERT_EQ(load(indexed, writeTga(paletteTga(1, 1, {3}, map))), 0);
    indexed.Dither(5, 6, 5);
    // An indexed image must come through unchanged: its bytes are palette indices, and altering
    // them would pick other colours.
    EXPECT_EQ(blitAll(indexed, kTexFormatA8R8G8B8), (std::vector<uint32_t>{0xFF656565}));
}

} // namespace

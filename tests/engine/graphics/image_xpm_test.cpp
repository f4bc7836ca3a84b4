// XPM reader and the built-in font page with its glyph table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/builtInFontPage.h"
#include "engine/graphics/cXPMImage.h"
#include "image_fixtures.h"

namespace {

using namespace imgtest;

// Here a null buffer of size 0 is the normal call, while the other readers refuse it: the table
// was handed over in the constructor and no file bytes are needed.
int loadXpm(cXPMImage& image)
{
    return image.LoadFromMemory(nullptr, 0);
}

TEST(ImageXpm, SmallTableDecodes)
{
    // The header gives width, height, number of colours and characters per pixel. Three colour
    // lines and two rows follow, six lines in all, and the space is a pixel character like any
    // other.
    const char* lines[] = {"3 2 3 1", "  c #FFFFFF", ". c None", "r c #FF8000", " .r", "rr "};
    cXPMImage image(lines, 6);
    ASSERT_EQ(loadXpm(image), 0);
    EXPECT_EQ(image.GetBitsPerPixel(), 32);
    // Row " .r" reads as white, transparent, orange. "None" becomes 0 in all four bytes, so it has
    // no colour either.
    EXPECT_EQ(blitAll(image, kTexFormatA8R8G8B8),
              (std::vector<uint32_t>{0xFFFFFFFF, 0x00000000, 0xFFFF8000, 0xFFFF8000, 0xFFFF8000,
                                     0xFFFFFFFF}));
    // The table is already in memory, so the file name plays no part in the answer.
    EXPECT_TRUE(image.ReadInfo("ignored"));
    EXPECT_EQ(image.Save("ignored", nullptr, 32, 1, 1), 0);
}

TEST(ImageXpm, DamagedTablesAreRefused)
{
    // The tables give wrong counts, missing or short lines, and sizes that are zero, negative or
    // huge. 99999 x 99999 is 9999800001 pixels, more than 32 bits can hold, and 999 colours are
    // far more than the lines present.
    const std::vector<std::vector<const char*>> tables = {
        {},
        {"3 2 2"},                                            // three numbers
        {"3 2 2 2", "  c #FFFFFF", ". c None", " . ", ". ."}, // two characters per pixel
        {"3 2 2 1", "  c #FFFFFF", ". c None", " . "},        // a row missing
        {"3 2 2 1", "  c #FFFFFF", ". c None", " . ", ". "},  // a short row
        {"3 2 2 1", "  c #FFFFFF", "", " . ", ". ."},         // a bad colour line
        {"3 2 2 1", "  c #FFFFFF", nullptr, " . ", ". ."},
        {"0 2 2 1", "  c #FFFFFF", ". c None", " . ", ". ."},
        {"3 -2 2 1", "  c #FFFFFF", ". c None", " . ", ". ."},
        {"3 2 0 1", " . ", ". ."},
        {"3 2 999 1", "  c #FFFFFF", ". c None", " . ", ". ."},
        {"99999 99999 2 1", "  c #FFFFFF", ". c None", " . ", ". ."},
    };
    for (size_t i = 0; i < tables.size(); ++i) {
        // The true line count is passed, so the reader can tell that lines are missing without
        // reading past the table.
        cXPMImage image(tables[i].data(), static_cast<int>(tables[i].size()));
        EXPECT_EQ(loadXpm(image), 1) << i;
        EXPECT_FALSE(image.HasPixels()) << i;
    }
}

TEST(ImageXpm, BuiltInPageDecodes)
{
    cXPMImage page;
    // Reading the info comes before loading on purpose: the width must be known while no pixels
    // are decoded yet.
    ASSERT_TRUE(page.ReadInfo(nullptr));
    EXPECT_EQ(page.GetWidth(), kBuiltInPageWidth);
    ASSERT_EQ(loadXpm(page), 0);
    EXPECT_EQ(page.GetWidth(), 512);
    EXPECT_EQ(page.GetHeight(), 64);
    const std::vector<uint32_t> px = blitAll(page, kTexFormatA8R8G8B8);
    ASSERT_EQ(px.size(), 512u * 64u);
    // Compared exactly, as XPM is lossless. A half-transparent or coloured pixel would mean a
    // wrong colour line.
    for (uint32_t v : px)
        ASSERT_TRUE(v == 0 || v == 0xFFFFFFFF) << std::hex << v; // white on transparent
}

// Every glyph's ink lies inside its own box; boxes lie on the page, in two rows, apart.
TEST(ImageXpm, GlyphTableMatchesThePage)
{
    const char* const* lines = builtInFontPageLines();
    EXPECT_STREQ(lines[0], "512 64 2 1");
    // Holds for each page pixel the number of the glyph whose box covers it, or -1. The ink check
    // further down relies on it.
    std::vector<int> owner(512 * 64, -1);
    for (int g = 0; g < kBuiltInGlyphCount; ++g) {
        const sBuiltInGlyph& box = kBuiltInGlyphs[g];
        // These checks come before the loops below because x and y become indices into owner.
        ASSERT_TRUE(box.y == 0 || box.y == 25) << g;
        ASSERT_GT(box.width, 0) << g;
        ASSERT_GE(box.x, 0) << g;
        ASSERT_LE(box.x + box.width, kBuiltInPageWidth) << g;
        for (int y = box.y; y < box.y + kBuiltInGlyphHeight; ++y)
            for (int x = box.x; x < box.x + box.width; ++x) {
                // Checked before the pixel is claimed, so a second box on the same pixel is
                // reported instead of taking it over.
                ASSERT_EQ(owner[y * 512 + x], -1) << "boxes " << g << " overlap";
                owner[y * 512 + x] = g;
            }
    }
    std::vector<int> ink(kBuiltInGlyphCount, 0);
    for (int y = 0; y < 64; ++y) {
        // Skips the header line and the two colour lines.
        const std::string row = lines[3 + y];
        ASSERT_EQ(row.size(), 512u);
        for (int x = 0; x < 512; ++x)
            if (row[x] == ' ') {
                // Must stay an ASSERT: the next line uses the owner as an index, and -1 would
                // point in front of the ink counts.
                ASSERT_NE(owner[y * 512 + x], -1) << "ink outside every box at " << x << "," << y;
                ++ink[owner[y * 512 + x]];
            }
    }
    EXPECT_EQ(ink[0], 0); // space
    // Starts at 1 because glyph 0, the space, has to be empty. The message adds the first code to
    // name the character.
    for (int g = 1; g < kBuiltInGlyphCount; ++g)
        EXPECT_GT(ink[g], 0) << "glyph " << g + kBuiltInFirstCode << " has no ink";
}

} // namespace

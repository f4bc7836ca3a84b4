// demodata font: glyph fonts and sheet fonts read back through the engine's font readers and
// image readers; the demo fonts hold every character of the demo texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"
#include "engine/fonts/cFontFH.h"
#include "engine/fonts/cFontNG.h"
#include "engine/graphics/imgFactory.h"
#include "demodataTestKit.h"
#include "tools/demodata/fontDescription.h"

namespace {

namespace fs = std::filesystem;

// Builds fonts from descriptions and reads the results back with the engine's own font and image
// readers, down to single pixels. The short test descriptions draw from the face at this path, so
// those tests need it installed; the demo descriptions are read from their own folder. make parses
// and writes a font, readFxml loads a glyph font back, and checkGlyphFont and inkOf compare its
// table with the page images. Sheet fonts take another way, through a cell table and one picture
// with a block for each state.
const char* const kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font is made only when parsing succeeds, so error holds the message of whichever step
// failed. Relative paths in the description end up below root.
bool make(const std::string& description, const fs::path& root, std::string& error)
{
    sFontDescription font;
    std::vector<std::string> written;
    return fontParseDescription(description, font, error) &&
           fontMake(font, root.string(), written, error);
}

// Gives null when the description does not parse, so callers test the pointer before using the
// font.
std::unique_ptr<cFontNG> readFxml(const fs::path& path)
{
    const std::string text = readText(path);
    auto font = std::make_unique<cFontNG>(path.string().c_str());
    if (!font->ParseDescription(text.data(), static_cast<int>(text.size())))
        return nullptr;
    return font;
}

// Every listed code is drawable, lies inside its page, and no two boxes overlap.
void checkGlyphFont(const cFontNG& font, const std::vector<int>& codes, const fs::path& folder)
{
    // Pages are decoded first and their real sizes compared with those the font states, since the
    // box checks below rely on the stated sizes.
    std::vector<std::unique_ptr<cFileImage>> pages;
    for (int p = 0; p < font.GetPageCount(); ++p) {
        pages.push_back(readImage(folder / font.GetPage(p).name.c_str()));
        ASSERT_TRUE(pages.back()) << font.GetPage(p).name.c_str();
        EXPECT_EQ(pages.back()->GetWidth(), font.GetPage(p).width);
        EXPECT_EQ(pages.back()->GetHeight(), font.GetPage(p).height);
    }
    struct Box {
        int page, x, y, w, h;
    };
    std::vector<Box> boxes;
    for (int code : codes) {
        const sFontGlyph* g = font.Glyph(code);
        ASSERT_NE(g, nullptr) << code;
        // A space may have an empty box, so a glyph without width still counts as drawable when
        // its right value is not 0.
        EXPECT_TRUE(g->width != 0 || g->right != 0) << "code " << code << " is not drawable";
        EXPECT_GT(g->height, 0) << code;
        ASSERT_LT(g->page, font.GetPageCount()) << code;
        EXPECT_GE(g->x, 0);
        EXPECT_GE(g->y, 0);
        // A box may end exactly at the page edge: x 120 with width 8 fits a page of 128, while
        // width 9 does not.
        EXPECT_LE(g->x + g->width, font.GetPage(g->page).width) << code;
        EXPECT_LE(g->y + g->height, font.GetPage(g->page).height) << code;
        // Each box is compared with those before it and added afterwards, so each pair is tested
        // once and no box meets itself. Boxes that only touch are allowed: one ending at x 8 and
        // one starting there do not overlap.
        for (const Box& b : boxes)
            EXPECT_FALSE(b.page == g->page && g->x < b.x + b.w && b.x < g->x + g->width &&
                         g->y < b.y + b.h && b.y < g->y + g->height)
                << "code " << code << " overlaps another box";
        boxes.push_back(Box{g->page, g->x, g->y, g->width, g->height});
    }
    // codes must not be empty, because the result of max_element is dereferenced. The exact count
    // that follows also catches glyphs nobody asked for.
    EXPECT_GE(font.GetBiggest(), *std::max_element(codes.begin(), codes.end()));
    EXPECT_EQ(font.GetNumber(), static_cast<int>(codes.size()));
}

// Ink of a glyph box: pixels with alpha, all white.
int inkOf(const cFontNG& font, cFileImage& page, int code)
{
    // The glyph must exist, and page must be the page it lies on; neither is tested here.
    const sFontGlyph* g = font.Glyph(code);
    int ink = 0;
    for (int y = g->y; y < g->y + g->height; ++y)
        for (int x = g->x; x < g->x + g->width; ++x) {
            const uint32_t p = pixelAt(page, x, y);
            // The top byte is alpha. Pixels with any alpha must be pure white, so the shape lies
            // in the alpha alone and smooth edges are not grey.
            if (p >> 24) {
                EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu) << "code " << code;
                ++ink;
            }
        }
    return ink;
}

TEST(DemodataFont, GlyphFontReadsBackAsFxmlAndPages)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(make(std::string("font f/small.fxml glyph\nface ") + kFace +
                         "\nsize 12\nline 16\nspacing 1\npage 128 64\npages 2\ncodes 32 65-90\n"
                         "codes 1040-1071\n",
                     dir.path, error))
        << error;
    auto font = readFxml(dir.path / "f/small.fxml");
    ASSERT_TRUE(font);
    EXPECT_STREQ(font->GetName(), "small");
    EXPECT_EQ(font->GetHeight(), 16);
    EXPECT_EQ(font->GetSpacing(), 1);
    EXPECT_FALSE(font->HasStates());
    ASSERT_EQ(font->GetPageCount(), 2);
    EXPECT_STREQ(font->GetPage(1).name.c_str(), "small_1.png");
    // The same codes as in the description: the space, 26 Latin capitals and 32 Cyrillic ones, 59
    // in all.
    std::vector<int> codes{32};
    for (int c = 65; c <= 90; ++c)
        codes.push_back(c);
    for (int c = 1040; c <= 1071; ++c)
        codes.push_back(c);
    checkGlyphFont(*font, codes, dir.path / "f");
    EXPECT_EQ(font->GetBiggest(), 1071);

    const sFontGlyph* a = font->Glyph('A');
    auto page = readImage(dir.path / "f" / font->GetPage(a->page).name.c_str());
    EXPECT_GT(inkOf(*font, *page, 'A'), 10);
    EXPECT_EQ(inkOf(*font, *page, ' '), 0);
    // 0x0416 is 1046, inside the range 1040-1071. Its page is looked up separately because it may
    // differ from the page of 'A'.
    const sFontGlyph* zhe = font->Glyph(0x0416);
    auto zhePage = readImage(dir.path / "f" / font->GetPage(zhe->page).name.c_str());
    EXPECT_GT(inkOf(*font, *zhePage, 0x0416), 10);
    // Letters sit on one baseline: the box bottoms of 'E' and 'H' meet the same line.
    const sFontGlyph* e = font->Glyph('E');
    const sFontGlyph* h = font->Glyph('H');
    // yOffset is negative downwards, so height - yOffset is the distance from the line top to the
    // box bottom: height 9 with yOffset -3 gives 12.
    EXPECT_EQ(e->height - e->yOffset, h->height - h->yOffset);
    EXPECT_LT(e->yOffset, 0) << "capitals start below the line top";
}

TEST(DemodataFont, TooSmallPagesAreAnError)
{
    TempDir dir;
    std::string error;
    // A page of 32 by 32 has 1024 pixels, about 39 for each of the 26 letters, far too few at size
    // 20. The maker has to report this instead of leaving letters out.
    EXPECT_FALSE(make(std::string("font f/x.fxml glyph\nface ") + kFace +
                          "\nsize 20\nline 24\npage 32 32\ncodes 65-90\n",
                      dir.path, error));
    EXPECT_NE(error.find("page"), std::string::npos) << error;
}

TEST(DemodataFont, BadDescriptionsNameTheLine)
{
    sFontDescription font;
    std::string error;
    // In turn: a setting before any font line, a range that runs backwards, a description without
    // codes, and an unknown word, which the message must repeat.
    EXPECT_FALSE(fontParseDescription("face x.ttf\n", font, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    EXPECT_FALSE(fontParseDescription("font a.fxml glyph\nsize 12\ncodes 90-65\n", font, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_FALSE(fontParseDescription("font a.fxml glyph\nsize 12\n", font, error));
    EXPECT_FALSE(fontParseDescription("font a.fxml glyph\nkerning 1\n", font, error));
    EXPECT_NE(error.find("kerning"), std::string::npos) << error;
}

TEST(DemodataFont, SheetFontReadsBackAsCellTableAndStateBlocks)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(make(std::string("font s/sheet.png sheet\nface ") + kFace +
                         "\nsize 12\nline 16\npage 60 8\nstates 3\ncodes 32 65-75 192\n"
                         "widthonly 66\n",
                     dir.path, error))
        << error;
    const std::string fh = readText(dir.path / "s/sheet.fh");
    auto sheet = std::make_unique<cFontFH>();
    ASSERT_TRUE(sheet->ParseCells(fh.data(), static_cast<int>(fh.size())));
    auto image = readImage(dir.path / "s/sheet.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 60);
    // The call takes the picture's height, not a number of blocks; the count of 3 is worked out
    // from it and the cells parsed before.
    sheet->SetBlockCount(image->GetHeight());
    EXPECT_EQ(sheet->GetBlockCount(), 3);
    EXPECT_EQ(sheet->GetCellHeight(), 16);
    EXPECT_GT(sheet->GetBlockHeight(), 16) << "the glyphs need more than one line of 60 pixels";
    const sFontCellMetrics* b = sheet->Metrics('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->left, 0.0f) << "written with its width only";
    EXPECT_GT(b->width, 0);
    // 192 is the Windows-1251 byte of U+0410. Only 192 is in the description, so asking by the
    // Unicode value must lead to the same cell.
    EXPECT_EQ(sheet->Metrics(0x0410)->width, sheet->Metrics(192)->width);
    // Each block draws the glyph in its own colour at the same place: the most opaque pixel
    // of the cell has the block's colour.
    const sFontCell* k = sheet->Cell('K');
    const sFontCellMetrics* km = sheet->Metrics('K');
    // Starting from 0 lets the first pixel with any alpha win, and a later one replaces it only
    // when it is more opaque.
    uint32_t colours[3] = {0, 0, 0};
    for (int block = 0; block < 3; ++block)
        for (int y = 0; y < 16; ++y)
            for (int x = k->x; x < k->x + km->width; ++x) {
                // Blocks are stacked downwards with the same layout, so only the row changes: with
                // a block height of 32 and k->y 16, block 2 starts reading at row 80.
                const uint32_t p = pixelAt(*image, x, block * sheet->GetBlockHeight() + k->y + y);
                if ((p >> 24) > (colours[block] >> 24))
                    colours[block] = p;
            }
    for (uint32_t& c : colours) {
        // Even the strongest pixel may be partly transparent. It must be more than half opaque,
        // and its alpha is then filled up so that the comparisons below look at the colour alone.
        EXPECT_GT(c >> 24, 0x80u);
        c |= 0xFF000000u;
    }
    EXPECT_EQ(colours[0], 0xFFFFFFFFu);
    EXPECT_EQ(colours[1], 0xFFFFE060u);
    EXPECT_EQ(colours[2], 0xFFA0A0A0u);
}

// The demo fonts: every description builds, and every character of the demo texts (English
// and Russian, the localisation table and the legacy translations) is drawable in them.
TEST(DemodataFont, DemoFontsHoldEveryCharacterOfTheDemoTexts)
{
    const fs::path source = fs::path(BRASK_FIXTURES).parent_path().parent_path();
    std::set<int> used;
    for (const fs::path& file :
         {source / "tools/demo-src/texts.tsv", source / "data/translation.ini"}) {
        const std::string text = readText(file);
        // An unreadable text would add no characters and make the drawing checks weaker without a
        // sign.
        ASSERT_FALSE(text.empty()) << file;
        // strToWide returns a buffer that the caller owns, released with memFree after the loop.
        char16_t* wide = strToWide(text.c_str());
        // Control characters such as the tabs and line ends of the table are never drawn, and
        // U+FEFF is the byte order mark, so none of them needs a glyph.
        for (const char16_t* c = wide; *c; ++c)
            if (*c >= 32 && *c != 0xFEFF)
                used.insert(*c);
        memFree(wide);
    }
    TempDir dir;
    int fonts = 0;
    for (const auto& entry : fs::directory_iterator(source / "tools/demo-src/fonts")) {
        sFontDescription description;
        std::string error;
        ASSERT_TRUE(fontParseDescription(readText(entry.path()), description, error)) << error;
        std::vector<std::string> written;
        ASSERT_TRUE(fontMake(description, dir.path.string(), written, error)) << error;
        ASSERT_EQ(written.size(), fontOutputs(description).size());
        auto font = readFxml(dir.path / description.path);
        ASSERT_TRUE(font) << description.path;
        // The page names are relative to the font file, so the checker gets the folder that holds
        // it.
        checkGlyphFont(*font, description.codes, (dir.path / description.path).parent_path());
        // The first check covers the codes the description lists; this one covers those the texts
        // need, and so finds a character missing from the list itself.
        for (int c : used) {
            const sFontGlyph* g = font->Glyph(c);
            EXPECT_TRUE(g && (g->width || g->right))
                << description.path << " lacks U+" << std::hex << c;
        }
        ++fonts;
    }
    EXPECT_EQ(fonts, 4); // the text and title fonts and the quest scroll's two
}

} // namespace

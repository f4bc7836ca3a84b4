// demodata sheet: the sheet reads back through the engine's PNG reader and its description
// through the engine's sprite-description reader, frame by frame.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/base/memAlloc.h"
#include "engine/graphics/gXmlLite.h"
#include "engine/graphics/imgFactory.h"
#include "tools/demodata/sheetDescription.h"

namespace {

namespace fs = std::filesystem;

// Sheet descriptions given as text go through the sheet maker, and the results are checked from
// the reader's side. The first test writes a picture and its xml below a temporary folder, loads
// both from memory copies, and compares pixels and cell attributes with values worked out from the
// grid. The second feeds in faulty text and checks the messages, most of them by their beginning.
std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Copies exactly the given bytes and adds no terminator, so callers pass the length to the reader
// along with the pointer.
void* memCopy(const std::string& bytes)
{
    void* buffer = memAlloc(bytes.size());
    std::memcpy(buffer, bytes.data(), bytes.size());
    return buffer;
}

// Three frames of 4 x 2 in two columns: frame n has a red pixel at (n, 0), every frame a blue
// bottom row.
const char* const kSheet = R"(
sheet s/walk.png 4 2 3 2 frameMs=40
each
rect 0 1 4 1 #0000FF
cell 0
rect 0 0 1 1 #FF0000
cell 1
rect 1 0 1 1 #FF0000
cell 2
rect 2 0 1 1 #FF0000
)";

TEST(DemodataSheet, SheetAndDescriptionReadBackThroughTheEngine)
{
    // The folder name is fixed, so what an earlier run left behind is removed before anything is
    // written.
    const fs::path root = fs::temp_directory_path() / "demodata_sheet_test";
    fs::remove_all(root);
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(sheetMakeAll(kSheet, root.string(), written, error)) << error;
    ASSERT_EQ(written.size(), 2u);

    const std::string png = readBytes(root / "s/walk.png");
    std::unique_ptr<cFileImage> image(
        imgOpenFromMemory("walk.png", memCopy(png), static_cast<int>(png.size())));
    ASSERT_NE(image, nullptr);
    // Two columns of width 4 make 8; three frames then need two rows of height 2, which makes 4.
    EXPECT_EQ(image->GetWidth(), 8);
    EXPECT_EQ(image->GetHeight(), 4);
    // Copies a single pixel into argb, so the rectangle must stay 1 x 1. The zero start value
    // makes a blit that writes nothing read as transparent black.
    auto at = [&](int x, int y) {
        uint32_t argb = 0;
        image->BlitTo(sImgRect{x, y, 1, 1}, sImgTarget{&argb, 0, 0, 4, 4}, kTexFormatA8R8G8B8);
        return argb;
    };
    EXPECT_EQ(at(0, 0), 0xFFFF0000u) << "frame 0";
    // Frame 1 starts at x 4 and its red pixel is at x 1 within it, hence 5.
    EXPECT_EQ(at(5, 0), 0xFFFF0000u) << "frame 1 at x 4";
    EXPECT_EQ(at(2, 2), 0xFFFF0000u) << "frame 2 below frame 0";
    EXPECT_EQ(at(3, 3), 0xFF0000FFu);
    // The unused fourth slot covers x 4 to 7 and y 2 to 3. This pixel would be blue if the "each"
    // section were drawn there too.
    EXPECT_EQ(at(7, 3) >> 24, 0u) << "no fourth frame";

    const std::string xml = readBytes(root / "s/walk.xml");
    gXmlLite doc;
    ASSERT_TRUE(doc.LoadFromMemory(memCopy(xml), static_cast<int>(xml.size())));
    const gXmlLiteNode* atlas = doc.Child(0);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(xmlAttributeInt(doc, atlas, 3), 40);
    ASSERT_EQ(atlas->ChildCount(), 3);
    // The first two numbers are the frame's place in the sheet: frame 2 is in column 0 of row 1,
    // so (0, 2).
    const int expected[3][10] = {{0, 0, 4, 2, 0, 0, 0, 4, 2, 0},
                                 {4, 0, 4, 2, 0, 0, 0, 4, 2, 0},
                                 {0, 2, 4, 2, 0, 0, 0, 4, 2, 0}};
    for (int f = 0; f < 3; ++f) {
        ASSERT_EQ(atlas->Child(f)->ChildCount(), 1);
        const gXmlLiteNode* cell = atlas->Child(f)->Child(0);
        ASSERT_EQ(cell->AttributeCount(), 11) << "the tag and ten attributes";
        // Attribute 0 is the tag, so attribute a is compared with column a - 1.
        for (int a = 1; a <= 10; ++a)
            EXPECT_EQ(xmlAttributeInt(doc, cell, a), expected[f][a - 1]) << f << " " << a;
    }
    fs::remove_all(root);
}

TEST(DemodataSheet, BadDescriptionsNameTheirLine)
{
    // The last case is one past the end: two frames allow only cells 0 and 1.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"each\n", "line 1: section before the first sheet line"},
        {"sheet a.png 4 4 2\n", "line 1: expected: sheet"},
        {"sheet a.png 4 4 2 2 frameMs=x\n", "line 1: expected: sheet"},
        {"sheet a.png 4 4 2 2\nrect 0 0 1 1 #FF0000\n", "line 2: drawing before"},
        {"sheet a.png 4 4 2 2\ncell 2\n", "line 2: expected: cell"},
    };
    for (const auto& c : cases) {
        std::vector<sSheetDescription> sheets;
        std::string error;
        EXPECT_FALSE(sheetParseDescriptions(c.text, sheets, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::vector<std::string> written;
    std::string error;
    // This fault is inside a section, yet its number counts from the start of the whole
    // description.
    EXPECT_FALSE(sheetMakeAll("sheet a.png 4 4 1 1\neach\nblob 1\n", "/tmp", written, error));
    EXPECT_EQ(error, "line 3: bad drawing line 'blob'");
}

} // namespace

// Image operations through the file layer: loads, header queries, TGA writing.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/cSingleton.h"
#include "engine/config/locText.h"
#include "engine/graphics/cJPGImage.h"
#include "engine/graphics/cPNGImage.h"
#include "engine/graphics/cTGAImage.h"
#include "engine/graphics/cXPMImage.h"
#include "image_fixtures.h"
#include "support/tempWorkFolder.h"

namespace {

using namespace imgtest;

// Runs the readers on real files in a temporary folder: the fixtures build the bytes, text() turns
// them into the string that folder.Write takes, and the readers then load, query or save by path.
// Load decodes the pixels, while ReadInfo reads only the size. Saved files are checked byte by
// byte and then loaded again. Singletons are destroyed after each test, so none carries over to
// the next.
std::string text(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override { locSetLanguage("en"); }
    void TearDown() override { appDestroySingletons(); }

    // Destroyed with the fixture, which is after TearDown has destroyed the singletons.
    TempWorkFolder folder;
};

TEST_F(ImageFiles, LoadReadsThroughTheFileManager)
{
    TgaSpec s;
    s.pixels = {1, 2, 3};
    folder.Write("data/title.tga", text(writeTga(s)));
    folder.Write("data/pic.jpg", text(writeJpeg(8, 8, 1, Bytes(64, 100))));
    cTGAImage tga;
    EXPECT_EQ(tga.Load("data/Title.TGA"), 0); // relative names are lower-cased
    // TGA stores blue, green, red, so the bytes 1, 2, 3 become 0x030201 with full alpha.
    EXPECT_EQ(blitAll(tga, kTexFormatA8R8G8B8), (std::vector<uint32_t>{0xFF030201}));
    cJPGImage jpg;
    EXPECT_EQ(jpg.Load("data/pic.jpg"), 0);
    EXPECT_EQ(jpg.GetWidth(), 8);
    cTGAImage missing;
    EXPECT_EQ(missing.Load("data/missing.tga"), 1);
    folder.Write("data/empty.tga", "");
    // An empty file gives the same result as a missing one.
    EXPECT_EQ(missing.Load("data/empty.tga"), 1);
    cPNGImage png; // PNG files are read with LoadFromMemory only
    // The file exists, so -1 comes from the reader and is distinct from the 1 for a file that
    // cannot be read.
    EXPECT_EQ(png.Load("data/title.tga"), -1);
}

TEST_F(ImageFiles, HeaderQueries)
{
    TgaSpec s;
    // 300 is 0x012C and needs both size bytes, so a reader that used only the low one would report
    // 44.
    s.width = 300;
    s.height = 2;
    s.pixels = Bytes(300 * 2 * 3, 9);
    folder.Write("data/wide.tga", text(writeTga(s)));
    // 15 bytes end inside the 18-byte header.
    folder.Write("data/cut.tga", text(writeTga(s)).substr(0, 15));
    cTGAImage tga;
    ASSERT_TRUE(tga.ReadInfo("data/wide.tga"));
    EXPECT_EQ(tga.GetWidth(), 300);
    EXPECT_EQ(tga.GetHeight(), 2);
    EXPECT_FALSE(tga.HasPixels());
    cTGAImage cut;
    EXPECT_FALSE(cut.ReadInfo("data/cut.tga"));
    EXPECT_FALSE(cut.ReadInfo("data/none.tga"));

    PngSpec p;
    p.width = 513;
    p.height = 7;
    p.colorType = PNG_COLOR_TYPE_GRAY;
    p.rows = Bytes(513 * 7, 0);
    const std::string png = text(writePng(p));
    // The signature and the first chunk, which holds the size, take 8 + 25 = 33 bytes, so 40 are
    // enough.
    folder.Write("data/only_header.png", png.substr(0, 40)); // the rest is not needed
    folder.Write("data/not.png", "definitely not an image");
    cPNGImage image;
    ASSERT_TRUE(image.ReadInfo("data/only_header.png"));
    EXPECT_EQ(image.GetWidth(), 513);
    EXPECT_EQ(image.GetHeight(), 7);
    EXPECT_FALSE(cPNGImage().ReadInfo("data/not.png"));
    EXPECT_FALSE(cPNGImage().ReadInfo("data/none.png"));
    EXPECT_FALSE(cJPGImage().ReadInfo("data/pic.jpg")); // JPEG offers no header query
}

TEST_F(ImageFiles, SaveWritesTgaInBothRowOrders)
{
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}; // 2 x 2, 24-bit
    cTGAImage bottomUp, topDown;
    // A positive height means that the given rows run from bottom to top, a negative one from top
    // to bottom.
    EXPECT_EQ(bottomUp.Save("up.tga", pixels.data(), 24, 2, 2), 0);
    EXPECT_EQ(topDown.Save("down.tga", pixels.data(), 24, 2, -2), 0);
    const std::string up = folder.Read("up.tga"), down = folder.Read("down.tga");
    ASSERT_EQ(up.size(), 18u + 12u);
    // The length is passed because the text starts with zero bytes, which would otherwise end it
    // at once.
    EXPECT_EQ(up.substr(0, 3), std::string("\0\0\2", 3));
    EXPECT_EQ(up[17], 8);
    // Bit 0x20 of the descriptor marks rows that start at the top.
    EXPECT_EQ(down[17], 0x20);
    EXPECT_EQ(down[14], 2); // the height's absolute value
    EXPECT_EQ(down[15], 0);
    // The pixels are written in the order given, without a flip; the header alone tells how to
    // read them.
    EXPECT_EQ(up.substr(18), std::string(pixels.begin(), pixels.end()));

    // Read back: the top-down file shows the given first row on top.
    cTGAImage a, b;
    ASSERT_EQ(a.Load("./up.tga"), 0);
    ASSERT_EQ(b.Load("./down.tga"), 0);
    // The first row given is the bottom one here, so the top left is the third pixel, 7, 8, 9.
    EXPECT_EQ(blitAll(a, kTexFormatX8R8G8B8)[0], 0xFF090807u);
    EXPECT_EQ(blitAll(b, kTexFormatX8R8G8B8)[0], 0xFF030201u);

    cTGAImage nowhere;
    EXPECT_EQ(nowhere.Save("no/such/folder/x.tga", pixels.data(), 24, 2, 2), -1);
    // The path is fine here; 12 bits per pixel is what gets refused.
    EXPECT_EQ(nowhere.Save("x.tga", pixels.data(), 12, 2, 2), -1);
    // These two classes return 0 without writing a file, so 0 from Save does not prove that one
    // exists.
    EXPECT_EQ(cPNGImage().Save("p.png", pixels.data(), 24, 2, 2), 0);
    EXPECT_EQ(cXPMImage().Save("p.xpm", pixels.data(), 24, 2, 2), 0);
    EXPECT_FALSE(folder.Exists("p.png"));
    EXPECT_FALSE(folder.Exists("p.xpm"));
}

} // namespace

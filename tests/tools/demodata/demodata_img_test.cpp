// demodata img: every format it writes reads back through the engine's image readers,
// and so does every demo image the build makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/memAlloc.h"
#include "engine/graphics/cTGAImage.h"
#include "engine/graphics/imgFactory.h"
#include "demodataTestKit.h"
#include "tools/demodata/imgDescription.h"

namespace {

namespace fs = std::filesystem;

// Blits a 1x1 rectangle into one 32-bit word and returns that word's top byte. The word starts at
// 0, so a blit that writes nothing reads as alpha 0. A non-zero result from the blit is recorded
// as a failure, but the caller still gets a value.
uint32_t alphaAt(cFileImage& image, int x, int y)
{
    uint32_t argb = 0;
    EXPECT_EQ(image.BlitAlphaTo(sImgRect{x, y, 1, 1}, sImgTarget{&argb, 0, 0, 4, 4}, 8, 24), 0);
    return argb >> 24;
}

// One image per format: grey-blue ground, a red top-left pixel; the 32-bit ones end in a
// half-transparent green column.
const char* const kEveryFormat = R"(
# every format
image a/rgba.png 8 6 png-rgba
rect 0 0 7 6 #336699
rect 0 0 1 1 #FF0000
rect 7 0 1 6 #00FF0080
alpha a/_rgba.tga
image a/rgb.png 8 6 png-rgb
fill #336699
rect 0 0 1 1 #FF0000
image a/grey.png 8 6 png-grey
fill #336699
rect 0 0 1 1 #FF0000
image a/palette.png 8 6 png-palette
fill #336699
rect 0 0 1 1 #FF0000
image a/pic.jpg 16 16 jpg quality=100
fill #336699
image a/grey.jpg 16 16 jpg-grey
fill #336699
image a/bottom.tga 8 6 tga24
fill #336699
rect 0 0 1 1 #FF0000
image a/top.tga 8 6 tga24 top
fill #336699
rect 0 0 1 1 #FF0000
image a/bottom32.tga 8 6 tga32
rect 0 0 7 6 #336699
rect 0 0 1 1 #FF0000
rect 7 0 1 6 #00FF0080
alpha a/_bottom32.tga top
image a/grey8.tga 8 6 tga8
fill #336699
rect 0 0 1 1 #FF0000
)";

// Makes all the images of kEveryFormat in one call, then checks them in three groups: lossless
// files pixel by pixel, separate alpha files through alphaAt, and the JPEGs within a tolerance.
TEST(DemodataImg, EveryFormatReadsBack)
{
    TempDir dir;
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(imgMakeAll(kEveryFormat, dir.path.string(), written, error)) << error;
    // Ten image lines plus two alpha lines give twelve files; a new image or alpha line in
    // kEveryFormat changes this number.
    ASSERT_EQ(written.size(), 12u);
    const std::string root = dir.path.string() + "/a/";
    const uint32_t ground = 0xFF336699, red = 0xFFFF0000;
    // #336699 gives 0.299 * 51 + 0.587 * 102 + 0.114 * 153 = 92.6, rounded to 93 (0x5D); pure red
    // gives 0.299 * 255 = 76.2, so 76 (0x4C).
    const uint8_t groundGrey = 0x5D, redGrey = 0x4C; // luma of the two colours
    // bits is the depth the reader must report, so the palette image counts as 8 although its
    // pixels come back in full colour. For the grey formats, multiplying by 0x010101 copies the
    // luma into all three channels: 0x5D becomes 0xFF5D5D5D.
    struct Case {
        const char* name;
        int bits;
        uint32_t topLeft, middle;
    } lossless[] = {
        {"rgba.png", 32, red, ground},
        {"rgb.png", 24, red, ground},
        {"grey.png", 8, 0xFF000000u | redGrey * 0x010101u, 0xFF000000u | groundGrey * 0x010101u},
        {"palette.png", 8, red, ground},
        {"bottom.tga", 24, red, ground},
        {"top.tga", 24, red, ground},
        {"bottom32.tga", 32, red, ground},
        {"grey8.tga", 8, 0xFF000000u | redGrey * 0x010101u, 0xFF000000u | groundGrey * 0x010101u},
    };
    for (const Case& c : lossless) {
        // The null check has to be an ASSERT, because the lines after it dereference the image.
        auto image = readImage(root + c.name);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->GetWidth(), 8) << c.name;
        EXPECT_EQ(image->GetHeight(), 6) << c.name;
        EXPECT_EQ(image->GetBitsPerPixel(), c.bits) << c.name;
        EXPECT_EQ(pixelAt(*image, 0, 0), c.topLeft) << c.name;
        // (3, 3) lies on the ground in every case: clear of the red pixel at (0, 0) and of the
        // green column at x = 7 in the 32-bit images.
        EXPECT_EQ(pixelAt(*image, 3, 3), c.middle) << c.name;
    }
    // Descriptions write alpha last and pixelAt returns it first, so #00FF0080 is expected as
    // 0x8000FF00. The ground rect covers columns 0 to 6 only, so the green column has no ground
    // under it to mix with.
    EXPECT_EQ(pixelAt(*readImage(root + "rgba.png"), 7, 5), 0x8000FF00u);
    EXPECT_EQ(pixelAt(*readImage(root + "bottom32.tga"), 7, 5), 0x8000FF00u);
    auto top = readImage(root + "top.tga");
    auto bottom = readImage(root + "bottom.tga");
    // Both files gave the same pixels in the loop above, so row order doesn't show there and the
    // flag needs its own check. The cast is unchecked: it holds only while the reader returns a
    // cTGAImage for .tga files.
    EXPECT_TRUE(static_cast<cTGAImage&>(*top).IsTopDown());
    EXPECT_FALSE(static_cast<cTGAImage&>(*bottom).IsTopDown());

    // The alpha line of a 32-bit image writes its alpha as an 8-bit picture: 255 under the opaque
    // red pixel, and 0x80 = 128 in the green column.
    for (const char* alphaName : {"_rgba.tga", "_bottom32.tga"}) {
        auto alpha = readImage(root + alphaName);
        ASSERT_TRUE(alpha) << alphaName;
        EXPECT_EQ(alpha->GetBitsPerPixel(), 8);
        EXPECT_EQ(alphaAt(*alpha, 0, 0), 255u) << alphaName;
        EXPECT_EQ(alphaAt(*alpha, 7, 5), 128u) << alphaName;
    }
    // JPEG is lossy, so a pixel in the middle of the flat fill may be off by 3 per channel. Red
    // and blue are compared: 0x33 and 0x99 in the colour file, the luma 0x5D for both in the grey
    // one.
    for (const char* name : {"pic.jpg", "grey.jpg"}) {
        auto image = readImage(root + name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->GetWidth(), 16);
        const uint32_t p = pixelAt(*image, 8, 8);
        const bool grey = std::strcmp(name, "grey.jpg") == 0;
        EXPECT_NEAR(int((p >> 16) & 0xFF), grey ? groundGrey : 0x33, 3) << name;
        EXPECT_NEAR(int(p & 0xFF), grey ? groundGrey : 0x99, 3) << name;
    }
}

TEST(DemodataImg, BadDescriptionsNameTheLine)
{
    TempDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"rect 0 0 1 1 #FFFFFF\n", "line 1"},
        {"image a.png 4 4 png-rgba\nsparkle 1 2\n", "line 2"},
        {"image a.png 4 4 png-rgba\nrect 0 0 1 #FFFFFF\n", "line 2"},
        {"image a.png 4 4 png-rgba\n\nrect 0 0 1 1 #FFFFF\n", "line 3"},
        {"image a.png 4 4 bmp\n", "line 1"},
        {"image a.png 0 4 png-rgba\n", "line 1"},
        {"image a.png 4 4 png-rgba quality=500\n", "line 1"},
        {"image a.png 4 9 png-rgba\nstrip 2 #000000 #FFFFFF #FF0000\n", "line 2"},
        {"image a.png 4 4 png-rgba\ncircle nan 2 2 #FFFFFF\n", "line 2"},
        {"image a.png 4 4 png-rgba\nradial 2 2 inf #FFFFFF #000000\n", "line 2"},
    };
    for (const auto& [text, where] : cases) {
        // Fresh for each case, so that a message left by an earlier case can't satisfy the search
        // below.
        std::vector<std::string> written;
        std::string error;
        EXPECT_FALSE(imgMakeAll(text, dir.path.string(), written, error)) << text;
        EXPECT_NE(error.find(where), std::string::npos) << text << " -> " << error;
    }
    // One gradient over 20 pixels has at most 20 colours. Laying a second, partly transparent one
    // across it can give up to 400, more than a palette of 256 holds, so this image must be
    // refused and the limit named.
    std::vector<std::string> written;
    std::string error;
    EXPECT_FALSE(imgMakeAll("image p.png 20 20 png-palette\ngradient h 0 0 20 20 #000000 #FFFFFF\n"
                            "gradient v 0 0 20 20 #FF000000 #FF0000FF\n",
                            dir.path.string(), written, error));
    EXPECT_NE(error.find("256"), std::string::npos) << error;
}

// The demo images the build makes: each decodes at its declared size.
TEST(DemodataImg, DemoImagesReadBack)
{
    TempDir dir;
    // Two parent_path steps lead from the fixtures folder to the root. BRASK_FIXTURES must not end
    // in a slash, or the first step would strip only the slash and the path would end one folder
    // too low.
    const fs::path sources =
        fs::path(BRASK_FIXTURES).parent_path().parent_path() / "tools" / "demo-src" / "img";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(sources)) {
        if (entry.path().extension() != ".txt")
            continue;
        const std::string text = readText(entry.path());
        // Parsed here as well as inside imgMakeAll, because the declared sizes and the alpha
        // outputs to compare with come from the parsed descriptions.
        std::vector<sImgDescription> images;
        std::string error;
        ASSERT_TRUE(imgParseDescriptions(text, images, error)) << entry.path() << ": " << error;
        std::vector<std::string> written;
        ASSERT_TRUE(imgMakeAll(text, dir.path.string(), written, error))
            << entry.path() << ": " << error;
        for (const sImgDescription& d : images) {
            auto image = readImage(dir.path.string() + "/" + d.path);
            ASSERT_TRUE(image) << d.path;
            EXPECT_EQ(image->GetWidth(), d.width) << d.path;
            EXPECT_EQ(image->GetHeight(), d.height) << d.path;
            // An alpha file has no size of its own in the description, so its width is held
            // against that of the image it belongs to.
            for (const sImgAlphaOutput& a : d.alphas) {
                auto alpha = readImage(dir.path.string() + "/" + a.path);
                ASSERT_TRUE(alpha) << a.path;
                EXPECT_EQ(alpha->GetWidth(), d.width) << a.path;
                ++files;
            }
            ++files;
        }
    }
    // Images and alpha files both count. The lower bound keeps the test from passing with nothing
    // checked when the folder is empty or has lost descriptions, and leaves room for new ones.
    EXPECT_GE(files, 19);
}

// The menu's caustic tiles are drawn side by side: the last column (row) must join the first as
// smoothly as neighbouring columns (rows) join inside the tile.
TEST(DemodataImg, TheMenuCausticTilesJoinWithoutSeams)
{
    TempDir dir;
    const fs::path menu = fs::path(BRASK_FIXTURES).parent_path().parent_path() / "tools" /
                          "demo-src" / "img" / "menu.txt";
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(imgMakeAll(readText(menu), dir.path.string(), written, error)) << error;
    // Premultiplied channels, so that fully clear pixels compare equal whatever their colour.
    const auto channel = [](uint32_t argb, int shift) {
        // For example 0x8000FF00 has green 255 * 128 / 255 = 128, and at alpha 0 all three colours
        // become 0. Alpha itself (shift 24) is returned as it is.
        const uint32_t a = argb >> 24;
        return shift == 24 ? int(a) : int(((argb >> shift) & 0xFF) * a / 255);
    };
    // The largest difference over the four channels, alpha included: 0xFF000000 against 0x80000000
    // is a jump of 127.
    const auto jump = [&](uint32_t p, uint32_t q) {
        int most = 0;
        for (int shift : {0, 8, 16, 24})
            most = std::max(most, std::abs(channel(p, shift) - channel(q, shift)));
        return most;
    };
    for (const char* name : {"caustic.png", "caustic1.png", "caustic2.png", "caustic3.png"}) {
        SCOPED_TRACE(name);
        auto image = readImage(dir.path / "data" / "menu" / name);
        ASSERT_TRUE(image);
        const int w = image->GetWidth(), h = image->GetHeight();
        // The pixels are read once into a buffer, since the loops below visit each of them several
        // times. The width is widened to size_t before the multiplication.
        std::vector<uint32_t> px(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[size_t(y) * w + x] = pixelAt(*image, x, y);
        const auto at = [&](int x, int y) { return px[size_t(y) * w + x]; };
        // inner is the steepest step between direct neighbours inside the tile, seam the steepest
        // across its edges. Measuring the tile against itself needs no fixed limit: a busy tile
        // may have a rougher seam than a soft one.
        int inner = 0, seam = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Looking only right and down visits each neighbouring pair once; the checks stop
                // at the last column and row, whose partners across the edge belong to the seam.
                if (x + 1 < w)
                    inner = std::max(inner, jump(at(x, y), at(x + 1, y)));
                if (y + 1 < h)
                    inner = std::max(inner, jump(at(x, y), at(x, y + 1)));
            }
        // In a row of tiles, column w - 1 is followed by column 0 of the next tile at the same
        // height; the loop after this one does the same for the rows.
        for (int y = 0; y < h; ++y)
            seam = std::max(seam, jump(at(w - 1, y), at(0, y)));
        for (int x = 0; x < w; ++x)
            seam = std::max(seam, jump(at(x, h - 1), at(x, 0)));
        // One level of slack above the inner steps: a completely flat tile, with inner 0, may
        // still have a seam of 1.
        EXPECT_LE(seam, inner + 1) << "the seam against the steepest step inside";
    }
}

// A text line: centred on its point, inside the line below its top, in the given colour.
TEST(DemodataImg, TextIsCentredOnItsPoint)
{
    std::vector<sImgDescription> images;
    std::string error;
    ASSERT_TRUE(imgParseDescriptions("image t.png 200 60 png-rgba\ntext 100 10 30 #FF0000 Hi there\n",
                                     images, error))
        << error;
    // The canvas is made by hand at the image's declared size. Drawing straight into it skips the
    // file formats, so the test sees the exact pixels.
    cCanvas canvas(200, 60);
    ASSERT_TRUE(imgDraw(images[0], canvas, error)) << error;
    // The bounds start inside out, so the first solid pixel sets all four. If nothing is drawn,
    // left stays 200 and right -1, and the ASSERT below stops the test before the bounds are used.
    int left = 200, right = -1, top = 60, bottom = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const sRgba& c = canvas.At(x, y);
            // Pixels less than half opaque are left out, so that the faint rim of a letter neither
            // widens the box nor has its colour tested.
            if (c.a < 128)
                continue;
            // Full red is expected even at partial alpha: the canvas keeps colour and alpha apart
            // instead of darkening the colour by its alpha.
            EXPECT_EQ(c.r, 255);
            EXPECT_EQ(c.g, 0);
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left) << "something is drawn";
    EXPECT_GT(right - left, 40) << "two words";
    // The centre of the inked box may be 3 pixels off the text's x of 100, for example 62..140
    // with its middle at 101.
    EXPECT_LE(std::abs((left + right) / 2 - 100), 3) << left << ".." << right;
    EXPECT_GE(top, 10);
    EXPECT_LE(bottom, 10 + 36);
    // A text operation without words passes the parser and is refused only when drawn. images may
    // still hold the first image, so back() picks the new one.
    ASSERT_TRUE(imgParseDescriptions("image u.png 10 10 png-rgba\ntext 5 0 8 #FFFFFF\n", images,
                                     error));
    cCanvas small(10, 10);
    EXPECT_FALSE(imgDraw(images.back(), small, error)) << "a text line needs its words";
}

} // namespace

namespace {

// The slot centres "[lvl<n>]" x, y of the level map's layout.
std::vector<std::pair<int, int>> levelMapSlots(const std::string& layout)
{
    std::vector<std::pair<int, int>> slots;
    std::istringstream lines(layout);
    std::string line;
    // True only between a [lvl...] header and the next header, so x= and y= of other sections are
    // ignored.
    bool inSlot = false;
    while (std::getline(lines, line)) {
        // getline drops the line feed but keeps the carriage return of a file with Windows line
        // ends.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // rfind with position 0 tests only the start of the line, so this asks whether the line
        // begins with the text.
        if (line.rfind("[", 0) == 0) {
            inSlot = line.rfind("[lvl", 0) == 0;
            // The slot is added before its keys are read, so back() below has an entry to fill. A
            // slot without x= keeps -1, which the pad test skips as off the map.
            if (inSlot)
                slots.push_back({-1, -1});
        } else if (inSlot && line.rfind("x=", 0) == 0) {
            slots.back().first = std::atoi(line.c_str() + 2);
        } else if (inSlot && line.rfind("y=", 0) == 0) {
            slots.back().second = std::atoi(line.c_str() + 2);
        }
    }
    return slots;
}

// The value of the key in the section of a layout's text, as written; empty when absent.
std::string layoutValue(const std::string& layout, const std::string& section,
                        const std::string& key)
{
    std::istringstream lines(layout);
    // A key that occurs twice gives its last value. A key written with nothing after the equals
    // sign also gives an empty string, so callers can't tell it from an absent one.
    std::string value;
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The whole line must equal the header once the carriage return is gone; a trailing space
        // would leave the section unfound.
        if (line.rfind("[", 0) == 0)
            inSection = line == "[" + section + "]";
        else if (inSection && line.rfind(key + "=", 0) == 0)
            value = line.substr(key.size() + 1);
    }
    return value;
}

} // namespace

// The level map's picture gives each slot on it its own pad round the button: the pad's colour
// at every such slot's centre, the map showing between neighbouring slots (pads that reach the
// next slot run into one band along the road), and no pad where no slot stands.
TEST(DemodataImg, TheLevelMapsSlotPadsStandApart)
{
    TempDir dir;
    const fs::path root = fs::path(BRASK_FIXTURES).parent_path().parent_path();
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(imgMakeAll(readText(root / "tools" / "demo-src" / "img" / "levelMenu.txt"),
                           dir.path.string(), written, error))
        << error;
    auto map = readImage(dir.path / "data" / "menu" / "levelmap" / "map.jpg");
    ASSERT_TRUE(map);
    // The slots come from the layout in the source tree, the picture from the folder just written;
    // the test ties the two together, so moving a slot means moving its pad in levelMenu.txt too.
    const auto slots = levelMapSlots(readText(root / "data" / "menu" / "uilevelmenu.ini"));
    ASSERT_EQ(slots.size(), 50u);
    constexpr uint32_t kPad = 0xC8A36A;
    // True when red, green and blue are each within 24 of the pad's colour, which leaves room for
    // JPEG loss: red 0xC8 = 200 accepts 176 to 224.
    const auto nearPad = [&](int x, int y) {
        const uint32_t p = pixelAt(*map, x, y);
        int most = 0;
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((kPad >> shift) & 0xFF)));
        return most <= 24;
    };
    const std::string description =
        readText(root / "tools" / "demo-src" / "img" / "levelMenu.txt");
    // The reverse check, from pad to slot: it walks the raw description text and takes each circle
    // in the pad's colour. Its centre must be exactly a slot's centre, not just near one.
    for (size_t at = description.find("circle "); at != std::string::npos;
         at = description.find("circle ", at + 1)) {
        int x = 0, y = 0, radius = 0;
        char colour[8] = {};
        // %7s fills at most seven characters and leaves the eighth for the terminator. The
        // comparison takes exactly six upper-case digits, so a pad written in lower case or with
        // an alpha part would not be checked here.
        if (std::sscanf(description.c_str() + at, "circle %d %d %d #%7s", &x, &y, &radius,
                        colour) == 4 &&
            std::string(colour) == "C8A36A") {
            EXPECT_TRUE(std::find(slots.begin(), slots.end(), std::make_pair(x, y)) != slots.end())
                << "the pad at " << x << ", " << y << " has its slot";
        }
    }
    for (size_t a = 0; a < slots.size(); ++a) {
        const auto [ax, ay] = slots[a];
        if (ax < 0 || ax >= map->GetWidth())
            continue; // beyond the map's edge: never seen
        EXPECT_TRUE(nearPad(ax, ay)) << "slot " << a + 1 << " has its pad";
        // Starting at a + 1 compares each pair of slots once.
        for (size_t b = a + 1; b < slots.size(); ++b) {
            const auto [bx, by] = slots[b];
            const int dx = bx - ax, dy = by - ay;
            // Comparing squares avoids a root. Slots 36 across and 48 down apart give 1296 + 2304
            // = 3600, exactly 60 pixels, and are still checked; pairs further apart are left out.
            if (dx * dx + dy * dy > 60 * 60)
                continue;
            EXPECT_FALSE(nearPad((ax + bx) / 2, (ay + by) / 2))
                << "the pads of slots " << a + 1 << " and " << b + 1 << " meet";
        }
    }
}

// Pictures whose plate holds words: every comic's pages (a line of the story beside the page
// number), the first final screen's plate and the game logo's (on the second final screen).
// Inside each region ink stands out from the plate.
TEST(DemodataImg, TheComicPagesAndTheFinalPlateCarryWords)
{
    // One region of one picture. Its top-left corner is also the sample of the bare plate, so x, y
    // must not fall on a letter, a number or a frame.
    struct sWords {
        const char* source; // the description file in tools/demo-src/img
        const char* image;  // the image's path
        int x, y, w, h;     // where the words stand, clear of numbers and frames
    };
    const sWords cases[] = {
        {"comics.txt", "data/comics/page1.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/page2.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/page3.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/intro2_1.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/intro2_2.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/intro2_3.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/river1.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/river2.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/giant1.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/giant2.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/merfolk1.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/merfolk2.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/thaw1.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/thaw2.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/final1.jpg", 130, 45, 840, 60},
        {"comics.txt", "data/comics/final2.jpg", 130, 45, 840, 60},
        {"menu.txt", "data/menu/last2.jpg", 460, 318, 446, 84},
        {"menu.txt", "data/menu/logo_front.png", 45, 45, 230, 70},
    };
    const fs::path img =
        fs::path(BRASK_FIXTURES).parent_path().parent_path() / "tools" / "demo-src" / "img";
    for (const sWords& words : cases) {
        SCOPED_TRACE(words.image);
        std::vector<sImgDescription> images;
        std::string error;
        ASSERT_TRUE(imgParseDescriptions(readText(img / words.source), images, error)) << error;
        // The path must match the description's letter for letter. The iterator stays valid
        // because images doesn't change afterwards.
        const auto found =
            std::find_if(images.begin(), images.end(),
                         [&](const sImgDescription& d) { return d.path == words.image; });
        ASSERT_NE(found, images.end());
        cCanvas canvas(found->width, found->height);
        ASSERT_TRUE(imgDraw(*found, canvas, error)) << error;
        // Brightness from 0 to 255 with weights 3, 6 and 1 out of 10: pure red gives 76, white
        // 255. Alpha plays no part.
        const auto light = [&](int x, int y) {
            const sRgba& c = canvas.At(x, y);
            return (c.r * 3 + c.g * 6 + c.b) / 10;
        };
        const int plate = light(words.x, words.y); // a corner of the region: bare plate
        // Counts pixels more than 80 levels away from the plate, lighter or darker, so both dark
        // and light lettering qualify. On a comic page the region has 840 * 60 = 50400 pixels, and
        // 500 of them is about one percent.
        int ink = 0;
        for (int y = words.y; y < words.y + words.h; ++y)
            for (int x = words.x; x < words.x + words.w; ++x)
                ink += std::abs(light(x, y) - plate) > 80;
        EXPECT_GT(ink, 500) << "ink pixels on the plate";
    }
}

// The final screens are shown at every exit, after one level as after the last: the words on
// their pictures (the "Back" of data/menu/last.ini and last2.ini) claim nothing of the
// campaign's progress.
TEST(DemodataImg, TheFinalScreensWordsFitEveryExit)
{
    const fs::path root = fs::path(BRASK_FIXTURES).parent_path().parent_path();
    std::vector<sImgDescription> images;
    // Gathers the images of all description files in one list, because a layout names only a
    // picture and not the file describing it. There is no filter on the extension here, so every
    // entry of the folder has to parse.
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "tools/demo-src/img")) {
        std::string error;
        ASSERT_TRUE(imgParseDescriptions(readText(entry.path()), images, error)) << error;
    }
    // Must be in lower case and without punctuation, as the drawn words are reduced to that form
    // before the search.
    const char* const progress[] = {"whole",    "won",      "win",     "saved",
                                    "restored", "mended",   "healed",  "victory",
                                    "the end",  "complete", "finished"};
    for (const char* layout : {"data/menu/last.ini", "data/menu/last2.ini"}) {
        SCOPED_TRACE(layout);
        const std::string picture = layoutValue(readText(root / layout), "Back", "normal");
        const auto found =
            std::find_if(images.begin(), images.end(),
                         [&](const sImgDescription& d) { return d.path == picture; });
        ASSERT_NE(found, images.end()) << "the picture " << picture;
        // Each operation is split into words with the command first; only text operations put
        // words on the picture.
        for (const std::vector<std::string>& op : found->ops) {
            if (op.empty() || op[0] != "text")
                continue;
            std::string words;
            // In "text 100 10 30 #FF0000 Hi there" the entries 0 to 4 are the command and its
            // settings, so joining from 5 gives "Hi there".
            for (size_t i = 5; i < op.size(); ++i) // text x y size colour words...
                words += (words.empty() ? "" : " ") + op[i];
            std::string lower = words;
            // Punctuation becomes a space, so "Won!" is found as "won". The parameter is unsigned
            // char because isalnum and tolower are undefined for negative values.
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
                return std::isalnum(c) ? static_cast<char>(std::tolower(c)) : ' ';
            });
            for (const char* claim : progress) {
                // The spaces round both strings make it a search for whole words: "won" is not
                // found in "wonder", yet is found at the very start or end of the line.
                const bool claims =
                    (" " + lower + " ").find(" " + std::string(claim) + " ") != std::string::npos;
                EXPECT_FALSE(claims) << "\"" << words << "\" says \"" << claim
                                     << "\": it tells of the campaign's progress";
            }
        }
    }
}

// A question's panel (data/menu/dialog_panel.png) has no title band: a question of
// data/menu/dialog.ini is one text in the panel's middle, without a title, so the panel is as
// plain above that text as at its centre.
TEST(DemodataImg, TheQuestionPanelIsPlainAboveItsQuestion)
{
    const fs::path root = fs::path(BRASK_FIXTURES).parent_path().parent_path();
    std::vector<sImgDescription> images;
    std::string error;
    ASSERT_TRUE(imgParseDescriptions(readText(root / "tools" / "demo-src" / "img" / "dialogs.txt"),
                                     images, error))
        << error;
    const auto panel = std::find_if(images.begin(), images.end(), [](const sImgDescription& d) {
        return d.path == "data/menu/dialog_panel.png";
    });
    ASSERT_NE(panel, images.end());
    cCanvas canvas(panel->width, panel->height);
    ASSERT_TRUE(imgDraw(*panel, canvas, error)) << error;

    // The top of the exit question's text box: y= of [Exit].
    const std::string exitTop =
        layoutValue(readText(root / "data" / "menu" / "dialog.ini"), "Exit", "y");
    // A missing key becomes -1. The ASSERT then demands more than 10, so the scan below has at
    // least one row and can't pass by looking at nothing.
    const int questionTop = exitTop.empty() ? -1 : std::atoi(exitTop.c_str());
    ASSERT_GT(questionTop, 10) << "[Exit] y";

    // The sample at the centre stands for the plain panel, so the picture itself must have nothing
    // drawn there.
    const sRgba body = canvas.At(panel->width / 2, panel->height / 2);
    int banded = 0;
    // Skips the top 10 rows and 30 columns on either side, then compares all four channels
    // exactly. The y= of the layout is taken as a row of the panel, counted from its top.
    for (int y = 10; y < questionTop; ++y) // below the rims
        for (int x = 30; x < panel->width - 30; ++x) {
            const sRgba& c = canvas.At(x, y);
            banded += c.r != body.r || c.g != body.g || c.b != body.b || c.a != body.a;
        }
    EXPECT_EQ(banded, 0) << "pixels unlike the panel's body above the question (rows 10 to "
                         << questionTop << ")";
}

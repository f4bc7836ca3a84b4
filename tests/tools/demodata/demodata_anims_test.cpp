// demodata anims: the list's records read back through the registry field by field, the limits
// the writer refuses, and the demo list against the images the build makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/anim/animFile.h"
#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "core/util/strHash.h"
#include "engine/base/cSingleton.h"
#include "support/tempWorkFolder.h"
#include "tools/demodata/animDescription.h"
#include "tools/demodata/imgDescription.h"
#include "tools/demodata/sheetDescription.h"

namespace {

namespace fs = std::filesystem;

// Encodes small animation lists and loads one back into the global animation manager, then holds
// the demo list against the image and sheet descriptions beside it. List text goes through
// animParseList into records and from there through animFileBytes into bytes, while animMakeFile
// goes from text to a file in one call. The registry test changes shared state, so it resets the
// manager before and after its checks. It also needs a temporary working folder, because the file
// is opened by a relative path.
const fs::path kAnimsDemoSrc = fs::path(BRASK_FIXTURES).parent_path().parent_path() / "tools" / "demo-src";

std::string animsReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The empty first line and the # line must not become records, so exactly three are expected. B
// uses "-" for no group and the flags the other two leave out, and Walk carries 127 frames with
// the largest 32-bit period.
const char* const kAnimsList = R"(
# name group path frames period flags
anim Alpha_One  always data/anim/a.png 4 400 stick centred
anim B          -      b.png           1 0   flipX flipY loop reverse additive alpha=_b.tga
anim Walk       skin12 w.png           127 2147483647 centred
)";

TEST(DemodataAnims, RecordsReadBackThroughTheRegistry)
{
    TempWorkFolder work;
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(animMakeFile(kAnimsList, work.Path().string(), written, error)) << error;
    ASSERT_EQ(written.size(), 1u);

    // The manager is global, so records left in it by earlier code would break the exact count of
    // 3 below.
    Core::gAnimationManager.Reset();
    Core::cBinaryStream stream;
    ASSERT_TRUE(stream.Open("data/animations.bin"));
    // The record count is read first and handed to the loader, which goes on from the same stream
    // position.
    const int32_t n = stream.ReadInt();
    ASSERT_EQ(n, 3);
    EXPECT_TRUE(Core::animLoadFileStage(stream, n, 1, Core::gAnimationManager));
    ASSERT_EQ(Core::gAnimationManager.Count(), 3);

    struct Expected {
        const char* name;
        const char* group;
        const char* path;
        const char* alpha;
        int32_t period;
        int frames;
        uint8_t flags;
    } const table[] = {
        {"Alpha_One", "always", "data/anim/a.png", nullptr, 400, 4,
         Core::ANIM_STICK_ON_END | Core::ANIM_CENTRED},
        {"B", "", "b.png", "_b.tga", 0, 1,
         Core::ANIM_FLIP_X | Core::ANIM_FLIP_Y | Core::ANIM_LOOP | Core::ANIM_REVERSE | Core::ANIM_ADDITIVE},
        {"Walk", "skin12", "w.png", nullptr, 2147483647, 127, Core::ANIM_CENTRED},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        // Records are found by the hash of their name, so the test does not depend on the order
        // the manager keeps. A negative index means not found and must stop the test before
        // RecordAt uses it.
        const int32_t index = Core::gAnimationManager.FindIndex(strHashSafe(e.name));
        ASSERT_GE(index, 0);
        const Core::cAnimationDesc& r = Core::gAnimationManager.RecordAt(index);
        EXPECT_STREQ(r.name, e.name);
        EXPECT_STREQ(r.group, e.group);
        EXPECT_STREQ(r.path, e.path);
        // A record without an alpha picture must hold a null pointer, whereas a missing group
        // reads back as an empty string.
        if (e.alpha) {
            ASSERT_NE(r.alpha, nullptr);
            EXPECT_STREQ(r.alpha, e.alpha);
        } else {
            EXPECT_EQ(r.alpha, nullptr);
        }
        EXPECT_EQ(r.player.timer.period, e.period);
        EXPECT_EQ(r.player.frames, e.frames);
        EXPECT_EQ(r.player.flags, e.flags);
    }
    Core::gAnimationManager.Reset();
    stream.Close();
    appDestroySingletons();
}

TEST(DemodataAnims, TheWriterRefusesRecordsOutsideTheFileLimits)
{
    // The name, group, path and frame cases lie one step past what is accepted: 50 bytes of name
    // fail here, and 49 pass in the limits record below.
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"anim " + std::string(50, 'N') + " - p.png 1 0", "a name of 50 bytes"},
        {"anim A GGGGGGGGGG p.png 1 0", "a group of 10 bytes"},
        {"anim A - " + std::string(100, 'p') + " 1 0", "a path of 100 bytes"},
        {"anim A - p.png 0 0", "0 frames"},
        {"anim A - p.png 128 0", "128 frames"},
        {"anim A - p.png 1 -5", "a negative period"},
        {"anim A - p.png 1 0 alpha=" + std::string(128, 'a'), "an alpha name of 128 bytes"},
    };
    for (const auto& [line, why] : lines) {
        SCOPED_TRACE(why);
        std::vector<sAnimRecord> records;
        std::string error, bytes;
        // Parsing has to succeed, so that the refusal is known to come from animFileBytes. The two
        // stages also report differently: the encoder names the record, the parser the line, both
        // counted from 1.
        ASSERT_TRUE(animParseList(line, records, error)) << error;
        EXPECT_FALSE(animFileBytes(records, bytes, error));
        EXPECT_NE(error.find("record 1"), std::string::npos) << error;
    }
    std::vector<sAnimRecord> limits;
    std::string error, bytes;
    // One record at several upper limits at once: 49 bytes of name, 9 of group, 99 of path and 127
    // frames.
    ASSERT_TRUE(animParseList("anim " + std::string(49, 'N') + " GGGGGGGGG " + std::string(99, 'p') +
                                  " 127 0",
                              limits, error));
    EXPECT_TRUE(animFileBytes(limits, bytes, error)) << "the largest texts that fit";
    // These fail in the parser already: a missing period, a frame count that is no number, an
    // unknown flag and an unknown first word.
    for (const char* bad : {"anim A - p.png", "anim A - p.png x 10", "anim A - p.png 1 10 shiny",
                            "frame A - p.png 1 10"}) {
        std::vector<sAnimRecord> records;
        EXPECT_FALSE(animParseList(bad, records, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos);
    }
}

// Every record of the demo list names an image the build makes, with as many frames as the image
// holds; Cursor_Normal comes first; every group of the data table is there.
TEST(DemodataAnims, TheDemoListNamesImagesTheBuildMakes)
{
    std::vector<sAnimRecord> records;
    std::string error;
    ASSERT_TRUE(animParseList(animsReadText(kAnimsDemoSrc / "animations.txt"), records, error)) << error;
    std::string bytes;
    ASSERT_TRUE(animFileBytes(records, bytes, error)) << error;
    ASSERT_GE(records.size(), 10u);
    EXPECT_EQ(records.front().name, "Cursor_Normal");

    std::map<std::string, int> imageHeights; // path -> image height (strips)
    for (const auto& entry : fs::directory_iterator(kAnimsDemoSrc / "img")) {
        std::vector<sImgDescription> images;
        ASSERT_TRUE(imgParseDescriptions(animsReadText(entry.path()), images, error)) << error;
        for (const sImgDescription& d : images)
            imageHeights[d.path] = d.height;
    }
    // Sheets state their frame count outright, so they are kept apart from plain images, where
    // only the height is known.
    std::map<std::string, int> sheetFrames;
    for (const auto& entry : fs::directory_iterator(kAnimsDemoSrc / "sheet")) {
        std::vector<sSheetDescription> sheets;
        ASSERT_TRUE(sheetParseDescriptions(animsReadText(entry.path()), sheets, error)) << error;
        for (const sSheetDescription& s : sheets)
            sheetFrames[s.path] = s.frames;
    }
    std::map<std::string, int> groups;
    for (const sAnimRecord& r : records) {
        SCOPED_TRACE(r.name);
        // Counted before the sheet branch can skip the rest, so groups used only by sheet records
        // count too.
        ++groups[r.group];
        if (sheetFrames.count(r.path)) {
            EXPECT_EQ(sheetFrames[r.path], r.frames);
            continue;
        }
        // The lookup must be proved first: operator[] would add a missing path with height 0, and
        // 0 % frames is 0, which would pass. The division itself is sound because animFileBytes
        // has already refused records with 0 frames.
        ASSERT_TRUE(imageHeights.count(r.path)) << r.path << " is made by no description";
        // A strip of height 128 with 4 frames gives 32 rows each; a height of 130 leaves 2 rows
        // over and fails.
        EXPECT_EQ(imageHeights[r.path] % r.frames, 0) << "frames stacked vertically";
    }
    EXPECT_GT(groups["always"], 0);
    EXPECT_GT(groups["skin1"], 0);
}

// The glow picture is light on opaque black, made to be added to what lies under it: every record
// that draws it is additive (drawn plainly, it is a black disc).
TEST(DemodataAnims, EveryRecordOfTheGlowPictureIsAdditive)
{
    std::vector<sAnimRecord> records;
    std::string error;
    ASSERT_TRUE(animParseList(animsReadText(kAnimsDemoSrc / "animations.txt"), records, error)) << error;
    int glows = 0;
    for (const sAnimRecord& r : records) {
        if (r.path != "data/anim/lamp_glow.png")
            continue;
        ++glows;
        EXPECT_TRUE(r.flags[6]) << r.name << " draws the glow without adding it";
    }
    // Without this count the test would pass unnoticed if no record named the picture any more.
    EXPECT_GT(glows, 0);
}

} // namespace

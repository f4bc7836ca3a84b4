// demodata particles: every demo description writes files that the particle library reads back
// equal, and every file the effects file names is one of them; bad descriptions name their line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "support/tempWorkFolder.h"
#include "tools/demodata/particleDescription.h"

namespace {

namespace fs = std::filesystem;
using namespace PyroParticles;

// Each test hands description text to the library and checks either the parsed structs or the
// error text. The demo-file test also writes the files, reads their bytes back with
// particlesReadFile and compares the outcome field by field through expectSameFile, which leaves
// the floats to sameFloats. The paths met on the way gather in one set, which is then held against
// a fixed list and against the name= lines of the effects file. Sources are found from kRepo, two
// parent steps above BRASK_FIXTURES, while output goes to a temporary work folder.
const fs::path kRepo = fs::path(BRASK_FIXTURES).parent_path().parent_path();

// Both arrays must list the fields in the same order, and a float left out of them goes unchecked.
// The comparison has no tolerance, so a value has to survive writing and reading without any
// rounding.
bool sameFloats(const sEmitterDesc& a, const sEmitterDesc& b)
{
    const float fa[] = {a.shapeWidth, a.shapeHeight, a.rate,      a.duration,     a.lifeMin,
                        a.lifeMax,    a.speedMin,    a.speedMax,  a.direction,    a.spread,
                        a.gravityX,   a.gravityY,    a.drag,      a.sizeStart,    a.sizeEnd,
                        a.sizeVariance, a.angleMin,  a.angleMax,  a.spinMin,      a.spinMax};
    const float fb[] = {b.shapeWidth, b.shapeHeight, b.rate,      b.duration,     b.lifeMin,
                        b.lifeMax,    b.speedMin,    b.speedMax,  b.direction,    b.spread,
                        b.gravityX,   b.gravityY,    b.drag,      b.sizeStart,    b.sizeEnd,
                        b.sizeVariance, b.angleMin,  b.angleMax,  b.spinMin,      b.spinMax};
    // This form of std::equal takes its length from fa alone, so fb must never be the shorter
    // array.
    return std::equal(std::begin(fa), std::end(fa), std::begin(fb));
}

// An ASSERT in here returns from this helper only: the calling test is marked failed, but its loop
// goes on to the next description.
void expectSameFile(const sParticleFileData& a, const sParticleFileData& b, const std::string& path)
{
    EXPECT_EQ(a.seed, b.seed) << path;
    // The loop indexes b.emitters by the size of a.emitters, so a differing count has to stop the
    // comparison here. The burst and colour counts below are asserted for the same reason.
    ASSERT_EQ(a.emitters.size(), b.emitters.size()) << path;
    for (size_t i = 0; i < a.emitters.size(); ++i) {
        const sEmitterDesc &x = a.emitters[i], &y = b.emitters[i];
        EXPECT_EQ(x.name, y.name) << path;
        // The tuples compare these five fields at once; the emitter name in the message tells
        // which entry differs.
        EXPECT_EQ(std::tie(x.shape, x.blend, x.texture, x.textureSize, x.cap),
                  std::tie(y.shape, y.blend, y.texture, y.textureSize, y.cap))
            << path << " " << x.name;
        EXPECT_TRUE(sameFloats(x, y)) << path << " " << x.name;
        ASSERT_EQ(x.bursts.size(), y.bursts.size());
        for (size_t k = 0; k < x.bursts.size(); ++k)
            EXPECT_TRUE(x.bursts[k].time == y.bursts[k].time && x.bursts[k].count == y.bursts[k].count);
        ASSERT_EQ(x.colors.size(), y.colors.size());
        for (size_t k = 0; k < x.colors.size(); ++k)
            EXPECT_TRUE(x.colors[k].time == y.colors[k].time && x.colors[k].argb == y.colors[k].argb);
    }
}

TEST(DemodataParticles, EveryDemoFileReadsBackAsDescribed)
{
    TempWorkFolder out;
    // Directory iteration has no fixed order, so the paths go into a sorted set rather than a
    // list.
    std::set<std::string> made;
    for (const auto& entry : fs::directory_iterator(kRepo / "tools/demo-src/particles")) {
        const std::string text = readFileBytes(entry.path());
        std::vector<sParticleDescription> described;
        std::string error;
        // This separate parse supplies the expected values; particleMakeAll gets the same text and
        // does its own work from it.
        ASSERT_TRUE(particleParseDescriptions(text, described, error)) << entry.path() << error;
        std::vector<std::string> written;
        ASSERT_TRUE(particleMakeAll(text, out.Path().string(), written, error)) << error;
        // One written file is expected for each description, whatever number of them a source text
        // holds.
        ASSERT_EQ(written.size(), described.size());
        for (const sParticleDescription& d : described) {
            const std::string bytes = out.Read(d.path);
            sParticleFileData read;
            ASSERT_TRUE(particlesReadFile(reinterpret_cast<const uint8_t*>(bytes.data()),
                                          bytes.size(), read, &error))
                << d.path << ": " << error;
            expectSameFile(read, d.file, d.path);
            made.insert(d.path);
        }
    }
    // Set equality fails both ways, on a missing file and on an extra one, so a new demo particle
    // file must be added here too.
    EXPECT_EQ(made, (std::set<std::string>{"data/fx/particles/spark.ptc", "data/fx/particles/dust.ptc",
                                           "data/fx/particles/rain.ptc", "data/fx/particles/firework.ptc",
                                           "data/fx/particles/flare.ptc", "data/fx/particles/icelight.ptc",
                                           "data/fx/particles/bubbles.ptc", "data/fx/particles/stonechips.ptc",
                                           "data/fx/particles/fishlights.ptc", "data/fx/particles/fire.ptc",
                                           "data/fx/particles/bluefire.ptc", "data/fx/particles/glow.ptc",
                                           "data/fx/particles/sunshine.ptc", "data/fx/particles/coldglow.ptc",
                                           "data/fx/particles/evilglow.ptc", "data/fx/particles/cast.ptc",
                                           "data/fx/particles/flame.ptc", "data/fx/particles/gleam.ptc",
                                           "data/fx/particles/spring.ptc", "data/fx/particles/wind.ptc",
                                           "data/fx/particles/evilsmoke.ptc"}));
    // Every particle file the effects file names is made.
    std::istringstream ini(readFileBytes(kRepo / "data/fx/pyroeffects.ini"));
    int named = 0;
    for (std::string line; std::getline(ini, line);) {
        // rfind with position 0 matches only at the start of the line; an indented name= or one in
        // capitals is passed over.
        if (line.rfind("name=", 0) != 0)
            continue;
        ++named;
        // substr(5) drops "name=", so "name=data/fx/particles/fire.ptc" looks up
        // "data/fx/particles/fire.ptc". The rest of the line must match exactly, trailing blanks
        // included.
        EXPECT_EQ(made.count(line.substr(5)), 1u) << line;
    }
    // Without a lower bound the loop would also pass on a text with no name= line. The set above
    // has 21 paths, so 23 or more lines mean that some files are named more than once.
    EXPECT_GE(named, 23);
}

TEST(DemodataParticles, DescriptionValuesReachTheFile)
{
    // Numbers within a directive differ, so values stored in the wrong order show up: "gravity 3
    // 4" must give 4 for gravityY, and "direction -90 45" must give 45 for spread.
    const std::string text = "# one of each\n"
                             "file out/a.ptc 77\n"
                             "emitter First\n"
                             "shape rectangle 30 12\n"
                             "texture ring 48\n"
                             "blend additive\n"
                             "rate 5\nduration 2\nburst 0.5 7\n"
                             "life 0.5 1\nspeed 1 2\ndirection -90 45\ngravity 3 4\ndrag 0.25\n"
                             "size 8 2 0.5\nangle -5 5\nspin -10 20\n"
                             "color 0 #FF8000\ncolor 1 #10203040\ncap 99\n"
                             "emitter Second\n";
    std::vector<sParticleDescription> files;
    std::string error;
    ASSERT_TRUE(particleParseDescriptions(text, files, error)) << error;
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].path, "out/a.ptc");
    EXPECT_EQ(files[0].file.seed, 77u);
    ASSERT_EQ(files[0].file.emitters.size(), 2u);
    const sEmitterDesc& e = files[0].file.emitters[0];
    EXPECT_EQ(e.shape, SHAPE_RECTANGLE);
    EXPECT_EQ(e.shapeHeight, 12);
    EXPECT_EQ(e.texture, TEXTURE_RING);
    EXPECT_EQ(e.textureSize, 48);
    EXPECT_EQ(e.blend, BLEND_ADDITIVE);
    ASSERT_EQ(e.bursts.size(), 1u);
    EXPECT_EQ(e.bursts[0].count, 7u);
    EXPECT_EQ(e.spread, 45);
    EXPECT_EQ(e.gravityY, 4);
    // 0.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(e.sizeVariance, 0.5f);
    EXPECT_EQ(e.spinMax, 20);
    ASSERT_EQ(e.colors.size(), 2u);
    // Six digits carry no alpha, so FF is put in front: #FF8000 becomes 0xFFFF8000.
    EXPECT_EQ(e.colors[0].argb, 0xFFFF8000u) << "#RRGGBB is opaque";
    // The last two digits move to the front: #10203040 has alpha 40 and becomes 0x40102030.
    EXPECT_EQ(e.colors[1].argb, 0x40102030u) << "#RRGGBBAA";
    EXPECT_EQ(e.cap, 99u);
    const sEmitterDesc& second = files[0].file.emitters[1];
    // The second emitter has no lines of its own, so its single colour is a default and not one of
    // the two given to the first.
    ASSERT_EQ(second.colors.size(), 1u);
    EXPECT_EQ(second.colors[0].argb, 0xFFFFFFFFu) << "no colour: opaque white";
}

TEST(DemodataParticles, BadDescriptionsNameTheirLine)
{
    // A fault that shows on a single line is expected at that line; one that needs the whole
    // emitter or file is expected at the file line.
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"emitter A\n", "line 1"},
        {"file a.ptc 1\nrate 3\n", "line 2"},
        {"file a.ptc\n", "line 1"},
        {"file a.ptc 1\nemitter A\nshape circle\n", "line 3"},
        {"file a.ptc 1\nemitter A\nshape hexagon 3\n", "line 3"},
        {"file a.ptc 1\nemitter A\ntexture disc 512\n", "line 3"},
        {"file a.ptc 1\nemitter A\ncolor 0 red\n", "line 3"},
        {"file a.ptc 1\nemitter A\nglow 1\n", "line 3"},
        {"file a.ptc 1\nemitter A\nblend disc\n", "line 3"},
        {"file a.ptc 1\nemitter A\nemitter A\n", "line 1"},      // names twice: the file's line
        {"file a.ptc 1\nemitter A\nlife 2 1\n", "line 1"},       // a limit: the file's line
        {"file a.ptc 1\n", "line 1"},                            // no emitter
    };
    for (const auto& c : cases) {
        std::vector<sParticleDescription> files;
        std::string error;
        EXPECT_FALSE(particleParseDescriptions(c.text, files, error)) << c.text;
        // The line is searched for anywhere in the message, so the rest of the wording may change
        // freely.
        EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
    }
}

} // namespace

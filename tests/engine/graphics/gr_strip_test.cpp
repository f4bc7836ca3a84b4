// Row strips without the inner column pairs that add no pixels, and row strips lengthened down
// over the rows below that repeat them.
#include "engine/graphics/grStrip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A strip of column pairs 10 units apart, 5 high, each pair's colours given by two letters (the
// upper vertex's, then the lower's); texture coordinates a tenth of the positions.
struct sStripFixture {
    std::vector<float> positions, uvs;
    std::vector<uint32_t> colours;

    explicit sStripFixture(const std::string& pairs)
    {
        for (size_t k = 0; k < pairs.size(); ++k) {
            const float x = 10.0f * float(k / 2), y = k % 2 ? 5.0f : 0.0f;
            positions.insert(positions.end(), {x, y});
            uvs.insert(uvs.end(), {x / 10.0f, y / 10.0f});
            colours.push_back(uint32_t(pairs[k]) << 24 | 0x00FFFFFFu);
        }
    }
};

TEST(GrStrip, DropsOnlyInnerPairsEqualToBothNeighbours)
{
    struct sCase {
        const char* pairs;      // two letters a pair
        std::vector<int> kept;  // pairs kept, by index
    };
    const sCase cases[] = {
        {"AAAAAAAA", {0, 3}},            // one colour: one quad
        {"AA", {0}},                     // a single pair stays
        {"AABB", {0, 1}},                // two pairs: nothing inner
        {"AAAAAABBBBBB", {0, 2, 3, 5}},  // two flat stretches meet
        {"AAAAABAAAA", {0, 1, 2, 3, 4}}, // the lower colours differ in the middle
        {"ABABAB", {0, 2}},              // upper and lower apart, the same all along
        {"AABBAABB", {0, 1, 2, 3}},      // alternating: every pair kept
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.pairs);
        const sStripFixture strip(c.pairs);
        sGrStrip out;
        out.colours.assign(3, 0u); // what a previous strip left
        const int count = int(std::strlen(c.pairs));
        grStripDropFlatPairs(strip.positions.data(), strip.colours.data(), strip.uvs.data(), count,
                             out);
        ASSERT_EQ(out.Count(), int(2 * c.kept.size()));
        ASSERT_EQ(out.positions.size(), 2 * size_t(out.Count()));
        ASSERT_EQ(out.uvs.size(), 2 * size_t(out.Count()));
        for (int k = 0; k < out.Count(); ++k) {
            const int from = 2 * c.kept[size_t(k / 2)] + k % 2;
            EXPECT_EQ(out.positions[2 * k], strip.positions[2 * from]) << k;
            EXPECT_EQ(out.positions[2 * k + 1], strip.positions[2 * from + 1]) << k;
            EXPECT_EQ(out.uvs[2 * k], strip.uvs[2 * from]) << k;
            EXPECT_EQ(out.uvs[2 * k + 1], strip.uvs[2 * from + 1]) << k;
            EXPECT_EQ(out.colours[k], strip.colours[from]) << k;
        }
    }
}

TEST(GrStrip, WithoutTextureCoordinatesOrWithAnOddCount)
{
    const sStripFixture strip("AAAAAAA"); // the last pair lacks its lower vertex
    sGrStrip out;
    grStripDropFlatPairs(strip.positions.data(), strip.colours.data(), nullptr, 6, out);
    EXPECT_EQ(out.Count(), 4);
    EXPECT_TRUE(out.uvs.empty());
    grStripDropFlatPairs(strip.positions.data(), strip.colours.data(), strip.uvs.data(), 7, out);
    EXPECT_EQ(out.Count(), 7) << "an odd strip is not a row of pairs: copied whole";
    EXPECT_EQ(out.positions, strip.positions);
    EXPECT_EQ(out.uvs, strip.uvs);
}

// A strip as drawn for a row of pairs: the pairs' colours by two letters each, the row from
// y = 5 top to 5 top + 5, the columns from x = shift; texture coordinates a tenth of the positions
// (plus uvShift on u), none when textured is false.
sGrStrip rowStrip(const std::string& pairs, int top, float shift = 0.0f, bool textured = true,
                  float uvShift = 0.0f)
{
    sGrStrip strip;
    for (size_t k = 0; k < pairs.size(); ++k) {
        const float x = shift + 10.0f * float(k / 2), y = 5.0f * float(top + int(k % 2));
        strip.positions.insert(strip.positions.end(), {x, y});
        if (textured)
            strip.uvs.insert(strip.uvs.end(), {x / 10.0f + uvShift, y / 10.0f});
        strip.colours.push_back(uint32_t(pairs[k]) << 24 | 0x00FFFFFFu);
    }
    return strip;
}

TEST(GrStrip, FlatDownWhenEveryPairKeepsItsColourDownwards)
{
    const struct {
        const char* pairs;
        bool flat;
    } cases[] = {
        {"AAAA", true},    {"AABBAA", true}, // colours may change along the row
        {"ABAB", false},   {"AABA", false},  // a pair's lower colour differs
        {"AA", false},     {"AAA", false},   // a single pair, an odd count: no strip of pairs
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grStripFlatDown(rowStrip(c.pairs, 0)), c.flat) << c.pairs;
}

TEST(GrStrip, ExtendsDownOnlyOverTheSameColumnsColoursAndTexture)
{
    struct sCase {
        const char* what;
        sGrStrip above, below;
        bool extends;
    };
    const sCase cases[] = {
        {"the same flat run, next row", rowStrip("AABBAA", 0), rowStrip("AABBAA", 1), true},
        {"without texture coordinates", rowStrip("AAAA", 0, 0, false), rowStrip("AAAA", 1, 0, false),
         true},
        {"other colours below", rowStrip("AAAA", 0), rowStrip("AABB", 1), false},
        {"above changes downwards", rowStrip("ABAB", 0), rowStrip("BBBB", 1), false},
        {"below changes downwards", rowStrip("AAAA", 0), rowStrip("AAAB", 1), false},
        {"below changes upwards", rowStrip("AAAA", 0), rowStrip("AABA", 1), false},
        {"more columns below", rowStrip("AAAA", 0), rowStrip("AAAAAA", 1), false},
        {"columns moved", rowStrip("AAAA", 0), rowStrip("AAAA", 1, 10.0f), false},
        {"a row left out between", rowStrip("AAAA", 0), rowStrip("AAAA", 2), false},
        {"a row left out, no texture", rowStrip("AAAA", 0, 0, false), rowStrip("AAAA", 2, 0, false),
         false},
        {"columns moved, no texture", rowStrip("AAAA", 0, 0, false),
         rowStrip("AAAA", 1, 10.0f, false), false},
        {"the texture moved", rowStrip("AAAA", 0), rowStrip("AAAA", 1, 0, true, 0.5f), false},
        {"texture above only", rowStrip("AAAA", 0), rowStrip("AAAA", 1, 0, false), false},
        {"a single pair", rowStrip("AA", 0), rowStrip("AA", 1), false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        sGrStrip above = c.above;
        ASSERT_EQ(grStripExtendDown(above, c.below), c.extends);
        sGrStrip expected = c.above;
        if (c.extends)
            for (int k = 1; k < expected.Count(); k += 2) { // the lower vertices move down
                expected.positions[2 * k + 1] = c.below.positions[2 * k + 1];
                if (!expected.uvs.empty())
                    expected.uvs[2 * k + 1] = c.below.uvs[2 * k + 1];
            }
        EXPECT_EQ(above.positions, expected.positions);
        EXPECT_EQ(above.uvs, expected.uvs);
        EXPECT_EQ(above.colours, expected.colours);
    }
}

TEST(GrStrip, ExtendsDownRowAfterRow)
{
    sGrStrip strip = rowStrip("AABB", 0);
    for (int row = 1; row < 4; ++row)
        ASSERT_TRUE(grStripExtendDown(strip, rowStrip("AABB", row))) << row;
    EXPECT_EQ(strip.positions, (std::vector<float>{0, 0, 0, 20, 10, 0, 10, 20}));
    EXPECT_EQ(strip.uvs, (std::vector<float>{0, 0, 0, 2, 1, 0, 1, 2}));
    EXPECT_FALSE(grStripExtendDown(strip, rowStrip("AABB", 5))) << "row 4 left out";
}

} // namespace

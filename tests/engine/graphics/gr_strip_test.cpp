// Row strips without the inner column pairs that add no pixels.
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

} // namespace

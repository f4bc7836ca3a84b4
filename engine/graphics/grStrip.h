// Row strips: a row of cells drawn as one triangle strip of column pairs (each column's upper
// vertex, then its lower), positions and texture coordinates on a regular grid, so that both
// run linearly along the row.
#pragma once

#include <cstdint>
#include <vector>

// A strip as drawn: positions (x, y), colours and, when the strip has them, texture coordinates
// (u, v) of each vertex.
struct sGrStrip {
    std::vector<float> positions;
    std::vector<uint32_t> colours;
    std::vector<float> uvs; // empty for a strip without texture coordinates

    int Count() const { return static_cast<int>(colours.size()); }
};

// Copies the strip of count vertices (uvs may be null) into out without the inner column pairs
// whose two colours equal those of the pairs either side: the cells beside such a pair then
// have the same corner colours and one quad over both interpolates the same values, so the
// pixels stay the same with fewer triangles. A strip of an odd count is copied whole.
void grStripDropFlatPairs(const float* positions, const uint32_t* colours, const float* uvs,
                          int count, sGrStrip& out);

// Lengthens above down to the lower edge of below when below continues it with the same pixels:
// both have the same column pairs (count, x and u of each), every pair's upper and lower colour
// equal in both strips, and below's upper vertices (y and v) are above's lower ones. One strip
// from above's top to below's bottom then interpolates the same values (the rows' grid is
// regular). False, and above unchanged, otherwise.
bool grStripExtendDown(sGrStrip& above, const sGrStrip& below);

// Whether a strip of pairs has each pair's upper and lower colours equal: one that a strip
// below may lengthen.
bool grStripFlatDown(const sGrStrip& strip);

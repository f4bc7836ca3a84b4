// The level grids (tools/demo-src/maps/<n>/walk.txt and fog.txt) and the tail of map.bin made
// from them: the last 213948 bytes, which is all a level reads of the file.
//
// walk.txt: 77 lines of 137 characters, '#' blocked terrain, '.' free (cell (column, row)
// covers map x 10 × column − 171 .. + 9, y 10 × row .. + 9). fog.txt: 78 lines of 140 digits
// 0..9, the fog opacity × 9 at map point (10 × column − 171, 10 × row). A '\r' before a line
// end and one final line end are accepted.
//
// The bytes (little-endian): the walk grid, for row 0..76, column 0..136, layer 0..2 one int32
// walk class (layer 0: 1 for '#', 0 for '.'; layers 1 and 2: 1); then the fog grid, for row
// 0..77, column 0..139 two float32, the upper vertex (digit of the row / 9) and the lower one
// (digit of the next row / 9; the last row repeats).
#pragma once

#include <string>

constexpr int kMapWalkColumns = 137;
constexpr int kMapWalkRows = 77;
constexpr int kMapFogColumns = 140;
constexpr int kMapFogRows = 78;
constexpr int kMapBinBytes = kMapWalkRows * kMapWalkColumns * 3 * 4 + kMapFogRows * kMapFogColumns * 2 * 4;

// The bytes of the tail; false with error naming the file, the line and what is wrong.
bool mapBinBytes(const std::string& walk, const std::string& fog, std::string& bytes,
                 std::string& error);

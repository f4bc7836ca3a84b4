// demodata map: the tail of map.bin from the walk and fog grids, byte by byte, the grids it
// refuses, and the sub-command's file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "support/tempWorkFolder.h"
#include "tools/demodata/demodata.h"
#include "tools/demodata/mapDescription.h"

namespace {

// Every line ends in a line feed, the last one too: two rows of three dots give "...\n...\n".
std::string mapGrid(int rows, int columns, char fill)
{
    std::string text;
    for (int r = 0; r < rows; ++r)
        text += std::string(static_cast<size_t>(columns), fill) + "\n";
    return text;
}

// Sets the character of (column, row) in a grid text of columns characters per line.
void mapSet(std::string& text, int columns, int column, int row, char c)
{
    // A line takes columns + 1 characters because of its line feed: (136, 76) in a 137-wide grid
    // is 76 * 138 + 136 = 10624. It works only on grids from mapGrid, not on ones with carriage
    // returns.
    text[static_cast<size_t>(row * (columns + 1) + column)] = c;
}

// Builds the value from the lowest byte up, so the test gives the same result on any host. The
// cast to uint8_t keeps bytes from 0x80 up from being sign-extended.
int32_t mapIntAt(const std::string& bytes, size_t offset)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

// Copies the bits, since a cast would convert the integer's value instead.
float mapFloatAt(const std::string& bytes, size_t offset)
{
    const int32_t bits = mapIntAt(bytes, offset);
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Cells run row by row with three 4-byte layers side by side: (5, 0, 0) is at byte 60.
size_t mapWalkOffset(int column, int row, int layer)
{
    return static_cast<size_t>(((row * 137 + column) * 3 + layer) * 4);
}

// The fog follows the walk part's 137 * 77 * 3 * 4 = 126588 bytes, with two floats per cell and
// 140 cells per row.
size_t mapFogOffset(int column, int row, int vertex)
{
    return static_cast<size_t>(137 * 77 * 3 * 4 + ((row * 140 + column) * 2 + vertex) * 4);
}

TEST(DemodataMap, WalkClassesThenFogVertexPairs)
{
    std::string walk = mapGrid(77, 137, '.');
    mapSet(walk, 137, 5, 0, '#');
    mapSet(walk, 137, 136, 76, '#');
    std::string fog = mapGrid(78, 140, '0');
    mapSet(fog, 140, 3, 10, '9');
    mapSet(fog, 140, 3, 11, '3');
    mapSet(fog, 140, 7, 77, '6');
    std::string bytes, error;
    ASSERT_TRUE(mapBinBytes(walk, fog, bytes, error)) << error;
    // 126588 bytes of walk plus 140 * 78 * 2 * 4 = 87360 of fog.
    ASSERT_EQ(bytes.size(), 213948u);
    EXPECT_EQ(kMapBinBytes, 213948);

    // The unmarked neighbours to the left must stay 0, which would expose an offset wrong by a
    // cell.
    EXPECT_EQ(mapIntAt(bytes, mapWalkOffset(5, 0, 0)), 1);
    EXPECT_EQ(mapIntAt(bytes, mapWalkOffset(4, 0, 0)), 0);
    EXPECT_EQ(mapIntAt(bytes, mapWalkOffset(136, 76, 0)), 1);
    EXPECT_EQ(mapIntAt(bytes, mapWalkOffset(135, 76, 0)), 0);
    // Layers 1 and 2 hold 1 whether the cell is marked or not; only layer 0 follows the grid.
    for (int layer = 1; layer <= 2; ++layer) {
        EXPECT_EQ(mapIntAt(bytes, mapWalkOffset(4, 0, layer)), 1);
        EXPECT_EQ(mapIntAt(bytes, mapWalkOffset(5, 0, layer)), 1);
    }

    // Vertex 0 is the cell's own digit over 9, vertex 1 the digit one line below. Row 9 has 0 with
    // a 9 beneath it, hence 0 and 1.
    EXPECT_FLOAT_EQ(mapFloatAt(bytes, mapFogOffset(3, 9, 0)), 0.0f);
    EXPECT_FLOAT_EQ(mapFloatAt(bytes, mapFogOffset(3, 9, 1)), 1.0f) << "the next line's digit";
    EXPECT_FLOAT_EQ(mapFloatAt(bytes, mapFogOffset(3, 10, 0)), 1.0f);
    EXPECT_FLOAT_EQ(mapFloatAt(bytes, mapFogOffset(3, 10, 1)), 3.0f / 9.0f);
    EXPECT_FLOAT_EQ(mapFloatAt(bytes, mapFogOffset(7, 77, 0)), 6.0f / 9.0f);
    EXPECT_FLOAT_EQ(mapFloatAt(bytes, mapFogOffset(7, 77, 1)), 6.0f / 9.0f) << "the last line repeats";
    EXPECT_FLOAT_EQ(mapFloatAt(bytes, mapFogOffset(139, 77, 1)), 0.0f);
}

TEST(DemodataMap, CarriageReturnsAndAMissingLastLineEndAreAccepted)
{
    std::string walk;
    for (int r = 0; r < 77; ++r)
        walk += std::string(137, r == 3 ? '#' : '.') + "\r\n";
    // Dropping the final line feed must not cost the 78th line, whose last cell is read below.
    std::string fog = mapGrid(78, 140, '2');
    fog.pop_back();
    std::string bytes, error;
    ASSERT_TRUE(mapBinBytes(walk, fog, bytes, error)) << error;
    EXPECT_EQ(mapIntAt(bytes, mapWalkOffset(0, 3, 0)), 1);
    EXPECT_FLOAT_EQ(mapFloatAt(bytes, mapFogOffset(139, 77, 0)), 2.0f / 9.0f);
}

TEST(DemodataMap, GridsOfTheWrongShapeAreRefusedByLine)
{
    const std::string walk = mapGrid(77, 137, '.');
    const std::string fog = mapGrid(78, 140, '0');
    std::string shortLine = walk;
    shortLine.erase(137 + 1 + 5, 1); // line 2 one character short
    std::string badWalk = walk;
    mapSet(badWalk, 137, 10, 4, 'x');
    std::string badFog = fog;
    mapSet(badFog, 140, 0, 77, '.');
    struct Case {
        std::string walk, fog, message;
    } const table[] = {
        {mapGrid(76, 137, '.'), fog, "walk.txt: 76 lines, expected 77"},
        {walk, mapGrid(79, 140, '0'), "fog.txt: 79 lines, expected 78"},
        {shortLine, fog, "walk.txt line 2: 136 characters, expected 137"},
        {badWalk, fog, "walk.txt line 5: unexpected character 'x' in column 11"},
        {walk, badFog, "fog.txt line 78: unexpected character '.' in column 1"},
    };
    for (const Case& c : table) {
        std::string bytes, error;
        EXPECT_FALSE(mapBinBytes(c.walk, c.fog, bytes, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(DemodataMap, TheSubCommandWritesTheFileAndItsFolders)
{
    TempWorkFolder work;
    work.Write("walk.txt", mapGrid(77, 137, '#'));
    work.Write("fog.txt", mapGrid(78, 140, '9'));
    // Writable arrays, because the command takes char* arguments and string literals are const.
    char name[] = "map", walkArg[] = "walk.txt", fogArg[] = "fog.txt",
         out[] = "data/maps/7/map.bin", missing[] = "none.txt";
    char* args[] = {name, walkArg, fogArg, out};
    // The count includes the command's name. Nothing here creates data/maps/7, so the command has
    // to.
    EXPECT_EQ(demoCommandMap(4, args), 0);
    const std::string bytes = work.Read("data/maps/7/map.bin");
    ASSERT_EQ(bytes.size(), 213948u);
    EXPECT_EQ(mapIntAt(bytes, mapWalkOffset(70, 40, 0)), 1);
    EXPECT_FLOAT_EQ(mapFloatAt(bytes, mapFogOffset(70, 40, 1)), 1.0f);

    // Leaving out the output path returns 2; an input that can't be read or a refused grid returns
    // 1.
    EXPECT_EQ(demoCommandMap(3, args), 2) << "usage";
    char* noWalk[] = {name, missing, fogArg, out};
    EXPECT_EQ(demoCommandMap(4, noWalk), 1);
    work.Write("fog.txt", "9\n");
    EXPECT_EQ(demoCommandMap(4, args), 1);
}

} // namespace

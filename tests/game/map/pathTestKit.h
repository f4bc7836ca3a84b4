// Helpers of the path finder tests: grids from text rows or walk-class tables (written as a
// map.bin tail and read through a stream), cell points, cell paths and the debug switches.
#pragma once

#include "core/util/cBinaryStream.h"
#include "core/util/debugSwitches.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "game/gameTestFiles.h"
#include "game/map/cPathFinder.h"
#include "support/tempWorkFolder.h"
#include "tools/demodata/mapDescription.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

struct sCell {
    int column = 0;
    int row = 0;
    int layer = 0;
    bool operator==(const sCell&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const sCell& c)
{
    return out << "(" << c.column << "," << c.row << "," << c.layer << ")";
}

inline std::ostream& operator<<(std::ostream& out, const sPathPoint& p)
{
    return out << "(" << p.x << "," << p.y << "," << p.z << ")";
}

// The map point at the centre of a cell.
inline gPoint pathCellPoint(int column, int row)
{
    return gPoint{column * 10 - 171 + 5, row * 10 + 5};
}

inline sCell pathCellOf(const sPathPoint& p)
{
    return sCell{cPathFinder::ColumnOf(p.x), cPathFinder::RowOf(p.y), p.z / 10};
}

inline std::vector<sPathPoint> pathPoints(const cPath& path)
{
    return std::vector<sPathPoint>(path.begin(), path.end());
}

inline void pathPutInt(std::string& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xff));
}

// Walk classes of a grid from text rows (all of one width): '#' blocked terrain, '.' free
// on layer 0; layers 1 and 2 get upper (1 blocked, 0 open) in every cell.
inline std::vector<int32_t> pathClassesFromRows(const std::vector<std::string>& rows, int upper)
{
    std::vector<int32_t> classes;
    for (const std::string& row : rows)
        for (char c : row) {
            classes.push_back(c == '#' ? 1 : 0);
            classes.push_back(upper);
            classes.push_back(upper);
        }
    return classes;
}

inline std::string pathReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The map.bin tail of a named grid: "level1", "level45" (the demo maps) or "open".
inline bool pathNamedGridBytes(const std::string& name, std::string& bytes)
{
    bytes.clear();
    if (name == "open") {
        for (int i = 0; i < 77 * 137 * 3; ++i)
            pathPutInt(bytes, 0);
        return true;
    }
    const std::string folder = std::string(BRASK_DEMO_SRC) + "/maps/" + name.substr(5) + "/";
    std::string error;
    return mapBinBytes(pathReadFile(folder + "walk.txt"), pathReadFile(folder + "fog.txt"), bytes,
                       error);
}

class PathTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetSwitches("");
        iniFreeAll();
        appDestroySingletons();
    }

    // A grid of columns × rows cells whose records (row by row, column by column, layers
    // 0..2) get the walk classes, read from a stream as a level does.
    void LoadClasses(int columns, int rows, const std::vector<int32_t>& classes)
    {
        std::string bytes;
        for (int32_t c : classes)
            pathPutInt(bytes, c);
        work.Write("grid.bin", bytes);
        Core::cBinaryStream stream;
        ASSERT_TRUE(stream.Open("grid.bin"));
        finder.CreateGrid((columns - 1) * 10, (rows - 1) * 10, &stream);
        ASSERT_EQ(finder.Columns(), columns);
        ASSERT_EQ(finder.Rows(), rows);
    }
    void LoadRows(const std::vector<std::string>& rows, int upper = 1)
    {
        LoadClasses(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                    pathClassesFromRows(rows, upper));
    }
    // A named grid (pathNamedGridBytes) read from a map.bin as a level reads it.
    void LoadNamedGrid(const std::string& name)
    {
        std::string bytes;
        ASSERT_TRUE(pathNamedGridBytes(name, bytes)) << name;
        work.Write("map.bin", bytes);
        Core::cBinaryStream stream;
        ASSERT_TRUE(stream.Open("map.bin"));
        stream.SetPosition(stream.Size() - cPathFinder::kMapBinTail);
        finder.CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, &stream);
    }
    // The searched cells (unsmoothed) from one cell to another.
    std::vector<sCell> Cells(const sCell& from, const sCell& to, int mode = PATH_MODE_ALL)
    {
        cPath centres;
        finder.SearchPath(&centres, pathCellPoint(from.column, from.row),
                          pathCellPoint(to.column, to.row), mode, nullptr);
        std::vector<sCell> cells;
        for (const sPathPoint& p : centres)
            cells.push_back(pathCellOf(p));
        return cells;
    }
    // Writes [main] lines into "data/test.ini" and reads the switches from it.
    void SetSwitches(const std::string& lines)
    {
        testSetSwitches(work, lines);
    }

    TempWorkFolder work;
    cPathFinder finder;
};

// The path finder: uncached searches between opposite corners of the grid (cell (1, 1) to
// (135, 75)) on the demo level-1 grid (layers 1 and 2 blocked, the river crossed through its
// gap) and on an open three-layer grid, the search alone and whole FindPath calls (search,
// smoothing, cache store; an empty obstacle rectangle empties the cache before each); a search
// that ends without a path (the goal walled in on all three layers, everything else open); and
// a cached answer. Aims: at least 3,000 uncached corner searches per second, a failing search
// in 2 ms or less.
// Run: taskset -c 6 build-bench/tools/bench/bench_PathFinder
#include "core/util/cBinaryStream.h"
#include "engine/base/cSingleton.h"
#include "game/map/cPathFinder.h"
#include "tools/demodata/mapDescription.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

enum eBenchGrid { GRID_LEVEL1, GRID_OPEN, GRID_WALLED_GOAL };

const gPoint kCornerFrom{1 * 10 - 166, 1 * 10 + 5};
const gPoint kCornerTo{135 * 10 - 166, 75 * 10 + 5};

std::string benchReadSource(const char* relative)
{
    std::ifstream in(std::string(BRASK_DEMO_SRC) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void benchPutInt(std::string& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xff));
}

// The grid read from a map.bin in a temporary folder, as a level reads it.
bool benchLoadGrid(cPathFinder& finder, eBenchGrid grid)
{
    std::string bytes, error;
    if (grid == GRID_LEVEL1) {
        if (!mapBinBytes(benchReadSource("maps/1/walk.txt"), benchReadSource("maps/1/fog.txt"),
                         bytes, error))
            return false;
    } else {
        for (int row = 0; row < 77; ++row)
            for (int column = 0; column < 137; ++column) {
                const bool wall = grid == GRID_WALLED_GOAL && std::abs(column - 135) <= 1 &&
                                  std::abs(row - 75) <= 1 && !(column == 135 && row == 75);
                for (int layer = 0; layer < 3; ++layer)
                    benchPutInt(bytes, wall ? 1 : 0);
            }
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench_pathfinder_" + std::to_string(getpid()));
    std::ofstream(file, std::ios::binary) << bytes;
    Core::cBinaryStream stream;
    const bool opened = stream.Open(file.c_str());
    if (opened) {
        stream.SetPosition(stream.Size() - cPathFinder::kMapBinTail);
        finder.CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, &stream);
    }
    stream.Close();
    std::filesystem::remove(file);
    return opened;
}

void FindPathUncached(benchmark::State& state)
{
    cPathFinder finder;
    if (!benchLoadGrid(finder, static_cast<eBenchGrid>(state.range(0)))) {
        state.SkipWithError("no grid");
        return;
    }
    cPath path;
    for (auto _ : state) {
        finder.MarkArea(gPoint{0, 0}, gPoint{0, 0}, 1, true, 0);
        benchmark::DoNotOptimize(finder.FindPath(&path, kCornerFrom, kCornerTo, 3, nullptr));
    }
    state.counters["points"] = path.Count();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(FindPathUncached)->Arg(GRID_LEVEL1)->Arg(GRID_OPEN)->Unit(benchmark::kMicrosecond);

void SearchOnly(benchmark::State& state)
{
    cPathFinder finder;
    if (!benchLoadGrid(finder, static_cast<eBenchGrid>(state.range(0)))) {
        state.SkipWithError("no grid");
        return;
    }
    cPath cells;
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.SearchPath(&cells, kCornerFrom, kCornerTo, 3, nullptr));
    state.counters["cells"] = cells.Count();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(SearchOnly)->Arg(GRID_LEVEL1)->Arg(GRID_OPEN)->Unit(benchmark::kMicrosecond);

void SearchWithoutPath(benchmark::State& state)
{
    cPathFinder finder;
    if (!benchLoadGrid(finder, GRID_WALLED_GOAL)) {
        state.SkipWithError("no grid");
        return;
    }
    cPath path;
    for (auto _ : state) {
        finder.MarkArea(gPoint{0, 0}, gPoint{0, 0}, 1, true, 0);
        if (finder.FindPath(&path, kCornerFrom, kCornerTo, 3, nullptr))
            state.SkipWithError("the goal was reached");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(SearchWithoutPath)->Unit(benchmark::kMicrosecond);

void FindPathCached(benchmark::State& state)
{
    cPathFinder finder;
    if (!benchLoadGrid(finder, GRID_LEVEL1)) {
        state.SkipWithError("no grid");
        return;
    }
    cPath path;
    finder.FindPath(&path, kCornerFrom, kCornerTo, 3, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.FindPath(&path, kCornerTo, kCornerFrom, 3, nullptr));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(FindPathCached)->Unit(benchmark::kMicrosecond);

} // namespace

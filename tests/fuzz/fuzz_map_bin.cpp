// Fuzz target: a level's map.bin on arbitrary bytes. The path grid is read from the last
// 213948 bytes as a level does (a shorter file is read from its start), then the first bytes
// choose a few searches with and without a collect list, obstacle rectangles and sight lines.
//
// The target works in a temporary folder of its own: give the corpus folder as an absolute path.
#include "core/util/cBinaryStream.h"
#include "game/map/cPathFinder.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

bool Prepare()
{
    char pattern[] = "/tmp/fuzz-map-bin-XXXXXX";
    return mkdtemp(pattern) && chdir(pattern) == 0;
}

// A map point from two bytes: anywhere over the grid and a little beyond.
gPoint fuzzMapPoint(const uint8_t* data, size_t size, size_t at)
{
    const int a = at < size ? data[at] : 0;
    const int b = at + 1 < size ? data[at + 1] : 0;
    return gPoint{a * 6 - 200, b * 4 - 40};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = Prepare();
    if (!ready || size > 300000)
        return 0;
    {
        std::ofstream file("map.bin", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static cPathFinder finder;
    Core::cBinaryStream stream;
    if (stream.Open("map.bin"))
        stream.SetPosition(stream.Size() - cPathFinder::kMapBinTail);
    finder.CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, &stream);
    cPath path;
    gArray<int> collect;
    for (size_t at = 0; at < 24; at += 8) {
        const gPoint from = fuzzMapPoint(data, size, at);
        const gPoint to = fuzzMapPoint(data, size, at + 2);
        const int mode = at + 4 < size ? data[at + 4] & 3 : 3;
        finder.FindPath(&path, from, to, mode, nullptr);
        finder.FindPath(&path, to, from, mode, &collect);
        finder.PathLength(from, to, mode);
        const gPoint corner = fuzzMapPoint(data, size, at + 5);
        finder.MarkArea(from, corner, static_cast<int>(at), (at / 8) % 2 == 0,
                        at + 7 < size ? data[at + 7] % 4 : 0);
        finder.LineOfSight(sPathPoint{from.x, from.y, 0}, sPathPoint{to.x, to.y, 10}, mode);
    }
    return 0;
}

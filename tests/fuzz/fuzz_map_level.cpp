// Fuzz target: a level's map files. The input holds an icons file and a level description up to
// the first zero byte and the bytes of map.bin after it. The icons file is loaded into the object
// factory's child tables, every section of the description with a type makes its object and
// children, and map.bin gives the fog its opacities; then ellipses are revealed and covered and
// the fog is asked around the points the bytes give.
//
// The target runs in a folder of its own (made the working folder).
#include "core/util/cBinaryStream.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cFog.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/cObjectFactory.h"
#include "game/map/mapLevel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool PrepareMapFolder()
{
    char pattern[] = "/tmp/fuzz-map-level-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    std::filesystem::current_path(pattern);
    gameSetScreenValues(1366, 768, 171);
    return true;
}

void WriteFile(const char* path, const uint8_t* data, size_t size)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                static_cast<std::streamsize>(size));
}

int32_t ReadInt(const uint8_t* data, size_t size, size_t at)
{
    int32_t value = 0;
    if (at + 4 <= size)
        std::memcpy(&value, data + at, 4);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareMapFolder();
    if (!ready || size > (1u << 20))
        return 0;
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t textSize = zero ? static_cast<size_t>(zero - data) : size;
    WriteFile("level.ini", data, textSize);
    const size_t binStart = zero ? textSize + 1 : size;
    WriteFile("map.bin", data + binStart, size - binStart);

    cObjectFactory* factory = new cObjectFactory();
    gObjectFactory = factory;
    factory->LoadChildTable("level.ini");
    cMap::Create();
    const int sections = mapBeginLevel("level.ini", "map.bin");
    for (int i = 0; i < sections; ++i)
        gMap->LoadObjectFromIni("level.ini", mapNextSection());

    cMap::Init(1);
    gFog->Load();
    gFog->Grid().SetAreaCount(ReadInt(data, size, 0));
    for (size_t at = binStart; at + 16 <= size && at < binStart + 256; at += 16) {
        const gPoint centre{ReadInt(data, size, at) % 4000, ReadInt(data, size, at + 4) % 4000};
        const int rx = ReadInt(data, size, at + 8) % 3000;
        const int ry = ReadInt(data, size, at + 12) % 3000;
        gFog->RevealEllipse((at & 16) != 0, centre, rx, ry);
        gFog->IsFogged(centre);
    }
    gFog->Update(25);
    gFog->UpdateAnimation(25);

    cMap::Destroy();
    cMap::ReleaseFactoryAndFog();
    iniFreeAll();
    return 0;
}

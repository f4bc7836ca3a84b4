// cMap: the level description (section list, cursor, level stream) and the objects of its
// sections.
#include "core/util/cBinaryStream.h"
#include "core/util/dbgLog.h"
#include "core/util/gameProblem.h"
#include "core/util/iniSectionList.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/cObjectFactory.h"
#include "game/map/mapLevel.h"

#include <memory>

// Set by the closing step of cMap::LoadStep to the map object named "Night"; null until a level
// first gets that far.
Map::cObject* gNightObject = nullptr;

namespace {

// The cursor is the index of the section handed out last, -1 before the first; count is taken
// once, when the level begins.
struct sMapLevelDescription {
    std::unique_ptr<cIniSectionList> sections;
    int cursor = -1;
    int count = 0;
    Core::cBinaryStream stream;
};

// One description serves every level, so mapBeginLevel has to reset whatever the previous level
// left in it.
sMapLevelDescription& mapDescription()
{
    static sMapLevelDescription description;
    return description;
}

} // namespace

// Must run before the other functions here are of use: until then the section count is 0 and
// mapNextSection answers null. The returned count is the n that divides the steps of
// cMap::LoadStep.
int mapBeginLevel(const char* mapIni, const char* mapBin)
{
    sMapLevelDescription& d = mapDescription();
    if (!d.sections)
        d.sections = std::make_unique<cIniSectionList>();
    iniListSectionsWithInclude(d.sections.get(), mapIni);
    d.cursor = -1;
    d.count = d.sections->Count();
    d.stream.Close();
    d.stream.Open(mapBin);
    // The fallbacks (an empty map, no fog, a walkable grid) keep a damaged level running; one
    // line says why it looks broken.
    if (d.count == 0)
        gameReportProblem("level file %s: missing or without sections: the map stays empty",
                          mapIni ? mapIni : "");
    if (!d.stream.HasBuffer() || d.stream.Size() < kMapTailBytes)
        gameReportProblem("level file %s: %s (%d bytes, %d needed): no fog and no path grid",
                          mapBin ? mapBin : "", d.stream.HasBuffer() ? "cut short" : "missing",
                          static_cast<int>(d.stream.Size()), kMapTailBytes);
    return d.count;
}

const char* mapNextSection()
{
    sMapLevelDescription& d = mapDescription();
    if (!d.sections)
        return nullptr;
    // Advances before reading: from -1 the first call reads section 0. The cursor is not checked
    // against the count here; LoadStep keeps to it by calling this only for steps below the count.
    ++d.cursor;
    return d.sections->NameAt(d.cursor);
}

int mapSectionCount()
{
    return mapDescription().count;
}

// Callers share one stream and one read position, so a reader should set the position it needs
// first.
Core::cBinaryStream& mapLevelStream()
{
    return mapDescription().stream;
}

// A stream of exactly kMapTailBytes passes, and its tail then starts at position 0. The
// consequence text is only used for the log line.
bool mapLevelStreamHasTail(const char* consequence)
{
    const Core::cBinaryStream& stream = mapDescription().stream;
    if (stream.HasBuffer() && stream.Size() >= kMapTailBytes)
        return true;
    dbgLogPrintf(0, "[cMap]map.bin %s (%d bytes): %s", stream.HasBuffer() ? "too short" : "missing",
                 static_cast<int>(stream.Size()), consequence);
    return false;
}

void cMap::LoadObjectFromIni(const char* path, const char* section)
{
    if (!gObjectFactory || !section)
        return;
    // A section without a type describes no object and is skipped; its loading step is still used
    // up.
    const char* type = iniGetString(path, section, "type", "");
    if (!type || !*type)
        return;
    // One section can yield several objects, so they are collected first and then handed to the
    // map one by one.
    gArray<Map::cObject*> created;
    gObjectFactory->CreateFromSection(path, section, &created, gPoint{0, 0});
    for (Map::cObject* object : created)
        AddObject(object);
    created.Free();
}

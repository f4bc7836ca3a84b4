// cMap: the map's steps of level loading (one object per section, the path grid, the closing
// step with the fog, the linking and the hint marker) and the linking of the loaded objects.
#include "core/util/cBinaryStream.h"
#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "core/util/strHash.h"
#include "game/map/cFog.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cPathFinder.h"
#include "game/map/mapLevel.h"

namespace {

// LinkObjects compares these with the objects' type ids; they are unsigned here and signed in the
// objects, hence the casts on either side.
struct sMapLinkNames {
    uint32_t building, barn, bonus, brokenPath;
};

// The names are hashed once, at the first call, and reused for each later level.
const sMapLinkNames& mapLinkNames()
{
    static const sMapLinkNames names{strHashSafe("building"), strHashSafe("barn"),
                                     strHashSafe("bonus"), strHashSafe("brokenPath")};
    return names;
}

} // namespace

// The step number only picks the branch; the section itself comes from the shared cursor, so steps
// 0 to n - 1 must each run once after mapBeginLevel. With 40 sections, steps 0 to 39 load objects,
// 40 builds the grid, 41 does nothing here and 42 closes the loading.
bool cMap::LoadStep(const char* path, int step)
{
    if (!gPathFinder || !gMap || !gFog)
        return false;
    const int n = mapSectionCount();
    if (step < n) {
        gMap->LoadObjectFromIni(path, mapNextSection());
    } else if (step == n) {
        Core::cBinaryStream& stream = mapLevelStream();
        if (mapLevelStreamHasTail("the path grid stays walkable")) {
            // Measured back from the end of the stream, so the position does not depend on what
            // was read from it before.
            stream.SetPosition(stream.Size() - kMapTailBytes);
            gPathFinder->CreateGrid(1366, 768, &stream);
        } else {
            gPathFinder->CreateGrid(1366, 768, nullptr);
        }
    } else if (step == n + 2) {
        gNightObject = gMap->FindByName("Night");
        // The fog joins the map before the linking, so that it is sorted and told of the loaded
        // level with the rest.
        gFog->Load();
        gMap->AddObject(gFog);
        gMap->LinkObjects();
        int fogAreas = 0;
        for (Map::cObject* object : gMap->drawOrder)
            if (object->HasFlag(Map::OBJECT_FOG_AREA) && object->fogAreaRadius != 0)
                ++fogAreas;
        gFog->Grid().SetAreaCount(fogAreas);
        // Added after LinkObjects, so that pass does not call OnLevelLoaded on the marker.
        if (gObjectFactory)
            gMap->AddObject(gObjectFactory->Create("icon", "objectHintMarker"));
        if (gameDebugSwitch(DebugSwitch::Game_Dump_Map_Statistics))
            dbgLogPrintf(0, "[cMap]objects amount -- %d", gMap->Count());
    }
    return false;
}

void cMap::LinkObjects()
{
    // Sorting also marks the obstacles, so this must come before the path searches below.
    Sort();
    for (int i = 0; i < drawOrder.Count(); ++i)
        drawOrder[i]->OnLevelLoaded();
    const sMapLinkNames& names = mapLinkNames();
    Map::cObject* barn = FindByTypeHash(static_cast<int32_t>(names.building),
                                        static_cast<int32_t>(names.barn));
    // Without a barn the objects are still sorted and linked; only the path finder's part is left
    // out.
    if (!gPathFinder || !barn)
        return;
    const gPoint from = barn->GetSupportPoint(0);
    cPath path;
    for (int i = 0; i < drawOrder.Count(); ++i) {
        Map::cObject* object = drawOrder[i];
        const uint32_t typeId = static_cast<uint32_t>(object->typeId);
        if (typeId == names.building) {
            // Compared by pointer, so a second building of sub-type "barn" would be watched like
            // the others.
            if (object == barn)
                gPathFinder->SetBarn(object->id);
            else
                gPathFinder->AddWatchedBuilding(object->id);
        } else if (typeId == names.bonus || typeId == names.brokenPath) {
            const gPoint to{static_cast<int>(object->x), static_cast<int>(object->y)};
            gPathFinder->FindPath(&path, from, to, PATH_MODE_ALL, nullptr);
        }
    }
    gPathFinder->RevalidatePaths();
}

// cMap: the run-long parts, made at start-up and released at shut-down: the object factory with
// its child tables, the workers' base speed and the fog object.
#include "engine/config/iniApi.h"
#include "game/map/cFog.h"
#include "game/map/cMap.h"
#include "game/map/cObjectFactory.h"
#include "game/map/mapLevel.h"

float gWorkerBaseSpeed = 0.0f;
float gWorkerSpeed = 0.0f;

namespace {

const char* const kMapIconFiles[] = {"data/buildings/icons.ini", "data/bonus/icons.ini",
                                     "data/obstacles/icons.ini", "data/person/icons.ini"};

} // namespace

void cMap::Init(int stage)
{
    if (stage == 0) {
        delete gObjectFactory;
        gObjectFactory = new cObjectFactory();
        for (const char* file : kMapIconFiles)
            gObjectFactory->LoadChildTable(file);
        gWorkerBaseSpeed = iniGetFloat("data/balance.ini", "Worker", "vel", 0.0f);
        gWorkerSpeed = gWorkerBaseSpeed;
    } else if (stage == 1) {
        delete gFog;
        gFog = new Map::cFog();
        gFog->Init(1366, 768);
    }
}

void cMap::ReleaseFactoryAndFog()
{
    delete gObjectFactory;
    gObjectFactory = nullptr;
    delete gFog;
    gFog = nullptr;
}

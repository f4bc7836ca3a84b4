// The end of a test that ran the game's data and a level on the recorder device.
#pragma once

#include "engine/graphics/grDevice.h"
#include "game/interface/UIInterface.h"
#include "game/map/cMap.h"
#include "game/model/gameLevel.h"
#include "platform/render/IRenderSystem.h"

// The interface root, the game's data, the workers' skin, the map's factory and fog, then the
// render device and its factory.
inline void testReleaseGameLevel()
{
    DestroyInterface();
    gameUnloadData();
    gameResetWorkersSkin();
    cMap::ReleaseFactoryAndFog();
    grDone(false);
    rdSetSystemFactory(nullptr);
}

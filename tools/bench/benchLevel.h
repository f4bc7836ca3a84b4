// Helpers of the level benchmarks: the game started headless, a level's loading through the life
// cycle and the release of everything the game made, in the program's order.
#pragma once

#include "core/anim/animFile.h"
#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "game/interface/UIInterface.h"
#include "game/map/cMap.h"
#include "game/map/mapLevel.h"
#include "game/model/cGameModel.h"
#include "game/model/gameLevel.h"
#include "game/rules/gameModes.h"
#include "platform/os/osMessageBox.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/recorder/rdRecorder.h"
#include "tests/game/gameTestRelease.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Every record of data/animations.bin into the registry, stage by stage.
inline void benchLoadAnimationRecords()
{
    Core::cBinaryStream stream;
    const int32_t records = stream.Open(Core::kAnimFilePath) ? stream.ReadInt() : 0;
    for (int stage = 1; stage <= Core::animFileStageCount(records); ++stage)
        Core::animLoadFileStage(stream, records, stage, Core::gAnimationManager);
}

// The level's tasks, set-up stages, map sections and final step, in Normal mode.
inline void benchLoadLevel(int level)
{
    gameLoadLevelTasks(level);
    const std::string mapIni = gameLevelMapPath(level, false);
    const int sections = mapBeginLevel(mapIni.c_str(), gameLevelMapPath(level, true));
    cMap::Create();
    for (int stage = 0; stage <= 5; ++stage)
        gameLoadLevelStep(level, stage, GameMode::Normal);
    for (int step = 0; step < sections + 3; ++step)
        cMap::LoadStep(mapIni.c_str(), step);
    gameLevelFinalStep(level, GameMode::Normal);
}

// The game as the start-up makes it, headless on a 1366-wide recorder device: the animation
// records, the object factory and fog, the game data and the interface root. False without the
// device.
inline bool benchStartGame(int* windowToken)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
    rdSetSystemFactory([] { return rdCreateRecorderSystem(nullptr); });
    if (grInit(1366, 768, 32, 0, 0, windowToken) != GR_INIT_OK)
        return false;
    gameReadDebugSwitches(nullptr);
    gameSetScreenValues(1366, 768, 171);
    benchLoadAnimationRecords();
    cMap::Init(0);
    cMap::Init(1);
    gameLoadData(1);
    CreateInterface();
    return true;
}

// The level left, then the interface, game data, factory, fog and device released.
inline void benchReleaseLevel()
{
    gameOnLevelExit();
    if (gMap)
        cMap::Destroy();
    gameUnloadLevel();
    testReleaseGameLevel();
    Core::gAnimationManager.Reset();
    iniFreeAll();
}

#ifdef BRASK_BENCH_DATA
#include "tools/bench/benchDemoFolder.h"

// A demo level loaded in a temporary folder of its own over the built data (BRASK_BENCH_DATA),
// on the 1366-wide recorder device; Close releases it and removes the folder.
class cBenchLevelFolder {
public:
    bool Open(int level)
    {
        if (!m_folder.Enter("bench-level"))
            return false;
        if (!benchStartGame(&m_windowToken))
            return false;
        benchLoadLevel(level);
        return gGameModel && gMap;
    }

    void Close()
    {
        benchReleaseLevel();
        m_folder.Leave();
    }

private:
    cBenchDemoFolder m_folder;
    int m_windowToken = 0;
};
#endif

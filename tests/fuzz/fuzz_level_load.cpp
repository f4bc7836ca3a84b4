// Fuzz target: a whole level through the level life cycle, with the in-level interface. The
// input holds six files separated by zero bytes: the level's map.ini, balance.ini, task.ini and
// sounds.ini, then data/person/persons.ini and the white wolf's data/creatures/whitewolf/
// whitewolf.ini. The level is loaded as the flow loads it (tasks and balance, the six set-up
// stages, every map loading step, the final step), the first press starts play, and the model
// and the interface run 300 steps of 25 ms, drawn every tenth step; at step 40 every object is
// hovered and clicked once. Then the level is left and torn down.
//
// The target runs in a folder of its own (made the working folder) holding a copy of the
// demo data's text files (the interface layouts, icons and sounds lists the levels name). Seed
// it with the demo and test levels joined the same way (tests/fuzz/level_seeds.sh writes them).
#include "core/ui/uiScreenSwitch.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "fuzz_temp.h"
#include "fuzz_graphics.h"
#include "game/interface/UIInterface.h"
#include "game/interface/interfaceWidgets.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/mapLevel.h"
#include "game/menu/menuWidgets.h"
#include "game/model/appFlow.h"
#include "game/model/cGameModel.h"
#include "game/model/cProfile.h"
#include "game/model/gameLevel.h"
#include "platform/os/osClock.h"
#include "tests/fuzz/levelLoadPlay.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kFuzzLevel = 1;

bool PrepareLevelFolder()
{
    if (!fuzzEnterTempFolder("fuzz-level-load"))
        return false;
    std::filesystem::copy(BRASK_SOURCE_DATA, "data", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories("data/maps/1");
    std::filesystem::create_directories("data/person");
    std::filesystem::create_directories("data/creatures/whitewolf");
    osClockSetManual(true);
    if (!fuzzStartRecorderGraphics(1366, 768))
        return false;
    gameSetScreenValues(1366, 768, 171);
    cMap::Init(0);
    cMap::Init(1);
    gameLoadData(1); // the balance record, scores and achievements
    Interface::RegisterWidgets();
    Menu::RegisterWidgets();
    CreateInterface();
    return gInterface != nullptr;
}

void DrawLevel()
{
    if (!grBeginScene())
        return;
    if (gMap)
        gMap->Draw();
    if (gInterface)
        gInterface->Draw();
    grEndScene();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareLevelFolder();
    if (!ready || size > (1u << 16))
        return 0;
    const std::vector<std::string> parts = levelLoadSplit(data, size);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string file = i < kLevelLoadLevelFiles
                                     ? std::string("data/maps/1/") + kLevelLoadFiles[i]
                                     : std::string(kLevelLoadFiles[i]);
        std::ofstream(file, std::ios::binary)
            .write(parts[i].data(), static_cast<std::streamsize>(parts[i].size()));
    }
    iniFreeAll();

    cProfile::Instance()->SetCurrentLevel(kFuzzLevel, false);
    gameLoadLevelTasks(kFuzzLevel);
    const std::string mapIni = gameLevelMapPath(kFuzzLevel, false);
    const std::string mapBin = gameLevelMapPath(kFuzzLevel, true);
    const int sections = mapBeginLevel(mapIni.c_str(), mapBin.c_str());
    cMap::Create();
    for (int stage = 0; stage <= 5; ++stage)
        gameLoadLevelStep(kFuzzLevel, stage, 0);
    for (int step = 0; step < sections + 3; ++step)
        cMap::LoadStep(mapIni.c_str(), step);
    gameLevelFinalStep(kFuzzLevel, 0);
    if (gGameModel) {
        levelLoadPlay(
            [] {
                osClockAdvance(25);
                gGameModel->Update(25);
                if (gInterface)
                    gInterface->Update(25);
                uiDeleteRetiredWindows();
            },
            DrawLevel);
    }
    gameOnLevelExit();
    if (gMap)
        cMap::Destroy();
    levelClearInterfacePanels();
    gameUnloadLevel();
    uiDeleteRetiredWindows();
    iniFreeAll();
    return 0;
}

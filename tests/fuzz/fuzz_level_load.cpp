// Fuzz target: a whole level through the level life cycle. The input holds five files separated
// by zero bytes: the level's map.ini, balance.ini, task.ini and sounds.ini, then
// data/person/persons.ini. The level is loaded as the flow loads it (tasks and balance, the six
// set-up stages, every map loading step, the final step), the first press starts play, and the
// model runs 40 steps of 25 ms; then the level is left and torn down.
//
// The target runs in a folder of its own (made the working folder). Seed it with the demo and
// test levels joined the same way (tests/fuzz/level_seeds.sh writes them).
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "fuzz_temp.h"
#include "fuzz_graphics.h"
#include "game/map/cMap.h"
#include "game/map/mapLevel.h"
#include "game/model/cGameModel.h"
#include "game/model/cProfile.h"
#include "game/model/gameLevel.h"
#include "platform/os/osClock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kFuzzLevel = 1;
constexpr int kFuzzSteps = 40;
const char* const kFuzzFiles[] = {"data/maps/1/map.ini", "data/maps/1/balance.ini",
                                  "data/maps/1/task.ini", "data/maps/1/sounds.ini",
                                  "data/person/persons.ini"};

bool PrepareLevelFolder()
{
    if (!fuzzEnterTempFolder("fuzz-level-load"))
        return false;
    std::filesystem::create_directories("data/maps/1");
    std::filesystem::create_directories("data/person");
    osClockSetManual(true);
    if (!fuzzStartRecorderGraphics(1366, 768))
        return false;
    gameSetScreenValues(1366, 768, 171);
    cMap::Init(0);
    cMap::Init(1);
    gameLoadData(1); // the balance record, scores and achievements (their files are missing)
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareLevelFolder();
    if (!ready || size > (1u << 16))
        return 0;
    size_t at = 0;
    for (const char* file : kFuzzFiles) {
        const uint8_t* zero =
            at < size ? static_cast<const uint8_t*>(std::memchr(data + at, 0, size - at)) : nullptr;
        const size_t end = zero ? static_cast<size_t>(zero - data) : size;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data + at), static_cast<std::streamsize>(end - at));
        at = end < size ? end + 1 : size;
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
        Game::cAction press;
        press.kind = Game::ActionKind::LevelStart;
        press.flag = 1;
        gGameModel->OnAction(press);
        for (int step = 0; step < kFuzzSteps && gGameModel; ++step) {
            osClockAdvance(25);
            gGameModel->Update(25);
        }
    }
    gameOnLevelExit();
    if (gMap)
        cMap::Destroy();
    gameUnloadLevel();
    iniFreeAll();
    return 0;
}

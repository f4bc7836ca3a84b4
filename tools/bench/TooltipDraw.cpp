// One frame of the object hint: Icon::cObjectInfo::Draw of the road's hint icon on demo level 1
// (FillHint from the road's answers, then the tooltip panel's layout and drawing) inside a scene
// of the recorder device. Aim: 20 us or less per frame.
#include "core/anim/animFile.h"
#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "game/interface/UIInterface.h"
#include "game/interface/cObjectInfo.h"
#include "game/map/cMap.h"
#include "game/map/cSubjectObject.h"
#include "game/map/mapLevel.h"
#include "game/model/cGameModel.h"
#include "game/model/gameLevel.h"
#include "game/rules/gameModes.h"
#include "platform/os/osMessageBox.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/recorder/rdRecorder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Demo level 1 loaded in a folder of its own over the built data, on the recorder device.
class HintLevel {
public:
    bool Open()
    {
        m_previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "bench-hint-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return false;
        m_folder = pattern;
        fs::current_path(m_folder);
        fs::create_directories("data");
        for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_BENCH_DATA))
            if (entry.path().filename() != "test.ini")
                fs::create_symlink(entry.path(), fs::path("data") / entry.path().filename());
        std::ofstream("data/test.ini") << "[main]\n";
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        rdSetSystemFactory([] { return rdCreateRecorderSystem(nullptr); });
        if (grInit(1366, 768, 32, 0, 0, &m_windowToken) != GR_INIT_OK)
            return false;
        gameReadDebugSwitches(nullptr);
        gameSetScreenValues(1366, 768, 171);
        Core::cBinaryStream stream;
        const int32_t records = stream.Open(Core::kAnimFilePath) ? stream.ReadInt() : 0;
        for (int stage = 1; stage <= Core::animFileStageCount(records); ++stage)
            Core::animLoadFileStage(stream, records, stage, Core::gAnimationManager);
        cMap::Init(0);
        cMap::Init(1);
        gameLoadData(1);
        CreateInterface();
        gameLoadLevelTasks(1);
        const std::string mapIni = gameLevelMapPath(1, false);
        const int sections = mapBeginLevel(mapIni.c_str(), gameLevelMapPath(1, true));
        cMap::Create();
        for (int stage = 0; stage <= 5; ++stage)
            gameLoadLevelStep(1, stage, GameMode::Normal);
        for (int step = 0; step < sections + 3; ++step)
            cMap::LoadStep(mapIni.c_str(), step);
        gameLevelFinalStep(1, GameMode::Normal);
        return gGameModel && gMap;
    }

    void Close()
    {
        gameOnLevelExit();
        if (gMap)
            cMap::Destroy();
        gameUnloadLevel();
        DestroyInterface();
        gameUnloadData();
        cMap::ReleaseFactoryAndFog();
        grDone(false);
        rdSetSystemFactory(nullptr);
        Core::gAnimationManager.Reset();
        iniFreeAll();
        std::error_code error;
        fs::current_path(m_previous, error);
        fs::remove_all(m_folder, error);
    }

private:
    fs::path m_previous;
    fs::path m_folder;
    int m_windowToken = 0;
};

void TooltipDraw(benchmark::State& state)
{
    HintLevel level;
    auto* road = level.Open() ? dynamic_cast<Map::cSubjectObject*>(gMap->FindByName("RoadCrack1"))
                              : nullptr;
    auto* hint = road ? dynamic_cast<Icon::cObjectInfo*>(road->FindHintChild()) : nullptr;
    if (!hint || !hint->panel) {
        state.SkipWithError("no level 1 road with its hint icon");
        level.Close();
        return;
    }
    hint->SetHidden(false);
    hint->Update(1000); // past the show delay
    const Map::sDrawContext context;
    for (auto _ : state) {
        grBeginScene();
        hint->Draw(&context);
        grEndScene();
    }
    state.counters["panelHeight"] = hint->panel->m_ys;
    level.Close();
}
BENCHMARK(TooltipDraw)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

// One frame of the object hint: Icon::cObjectInfo::Draw of the road's hint icon on demo level 1
// (FillHint from the road's answers, then the tooltip panel's layout and drawing) inside a scene
// of the recorder device. Aim: 20 us or less per frame.
#include "engine/graphics/grDevice.h"
#include "game/interface/cObjectInfo.h"
#include "game/map/cMap.h"
#include "game/map/cSubjectObject.h"
#include "game/model/cGameModel.h"
#include "tools/bench/benchLevel.h"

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
        if (!benchStartGame(&m_windowToken))
            return false;
        benchLoadLevel(1);
        return gGameModel && gMap;
    }

    void Close()
    {
        benchReleaseLevel();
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

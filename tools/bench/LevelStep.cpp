// One update step of a running level: Game::cGameModel::Update(25) with the operations queue,
// the workers controller and the bonus, all-tasks-completed and sounds controllers, on demo
// level 1's map.bin with a generated map.ini of 400 objects (level 1's own sections, then
// bushes, gold bags and decorations spread over the map) and 10 Workers that keep walking
// between the barn and spots on the map. Graphics run on the recorder device (sprites loaded,
// no pixels). Aim: 5 ms or less per step.
#include "core/anim/animFile.h"
#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "game/interface/UIInterface.h"
#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/map/cPerson.h"
#include "game/map/mapLevel.h"
#include "game/model/cGameModel.h"
#include "game/model/cWorkersController.h"
#include "game/model/gameLevel.h"
#include "game/rules/gameModes.h"
#include "platform/os/osMessageBox.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/recorder/rdRecorder.h"
#include "tools/bench/benchLevel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kLevelObjects = 400;
constexpr int kLevelWorkers = 10;
constexpr int kLevelRefreshSteps = 10; // the walkers are sent out again every 250 ms of play

// Deterministic spots: a small linear congruential sequence.
struct LevelSequence {
    uint32_t state = 2024;
    int Next(int n)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    }
};

// Level 1's map.ini followed by generated sections up to count objects.
std::string GenerateMapIni(int count, int levelSections)
{
    std::ifstream in(std::string(BRASK_BENCH_DATA) + "/maps/1/map.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf() << "\n";
    LevelSequence random;
    for (int i = levelSections; i < count; ++i) {
        const int x = 40 + random.Next(960);
        const int y = 120 + random.Next(600);
        text << "[Bench" << i << "]\nx=" << x << "\ny=" << y << "\n";
        switch (i % 3) {
        case 0:
            text << "type=FoodBush\nsubType=bush\nchildScript=data/bonus/icons.ini\n"
                    "anim0=Bush_Full\nanim1=Bush_Bare\nboundXS=40\nboundYS=35\nsupportY=40\n"
                    "gatherValue=5\ngrowingPeriod=8000\nPerson_Get_Resource_Time=2000\n";
            break;
        case 1:
            text << "type=bonus\nsubType=goldbag\nchildScript=data/bonus/icons.ini\n"
                    "anim0=GoldBag\nresource=Gold\nresourceValue=10\nsoundKey=goldbag\n"
                    "Person_Get_Resource_Time=1500\nboundXS=25\nboundYS=25\nsupportY=25\n";
            break;
        default:
            text << "type=simple\nsubType=marker\nanim0=Bush_Full\n";
            break;
        }
        text << "\n";
    }
    return text.str();
}

class LevelFixture {
public:
    bool Open(benchmark::State& state)
    {
        namespace fs = std::filesystem;
        m_previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "bench-level-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            state.SkipWithError("no temporary folder");
            return false;
        }
        m_folder = pattern;
        fs::current_path(m_folder);
        fs::create_directories("data/maps/1");
        for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_BENCH_DATA))
            if (entry.path().filename() != "test.ini" && entry.path().filename() != "maps")
                fs::create_symlink(entry.path(), fs::path("data") / entry.path().filename());
        for (const char* file : {"map.bin", "balance.ini", "sounds.ini", "backgray.jpg", "_backgray.png"})
            fs::create_symlink(fs::path(BRASK_BENCH_DATA) / "maps/1" / file,
                               fs::path("data/maps/1") / file);
        std::ifstream level1(std::string(BRASK_BENCH_DATA) + "/maps/1/map.ini");
        int levelSections = 0;
        for (std::string line; std::getline(level1, line);)
            levelSections += !line.empty() && line[0] == '[';
        std::ofstream("data/maps/1/map.ini", std::ios::binary)
            << GenerateMapIni(kLevelObjects, levelSections);
        std::ofstream("data/test.ini") << "[main]\n";

        if (!benchStartGame(&m_windowToken)) {
            state.SkipWithError("no recorder device");
            return false;
        }
        LoadLevel();
        return gGameModel && gMap;
    }

    void Close()
    {
        benchReleaseLevel();
        std::error_code error;
        std::filesystem::current_path(m_previous, error);
        std::filesystem::remove_all(m_folder, error);
    }

    // Workers back in the barn walk out to a spot (those outside go home by themselves); the
    // level timer starts over. Returns the Workers walking.
    int KeepWalking()
    {
        gGameModel->levelTimer.value = gGameModel->levelTimer.period;
        int walking = 0;
        for (const int32_t id : gWorkersController->roster) {
            Map::cPerson* person = gWorkersController->GetPerson(id);
            if (!person)
                continue;
            // Back in the barn: at home, or hidden there after coming home.
            const bool inBarn = person->atHome || person->IsHidden();
            if (inBarn && (person->state == Map::PersonState::Free ||
                           person->state == Map::PersonState::WalkingHome))
                SendOut(person);
            walking += person->state == Map::PersonState::Walking ||
                       person->state == Map::PersonState::WalkingHome;
        }
        return walking;
    }

private:
    void LoadLevel()
    {
        benchLoadLevel(1);
        if (!gWorkersController || !gGameModel)
            return;
        while (gWorkersController->roster.Count() < kLevelWorkers)
            if (!gWorkersController->AddWorker(false))
                break;
        Game::cAction start;
        start.kind = Game::ActionKind::LevelStart;
        gGameModel->OnAction(start);
    }

    void SendOut(Map::cPerson* person)
    {
        const gPoint from{static_cast<int32_t>(person->x), static_cast<int32_t>(person->y)};
        for (int attempt = 0; attempt < 10; ++attempt) {
            const gPoint to{40 + m_spots.Next(960), 120 + m_spots.Next(600)};
            cPath path;
            if (!gPathFinder->FindPath(&path, from, to, PATH_MODE_ALL, nullptr) ||
                path.Count() == 0)
                continue;
            person->atHome = false;
            person->SetHidden(false);
            person->SetAction(2);
            person->WalkTo(path, -1, false, 0.0f);
            return;
        }
    }

    std::filesystem::path m_previous;
    std::filesystem::path m_folder;
    int m_windowToken = 0;
    LevelSequence m_spots;
};

void LevelStep(benchmark::State& state)
{
    LevelFixture level;
    if (!level.Open(state)) {
        level.Close();
        return;
    }
    int64_t walking = 0;
    int64_t samples = 0;
    int step = 0;
    for (auto _ : state) {
        if (step++ % kLevelRefreshSteps == 0) {
            state.PauseTiming();
            walking += level.KeepWalking();
            ++samples;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(gGameModel->Update(25));
    }
    state.counters["objects"] = static_cast<double>(gMap->Count());
    state.counters["walking"] = samples ? static_cast<double>(walking) / samples : 0.0;
    state.counters["state"] = static_cast<double>(gGameModel->state);
    level.Close();
}
BENCHMARK(LevelStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

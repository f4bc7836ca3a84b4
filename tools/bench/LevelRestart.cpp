// Restarting demo level 1 as the statistics' restart does it: the level-exit hook, leaving the
// level (profile saved, view off the root, map destroyed, the level's objects deleted) and
// starting it again in one go (tasks, balance, map files, every loading stage, the view shown),
// then the frame's retired windows deleted. The game runs as the program runs it: a program
// folder of its own (the built data, Game_No_Menu=1, fresh user folders), the gl device on an
// offscreen window, GameInit's direct start through the comics and the level loading screen.
// The level's files are cached by that first load, so the timed part is the restart alone.
//
// Goal: under 250 ms per restart (Release).
// Run: taskset -c 0,1 build/tools/bench/bench_LevelRestart
#include "core/ui/uiScreenSwitch.h"
#include "engine/app/appClock.h"
#include "engine/app/appGame.h"
#include "game/model/appFlow.h"
#include "game/model/cGameView.h"
#include "game/model/gameLevel.h"
#include "game/model/gameMain.h"
#include "platform/os/osClock.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The program folder: game.ini, the built data linked but test.ini, which asks for the direct
// start; the user folders inside it.
fs::path benchProgramFolder()
{
    const fs::path root = fs::temp_directory_path() / ("bench_restart_" + std::to_string(getpid()));
    fs::create_directories(root / "data");
    for (const char* folder : {"user-data", "user-cache", "user-run"})
        fs::create_directories(root / folder);
    setenv("XDG_DATA_HOME", (root / "user-data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "user-cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "user-run").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    fs::copy_file(fs::path(BRASK_BENCH_SOURCE) / "game.ini", root / "game.ini",
                  fs::copy_options::overwrite_existing);
    for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_BENCH_DATA))
        if (entry.path().filename() != "test.ini" && !fs::exists(root / "data" / entry.path().filename()))
            fs::create_symlink(entry.path(), root / "data" / entry.path().filename());
    std::ofstream(root / "data/test.ini") << "[main]\nGame_No_Menu=1\n";
    return root;
}

bool benchLevelShown()
{
    return gGameView && gGameView->GetParent();
}

// Frames of 25 ms until the level's view is the screen; false after limit frames.
bool benchRunToLevel(int limit)
{
    for (int i = 0; i < limit && !benchLevelShown(); ++i) {
        osClockAdvance(25);
        if (GameUpdate() != 0)
            return false;
    }
    return benchLevelShown();
}

void LevelRestart(benchmark::State& state)
{
    const fs::path root = benchProgramFolder();
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
    osClockSetManual(true);
    appStartTimer();
    if (!osWindowCreate("restart", 0, 0, 1366, 768, false)) {
        state.SkipWithError("no window");
        return;
    }
    GameInit();
    if (!benchRunToLevel(2000)) {
        state.SkipWithError("level 1 did not show");
    } else {
        for (auto _ : state) {
            gameOnLevelExit();
            LeaveLevel();
            StartLevel();
            uiDeleteRetiredWindows();
            if (!benchLevelShown()) {
                state.SkipWithError("the restarted level did not show");
                break;
            }
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    GameDone();
    osWindowDestroy();
    osClockSetManual(false);
    fs::current_path(previous);
    std::error_code error;
    fs::remove_all(root, error);
}
BENCHMARK(LevelRestart)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

// The game's diagnostics: the profiler overlay under Game_Profile (captured on the recorder
// device) with the sections of the direct start-up and the update steps, and the heap lines of
// the start-up in the game log under Game_Dump_Memory_Statistics.
#include "core/util/cProfiler.h"
#include "engine/graphics/grDevice.h"
#include "game/model/gameMain.h"
#include "gameStartKit.h"
#include "support/rdDrawCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Diagnostics : public GameStartTest {
protected:
    void TearDown() override
    {
        GameStartTest::TearDown();
        rdSetSystemFactory(nullptr);
    }
    // Starts on the recorder device with the demo's text font; the first step ends the logo
    // chain (there is no logo file here).
    void Start(const std::string& testIni)
    {
        rdUseDrawCapture();
        const fs::path fonts = fs::path(BRASK_DATA_DIR) / "fonts";
        work.Write("data/fonts/textfont.fxml", readFileBytes(fonts / "textfont.fxml"));
        work.Write("data/fonts/textfont_0.png", readFileBytes(fonts / "textfont_0.png"));
        ASSERT_TRUE(Launch(testIni));
        gameSetAccumulator(-25.0f);
        gameAdvance(25.0f);
    }
    // The black rows of the overlay drawn in one frame.
    std::vector<sCapturedFill> OverlayRows()
    {
        rdCapturedDraws().clear();
        gameDrawScene();
        grEndScene();
        std::vector<sCapturedFill> rows;
        for (const sCapturedFill& f : rdCapturedFills())
            if (f.colour == 0xFF000000u && f.x1 - f.x0 == 500 && f.y1 - f.y0 == 40)
                rows.push_back(f);
        return rows;
    }
};

TEST_F(Diagnostics, TheProfilerOverlayShowsMainAndQuant)
{
    Start("Game_Profile=1\n");
    Core::cProfilerSection* root = Core::cProfiler::Get()->root;
    ASSERT_EQ(root->children.Count(), 1);
    Core::cProfilerSection* quant = root->children.At(0);
    EXPECT_STREQ(quant->name, "QUANT");
    EXPECT_EQ(quant->count, 1);
    EXPECT_EQ(Core::cProfiler::Get()->current, root) << "every section ended";

    const std::vector<sCapturedFill> rows = OverlayRows();
    EXPECT_EQ(rows, (std::vector<sCapturedFill>{{100, 100, 600, 140, 0xFF000000u},
                                                {140, 140, 640, 180, 0xFF000000u}}));
    const bool text = std::any_of(rdCapturedDraws().begin(), rdCapturedDraws().end(),
                                  [](const sCapturedDraw& d) { return d.textured; });
    EXPECT_TRUE(text) << "the rows' texts in the text font";
    gameAdvance(25.0f);
    EXPECT_EQ(quant->count, 2) << "each step inside QUANT";
}

TEST_F(Diagnostics, TheDirectStartRunsInsideAppInit)
{
    Start("Game_Profile=1\nGame_No_Menu=1\n");
    // (The profiler lives for the whole run: earlier tests' sections stay in its tree.)
    Core::cProfilerSection* root = Core::cProfiler::Get()->root;
    const auto find = [root](const char* name) -> Core::cProfilerSection* {
        for (int i = 0; i < root->children.Count(); ++i)
            if (std::string(root->children.At(i)->name) == name)
                return root->children.At(i);
        return nullptr;
    };
    Core::cProfilerSection* appInit = find("APPINIT");
    ASSERT_NE(appInit, nullptr);
    EXPECT_EQ(appInit->count, 1) << "the whole start-up in one run";
    EXPECT_NE(find("QUANT"), nullptr);
    EXPECT_EQ(Core::cProfiler::Get()->current, root) << "every section ended";
}

TEST_F(Diagnostics, WithoutTheSwitchNoOverlay)
{
    Start("");
    EXPECT_TRUE(OverlayRows().empty());
}

TEST_F(Diagnostics, TheStartUpReportsTheHeapInTheGameLog)
{
    const struct {
        const char* switches;
        int steps;
        std::vector<std::string> labels;
    } cases[] = {
        // Past the logo the loading screen fades in, then runs one stage per step (no animation
        // file here: stages 0..7); stage 0 reports.
        {"Game_Dump_Memory_Statistics=1\n", 40, {"[OnAppInit:Start]", "OnAppInit:Start"}},
        // The direct start reports after each stage.
        {"Game_Dump_Memory_Statistics=1\nGame_No_Menu=1\n",
         1,
         {"OnAppInit:Start", "[OnAppInit:Stage0", "[OnAppInit:Stage1", "[OnAppInit:Stage2",
          "[OnAppInit:Stage3", "[OnAppInit:Stage4", "[OnAppInit:Stage5", "[OnAppInit:Stage6",
          "[OnAppInit:Stage7"}},
    };
    for (const auto& c : cases) {
        Start(c.switches);
        for (int step = 1; step < c.steps; ++step) {
            gameAdvance(25.0f);
            gameDrawScene(); // the screens hear of their fades
            grEndScene();
        }
        GameDone(); // writes the log
        osWindowDestroy();
        std::istringstream log(work.Read("log.txt"));
        std::vector<std::string> labels;
        for (std::string line; std::getline(log, line);) {
            if (line.rfind("[Heap][ ", 0) != 0)
                continue;
            const size_t end = line.find(" ][Total] blocks: ");
            ASSERT_NE(end, std::string::npos) << line;
            labels.push_back(line.substr(8, end - 8));
        }
        EXPECT_EQ(labels, c.labels) << c.switches;
    }
}

} // namespace

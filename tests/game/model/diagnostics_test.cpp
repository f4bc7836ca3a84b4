// The game's diagnostics: the profiler overlay under Game_Profile (captured on the recorder
// device) with the sections of the direct start-up and the update steps, and the heap lines of
// the start-up in the game log under Game_Dump_Memory_Statistics.
#include "core/util/cProfiler.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "game/model/cGameModel.h"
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
        grDone(false); // a device an earlier case left would keep its mode and not capture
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
        grSetClipRect(0, 0, 1024, 768); // whatever an earlier case left
        gameDrawScene();
        grEndScene();
        std::vector<sCapturedFill> rows;
        for (const sCapturedFill& f : rdCapturedFills())
            if (f.colour == 0xFF000000u && f.x1 - f.x0 == 500 && f.y1 - f.y0 == 40)
                rows.push_back(f);
        return rows;
    }
};

// The profiler lives for the whole test program: the cases count what they add to its tree.
int profilerSections(const Core::cProfilerSection* section)
{
    int n = 1;
    for (int i = 0; i < section->children.Count(); ++i)
        n += profilerSections(section->children.At(i));
    return n;
}

// The section's child of that name, or null.
Core::cProfilerSection* profilerChild(Core::cProfilerSection* section, const char* name)
{
    for (int i = 0; i < section->children.Count(); ++i)
        if (std::string(section->children.At(i)->name) == name)
            return section->children.At(i);
    return nullptr;
}

// "QUANT" is the model's update: a step without a level opens no section; the model's update
// opens it under the root, never inside itself. The overlay has a row per section, "Main" first.
TEST_F(Diagnostics, TheProfilerOverlayShowsMainAndQuant)
{
    Start("Game_Profile=1\n");
    Core::cProfilerSection* root = Core::cProfiler::Get()->root;
    const auto quantCount = [root] {
        const Core::cProfilerSection* quant = profilerChild(root, "QUANT");
        return quant ? quant->count : 0;
    };
    const int sections = profilerSections(root);
    const int steps = quantCount();
    gameAdvance(25.0f);
    EXPECT_EQ(quantCount(), steps) << "no QUANT around the root's update";
    EXPECT_EQ(profilerSections(root), sections);

    Game::cGameModel model;
    model.Update(25);
    Core::cProfilerSection* quant = profilerChild(root, "QUANT");
    ASSERT_NE(quant, nullptr);
    EXPECT_EQ(profilerChild(quant, "QUANT"), nullptr) << "no QUANT inside QUANT";
    const int count = quant->count;
    model.Update(25);
    EXPECT_EQ(quant->count, count + 1) << "once per model update";
    EXPECT_EQ(Core::cProfiler::Get()->current, root) << "every section ended";

    const std::vector<sCapturedFill> rows = OverlayRows();
    ASSERT_EQ(int(rows.size()), profilerSections(root));
    EXPECT_EQ(rows[0], (sCapturedFill{100, 100, 600, 140, 0xFF000000u})) << "Main";
    const bool text = std::any_of(rdCapturedDraws().begin(), rdCapturedDraws().end(),
                                  [](const sCapturedDraw& d) { return d.textured; });
    EXPECT_TRUE(text) << "the rows' texts in the text font";
}

TEST_F(Diagnostics, TheDirectStartRunsInsideAppInit)
{
    // The profiler lives for the whole run: earlier cases' sections stay in its tree.
    Core::cProfilerSection* root = Core::cProfiler::Get()->root;
    const Core::cProfilerSection* before = profilerChild(root, "APPINIT");
    const int starts = before ? before->count : 0;
    Start("Game_Profile=1\nGame_No_Menu=1\n");
    Core::cProfilerSection* appInit = profilerChild(root, "APPINIT");
    ASSERT_NE(appInit, nullptr);
    EXPECT_EQ(appInit->count, starts + 1) << "the whole start-up in one run";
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

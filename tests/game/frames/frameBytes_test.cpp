// Frames drawn on the gl device (offscreen, software rasterizer) are byte for byte the ones
// recorded: demo levels 1 and 45 in mid-play (map, Workers, effects, fog, night layer, rain,
// interface root), the LevelScene benchmark's scene and the demo main menu (water, light
// layers, buttons, title), bare and with the options open. Changes that only cut the drawing work
// must keep every byte; the hashes hold the frames as drawn before such changes (by this
// machine's Mesa software rasterizer: another driver or version draws other bytes, and the
// hashes are then recorded again from the code before the change).
// BRASK_RECORD_FRAMES=<folder> prints the hashes of this machine's frames and writes them
// there as PNG files instead of comparing: the tests then report a skip.
#include "core/util/Random.h"
#include "game/scenario/levelFrameScenario.h"
#include "tools/bench/levelSceneKit.h"
#include "tools/bench/mainMenuKit.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// FNV-1a over the pixels' bytes.
uint64_t frameHash(const std::vector<uint32_t>& pixels)
{
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t p : pixels)
        for (int i = 0; i < 4; ++i) {
            hash ^= (p >> (8 * i)) & 0xff;
            hash *= 1099511628211ull;
        }
    return hash;
}

std::string hexHash(uint64_t hash)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016" PRIx64 "ull", hash);
    return text;
}

// Compares a frame with its recorded hash, or records it (and the test reports a skip).
void checkFrame(const std::string& what, int width, int height, const std::vector<uint32_t>& pixels,
                uint64_t expected)
{
    ASSERT_EQ(pixels.size(), size_t(width) * size_t(height)) << what;
    const uint64_t hash = frameHash(pixels);
    if (const char* folder = std::getenv("BRASK_RECORD_FRAMES")) {
        std::printf("%s: %s\n", what.c_str(), hexHash(hash).c_str());
        benchWritePng(std::string(folder) + "/" + what + ".png", width, height, pixels);
        GTEST_SKIP() << "frames recorded into " << folder << ", not compared";
    }
    if (hash != expected)
        ADD_FAILURE() << "frame " << what << " differs from the recorded frame: drawn "
                      << hexHash(hash) << ", recorded " << hexHash(expected);
}

struct sLevelFrames {
    int level;
    // The random streams (game, silent) the level starts from: a level's frames do not depend
    // on what the levels drawn before it drew at random.
    uint32_t randomGame, randomSilent;
    uint64_t hashes[3]; // frames after 0, 1000 and 2000 ms more of play
};

const sLevelFrames kLevelFrames[] = {
    {1, 0, 0, {0x56adfae9678cb476ull, 0xa425bd78eed5bd4aull, 0x35f95820d295b6b9ull}},
    {45, 0, 2006221698u, {0x205be084123641e3ull, 0xe4739d28d593e609ull, 0x73bd577a14f982fcull}},
};

TEST(FrameBytes, DemoLevelsInMidPlayDrawTheRecordedFrames)
{
    // The random streams as a fresh program holds them, whatever ran before: the recorded rain
    // was drawn from there.
    Random::Init(0);
    for (const sLevelFrames& recorded : kLevelFrames) {
        Random::gGameState = recorded.randomGame;
        Random::gSilentState = recorded.randomSilent;
        LevelFrameScenario scenario;
        scenario.Open();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_TRUE(scenario.MidPlay(recorded.level)) << "level " << recorded.level;
        for (int frame = 0; frame < 3; ++frame) {
            if (frame > 0)
                for (int step = 0; step < 40; ++step)
                    scenario.Step();
            ASSERT_TRUE(scenario.StepAndDraw());
            checkFrame("level" + std::to_string(recorded.level) + "_" + std::to_string(frame), 1024,
                       768, scenario.ReadFrame(), recorded.hashes[frame]);
        }
        scenario.Close();
    }
}

TEST(FrameBytes, TheLevelSceneDrawsTheRecordedFrames)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchScene::sLevel level;
    ASSERT_TRUE(level.Open());
    const benchScene::sScene scene;
    const uint64_t recorded[2] = {0x0b57955d408f25c6ull, 0xb74762985d9ad4c7ull};
    const int frames[2] = {1000, 1037};
    for (int i = 0; i < 2; ++i)
        checkFrame("levelScene_" + std::to_string(frames[i]), benchScene::kWidth,
                   benchScene::kHeight, level.Pixels(scene.depthOrder, frames[i]), recorded[i]);
    level.Close();
}

TEST(FrameBytes, TheMainMenuDrawsTheRecordedFrames)
{
    struct sMenuFrame {
        const char* name;
        bool options; // the options dialog opened after the menu is shown
        int steps;    // 25 ms steps played after that
        uint64_t hash;
    };
    const sMenuFrame recorded[] = {
        {"mainMenu_0", false, 0, 0x7272798e339865e6ull},
        {"mainMenu_1", false, 37, 0x71f294b5a9dab61aull},
        {"mainMenu_options", true, 20, 0x655d3bb62e1649a2ull},
    };
    for (const sMenuFrame& frame : recorded) {
        cMainMenuKit menu;
        const std::string failed = menu.Open(false);
        EXPECT_EQ(failed, "") << frame.name;
        if (failed.empty()) {
            if (frame.options)
                menu.OpenOptions();
            for (int step = 0; step < frame.steps; ++step)
                menu.Step();
            checkFrame(frame.name, cMainMenuKit::kWidth, cMainMenuKit::kHeight, menu.Pixels(),
                       frame.hash);
        }
        menu.Close();
    }
}

} // namespace

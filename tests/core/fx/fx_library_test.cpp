// Effects over the real particle module on the recorder device: a file of our own drawn and
// ending by itself, and every effect the demo data names.
#include "core/fx/cSimplePyro.h"
#include "engine/graphics/CRenderBatch.h"
#include "fxTestKit.h"

#include <filesystem>

namespace {

using namespace fxtest;
using FxManager::cSimplePyro;

// Plays effects through cSimplePyro from name to picture, first with a two-emitter file the test
// writes, then with the demo's own data. The name is looked up in the registry, the object gets
// its emitter instances, and Start, MoveTo and Update calls of 25 ms move them on. Render only
// gathers output into a batch, so grFlushBatch has to run before Draws is read.
TEST_F(FxTest, EffectOfTheModuleDrawsAndEndsByItself)
{
    EffectsIni("[main]\n[Dot]\nname=data/fx/dot.ptc\n");
    Particles("data/fx/dot.ptc", {dotEmitter("Dot", 0.5f), dotEmitter("Other", 0.25f)});
    RecorderScene();
    cSimplePyro fx("Dot");
    ASSERT_EQ(fx.GetInstanceCount(), 2);
    ASSERT_NE(fx.GetInstance(1), nullptr);
    fx.Start();
    fx.MoveTo(100, 100);
    fx.Update(25);
    fx.Render();
    grFlushBatch();
    EXPECT_EQ(Draws(), 1) << "both emitters share their picture and blend: one batched run";
    int steps = 1;
    // The limit of 400 steps (10 s) keeps an effect that never stops from hanging the test. The
    // count starts at 1 for the Update above, so 81 steps are 2025 ms.
    while (!fx.IsStopped(true) && steps < 400) {
        fx.Update(25);
        ++steps;
    }
    EXPECT_TRUE(fx.IsStopped(true));
    EXPECT_EQ(steps, 81) << "2 s past the start, then the first step beyond";
    log.Clear();
    fx.Render();
    grFlushBatch();
    EXPECT_EQ(Draws(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FxTest, EveryDemoEffectPlays)
{
    std::filesystem::current_path(BRASK_PROGRAM_DIR); // the game folder of the build
    RecorderScene();
    const char* names[] = {"TimeBarFill",     "TimeIceFillUp",      "TimeIce",        "TimeIceBreak",
                           "MinuteBarClawAppear", "BonusAvailable", "BonusEnd",       "StarTrail",
                           "StarHit",         "FireWork",           "TaskFlare",      "BonusLevelUnlock",
                           "RunningTrail",    "RepairDust_big",     "Bonus2X",        "UpgradeTrumpets",
                           "OreMineDust",     "RepairDust_small",   "ObstacleDust",   "ResourceCollecting",
                           "MapFire",         "Rain",               "SnowOnMap"};
    ::testing::internal::CaptureStdout();
    FxManager::LoadPyroEffects();
    ::testing::internal::GetCapturedStdout();
    for (const char* name : names) {
        // Searching by name only matters here: with true, a missing name would be registered as a
        // file path and the check would pass.
        ASSERT_GE(FxManager::FindParticleDesc(name, false), 0) << name;
        cSimplePyro fx(name);
        ASSERT_GE(fx.GetInstanceCount(), 1) << name;
        for (int i = 0; i < fx.GetInstanceCount(); ++i)
            ASSERT_NE(fx.GetInstance(i), nullptr) << name;
        fx.Start();
        fx.MoveTo(512, 384);
        for (int step = 0; step < 20; ++step)
            fx.Update(25);
        // Emptied for each effect, so that draws of the one before cannot satisfy the check.
        log.Clear();
        fx.Render();
        grFlushBatch();
        EXPECT_GT(Draws(), 0) << name;
    }
    EXPECT_TRUE(boxes.empty());
}

} // namespace

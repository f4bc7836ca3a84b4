// Effects in a program without the particle module beside it: one box, no library, no effect
// drawn, and everything else goes on.
#include "core/fx/cSimplePyro.h"
#include "engine/graphics/CRenderBatch.h"
#include "fxTestKit.h"

namespace {

using namespace fxtest;
using FxManager::cSimplePyro;

TEST_F(FxTest, WithoutTheModuleOneBoxAndNoEffectIsDrawn)
{
    EffectsIni("[main]\n[Dot]\nname=data/fx/dot.ptc\n[Other]\nname=data/fx/dot.ptc\n");
    Particles("data/fx/dot.ptc", {dotEmitter("Dot")});
    RecorderScene();
    ::testing::internal::CaptureStdout();
    cSimplePyro fx("Dot");
    cSimplePyro other("Other");
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(boxes, std::vector<std::string>{"file not found: libparticles.so"});
    EXPECT_EQ(gPyroLibrary, nullptr);
    EXPECT_EQ(FxManager::GetParticleFile("Dot"), nullptr);
    EXPECT_EQ(fx.GetInstanceCount(), 0);
    fx.Start();
    fx.MoveTo(10, 10);
    fx.Render();
    EXPECT_EQ(fx.Update(25), 1);
    EXPECT_TRUE(fx.IsStopped(true));
    grFlushBatch();
    EXPECT_EQ(Draws(), 0);
    EXPECT_EQ(boxes.size(), 1u) << "once per run";
}

} // namespace

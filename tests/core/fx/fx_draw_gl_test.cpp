// A white particle at alpha 128 over grey, read back from the gl device at its centre: the mix
// when alpha-blended, the sum when additive.
#include "core/fx/cSimplePyro.h"
#include "fxTestKit.h"
#include "engine/graphics/grDraw.h"
#include "platform/os/osWindow.h"
#include "support/grFrameRead.h"

namespace {

using namespace fxtest;
using FxManager::cSimplePyro;

// Drawn through the real particle module and not the fake library, so the blend result comes from
// the whole path, from particle file to pixels.
TEST_F(FxTest, HalfTransparentWhiteParticleOverGreyMixesOrAdds)
{
    sEmitterDesc alpha = dotEmitter("Alpha");
    alpha.colors = {{0, 0x80FFFFFFu}};
    sEmitterDesc additive = alpha;
    additive.name = "Additive";
    additive.blend = BLEND_ADDITIVE;
    Particles("data/fx/alpha.ptc", {alpha});
    Particles("data/fx/additive.ptc", {additive});
    EffectsIni("[main]\n[Alpha]\nname=data/fx/alpha.ptc\n[Additive]\nname=data/fx/additive.ptc\n");

    ASSERT_TRUE(osWindowCreate("particle test", 0, 0, 64, 48, false));
    ASSERT_EQ(grInit(64, 48, 32, 0, 0, nullptr), GR_INIT_OK);
    {
        const struct {
            // The mix is 64 + (255 - 64) * 128 / 255, about 160; the sum is 64 + 128 = 192. The
            // check allows one step of rounding.
            const char* effect;
            int expected; // each colour channel: grey 64 under white at 128 / 255
        } cases[] = {{"Alpha", 160}, {"Additive", 192}};
        for (const auto& c : cases) {
            cSimplePyro fx(c.effect);
            ASSERT_EQ(fx.GetInstanceCount(), 1) << c.effect;
            fx.Start();
            // The centre of the frame, which is the pixel read below. The particle is 16 wide, so
            // the corner pixel stays grey.
            fx.MoveTo(32, 24);
            // The particle is born in an update, so rendering straight after Start would leave
            // only the grey.
            fx.Update(25);
            ASSERT_TRUE(grBeginScene());
            grFillRect(0, 0, 64, 48, 0xFF404040u);
            fx.Render();
            std::vector<uint32_t> frame;
            grTestReadFrame(frame, 64, 48);
            const uint32_t centre = frame[size_t(24) * 64 + 32];
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(int((centre >> shift) & 0xFF), c.expected, 1)
                    << c.effect << std::hex << " 0x" << centre;
            EXPECT_EQ(frame[0], 0xFF404040u) << c.effect << ": grey beside the particle";
        }
    }
    // The test closes its own device: graphics is still false, so TearDown does not.
    grDone(false);
    osWindowDestroy();
}

} // namespace

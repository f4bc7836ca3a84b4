// The glow of the lights: its start values and its alternation between a bright and a dim level,
// drawn from the game stream; the decoration light that only glows.
#include "core/util/Random.h"
#include "game/fx/cLight.h"
#include "game/fx/sLightGlow.h"
#include "game/rules/cEventRegistry.h"

#include <gtest/gtest.h>

namespace {

// Sets the game stream to known states, lets sLightGlow draw from it, and checks the glow alone
// and inside Map::cLight. A glow keeps a base, a signed step to its next target and a timer;
// Value() is the base plus the part of the step the timer has covered. When the period is over,
// Update() adds the step to the base and draws the next target and period. A glow starts only with
// Restart(), which the decoration light reaches through OnLevelLoaded().
TEST(LightGlow, TheStartValuesLieInTheirRanges)
{
    for (uint32_t seed = 1; seed < 400; ++seed) {
        SCOPED_TRACE(seed);
        Random::gGameState = seed * 7919u;
        // A copy stepped by hand beside the real stream, so a draw added to Restart() or dropped
        // from it fails even when the values stay in range.
        uint32_t state = Random::gGameState;
        sLightGlow glow;
        glow.Restart();
        for (int i = 0; i < 3; ++i)
            Random::Step(state);
        ASSERT_EQ(Random::gGameState, state) << "three draws";
        ASSERT_GE(glow.timer.period, 200);
        ASSERT_LE(glow.timer.period, 500);
        ASSERT_FALSE(glow.timer.IsStopped());
        ASSERT_GE(glow.base, 200);
        ASSERT_LE(glow.base, 255);
        // The step is relative: a base of 230 needs a step of -66 to -31.
        ASSERT_GE(glow.base + glow.step, 164) << "the first target";
        ASSERT_LE(glow.base + glow.step, 199);
    }
}

TEST(LightGlow, ABrightBaseNextAimsDimAndADimOneBright)
{
    // 201 and 200 lie on either side of the choice: above 200 the next target is dim, from 200
    // down it is bright.
    const struct {
        int32_t base;
        int32_t low, high;
    } cases[] = {{230, 164, 199}, {201, 164, 199}, {200, 245, 255}, {180, 245, 255}};
    for (const auto& c : cases)
        for (uint32_t seed = 1; seed < 100; ++seed) {
            SCOPED_TRACE(::testing::Message() << "base " << c.base << " seed " << seed);
            Random::gGameState = seed * 104729u;
            sLightGlow glow;
            glow.base = c.base - 5;
            glow.step = 5; // the running target: base c.base once reached
            glow.timer.SetPeriod(100);
            glow.timer.Restart();
            // 60 of 100 ms: for base 230 the value is 225 + 5 * 0.6 = 228.
            glow.Update(60);
            ASSERT_FLOAT_EQ(glow.Value(), float(c.base - 5) + 5.0f * 0.6f) << "moving towards it";
            glow.Update(40);
            ASSERT_EQ(glow.base, c.base) << "the target reached";
            ASSERT_GE(glow.base + glow.step, c.low);
            ASSERT_LE(glow.base + glow.step, c.high);
            ASSERT_GE(glow.timer.period, 1200);
            ASSERT_LE(glow.timer.period, 2500);
            ASSERT_EQ(glow.timer.value, 0);
            ASSERT_FLOAT_EQ(glow.Value(), float(c.base));
        }
}

TEST(LightGlow, AStoppedGlowStaysAtItsBase)
{
    sLightGlow glow;
    EXPECT_FLOAT_EQ(glow.Value(), 255.0f) << "period 0: the base alone";
    const uint32_t state = Random::gGameState;
    glow.Update(5000);
    EXPECT_EQ(Random::gGameState, state) << "nothing drawn while stopped";
    EXPECT_EQ(glow.base, 255);
}

TEST(DecorationLight, GlowsFromLevelLoadAndHearsNoEvent)
{
    Map::cLight light;
    EXPECT_FALSE(light.HasFlag(Map::OBJECT_CLICKABLE));
    Game::cEventRegistry registry;
    light.RegisterInLists(&registry);
    for (int type = 0; type < GameEvent::Count; ++type)
        EXPECT_EQ(registry.List(type)->Count(), 0) << type;
    EXPECT_TRUE(light.glow.timer.IsStopped());
    light.OnLevelLoaded();
    EXPECT_FALSE(light.glow.timer.IsStopped());
    // Read before the update, which replaces both on reaching the target.
    const int32_t period = light.glow.timer.period, target = light.glow.base + light.glow.step;
    EXPECT_FALSE(light.Update(period));
    EXPECT_EQ(light.glow.base, target) << "the glow steps in the update";
    light.Remove();
    EXPECT_TRUE(light.Update(25)) << "the removed bit";
}

} // namespace

// The task flares: five flights at once, a flare free again only once stopped, nothing without
// the global task effect.
#include "gameFxKit.h"

namespace {

using namespace gamefxtest;
using FxManager::cBezierPyro;

// Each test gets a new global task effect with its flares, launches flares through the free
// functions and steps the effect in seconds, 0.025 at a time. A launch takes the first flare that
// is stopped, or does nothing if there is none. A flare goes from flying to stopping and only then
// to stopped, and the calls recorded by its fake instance show what was restarted or drawn.
class TaskFlaresTest : public GameFxTest {
protected:
    void SetUp() override
    {
        GameFxTest::SetUp();
        FxManager::gTaskEffect = new FxManager::cTaskEffect();
        FxManager::CreateTaskFlares(FxManager::gTaskEffect);
    }
    cBezierPyro* Flare(int i) { return FxManager::gTaskEffect->m_flares[i]; }
    // Counts flares on their way; one that is stopping no longer counts, though it is not free
    // yet.
    int Flying()
    {
        int n = 0;
        for (cBezierPyro* flare : FxManager::gTaskEffect->m_flares)
            n += flare->IsFlying() ? 1 : 0;
        return n;
    }
};

TEST_F(TaskFlaresTest, FlaresAreMadeWithThePathEffectDefaults)
{
    for (int i = 0; i < FxManager::kTaskFlareCount; ++i) {
        ASSERT_NE(Flare(i), nullptr);
        EXPECT_STREQ(Flare(i)->GetName(), "TaskFlare");
        EXPECT_EQ(Flare(i)->GetDuration(), 1000);
        EXPECT_TRUE(Flare(i)->IsStopped(true));
    }
    // Update returns true when no flare is flying, which the loops below use as their end.
    EXPECT_TRUE(FxManager::gTaskEffect->Update(0.025f)) << "none is flying";
}

TEST_F(TaskFlaresTest, SixLaunchesWithinTwoSecondsFlyFiveAndDropTheSixth)
{
    for (int launch = 0; launch < 6; ++launch) {
        FxManager::LaunchTaskFlare(gPointF{float(launch), 0}, gPointF{900, 100});
        // 12 steps of 0.025 s. The sixth launch comes after 1.5 s, when the first flare is still
        // flying.
        for (int step = 0; step < 12; ++step) // 300 ms between two task events
            FxManager::gTaskEffect->Update(0.025f);
    }
    EXPECT_EQ(Flying(), 5);
    // One restart each shows that the sixth launch did not take over a flare in flight.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Instance(Flare(i))->Named("Restart").size(), 1u) << "flare " << i;
}

TEST_F(TaskFlaresTest, FlareIsFreeOnlyOnceStopped)
{
    for (int i = 0; i < FxManager::kTaskFlareCount; ++i)
        FxManager::LaunchTaskFlare(gPointF{0, 0}, gPointF{900, 100});
    // Stops as soon as no flare flies, with a limit of 2.5 s.
    for (int step = 0; step < 100 && !FxManager::gTaskEffect->Update(0.025f); ++step) {
    }
    ASSERT_EQ(Flying(), 0);
    ASSERT_EQ(Flare(0)->GetState(), FxManager::PyroState::Stopping)
        << "stopping: its particles play out";
    FxManager::LaunchTaskFlare(gPointF{0, 0}, gPointF{900, 100});
    EXPECT_EQ(Flying(), 0) << "a stopping flare is not free";
    SetAlive(Flare(2), 0); // its particles are gone: stopped once 2 s of its time have passed
    for (int step = 0; step < 200 && !Flare(2)->IsStopped(true); ++step)
        FxManager::gTaskEffect->Update(0.025f);
    ASSERT_TRUE(Flare(2)->IsStopped(true));
    // Flare 0 still has particles, so the next launch must pass over it and take flare 2.
    ASSERT_FALSE(Flare(0)->IsStopped(true));
    FxManager::LaunchTaskFlare(gPointF{0, 0}, gPointF{900, 100});
    EXPECT_TRUE(Flare(2)->IsFlying()) << "the first stopped flare flies";
    EXPECT_EQ(Flying(), 1);
}

TEST_F(TaskFlaresTest, RenderDrawsEveryFlareThatPlays)
{
    FxManager::LaunchTaskFlare(gPointF{0, 0}, gPointF{900, 100});
    FxManager::RenderTaskEffects();
    // The launch took the first flare, so only that one has something to render.
    EXPECT_EQ(Instance(Flare(0))->Named("Render").size(), 1u);
    EXPECT_TRUE(Instance(Flare(1))->Named("Render").empty()) << "a stopped flare draws nothing";
}

TEST_F(TaskFlaresTest, WithoutTheTaskEffectNothingHappens)
{
    delete FxManager::gTaskEffect;
    // The launch and the rendering look at this global pointer, so it must be null and not left
    // pointing at the deleted effect.
    FxManager::gTaskEffect = nullptr;
    FxManager::LaunchTaskFlare(gPointF{0, 0}, gPointF{900, 100});
    FxManager::RenderTaskEffects();
    FxManager::CreateTaskFlares(nullptr);
    // No instance is left from the deleted effect, and none of the three calls made a new one.
    EXPECT_TRUE(fake.instances.empty());
}

} // namespace

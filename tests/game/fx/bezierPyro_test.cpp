// The path effect: time in seconds or milliseconds, the position along the chain, the end of
// the path, and the task flare's path through the task effect's half-speed update.
#include "gameFxKit.h"

namespace {

using namespace gamefxtest;
using FxManager::cBezierPyro;

class BezierPyroTest : public GameFxTest {};

TEST_F(BezierPyroTest, StepsBelowOneAreSecondsTheOthersMilliseconds)
{
    const struct {
        float dt;
        float progress; // after one step of a 1000 ms flight
        float effectTime; // the step the effect's instances see, seconds
    } cases[] = {{25.0f, 0.025f, 0.025f}, {0.025f, 0.025f, 0.025f}, {1.0f, 0.001f, 0.001f}};
    for (const auto& c : cases) {
        cBezierPyro fx("TaskFlare");
        const sBezierRecord path[2] = {{{0, 0}, {0, 0}}, {{50, 0}, {100, 0}}}; // a straight line
        fx.SetPath(path, 2);
        fx.Start();
        EXPECT_EQ(fx.Update(c.dt), 0) << c.dt << ": flying";
        EXPECT_NEAR(fx.GetProgress(), c.progress, 1e-6f) << c.dt;
        EXPECT_NEAR(fx.GetPosition().x, 100 * c.progress, 1e-3f) << c.dt;
        const auto advance = Instance(&fx)->Named("Advance");
        ASSERT_EQ(advance.size(), 1u) << c.dt;
        EXPECT_NEAR(advance[0].values[1], c.effectTime, 1e-7f) << c.dt;
    }
}

TEST_F(BezierPyroTest, OneRecordPathStandsOnItsEndAfterTheDuration)
{
    cBezierPyro fx("TaskFlare");
    EXPECT_EQ(fx.GetDuration(), 1000);
    fx.SetDuration(100);
    const sBezierRecord end = {{7, 8}, {30, 40}};
    fx.SetPath(&end, 1);
    fx.SetPath(nullptr, 5); // ignored
    fx.StartAt(gPointF{1, 2});
    EXPECT_EQ(fx.GetPosition().x, 1) << "StartAt sets the position";
    EXPECT_TRUE(fx.IsFlying());
    for (int step = 0; step < 3; ++step)
        EXPECT_EQ(fx.Update(25), 0);
    EXPECT_EQ(fx.Update(25), 1) << "100 ms: the flight is over";
    EXPECT_FALSE(fx.IsFlying());
    EXPECT_EQ(fx.GetPosition().x, 30);
    EXPECT_EQ(fx.GetPosition().y, 40);
    EXPECT_EQ(fx.GetState(), FxManager::PyroState::Stopping) << "stop at end: a soft stop";
    EXPECT_EQ(Instance(&fx)->Named("Simulate").back().values[2], 30) << "born at the end point";
    fx.Update(25);
    EXPECT_EQ(fx.GetPosition().x, 30) << "a stopping effect does not move";
}

TEST_F(BezierPyroTest, StoppedPathEffectReportsZero)
{
    cBezierPyro fx("TaskFlare");
    EXPECT_EQ(fx.Update(25), 0);
    fx.Start();
    fx.Stop(true);
    EXPECT_EQ(fx.Update(25), 0);
}

TEST_F(BezierPyroTest, TaskFlareBendsToTheTargetSwingsOutAndComesBack)
{
    FxManager::gTaskEffect = new FxManager::cTaskEffect();
    FxManager::cTaskEffect& effect = *FxManager::gTaskEffect;
    FxManager::CreateTaskFlares(&effect);
    FxManager::LaunchTaskFlare(gPointF{400, 600}, gPointF{900, 100});
    cBezierPyro* flare = effect.m_flares[0];
    ASSERT_TRUE(flare->IsFlying());
    const struct {
        int ms; // since the launch, in 25 ms steps
        float x, y;
    } points[] = {{500, 325, 175}, {1000, 900, 100}, {1500, 1000, 100}};
    int ms = 0;
    for (const auto& p : points) {
        for (; ms < p.ms; ms += 25)
            EXPECT_FALSE(effect.Update(0.025f)) << ms << " ms: one flare is flying";
        EXPECT_NEAR(flare->GetPosition().x, p.x, 0.5f) << p.ms << " ms";
        EXPECT_NEAR(flare->GetPosition().y, p.y, 0.5f) << p.ms << " ms";
        EXPECT_EQ(flare->GetState(), FxManager::PyroState::Playing) << p.ms << " ms";
    }
    for (; ms < 2000; ms += 25)
        effect.Update(0.025f);
    // 2000 ms of 12.5 ms flare steps: the float sum of the progress stays a rounding short of
    // 1, so the step that reaches it ends the flight
    EXPECT_NEAR(flare->GetProgress(), 1.0f, 1e-5f);
    EXPECT_EQ(flare->GetState(), FxManager::PyroState::Playing);
    EXPECT_TRUE(effect.Update(0.025f)) << "the path is flown";
    EXPECT_FALSE(flare->IsFlying());
    EXPECT_EQ(flare->GetPosition().x, 900);
    EXPECT_EQ(flare->GetPosition().y, 100);
    EXPECT_EQ(flare->GetState(), FxManager::PyroState::Stopping) << "stops softly";
}

} // namespace

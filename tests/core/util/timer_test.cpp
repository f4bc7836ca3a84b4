/*
 * Checks the timer family from the bottom up. cTimer counts milliseconds up or down and reports
 * when its period is reached. cTimedValue moves a value in step with such a timer, cCurveTimer
 * maps a timer's progress to a curve, and cPeriodicTimer repeats a curve run with pauses between.
 * cStepValue needs no timer and moves by a fixed step per call. The timers start out stopped: the
 * tests set a period, start them and then feed them elapsed time through Update.
 */
#include "core/util/cCurveTimer.h"
#include "core/util/cPeriodicTimer.h"
#include "core/util/cStepValue.h"
#include "core/util/cTimedValue.h"
#include "core/util/cTimer.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

using namespace Core;

// Keeps these types copyable as plain bytes. A member with its own copy constructor or destructor
// would break this.
static_assert(std::is_trivially_copyable_v<cTimer> && std::is_trivially_copyable_v<cTimedValue> &&
              std::is_trivially_copyable_v<cCurveTimer> &&
              std::is_trivially_copyable_v<cPeriodicTimer> &&
              std::is_trivially_copyable_v<cStepValue>);
// No virtual functions, and so no hidden table pointer in the objects.
static_assert(!std::is_polymorphic_v<cTimer> && !std::is_polymorphic_v<cPeriodicTimer>);

// Returns a timer that is still stopped, because the flags are added to those set at construction.
// They must come before SetPeriod, which also sets the value of a countdown timer.
cTimer MakeTimer(int period, uint8_t flags)
{
    cTimer timer;
    timer.flags |= flags;
    timer.SetPeriod(period);
    return timer;
}

TEST(Timer, ConstructedStoppedAndIgnoresUpdates)
{
    cTimer timer;
    EXPECT_EQ(timer.value, 0);
    EXPECT_EQ(timer.period, 0);
    EXPECT_EQ(timer.flags, TIMER_STOPPED);
    EXPECT_FALSE(timer.Update(100));
    EXPECT_EQ(timer.value, 0);
}

TEST(Timer, UpdateSequences)
{
    // Each case: flags, period, start offset, then updates with the expected result and value
    // after each, and the stopped flag at the end.
    struct sStep {
        int dt;
        bool fired;
        int value;
    };
    // A repeating timer takes off one period per firing, not all that have passed. 250 leaves 150,
    // so an update of 0 fires again and leaves 50. A countdown adds the period instead: 100 - 250
    // = -150 becomes -50. Without repeat the timer stops and returns to its start value, unless
    // keep-end holds the value it landed on.
    const struct {
        const char* name;
        uint8_t flags;
        int period, offset;
        std::vector<sStep> steps;
        bool stoppedAtEnd;
    } cases[] = {
        {"count-up fires exactly at the period",
         0,
         100,
         0,
         {{40, false, 40}, {40, false, 80}, {20, true, 0}},
         true},
        {"keep-end holds the landing value",
         TIMER_KEEP_END,
         100,
         0,
         {{40, false, 40}, {40, false, 80}, {20, true, 100}},
         true},
        {"keep-end past the period", TIMER_KEEP_END, 100, 0, {{130, true, 130}}, true},
        {"repeat moves back one period per firing",
         TIMER_REPEAT,
         100,
         0,
         {{250, true, 150}, {0, true, 50}, {0, false, 50}, {50, true, 0}},
         false},
        {"countdown started with an offset",
         TIMER_COUNTDOWN,
         100,
         30,
         {{60, false, 10}, {10, true, 100}},
         true},
        {"countdown below 0", TIMER_COUNTDOWN, 100, 0, {{99, false, 1}, {5, true, 100}}, true},
        {"countdown keep-end", TIMER_COUNTDOWN | TIMER_KEEP_END, 100, 0, {{120, true, -20}}, true},
        {"countdown repeat",
         TIMER_COUNTDOWN | TIMER_REPEAT,
         100,
         0,
         {{250, true, -50}, {0, true, 50}},
         false},
        {"period 0 fires at every update",
         TIMER_REPEAT,
         0,
         0,
         {{0, true, 0}, {25, true, 25}, {0, true, 25}},
         false},
        {"period 0 without repeat fires and stops", 0, 0, 0, {{25, true, 0}, {25, false, 0}}, true},
    };
    for (const auto& c : cases) {
        cTimer timer = MakeTimer(c.period, c.flags);
        // The offset counts as time already passed: a countdown of 100 with offset 30 begins at
        // 70.
        timer.Start(c.offset);
        int index = 0;
        for (const sStep& step : c.steps) {
            EXPECT_EQ(timer.Update(step.dt), step.fired) << c.name << ", update " << index;
            EXPECT_EQ(timer.value, step.value) << c.name << ", update " << index;
            ++index;
        }
        EXPECT_EQ(timer.IsStopped(), c.stoppedAtEnd) << c.name;
    }
}

TEST(Timer, StartRestartAndStopFollowTheDirection)
{
    cTimer up = MakeTimer(100, 0);
    up.Start(30);
    EXPECT_EQ(up.value, 30);
    EXPECT_FALSE(up.IsStopped());
    up.Stop();
    EXPECT_TRUE(up.IsStopped());
    EXPECT_EQ(up.value, 0);

    cTimer down = MakeTimer(100, TIMER_COUNTDOWN);
    EXPECT_EQ(down.value, 100) << "a countdown timer's value follows the period";
    down.Start(30);
    EXPECT_EQ(down.value, 70);
    // Moves the value to 20 first, so that the return to 100 must come from Restart.
    down.Update(50);
    down.Restart();
    EXPECT_EQ(down.value, 100);
    down.Update(50);
    down.Stop();
    EXPECT_EQ(down.value, 100);

    cTimer plain;
    plain.SetPeriod(80);
    EXPECT_EQ(plain.value, 0) << "a count-up timer's value stays";
}

TEST(Timer, PausedTimerFreezesAndStartKeepsThePause)
{
    cTimer timer = MakeTimer(100, TIMER_REPEAT | TIMER_PAUSED);
    timer.Start(10);
    EXPECT_TRUE(timer.IsPaused()) << "Start clears only the stopped flag";
    EXPECT_FALSE(timer.IsStopped());
    EXPECT_FALSE(timer.Update(500));
    EXPECT_EQ(timer.value, 10);
    // The complement is computed as an int, so it is cast back to the width of the flags.
    timer.flags &= static_cast<uint8_t>(~TIMER_PAUSED);
    // The count goes on from 10, so 90 more reach the period exactly.
    EXPECT_TRUE(timer.Update(90));
    EXPECT_EQ(timer.value, 0);
}

TEST(Timer, ProgressIsUnclamped)
{
    cTimer timer;
    timer.value = 50;
    // A period of 0 gives progress 0 instead of a division by zero.
    EXPECT_EQ(timer.GetProgress(), 0.0f) << "period 0";
    timer = MakeTimer(100, TIMER_KEEP_END);
    timer.Restart();
    // Keep-end leaves the value at 150, past the period. Code that needs a progress from 0 to 1
    // has to limit it itself.
    timer.Update(150);
    EXPECT_FLOAT_EQ(timer.GetProgress(), 1.5f);
    timer = MakeTimer(100, TIMER_COUNTDOWN | TIMER_KEEP_END);
    timer.Restart();
    // 100 - 125 = -25, and -25 / 100 gives a progress below 0.
    timer.Update(125);
    EXPECT_FLOAT_EQ(timer.GetProgress(), -0.25f);
}

TEST(TimedValue, ConstructSetupAndReverse)
{
    cTimedValue tween(7.0f);
    EXPECT_EQ(tween.current, 7.0f);
    EXPECT_EQ(tween.start, 0.0f);
    EXPECT_TRUE(tween.timer.IsStopped());

    // A negative period swaps the two ends and is stored as positive. The speed is (10 - 50) / 200
    // = -0.2 per millisecond, so 100 ms after Restart the value is 50 - 20 = 30.
    tween.Setup(-200, 10.0f, 50.0f);
    EXPECT_EQ(tween.timer.period, 200);
    EXPECT_EQ(tween.start, 50.0f) << "a negative period runs from the second value";
    EXPECT_EQ(tween.end, 10.0f);
    EXPECT_EQ(tween.current, 50.0f);
    EXPECT_FLOAT_EQ(tween.speed, -0.2f);
    EXPECT_TRUE(tween.timer.IsStopped()) << "Setup starts nothing";
    EXPECT_FALSE(tween.UpdateOnce(25));
    EXPECT_EQ(tween.current, 50.0f) << "a stopped timer's value stays";

    tween.Restart();
    EXPECT_FALSE(tween.UpdateOnce(100));
    EXPECT_FLOAT_EQ(tween.current, 30.0f);
}

TEST(TimedValue, UpdateOnceEndsOnTheEndValue)
{
    cTimedValue tween;
    tween.Setup(300, 0.0f, 1.0f);
    tween.Restart();
    int fired = 0;
    // Twelve updates of 25 make up the 300 ms. Adding 25 / 300 each time gathers rounding errors,
    // so the exact 1 comes from the firing update setting the end value.
    for (int i = 0; i < 12; ++i)
        fired += tween.UpdateOnce(25) ? 1 : 0;
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(tween.current, 1.0f) << "exactly the end value";
    EXPECT_TRUE(tween.timer.IsStopped());
    EXPECT_FALSE(tween.UpdateOnce(25));
    EXPECT_EQ(tween.current, 1.0f);
}

TEST(TimedValue, LoopingUpdateIsBackAtTheStartInTheUpdateThatFires)
{
    cTimedValue tween;
    tween.Setup(100, 20.0f, 60.0f);
    tween.Restart();
    // The speed is 40 / 100 = 0.4, so 75 ms lead to 20 + 30 = 50. The fourth update reaches the
    // period and returns the start value, so a caller does not see 60.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tween.Update(25));
    EXPECT_FLOAT_EQ(tween.current, 50.0f);
    EXPECT_TRUE(tween.Update(25));
    EXPECT_EQ(tween.current, 20.0f);
    EXPECT_FALSE(tween.timer.IsStopped()) << "the loop goes on";
    EXPECT_FALSE(tween.Update(25));
    EXPECT_FLOAT_EQ(tween.current, 30.0f);
}

TEST(TimedValue, PausedTimerStillMovesTheValue)
{
    cTimedValue tween;
    tween.Setup(100, 0.0f, 100.0f);
    tween.Restart();
    // The value looks at the stopped flag, not at the paused one, so here it runs on without its
    // timer.
    tween.timer.flags |= TIMER_PAUSED;
    EXPECT_FALSE(tween.UpdateOnce(25));
    EXPECT_FLOAT_EQ(tween.current, 25.0f);
    EXPECT_EQ(tween.timer.value, 0) << "the timer itself is frozen";
}

TEST(TimedValue, PeriodZeroHasSpeedZeroAndSettlesAtTheFirstUpdate)
{
    cTimedValue once;
    once.Setup(0, 3.0f, 9.0f);
    // With no duration there is no speed to compute. The first update fires and gives the end
    // value in UpdateOnce, but the start value in the looping Update.
    EXPECT_EQ(once.speed, 0.0f);
    once.Restart();
    EXPECT_TRUE(once.UpdateOnce(25));
    EXPECT_EQ(once.current, 9.0f);

    cTimedValue loop;
    loop.Setup(0, 3.0f, 9.0f);
    loop.Restart();
    EXPECT_TRUE(loop.Update(25));
    EXPECT_EQ(loop.current, 3.0f);
}

TEST(CurveTimer, PulseValuesAcrossTheProgress)
{
    cCurveTimer curve;
    EXPECT_EQ(curve.restartOnFire, 1);
    // StartPulse sets up a rise and fall over 500 ms with its top at 250, and turns
    // restart-on-fire off.
    curve.StartPulse(10.0f, 30.0f);
    EXPECT_EQ(curve.restartOnFire, 0);
    EXPECT_FALSE(curve.timer.IsStopped());
    const struct {
        int value;
        float expected;
    } cases[] = {
        {0, 10.0f},   {125, 20.0f}, {250, 30.0f},
        {375, 20.0f}, {500, 10.0f}, {600, 10.0f}, // above 1: the last value
        {-50, 0.0f},                              // below 0
    };
    for (const auto& c : cases) {
        // Set directly, so GetValue is checked at exact places. 125 is a progress of 0.25, halfway
        // up the first segment, which gives 20. Below 0 the result is 0, not the first value.
        curve.timer.value = c.value;
        EXPECT_FLOAT_EQ(curve.GetValue(), c.expected) << "at " << c.value;
    }
}

TEST(CurveTimer, RunsOnceOrForEver)
{
    cCurveTimer pulse;
    pulse.StartPulse(0.0f, 1.0f);
    int fired = 0;
    // 40 * 25 = 1000 ms is twice the pulse length, so a pulse that restarted would fire twice.
    for (int i = 0; i < 40; ++i)
        fired += pulse.Update(25) ? 1 : 0;
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(pulse.timer.IsStopped());

    cCurveTimer loop;
    loop.timer.SetPeriod(100);
    loop.timer.Restart();
    fired = 0;
    for (int i = 0; i < 40; ++i)
        fired += loop.Update(25) ? 1 : 0;
    EXPECT_EQ(fired, 10) << "restart-on-fire, as constructed";
    EXPECT_FALSE(loop.timer.IsStopped());
}

TEST(CurveTimer, ZeroLengthSegmentsGiveTheirFirstValue)
{
    cCurveTimer curve; // keys all at 0, period 0: progress 0
    EXPECT_EQ(curve.GetValue(), 0.0f);
    // With all keys equal the segment has no length, so its first value is used and no division by
    // it takes place.
    curve.values[0] = 4.0f;
    EXPECT_EQ(curve.GetValue(), 4.0f);
}

TEST(PeriodicTimer, LimitThreeEndsOnceAtTheThirdRun)
{
    cPeriodicTimer series;
    EXPECT_EQ(series.limit, 0);
    EXPECT_EQ(series.run.restartOnFire, 1);
    // Runs of 100 ms from 0 to 1, three in all, with 50 ms of pause between them.
    series.Setup(100, 0.0f, 1.0f, 3, 50);
    series.Restart();
    std::vector<int> trueAt;
    for (int step = 1; step <= 40; ++step)
        if (series.Update(25))
            trueAt.push_back(step);
    // Runs end at steps 4, 10 and 16 (four run steps, then two pause steps).
    EXPECT_EQ(trueAt, std::vector<int>{16});
    // The counter is back at 0 once the series has ended, and the steps after 16 report nothing
    // more.
    EXPECT_EQ(series.counter, 0);
    EXPECT_TRUE(series.IsStopped());
}

TEST(PeriodicTimer, LimitZeroEndsAfterEveryRun)
{
    cPeriodicTimer series;
    // A limit of 0 does not mean endless: the first finished run already ends the series. The
    // blinking test uses -1 for no limit.
    series.Setup(100, 0.0f, 1.0f, 0, 50);
    series.Restart();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(series.Update(25));
    EXPECT_TRUE(series.Update(25));
    EXPECT_TRUE(series.IsStopped());
    EXPECT_TRUE(series.pause.IsStopped()) << "no pause after the last run";
}

TEST(PeriodicTimer, BlinkingMessageRisesAndFallsEachSecondWithAPause)
{
    cPeriodicTimer blink;
    blink.Setup(1000, 0.0f, 255.0f, -1, 500);
    blink.Restart();
    // Three cycles of 1.5 s in 25 ms steps: the value after each step.
    std::vector<float> values;
    // 1000 ms of run and 500 ms of pause make 60 steps of 25 ms per cycle.
    for (int step = 0; step < 180; ++step) {
        EXPECT_FALSE(blink.Update(25)) << "no limit: never ends";
        values.push_back(blink.GetValue());
    }
    for (int cycle = 0; cycle < 3; ++cycle) {
        const int base = cycle * 60;
        // Index 9 is the value after ten steps, 250 ms into the run and halfway up: 255 * 250 /
        // 500 = 127.5.
        EXPECT_FLOAT_EQ(values[base + 9], 255.0f * 250 / 500) << cycle;
        EXPECT_FLOAT_EQ(values[base + 19], 255.0f) << "the top at half a second, " << cycle;
        EXPECT_FLOAT_EQ(values[base + 29], 255.0f * 250 / 500) << cycle;
        // Index 39 is the step that ends the run at 1000 ms. From there to index 59 the value must
        // stay at 0.
        for (int i = 39; i < 60; ++i)
            EXPECT_EQ(values[base + i], 0.0f) << "the run ended, then the pause, " << cycle;
    }
    EXPECT_FALSE(blink.IsStopped());
}

TEST(StepValue, FortyStepsReachTheTargetAndStay)
{
    cStepValue step;
    // Set divides the distance into 40 equal steps, here 40 / 40 = 1 per call.
    step.Set(0.0f, 40.0f);
    for (int i = 1; i < 40; ++i) {
        EXPECT_FALSE(step.Step(25)) << i;
        EXPECT_FLOAT_EQ(step.current, static_cast<float>(i));
    }
    EXPECT_TRUE(step.Step(25));
    EXPECT_EQ(step.current, 40.0f);
    // Once the target is reached, further calls keep returning true and do not overshoot, whatever
    // time is passed in.
    EXPECT_TRUE(step.Step(1000));
    EXPECT_EQ(step.current, 40.0f);
}

TEST(StepValue, DownwardsAndResetStep)
{
    cStepValue step;
    step.Set(10.0f, 2.0f);
    // (10 - 2) / 40 = 0.2. The step has no sign; the direction comes from where the target lies.
    EXPECT_FLOAT_EQ(step.step, 0.2f);
    // Even a time of 0 moves the value by one full step.
    EXPECT_FALSE(step.Step(0));
    EXPECT_FLOAT_EQ(step.current, 9.8f);
    step.target = 17.8f;
    // Recomputes the step from the present value, not from the old start: (17.8 - 9.8) / 40 = 0.2.
    // The value now climbs, so the next call returns it to 10.
    step.ResetStep();
    EXPECT_FLOAT_EQ(step.step, 0.2f);
    EXPECT_FALSE(step.Step(0));
    EXPECT_FLOAT_EQ(step.current, 10.0f);
}

} // namespace

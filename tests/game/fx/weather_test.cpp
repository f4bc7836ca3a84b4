// Rain and snow: the shower cycle (tint fade in and out, the wait between showers from the
// game stream), the rain sound that follows the tint and is dropped once released, the events,
// the debug shower at load, a zero-length fade, and the tint fill of the whole game screen.
#include "core/util/Random.h"
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "game/fx/cWeather.h"
#include "game/rules/cEventRegistry.h"
#include "gameFxKit.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace gamefxtest;

// Keeps a copy of each event it receives, in order, so tests can compare the whole sequence. The
// optional onEvent hook runs while the event is being delivered, which lets a test look at the
// weather object's state at that very moment.
class WeatherEvents : public Game::cObserver {
public:
    void OnEvent(const Game::cEvent& event) override
    {
        events.push_back(event);
        if (onEvent)
            onEvent(event);
    }
    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (const Game::cEvent& e : events)
            types.push_back(e.type);
        return types;
    }
    std::vector<Game::cEvent> events;
    std::function<void(const Game::cEvent&)> onEvent;
};

class WeatherTest : public GameFxTest {
protected:
    void SetUp() override
    {
        GameFxTest::SetUp();
        // The effects file and the particle file it names must both be in place before the
        // registry is built again below.
        EffectsIni("[main]\n[Rain]\nname=data/fx/particles/rain.ptc\n"
                   "[SnowOnMap]\nname=data/fx/particles/rain.ptc\n");
        folder.Write("data/fx/particles/rain.ptc", "bytes");
        gPyroLibrary = real; // the registry again, with the weather effects
        iniFreeAll();
        FxManager::ResetPyroEffects();
        ::testing::internal::CaptureStdout();
        // The output printed while the fake library is put in is captured and dropped, to keep it
        // out of the test log.
        UseFakeLibrary();
        ::testing::internal::GetCapturedStdout();
        gEventRegistry = &registry;
        for (int type : {GameEvent::RainStarts, GameEvent::RainStops, GameEvent::SnowStarts,
                         GameEvent::SnowStops})
            registry.Subscribe(type, &recorder);
        // The list of sound calls outlives a single test, so it is emptied here; otherwise the
        // counts below would include calls of an earlier test.
        fxHeldCalls().clear();
        fxFakeSounds() = true;
        // A fixed state of the game stream makes the drawn waits the same on each run.
        Random::gGameState = 4321;
    }
    void TearDown() override
    {
        fxFakeSounds() = false;
        // The registry is a member of this fixture, so the global pointer must not outlast it.
        gEventRegistry = nullptr;
        // Empty lines put the debug switches back, so that Game_Rain from one test does not reach
        // the next. It writes into the work folder and therefore comes before the base TearDown.
        Switches("");
        GameFxTest::TearDown();
    }
    void Switches(const std::string& lines)
    {
        folder.Write("data/test.ini", "[main]\n" + lines);
        iniFreeAll();
        gameReadDebugSwitches(nullptr);
    }
    // Loads the object from a [Weather] section of these keys.
    void Load(Fx::cShower& shower, const std::string& keys)
    {
        folder.Write("level.ini", "[Weather]\ntype=fx\n" + keys);
        iniFreeAll();
        ASSERT_TRUE(shower.LoadFromIni("level.ini", "Weather"));
    }
    // One game step of 25 ms.
    static void Step(Fx::cShower& shower, int n = 1)
    {
        // Both calls get the same 25 ms, so n steps are n * 25 ms of game time: 240 steps are 6000
        // ms.
        for (int i = 0; i < n; ++i) {
            shower.Update(25);
            shower.UpdateAnimation(25);
        }
    }
    std::vector<sFxHeldCall> Held(const std::string& op) const
    {
        std::vector<sFxHeldCall> out;
        for (const sFxHeldCall& c : fxHeldCalls())
            if (c.op == op)
                out.push_back(c);
        return out;
    }
    // The wait the next draw of the game stream gives.
    static int32_t NextWait(int32_t low, int32_t high)
    {
        // Works on a copy of the state, so looking ahead does not use up the draw. The number is
        // scaled from 0..32767 to low..high and rounded: for 4000..8000, 0 gives 4000 and 32767
        // gives 8000. Equal bounds give that bound whatever is drawn.
        uint32_t state = Random::gGameState;
        const int32_t r = Random::Step(state);
        return low + static_cast<int32_t>(std::lrint(static_cast<float>(high - low) *
                                                     (static_cast<float>(r) / 32767.0f)));
    }

    Game::cEventRegistry registry;
    WeatherEvents recorder;
};

TEST_F(WeatherTest, RainTintFadesInHoldsAndFadesOutWithTheSoundFollowing)
{
    Fx::cRain rain;
    // The fade is a share of the shower: 0.2 of 60000 ms is 12000 ms, or 480 steps, so the tint
    // moves by 30 / 480 = 0.0625 a step. The long wait keeps a second shower out of this test.
    Load(rain, "period=60000\nfadePeriod=0.2\ndarkOpacity=30\nstartPeriodMin=90000\n"
               "startPeriodMax=90000\n");
    EXPECT_EQ(rain.layer, 80);
    rain.StartRain(60000);
    ASSERT_GT(rain.effect->GetInstanceCount(), 0);
    EXPECT_FALSE(rain.IsHidden());
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::RainStarts}));
    ASSERT_EQ(Held("get Rain").size(), 1u);
    const void* sound = Held("get Rain")[0].sound;
    ASSERT_EQ(Held("start").size(), 1u);
    EXPECT_EQ(Held("start")[0].value, 1) << "looping";

    Step(rain, 240); // 6000 ms
    EXPECT_FALSE(rain.IsHidden()) << static_cast<int>(rain.effect->GetState());
    EXPECT_NEAR(rain.tint.value, 15.0f, 0.01f);
    Step(rain, 240);
    EXPECT_FLOAT_EQ(rain.tint.value, 30.0f) << "full after 12000 ms";
    // 240 + 240 + 1919 steps are 59975 ms, one step short of the end.
    Step(rain, 1919); // 59975 ms
    EXPECT_FLOAT_EQ(rain.tint.value, 30.0f) << "held";
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::RainStarts}));
    Step(rain);
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::RainStarts, GameEvent::RainStops}))
        << "ends at 60000 ms";
    // The step that ends the shower also turns the tint and moves it once. The fade-out thus has
    // 479 steps left, taken below as 239, 239 and 1.
    EXPECT_FLOAT_EQ(rain.tint.value, 30.0f - 0.0625f) << "turned, then one step";
    Step(rain, 239);
    EXPECT_NEAR(rain.tint.value, 15.0f, 0.01f);
    // Hiding needs both conditions: no drops alive and the tint back at 0. With the drops gone
    // first, the sound must still be held until the last step of the fade.
    SetAlive(rain.effect, 0); // the falling drops have played out
    Step(rain, 239);
    EXPECT_FALSE(rain.IsHidden()) << "the tint still fades";
    EXPECT_TRUE(Held("release").empty());
    Step(rain);
    EXPECT_FLOAT_EQ(rain.tint.value, 0.0f);
    EXPECT_TRUE(rain.IsHidden());
    ASSERT_EQ(Held("release").size(), 1u);
    EXPECT_EQ(Held("release")[0].sound, sound);
    EXPECT_EQ(Held("stop").size(), 1u);
    EXPECT_EQ(rain.sound, nullptr) << "dropped once released";

    // Every volume set followed the tint, all on the held sound and none after the release.
    const std::vector<sFxHeldCall> volumes = Held("volume");
    // One volume call per step, except for the last of the 2879 steps: there the tint reaches 0
    // and the sound is released instead.
    ASSERT_EQ(volumes.size(), 240u + 240u + 1919u + 1u + 239u + 239u);
    // The volume is tint / darkOpacity. Entry 239 belongs to step 240, where the tint is 15 of 30;
    // the last entry is one step of 0.0625 before silence.
    EXPECT_NEAR(volumes[239].value, 0.5f, 0.001f);
    EXPECT_NEAR(volumes[479].value, 1.0f, 0.001f);
    EXPECT_NEAR(volumes.back().value, 0.0625f / 30.0f, 0.001f);
    for (const sFxHeldCall& v : volumes)
        EXPECT_EQ(v.sound, sound);
    Step(rain, 10);
    EXPECT_EQ(Held("volume").size(), volumes.size());
}

TEST_F(WeatherTest, TheWaitComesFromOneGameDrawAndIsFixedForEqualBounds)
{
    struct Case {
        int low, high;
    };
    for (const Case c : {Case{4000, 8000}, Case{5000, 5000}, Case{0, 0}}) {
        Fx::cRain rain;
        Load(rain, "period=1000\nstartPeriodMin=" + std::to_string(c.low) +
                       "\nstartPeriodMax=" + std::to_string(c.high) + "\n");
        // The expected wait has to be worked out before OnLevelLoaded, which takes the real draw
        // and moves the stream on.
        const int32_t wait = NextWait(c.low, c.high);
        if (c.low == c.high) {
            EXPECT_EQ(wait, c.low);
        }
        const uint32_t before = Random::gGameState;
        rain.OnLevelLoaded();
        // The draw is part of the shared game stream. Skipping it for equal bounds would shift all
        // later draws from that stream.
        EXPECT_NE(Random::gGameState, before) << "one draw even for equal bounds";
        EXPECT_EQ(rain.showerTimer.period, wait) << c.low << ".." << c.high;
        EXPECT_TRUE(rain.IsHidden());
    }
}

TEST_F(WeatherTest, NoShowerStartsWhileTheLastOneFades)
{
    Fx::cRain rain;
    Load(rain, "period=1000\nfadePeriod=0.5\nstartPeriodMin=100\nstartPeriodMax=100\n");
    rain.StartRain(1000);
    // 40 steps are the 1000 ms of the shower, so the last of them posts the stop and begins the
    // 500 ms fade-out.
    Step(rain, 40);
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::RainStarts, GameEvent::RainStops}));
    SetAlive(rain.effect, 0);
    // With the step that ended the shower, the fade has run 19 * 25 = 475 ms, so the tint is just
    // short of 0 and the rain must still show.
    Step(rain, 18); // waits of 100 ms end again and again while the tint fades over 500 ms
    EXPECT_FALSE(rain.IsHidden());
    EXPECT_GT(rain.tint.value, 0.0f);
    const std::vector<int> types = recorder.Types();
    EXPECT_EQ(std::count(types.begin(), types.end(), 52), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), 53), 1);
}

TEST_F(WeatherTest, AWaitShorterThanTheFadeOutBeginsOnceTheShowerHides)
{
    Fx::cRain rain;
    Load(rain, "period=4000\nfadePeriod=0.5\ndarkOpacity=40\nstartPeriodMin=100\n"
               "startPeriodMax=100\n");
    // The shower lasts 4000 ms, or 160 steps, and its fade takes half of that, 2000 ms, which is
    // far longer than the wait of 100 ms.
    rain.StartRain(4000);
    Step(rain, 160);
    ASSERT_EQ(recorder.Types(), (std::vector<int>{GameEvent::RainStarts, GameEvent::RainStops}));
    // The next wait is drawn from the game stream, so an unchanged state after the fade shows that
    // no wait was begun during it.
    const uint32_t streamAtStop = Random::gGameState;
    SetAlive(rain.effect, 0);
    int steps = 0;
    // The bound of 400 steps ends the loop even if the rain does not hide; the exact count below
    // then fails.
    while (!rain.IsHidden() && steps < 400) {
        Step(rain);
        ++steps;
    }
    // 2000 ms are 80 steps, and the first was taken in the step that ended the shower.
    EXPECT_EQ(steps, 79) << "the 2000 ms fade-out runs through once (its first step came with "
                            "the end)";
    EXPECT_TRUE(rain.IsHidden());
    EXPECT_FLOAT_EQ(rain.tint.value, 0.0f);
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::RainStarts, GameEvent::RainStops}))
        << "the fade-out never turned again";
    EXPECT_EQ(Random::gGameState, streamAtStop) << "no wait drawn during the fade-out";
    EXPECT_EQ(Held("release").size(), 1u);

    // The next wait of 100 ms begins once hidden.
    Step(rain, 3);
    // The wait of 100 ms is four steps: after three, 75 ms, the rain is still hidden, and the
    // fourth starts the next shower.
    EXPECT_TRUE(rain.IsHidden());
    Step(rain);
    EXPECT_FALSE(rain.IsHidden());
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::RainStarts, GameEvent::RainStops,
                                                  GameEvent::RainStarts}));
}

TEST_F(WeatherTest, DebugRainStartsAtLoadAndStaysUnseen)
{
    Switches("Game_Rain=1\n");
    Fx::cRain rain;
    Load(rain, "period=60000\n");
    rain.OnLevelLoaded();
    // The start is announced at load although the object stays hidden; visible rain comes with the
    // shower that follows.
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::RainStarts}));
    // The same timer measures waits and showers. At first it holds 10000 ms, whatever the period
    // key says, and once that has run out it holds the 60000 ms of the shower.
    EXPECT_EQ(rain.showerTimer.period, 10000);
    EXPECT_TRUE(rain.IsHidden());
    Step(rain, 400); // 10000 ms: the hidden object's timer starts a shower of `period`
    EXPECT_FALSE(rain.IsHidden());
    EXPECT_EQ(rain.showerTimer.period, 60000);
}

TEST_F(WeatherTest, AFadeShorterThanOneMillisecondLandsAtOnce)
{
    Fx::cRain rain;
    Load(rain, "darkOpacity=60\n"); // period 0: every shower has zero length
    // Any share of a zero period is a fade of 0 ms. The tint must be at its target as soon as
    // StartRain returns, without an animation step.
    rain.StartRain(0);
    EXPECT_FLOAT_EQ(rain.tint.value, 60.0f);
    EXPECT_FALSE(rain.tint.IsRunning());
    Step(rain); // the shower ends at once
    EXPECT_FLOAT_EQ(rain.tint.value, 0.0f);
    // Further steps go on with zero-length times. Dividing by such a length would show up as NaN
    // or as a tint beyond darkOpacity, so both are checked after each step.
    for (int i = 0; i < 20; ++i) {
        Step(rain);
        EXPECT_FALSE(std::isnan(rain.tint.value));
        EXPECT_LE(std::fabs(rain.tint.value), 60.0f);
    }
}

TEST_F(WeatherTest, SnowAnnouncesItsLengthAndItsEndBeforeTheTintTurns)
{
    Fx::cSnow snow;
    EXPECT_TRUE(snow.IsHidden());
    Load(snow, "period=20000\n");
    // Neither key is in the section, so these are the values a snow object has by default.
    EXPECT_FLOAT_EQ(snow.fadePeriod, 0.33f);
    EXPECT_EQ(snow.darkOpacity, 30);
    // A mark no tint target has here: if SnowStops did not arrive, the check for 30 below would
    // fail.
    float toAtStop = -1;
    // Reads the tween's target from inside the delivery of the event. After the step it is already
    // 0, so the order of posting and turning can be seen nowhere else.
    recorder.onEvent = [&](const Game::cEvent& e) {
        if (e.type == GameEvent::SnowStops)
            toAtStop = snow.tint.to;
    };
    snow.StartShower(20000);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].type, GameEvent::SnowStarts);
    EXPECT_EQ(recorder.events[0].param0, 20000);
    // 0.33 of 20000 ms. The 800 steps that follow are exactly the 20000 ms of the shower.
    EXPECT_EQ(snow.fadeLength, 6600);
    Step(snow, 800);
    EXPECT_EQ(recorder.Types(), (std::vector<int>{GameEvent::SnowStarts, GameEvent::SnowStops}));
    EXPECT_FLOAT_EQ(toAtStop, 30.0f) << "posted before the tween turns";
    EXPECT_FLOAT_EQ(snow.tint.to, 0.0f);
    EXPECT_TRUE(Held("get Rain").empty()) << "snow has no sound";
}

TEST_F(WeatherTest, AShowerFrameFillsTheGameScreenAtTheTintAlpha)
{
    // The fill has to begin at x 0 and span the full 1366, whatever the third value is.
    gameSetScreenValues(1366, 768, 171);
    // The capturing render system must be chosen before grInit, which creates the device.
    rdUseDrawCapture();
    int token = 0;
    ASSERT_EQ(grInit(1366, 768, 32, 0, 0, &token), GR_INIT_OK);
    Fx::cRain rain;
    Fx::cSnow snow;
    Load(rain, "period=10000\nfadePeriod=0.5\ndarkOpacity=60\n");
    rain.StartRain(10000);
    Step(rain, 100); // 2500 ms of a 5000 ms fade
    // Half of the fade already gives about 30; setting it outright keeps rounding in the tween
    // from changing the expected alpha. The snow is neither loaded nor started, its tint is simply
    // set.
    rain.tint.value = 30.0f;
    snow.tint.value = 254.6f;
    Map::sDrawContext context;
    // Emptied before each frame, so that the fills read afterwards belong to that frame alone.
    rdCapturedDraws().clear();
    ASSERT_TRUE(grBeginScene());
    rain.Draw(&context);
    snow.Draw(&context);
    grEndScene();
    const std::vector<sCapturedFill> fills = rdCapturedFills();
    ASSERT_EQ(fills.size(), 2u);
    // Rain fills with black and snow with white, with the tint as alpha: 30 is 0x1E, and 254.6 is
    // cut to 254, 0xFE, not rounded up.
    EXPECT_EQ(fills[0], (sCapturedFill{0, 0, 1366, 768, 0x1E000000u}));
    EXPECT_EQ(fills[1], (sCapturedFill{0, 0, 1366, 768, 0xFEFFFFFFu}));
    rain.SetHidden(true);
    rdCapturedDraws().clear();
    ASSERT_TRUE(grBeginScene());
    rain.Draw(&context);
    grEndScene();
    EXPECT_TRUE(rdCapturedFills().empty()) << "hidden rain draws nothing";
    // The device is released before its factory is taken away. The screen size is global too, so
    // it is set back for the tests that run later.
    grDone(false);
    rdSetSystemFactory(nullptr);
    gameSetScreenValues(1024, 768, 0);
}

} // namespace

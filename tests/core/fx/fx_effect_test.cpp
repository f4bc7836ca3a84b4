// The composite effect over a recording library: offsets and placement, the start time-out,
// the two-second rule, soft and hard stops, looping, null instances and unknown names.
#include "core/fx/cSimplePyro.h"
#include "engine/config/iniApi.h"
#include "fxTestKit.h"

#include <utility>

namespace {

using namespace fxtest;
using FxManager::cSimplePyro;

// Effects here run on the fake library, whose instances log each call with its values. The tests
// set an instance's alive and ended fields by hand and step the effect with Update, so no real
// time or particle data is involved.
class FxEffectTest : public FxTest {
protected:
    void SetUp() override
    {
        FxTest::SetUp();
        // The effect's offset and the emitter's offset add up, so with no move the two instances
        // of "Fx" stand at (11, 22) and (13, 24). "Late" has no offsets, only a start time-out in
        // milliseconds.
        EffectsIni("[main]\n"
                   "[Fx]\nname=data/fx/a.ptc\noffsetX=10\noffsetY=20\n"
                   "offsetX1=1\noffsetY1=2\noffsetX2=3\noffsetY2=4\n"
                   "[Late]\nname=data/fx/a.ptc\nstartTimeout=1500\n");
        // The fake library checks only that the file opens and is not empty; its content is not
        // read.
        folder.Write("data/fx/a.ptc", "bytes");
        // Each load copies this list into a new file, so a test that wants other emitters must
        // change it before it creates the effect.
        fake.emitters = {"A", "B"};
        UseFakeLibrary();
    }
    // The cast holds because UseFakeLibrary ran first, so every instance comes from the fake. A
    // null entry stays null.
    cFakeInstance* Instance(const cSimplePyro& fx, int i)
    {
        return static_cast<cFakeInstance*>(fx.GetInstance(i));
    }
    // Skips a null entry and goes on behind it, whereas the effect itself stops its walk there.
    void Each(const cSimplePyro& fx, void (*set)(cFakeInstance*))
    {
        for (int i = 0; i < fx.GetInstanceCount(); ++i)
            if (fx.GetInstance(i))
                set(Instance(fx, i));
    }
};

// A looping effect (play once off), as the game's effects make them.
class cLoopingPyro : public cSimplePyro {
public:
    explicit cLoopingPyro(const char* name) : cSimplePyro(name) { m_playOnce = false; }
};

TEST_F(FxEffectTest, NewEffectIsStoppedWithOneInstancePerEmitter)
{
    cSimplePyro fx("Fx");
    ASSERT_EQ(fx.GetInstanceCount(), 2);
    EXPECT_TRUE(fx.IsStopped(true));
    EXPECT_EQ(fx.GetState(), PyroState::Stopped);
    // Update answers 0 only for an effect that was already stopped; the update that ends a run
    // still answers 1.
    EXPECT_EQ(fx.Update(25), 0);
    fx.Render();
    EXPECT_TRUE(Instance(fx, 0)->calls.empty()) << "nothing before Start";
}

TEST_F(FxEffectTest, StartAndMoveToPlaceEveryInstanceAtItsOffsets)
{
    cSimplePyro fx("Fx");
    fx.Start();
    EXPECT_EQ(fx.GetState(), PyroState::Playing);
    // Start restarts an instance before placing it, and makes no other call.
    for (int i = 0; i < 2; ++i) {
        const auto& calls = Instance(fx, i)->calls;
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].name, "Restart");
        EXPECT_EQ(calls[1].name, "Place");
    }
    EXPECT_EQ(Instance(fx, 0)->calls[1].values, (std::vector<float>{11, 22, 0}));
    EXPECT_EQ(Instance(fx, 1)->calls[1].values, (std::vector<float>{13, 24, 0}));
    // The point is added to the offsets: 100.5 + 10 + 1 = 111.5 and 50 + 20 + 2 = 72.
    fx.MoveTo(100.5f, 50);
    EXPECT_EQ(Instance(fx, 0)->calls.back().values, (std::vector<float>{111.5f, 72, 0}));
    EXPECT_EQ(Instance(fx, 1)->calls.back().values, (std::vector<float>{113.5f, 74, 0}));
}

TEST_F(FxEffectTest, UpdateAdvancesThenSimulatesAtTheStoredPosition)
{
    cSimplePyro fx("Fx");
    // SetPosition sets the birth point, which goes to Simulate; MoveTo sets the placement, which
    // goes to Place. The two are kept apart.
    fx.SetPosition(5, 6);
    EXPECT_EQ(fx.GetPosition().x, 5);
    EXPECT_EQ(fx.GetPosition().y, 6);
    fx.Start();
    EXPECT_EQ(fx.Update(25), 1);
    const auto& calls = Instance(fx, 1)->calls;
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].name, "Advance");
    // Milliseconds become seconds. The first value is the time since the start and the second the
    // step, equal here because this is the first update. The last value of Simulate below is the
    // emit flag.
    EXPECT_EQ(calls[2].values, (std::vector<float>{0.025f, 0.025f}));
    EXPECT_EQ(calls[3].name, "Simulate");
    EXPECT_EQ(calls[3].values, (std::vector<float>{0.025f, 0.025f, 5, 6, 0, 1}));
}

TEST_F(FxEffectTest, StartTimeoutHoldsTheInstancesButNotTheDrawing)
{
    cSimplePyro fx("Late");
    fx.Start();
    fx.Render();
    EXPECT_EQ(Instance(fx, 0)->Named("Render").size(), 1u) << "drawn from Start";
    EXPECT_EQ(fx.Update(500), 1);
    EXPECT_EQ(fx.Update(500), 1);
    EXPECT_TRUE(Instance(fx, 0)->Named("Advance").empty()) << "untouched before 1.5 s";
    EXPECT_TRUE(Instance(fx, 0)->Named("Simulate").empty());
    // The third update reaches 1500 ms exactly, which already counts as past the time-out, so the
    // instances run with time 1500 - 1500 = 0.
    EXPECT_EQ(fx.Update(500), 1);
    const auto simulate = Instance(fx, 0)->Named("Simulate");
    ASSERT_EQ(simulate.size(), 1u);
    EXPECT_EQ(simulate[0].values[0], 0.0f) << "time since the time-out";
}

TEST_F(FxEffectTest, ParticlesThatDieAtOncePlayTwoSecondsPastTheTimeout)
{
    const struct {
        const char* what;
        int alive, ended;
    } finished[] = {{"nothing alive", 0, 0}, {"ended", 1, 1}};
    for (const auto& c : finished) {
        cSimplePyro fx("Fx");
        // Finished means nothing alive or ended. The second row sets alive back to 1, so that only
        // the ended flag can finish it.
        Each(fx, [](cFakeInstance* i) { i->alive = 0; });
        if (c.ended)
            Each(fx, [](cFakeInstance* i) { i->alive = 1, i->ended = 1; });
        fx.Start();
        // Four updates make 2000 ms, which is not yet over the limit; the fifth makes 2500 and
        // stops the effect, still answering 1.
        for (int step = 0; step < 4; ++step)
            EXPECT_EQ(fx.Update(500), 1) << c.what;
        EXPECT_EQ(fx.GetState(), PyroState::Playing) << c.what << ": 2 s are not past 2 s";
        EXPECT_EQ(fx.Update(500), 1) << c.what;
        EXPECT_EQ(fx.GetState(), PyroState::Stopped) << c.what << ": play once ends by itself";
        EXPECT_EQ(fx.Update(500), 0) << c.what;
    }
    cSimplePyro busy("Fx");
    busy.Start();
    // Ten seconds, far beyond the limit, which alone does not end an effect.
    for (int step = 0; step < 20; ++step)
        busy.Update(500);
    EXPECT_EQ(busy.GetState(), PyroState::Playing) << "alive instances keep it playing";
}

TEST_F(FxEffectTest, SoftStopThenHardStop)
{
    cSimplePyro fx("Fx");
    fx.Stop(false);
    EXPECT_EQ(fx.GetState(), PyroState::Stopped) << "a stopped effect stays stopped";
    fx.Start();
    fx.Stop(false);
    EXPECT_EQ(fx.GetState(), PyroState::Stopping);
    // With false, a soft stop in progress counts as stopped; with true, only the final state does.
    EXPECT_TRUE(fx.IsStopped(false));
    EXPECT_FALSE(fx.IsStopped(true));
    fx.Update(25);
    // Value 5 is the emit flag. The instances are still simulated while stopping, so living
    // particles can play out.
    EXPECT_EQ(Instance(fx, 0)->Named("Simulate").back().values[5], 0.0f) << "no births";
    fx.Stop(false);
    EXPECT_EQ(fx.GetState(), PyroState::Stopping) << "the second soft stop changes nothing";
    // A hard stop does not wait for the particles, although the instances still report alive.
    fx.Stop(true);
    EXPECT_EQ(fx.GetState(), PyroState::Stopped);
    EXPECT_TRUE(fx.IsStopped(true));
    fx.Render();
    EXPECT_TRUE(Instance(fx, 0)->Named("Render").empty());
}

TEST_F(FxEffectTest, StoppingEffectEndsWhenItsParticlesHavePlayedOut)
{
    // A looping effect, so that the end can only come from the soft stop and not from play once.
    cLoopingPyro fx("Fx");
    fx.Start();
    fx.Stop(false);
    fx.Update(1000);
    fx.Update(1000);
    Each(fx, [](cFakeInstance* i) { i->alive = 0; });
    fx.Update(1000);
    EXPECT_EQ(fx.GetState(), PyroState::Stopped) << "a stop was asked for: no new run";
}

TEST_F(FxEffectTest, LoopingEffectStartsOverWithoutRestartingItsInstances)
{
    cLoopingPyro fx("Fx");
    Each(fx, [](cFakeInstance* i) { i->alive = 0; });
    fx.Start();
    // The fifth update, at 2500 ms, ends the run and the time returns to 0. The update after it
    // therefore passes 0.025 and not 2.525, and the only Restart logged is the one from Start.
    for (int step = 0; step < 5; ++step)
        fx.Update(500);
    EXPECT_EQ(fx.GetState(), PyroState::Playing);
    fx.Update(25);
    EXPECT_EQ(Instance(fx, 0)->Named("Simulate").back().values[0], 0.025f) << "time from 0";
    EXPECT_EQ(Instance(fx, 0)->Named("Restart").size(), 1u);
}

TEST_F(FxEffectTest, NullInstanceEndsTheListForEveryOperation)
{
    // The fake gives no instance for "-", which puts a null entry between two real ones.
    fake.emitters = {"A", "-", "C"};
    cSimplePyro* fx = new cSimplePyro("Fx");
    ASSERT_EQ(fx->GetInstanceCount(), 3);
    ASSERT_EQ(fx->GetInstance(1), nullptr);
    cFakeInstance* last = Instance(*fx, 2);
    fx->Start();
    fx->Mirror();
    fx->MoveTo(1, 2);
    fx->MoveToPixel(1, 2);
    fx->Render();
    Each(*fx, [](cFakeInstance* i) { i->alive = 0; });
    // Four seconds with nothing alive would end a play-once effect, but the null entry keeps it
    // from counting as finished.
    for (int step = 0; step < 8; ++step)
        fx->Update(500);
    EXPECT_EQ(Instance(*fx, 0)->Named("Simulate").size(), 8u);
    EXPECT_TRUE(last->calls.empty()) << "behind the null entry";
    EXPECT_EQ(fx->GetState(), PyroState::Playing) << "never finishes by itself";
    EXPECT_EQ(fake.instances.size(), 2u);
    fx->Delete();
    EXPECT_EQ(fake.destroyed, 1);
    // Delete stops at the null entry as well, so the last instance stays in the fake's list and is
    // destroyed with the library.
    ASSERT_EQ(fake.instances.size(), 1u) << "the instance behind the null one is not destroyed";
    EXPECT_EQ(fake.instances[0], last);
}

TEST_F(FxEffectTest, PlacementSumsOffsetsAsFloatsOrAsIntegers)
{
    cSimplePyro fx("Fx"); // offset (10, 20); emitters (1, 2) and (3, 4)
    // The rows run in order on one effect, so each starts from the state the previous one left.
    // Mirror negates only the effect's offset and drops the last move: -10 + 1 = -9, with y back
    // at 22. A second Mirror restores it, and Start leaves it as it is.
    const struct {
        const char* what;
        void (*move)(cSimplePyro&);
        std::vector<float> first, second;
    } cases[] = {
        {"MoveTo", [](cSimplePyro& f) { f.MoveTo(0.5f, -0.25f); }, {11.5f, 21.75f, 0}, {13.5f, 23.75f, 0}},
        // 10 + 2^25 + 1 rounds twice in floats, once in integers
        {"MoveTo, large", [](cSimplePyro& f) { f.MoveTo(33554432.0f, 0); }, {33554440.0f, 22, 0}, {33554444.0f, 24, 0}},
        {"MoveToPixel, large", [](cSimplePyro& f) { f.MoveToPixel(33554432, 0); }, {33554444.0f, 22, 0}, {33554444.0f, 24, 0}},
        {"MoveToPixel", [](cSimplePyro& f) { f.MoveToPixel(-30, 5); }, {-19, 27, 0}, {-17, 29, 0}},
        {"Mirror", [](cSimplePyro& f) { f.Mirror(); }, {-9, 22, 0}, {-7, 24, 0}},
        {"Mirror twice", [](cSimplePyro& f) { f.Mirror(); }, {11, 22, 0}, {13, 24, 0}},
        {"Start keeps the offset", [](cSimplePyro& f) { f.Start(); }, {11, 22, 0}, {13, 24, 0}},
    };
    for (const auto& c : cases) {
        c.move(fx);
        EXPECT_EQ(Instance(fx, 0)->calls.back().name, "Place") << c.what;
        EXPECT_EQ(Instance(fx, 0)->calls.back().values, c.first) << c.what;
        EXPECT_EQ(Instance(fx, 1)->calls.back().values, c.second) << c.what;
    }
    EXPECT_EQ(fx.GetPosition().x, 0) << "placing does not move the birth point";
}

// Offsets at the integer's ends are held in the window range where they are read: their sums
// and the mirror's negation stay inside the integer.
TEST_F(FxEffectTest, OffsetsAtTheIntegerLimitsAreHeldInTheWindowRange)
{
    // Each offset is held between -32768 and 32767, so the sums are -32768 - 32768 = -65536 and
    // 32767 + 32767 = 65534.
    const struct {
        const char* section;
        const char* value;
        float sum;
    } rows[] = {{"Low", "-2147483648", -65536}, {"High", "2147483647", 65534}};
    std::string text = "[main]\n";
    for (const auto& row : rows) {
        const std::string v = row.value;
        text += std::string("[") + row.section + "]\nname=data/fx/a.ptc\noffsetX=" + v +
                "\noffsetY=" + v + "\noffsetX1=" + v + "\noffsetY1=" + v + "\n";
    }
    FxManager::ResetPyroEffects(); // the effects file read again, with these sections
    iniFreeAll();
    EffectsIni(text);
    // UseFakeLibrary saves the current library as the real one. Without this line it would save
    // the fake, and TearDown would put back a pointer to a member of the test.
    gPyroLibrary = real;
    UseFakeLibrary();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        cSimplePyro fx(row.section);
        ASSERT_EQ(fx.GetInstanceCount(), 2);
        fx.Start();
        EXPECT_EQ(Instance(fx, 0)->calls.back().values, (std::vector<float>{row.sum, row.sum, 0}));
        // In the "Low" row the mirrored x is 32768 - 32768 = 0. Negating the raw -2147483648 would
        // overflow.
        fx.Mirror(); // x: minus the offset, plus the emitter's offset
        EXPECT_EQ(Instance(fx, 0)->calls.back().values[0], 0.0f);
    }
}

TEST_F(FxEffectTest, NameIsCutAndCanComeFromAnotherIniFile)
{
    // A name keeps at most 127 characters; the rest is dropped without an error.
    const std::string longName(200, 'n');
    cSimplePyro cut(longName.c_str());
    EXPECT_EQ(std::string(cut.GetName()), longName.substr(0, 127));

    // The section only names the effect; its particle file and offsets still come from the effects
    // file.
    folder.Write("data/layout.ini", "[Widget]\nname=Fx\n[Nameless]\nx=1\n");
    cSimplePyro named(nullptr);
    named.LoadFromIni("data/layout.ini", "Widget");
    EXPECT_STREQ(named.GetName(), "Fx");
    EXPECT_EQ(named.GetInstanceCount(), 2);
    // A section without a name, an empty section, a null file and an empty file name all leave an
    // empty name and no instances.
    for (const auto& [file, section] : {std::pair<const char*, const char*>{"data/layout.ini", "Nameless"},
                                        {"data/layout.ini", ""}, {nullptr, "Widget"}, {"", "Widget"}}) {
        cSimplePyro none(nullptr);
        none.LoadFromIni(file, section);
        EXPECT_STREQ(none.GetName(), "") << (file ? file : "null") << " " << section;
        EXPECT_EQ(none.GetInstanceCount(), 0);
    }
}

TEST_F(FxEffectTest, SetPlayOnceFalseKeepsTheEffectPlaying)
{
    cSimplePyro fx("Fx");
    fx.SetPlayOnce(false);
    Each(fx, [](cFakeInstance* i) { i->alive = 0; });
    fx.Start();
    // Six seconds with nothing alive: the run starts over at 2500 and 5000 ms, and no update in
    // between reports a stop.
    for (int step = 0; step < 12; ++step)
        EXPECT_EQ(fx.Update(500), 1);
    EXPECT_EQ(fx.GetState(), PyroState::Playing);
    fx.SetPlayOnce(true);
    // The current run stands at 1000 ms, so the third of these updates passes two seconds and ends
    // it.
    for (int step = 0; step < 6; ++step)
        fx.Update(500);
    EXPECT_EQ(fx.GetState(), PyroState::Stopped);
}

TEST_F(FxEffectTest, NameInAnotherLetterCaseIsNoEffect)
{
    cSimplePyro fx("fx");
    EXPECT_EQ(fx.GetInstanceCount(), 0) << "read as a particle file path, which is not there";
    fx.Start();
    // Without instances the two-second wait does not apply: one update of 25 ms ends the effect.
    EXPECT_EQ(fx.Update(25), 1);
    EXPECT_EQ(fx.GetState(), PyroState::Stopped) << "no instances: finished at the first update";
    for (const char* name : {"", static_cast<const char*>(nullptr)}) {
        cSimplePyro empty(name);
        EXPECT_EQ(empty.GetInstanceCount(), 0);
        empty.Start();
        empty.MoveTo(1, 2);
        empty.Render();
        EXPECT_EQ(empty.Update(25), 1);
        EXPECT_TRUE(empty.IsStopped(true));
    }
}

} // namespace

// Animation scripts: states and their runs, the parts' windows and frames, the frame-tied
// sounds, the INI keys and their limits, drawing by layer with the overlay, Clear and the
// references the parts hold.
#include "animDrawCapture.h"
#include "animSoundKit.h"

#include "core/anim/cAnimScript.h"
#include "core/util/strHash.h"

#include <memory>

namespace {

using animsound::AnimSoundTest;
using Core::cAnimScript;
using frameanim::sRecord;

// Runs cAnimScript on INI texts written for each test and judges it by the sound calls and sprite
// calls recorded on the way out. Load reads states and parts from the file, SetState starts a run
// of one state, Update moves the run's timer on and starts sounds, and DrawBack and DrawFront draw
// the parts whose window holds the current time. Most updates are 25 ms, so the expected times are
// multiples of 25. The recorded call lists are shared by the whole program, so tests clear them
// before the calls they want to count.
constexpr const char* kScript = "data/script.ini";

class AnimScript : public AnimSoundTest {
protected:
    void SetUp() override
    {
        // The base kit goes first: it starts the sound library and clears the recorded sound calls
        // before the records and sounds below are set up.
        AnimSoundTest::SetUp();
        // Joy: 20 wide, 4 frames of 100 ms, looping; Five: 30 wide, 5 frames of 100 ms, once;
        // Glow: additive. None centred, so a part's rectangle starts at its draw point.
        sRecord joy = Record("Joy", 20, 4, 400);
        sRecord five = Record("Five", 30, 5, 500);
        // Byte 3 is the looping flag. Clearing it makes Five play once, while Joy keeps the kit's
        // setting.
        five.flagBytes[3] = 0;
        sRecord glow = Record("Glow", 16, 1, 1000);
        glow.flagBytes[6] = 1;
        LoadAll({joy, five, glow});
        SoundScript({"Tick", "Tock"}, "pan_factor=0.5\n");
        // The draw calls need an open scene. TearDown closes it before the base kit shuts down.
        ASSERT_TRUE(grBeginScene());
        animSpriteCalls().clear();
    }
    void TearDown() override
    {
        grEndScene();
        AnimSoundTest::TearDown();
    }
    sRecord Record(const std::string& name, int w, int frames, int32_t period)
    {
        sRecord r;
        r.name = name;
        r.path = "anim/" + name + ".png";
        // The cast to unsigned char matters because std::tolower is undefined for negative values.
        // "Joy" becomes "anim/joy.png".
        for (char& c : r.path)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        r.period = period;
        r.frames = static_cast<uint8_t>(frames);
        // Byte 5 is the centring flag. With it off, the recorded x and y are the draw point
        // itself, with no half width to take away.
        r.flagBytes[5] = 0;
        Strip(r.path, w, 10, frames);
        return r;
    }
    int32_t Refs(const char* name)
    {
        return Core::gAnimationManager.RecordAt(Core::gAnimationManager.FindIndex(strHashSafe(name)))
            .refCount;
    }
    // The script time (before each update) of every start of the named sound in ms of updates.
    std::vector<int> StartTimes(cAnimScript& s, const char* sound, int ms)
    {
        std::vector<int> times;
        for (int t = 0; t < ms; t += 25) {
            // The time is taken before Update, which may wrap the timer at the end of a run. A
            // result of 200 means the update from 200 to 225 started the sound.
            const int value = s.timer.value;
            // Only calls added by this one update are examined; earlier ones stay in the list.
            const size_t before = animSoundCalls().size();
            s.Update(25);
            for (size_t i = before; i < animSoundCalls().size(); ++i)
                if (animSoundCalls()[i].call == "sndStart" && animSoundCalls()[i].name == sound)
                    times.push_back(value);
        }
        return times;
    }
    // The sprite calls of one front draw at the script time value.
    std::vector<sAnimSpriteCall> FrontAt(cAnimScript& s, int value)
    {
        // Setting the timer by hand reaches any moment without updates, so no sounds start on the
        // way.
        s.timer.value = value;
        animSpriteCalls().clear();
        s.DrawFront(gPoint{0, 0}, false, sRenderState(), 0);
        return animSpriteCalls();
    }
};

TEST_F(AnimScript, StatesRunTheirPeriodAndReplayTheirSoundsOnlyWhenTheyCycle)
{
    Ini(kScript, "[Cycling]\nisCycle=1\n1=Spin\nsounds=Once\n"
                 "[Single]\n1=Spin\nsounds=Once\n"
                 "[Spin]\nanim=Joy\ntimeMin=0\ntimeMax=1\nisCycle=1\n"
                 "[Once]\nsound0=Tick\nanim0=0\nframe0=0\nnum0=1\n");
    for (bool cycling : {true, false}) {
        SCOPED_TRACE(cycling);
        cAnimScript s;
        s.panX = SND_NO_PAN;
        s.Load(kScript, cycling ? "Cycling" : "Single");
        ASSERT_EQ(s.StateCount(), 1);
        EXPECT_EQ(s.StateAt(0).period, 2000) << "no period: 2000 ms";
        s.SetState(0, cycling ? "Cycling" : "Single");
        EXPECT_EQ(s.timer.period, 2000);
        EXPECT_TRUE(s.timer.flags & Core::TIMER_REPEAT);
        EXPECT_TRUE(s.timer.flags & Core::TIMER_KEEP_END);
        int fired = 0;
        // 80 updates of 25 ms make exactly 2000 ms, so the last one ends the run. The state gives
        // no period of its own, so the timer repeats and does not stop.
        for (int i = 0; i < 80; ++i)
            fired += s.Update(25) ? 1 : 0;
        EXPECT_EQ(fired, 1) << "the run ends at 2000 ms";
        EXPECT_FALSE(s.timer.IsStopped());
        s.SetState(0, cycling ? "Cycling" : "Single");
        const std::vector<int> expected =
            cycling ? std::vector<int>{0, 0, 0} : std::vector<int>{0};
        // 6000 ms cover three runs of 2000. The cycling state starts its sound at time 0 of each
        // one, the other only in the first.
        EXPECT_EQ(StartTimes(s, "Tick", 6000), expected)
            << "only a cycling state re-arms its sounds for every run";
    }
}

TEST_F(AnimScript, AnExplicitPeriodRunsOnceAndThenDrawsNothing)
{
    Ini(kScript, "[Single]\nperiod=3000\n1=Spin\n[Spin]\nanim=Joy\ntimeMin=0\ntimeMax=1\n");
    cAnimScript s;
    s.Load(kScript, "Single");
    s.SetState(0, nullptr);
    s.SetState(0, "");
    EXPECT_TRUE(s.timer.IsStopped()) << "no name: nothing";
    s.SetState(0, "Missing");
    EXPECT_EQ(s.timer.period, 0) << "an unknown state keeps the period";
    // The repeat flag is set by hand to show that SetState with a period clears it.
    s.timer.flags |= Core::TIMER_REPEAT;
    // The period passed in wins over the 3000 in the file.
    s.SetState(1000, "Single");
    EXPECT_EQ(s.timer.period, 1000);
    EXPECT_FALSE(s.timer.flags & Core::TIMER_REPEAT);
    EXPECT_TRUE(s.timer.flags & Core::TIMER_KEEP_END);
    // 39 updates reach 975 ms, still inside the run; the fortieth reaches 1000, fires and stops
    // the timer.
    for (int i = 0; i < 39; ++i)
        ASSERT_FALSE(s.Update(25));
    EXPECT_EQ(FrontAt(s, s.timer.value).size(), 1u);
    EXPECT_TRUE(s.Update(25));
    EXPECT_TRUE(s.timer.IsStopped());
    animSpriteCalls().clear();
    s.DrawFront(gPoint{0, 0}, false, sRenderState(), 0);
    EXPECT_TRUE(animSpriteCalls().empty()) << "nothing after the run";
    // Restart begins the run again from 0 without naming the state.
    s.Restart();
    EXPECT_FALSE(s.timer.IsStopped());
    EXPECT_EQ(s.timer.value, 0);
}

TEST_F(AnimScript, PartsShowInTheirWindowAndStretchOrCycleTheirAnimation)
{
    Ini(kScript, "[Window]\n1=Late\n2=Loop\n"
                 "[Late]\nanim=Five\ntimeMin=0.5\ntimeMax=1.0\n"
                 "[Loop]\nanim=Joy\ntimeMin=0.5\ntimeMax=1.0\nisCycle=1\n");
    cAnimScript s;
    s.Load(kScript, "Window");
    s.SetState(0, "Window");
    // With no period the run is 2000 ms, so the window from 0.5 to 1.0 opens at 1000. 975 is the
    // last 25 ms step before it.
    EXPECT_TRUE(FrontAt(s, 975).empty()) << "before the window";
    // The frame is drawn as FrameToTime(frame): 100 ms per frame for both.
    const struct {
        int value;
        int32_t lateTime, loopTime;
    } cases[] = {
        {1000, 0, 0},
        {1500, 200, 100}, // Five: the middle frame of its single run; Joy: 500 ms into its loop
        {1999, 400, 100}, // Joy: 999 ms into its loop of 400
    };
    // Five is stretched over its 1000 ms window: at 1500 it is halfway, 0.5 x 5 = 2.5, frame 2,
    // time 200. Joy keeps its own speed: 500 mod 400 = 100 is frame 1, and at 1999, 999 mod 400 =
    // 199 is still frame 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::vector<sAnimSpriteCall> calls = FrontAt(s, c.value);
        ASSERT_EQ(calls.size(), 2u);
        // Both parts are on the same layer and come out in key order. The widths, 30 and 20, tell
        // which is which.
        EXPECT_EQ(calls[0].w, 30);
        EXPECT_EQ(calls[0].time, c.lateTime);
        EXPECT_EQ(calls[1].w, 20);
        EXPECT_EQ(calls[1].time, c.loopTime);
    }
}

TEST_F(AnimScript, FrameTiedSoundsPlayOnEnteringTheirFrameUpToTheirCountPerRun)
{
    // anim0 counts parts from 0, so 1 means Spin, the second part. The first part is there to show
    // that the index is honoured.
    Ini(kScript, "[Run]\nisCycle=1\n1=Other\n2=Spin\nsounds=Tied\n"
                 "[Other]\nanim=Five\ntimeMin=0\ntimeMax=1\n"
                 "[Spin]\nanim=Joy\ntimeMin=0\ntimeMax=1\nisCycle=1\n"
                 "[Tied]\nsound0=Tick\nanim0=1\nframe0=2\nnum0=2\n"
                 "sound1=Tock\nanim1=1\nframe1=1\nnum1=0\n");
    cAnimScript s;
    s.Load(kScript, "Run");
    ASSERT_EQ(s.StateAt(0).sounds.Count(), 2);
    s.alpha = 0.5f;
    // Joy also enters frame 2 at 1000, 1400 and 1800, but num0=2 is used up by then. The next run
    // starts the count again.
    s.SetState(0, "Run");
    // Joy enters frame 2 at 200, 600, 1000, ... of every 2000 ms run.
    EXPECT_EQ(StartTimes(s, "Tick", 4000), (std::vector<int>{200, 600, 200, 600}));
    EXPECT_TRUE(StartTimes(s, "Tock", 2000).empty()) << "num 0 never plays";
    for (const sAnimSoundCall& c : Calls("sndSetVolume"))
        EXPECT_FLOAT_EQ(c.volume, 0.5f) << "the script's alpha is the volume";
    ASSERT_FALSE(Calls("sndSetPan").empty());
    // The left edge is a pan of -1, scaled by the pan_factor of 0.5 from SetUp.
    EXPECT_FLOAT_EQ(Calls("sndSetPan")[0].pan, -0.5f) << "pan x 0: the left edge";

    animSoundCalls().clear();
    // With no pan set, sndSetPan is not called at all, yet the two starts of the run still happen.
    s.panX = SND_NO_PAN;
    s.SetState(0, "Run");
    StartTimes(s, "Tick", 2000);
    EXPECT_TRUE(Calls("sndSetPan").empty());
    EXPECT_EQ(Calls("sndStart").size(), 2u);

    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (auto mute : {+[](cAnimScript& x) { x.hidden = 1; }, +[](cAnimScript& x) { x.soundsOn = 0; },
                      +[](cAnimScript& x) { x.alpha = 0.0f; }}) {
        cAnimScript quiet;
        quiet.Load(kScript, "Run");
        mute(quiet);
        quiet.SetState(0, "Run");
        animSoundCalls().clear();
        StartTimes(quiet, "Tick", 2000);
        EXPECT_TRUE(Calls("sndStart").empty());
    }

    s.fading = 1;
    // Each update takes 0.01 off alpha, so five bring 0.05 to about 0. The sixth must land on
    // exactly 0 and not go below.
    s.alpha = 0.05f;
    for (int i = 0; i < 5; ++i)
        s.Update(25);
    EXPECT_NEAR(s.alpha, 0.0f, 1e-6f);
    s.Update(25);
    EXPECT_EQ(s.alpha, 0.0f) << "fading stops at 0";
}

TEST_F(AnimScript, KeysGapsScalesAndLimits)
{
    // 51 parts and 11 sounds are each one more than the script keeps, 50 and 10.
    std::string many = "[Many]\nsounds=Eleven\n";
    for (int i = 1; i <= 51; ++i)
        many += std::to_string(i) + "=B\n";
    std::string eleven = "[Eleven]\n";
    for (int j = 0; j <= 10; ++j)
        eleven += "sound" + std::to_string(j) + "=Tick\n";
    Ini(kScript, "[Gaps]\nx=3\ny=-4\nperiod=500\n1=A\n2=B\n4=D\n"
                 "[A]\nanim=Joy\nxs=0\nys=2\nlayer=-3\n"
                 "[B]\nanim=Missing\n"
                 "[D]\nanim=Joy\n" +
                     many + eleven);
    cAnimScript s;
    // A null or empty file, an empty state name and a missing file all leave the script empty,
    // with no file name remembered.
    s.Load(nullptr, "Gaps");
    s.Load("", "Gaps");
    s.Load(kScript, "");
    s.Load("data/none.ini", "Gaps");
    EXPECT_EQ(s.StateCount(), 0);
    EXPECT_EQ(s.file.Length(), 0);

    s.Load(kScript, "Gaps");
    EXPECT_STREQ(s.file.c_str(), kScript);
    ASSERT_EQ(s.PartCount(), 2) << "key 3 is missing: D is not read";
    const Core::sAnimScriptState& gaps = s.StateAt(0);
    EXPECT_EQ(gaps.id, strHashSafe("Gaps"));
    EXPECT_EQ(gaps.x, 3);
    EXPECT_EQ(gaps.y, -4);
    EXPECT_EQ(gaps.period, 500);
    EXPECT_EQ(gaps.sounds.Count(), 0);
    const Core::sAnimScriptPart& a = s.PartAt(0);
    EXPECT_STREQ(a.name.c_str(), "A");
    EXPECT_EQ(a.stateId, gaps.id);
    // A written 0 is kept when the other scale is given. Part B gives neither, and both become 1.
    EXPECT_EQ(a.xs, 0.0f) << "ys alone keeps xs 0";
    EXPECT_EQ(a.ys, 2.0f);
    EXPECT_EQ(a.layer, -3);
    EXPECT_EQ(a.player.id, strHashSafe("Joy"));
    EXPECT_TRUE(a.player.HoldsReference());
    const Core::sAnimScriptPart& b = s.PartAt(1);
    EXPECT_EQ(b.xs, 1.0f);
    EXPECT_EQ(b.ys, 1.0f);
    EXPECT_EQ(b.player.sprite, nullptr) << "an animation the registry lacks";

    // A second Load adds to what is there: the two parts of Gaps stay in front and 50 new ones
    // follow.
    s.Load(kScript, "Many");
    EXPECT_EQ(s.PartCount(), 2 + 50);
    ASSERT_EQ(s.StateCount(), 2);
    EXPECT_EQ(s.StateAt(1).sounds.Count(), 10);
    EXPECT_TRUE(s.StateAt(1).sounds.OnHeap()) << "past five inline places";
    EXPECT_STREQ(s.StateAt(1).soundsSection.c_str(), "Eleven");
    EXPECT_EQ(s.StateAt(0).sounds.Count(), 0) << "growing keeps the earlier states intact";
    EXPECT_EQ(s.PartAt(0).player.id, strHashSafe("Joy")) << "and the parts' animations";
    // Only part A holds Joy. A count of 1 after the lists have grown shows that moving a part
    // neither adds nor loses a reference.
    EXPECT_EQ(Refs("Joy"), 1);
}

// Keys at the integer's ends are held where they are read: offsets in the window range, the
// period positive up to 10^9 ms, a part's window within the run (0..1). The cycled part's time
// and the draw offsets made of them stay inside the integer.
TEST_F(AnimScript, KeysAtTheIntegerLimitsAreHeldInRange)
{
    // Each row gives one extreme number to every key and lists what is kept: the coordinate, the
    // period, and the share of the run for timeMin and timeMax.
    const struct {
        const char* value;
        int32_t coord, period;
        float share;
    } rows[] = {{"-2147483647", -32768, 1, 0.0f}, {"2147483647", 32767, 1000000000, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const std::string v = row.value;
        Ini(kScript, "[Edge]\nx=" + v + "\ny=" + v + "\nperiod=" + v +
                         "\n1=Part\n[Part]\nanim=Joy\nisCycle=1\nx=" + v + "\ny=" + v +
                         "\ntimeMin=" + v + "\ntimeMax=" + v + "\n");
        cAnimScript s;
        s.Load(kScript, "Edge");
        ASSERT_EQ(s.StateCount(), 1);
        ASSERT_EQ(s.PartCount(), 1);
        const Core::sAnimScriptState& edge = s.StateAt(0);
        EXPECT_EQ(edge.x, row.coord);
        EXPECT_EQ(edge.y, row.coord);
        EXPECT_EQ(edge.period, row.period);
        const Core::sAnimScriptPart& part = s.PartAt(0);
        EXPECT_EQ(part.x, row.coord);
        EXPECT_EQ(part.y, row.coord);
        // The comparison can be exact because 0 and 1 have exact float values.
        EXPECT_EQ(part.timeMin, row.share);
        EXPECT_EQ(part.timeMax, row.share);
        s.SetState(0, "Edge");
        // No result is expected of these updates and the draw. They put the held values through
        // the time and offset arithmetic.
        for (int i = 0; i < 8; ++i)
            s.Update(25);
        FrontAt(s, s.timer.value);
    }
}

TEST_F(AnimScript, DrawingByLayerAtTheScaledOffsetsWithTheOverlay)
{
    // The state's offset (10, -4) is added to each part's before scaling. The layers sit on both
    // sides of the limits: -1 and 255 are drawn, -256 and 256 are not, and Front has no layer key
    // and counts as 0.
    Ini(kScript, "[Layers]\nx=10\ny=-4\n1=Back\n2=Front\n3=Glow\n4=Far\n5=Deep\n"
                 "[Back]\nanim=Joy\nlayer=-1\nx=5\ny=7\ntimeMax=1\n"
                 "[Front]\nanim=Joy\nx=-30\ny=30\nxs=2\nys=1\ntimeMax=1\n"
                 "[Glow]\nanim=Glow\nlayer=255\ntimeMax=1\n"
                 "[Far]\nanim=Joy\nlayer=256\ntimeMax=1\n"
                 "[Deep]\nanim=Joy\nlayer=-256\ntimeMax=1\n");
    cAnimScript s;
    s.Load(kScript, "Layers");
    s.SetState(0, "Layers");
    s.scale = 1.5f;
    const gPoint at{100, 200};
    const sRenderState overlay(4, 4, 1, GR_BLEND_ADD);

    animSpriteCalls().clear();
    s.DrawBack(at, false, overlay, 0);
    ASSERT_EQ(animSpriteCalls().size(), 1u) << "only negative layers from -255";
    // (5 + 10) x 1.5 + 100 = 122.5 rounds to 122 (ties to even); (7 - 4) x 1.5 + 200 = 204.5.
    EXPECT_EQ(animSpriteCalls()[0].x, 122);
    EXPECT_EQ(animSpriteCalls()[0].y, 204);
    // 20 wide x 1.5, with the part's own scale at its default of 1.
    EXPECT_EQ(animSpriteCalls()[0].w, 30);

    animSpriteCalls().clear();
    // With the flag false, the overlay state passed along causes no extra draw.
    s.DrawFront(at, false, overlay, 0);
    ASSERT_EQ(animSpriteCalls().size(), 2u) << "layers 0 to 255";
    EXPECT_EQ(animSpriteCalls()[0].x, 70); // (-30 + 10) x 1.5 + 100
    EXPECT_EQ(animSpriteCalls()[0].y, 239); // (30 - 4) x 1.5 + 200
    EXPECT_EQ(animSpriteCalls()[0].w, 60); // 20 x 2 x 1.5
    EXPECT_EQ(animSpriteCalls()[0].h, 15);

    animSpriteCalls().clear();
    // With the flag true, the order is Front, Front again in the overlay's state and colour, then
    // Glow. The second draw must match the first in place, size and frame.
    s.DrawFront(at, true, overlay, 0x80FF0000u);
    ASSERT_EQ(animSpriteCalls().size(), 3u) << "a second draw of the part that is not additive";
    const sAnimSpriteCall& again = animSpriteCalls()[1];
    EXPECT_EQ(animStateBytes(again.state), animStateBytes(overlay));
    EXPECT_EQ(again.diffuse[0], 0x80FF0000u);
    EXPECT_EQ(again.x, animSpriteCalls()[0].x);
    EXPECT_EQ(again.w, animSpriteCalls()[0].w);
    EXPECT_EQ(again.time, animSpriteCalls()[0].time);
    // 16 x 1.5 = 24, which marks this call as Glow.
    EXPECT_EQ(animSpriteCalls()[2].w, 24) << "the additive glow once";

    s.hidden = 1;
    animSpriteCalls().clear();
    s.DrawFront(at, false, overlay, 0);
    s.DrawBack(at, false, overlay, 0);
    EXPECT_TRUE(animSpriteCalls().empty());
}

TEST_F(AnimScript, ClearStopsTheSoundsAndTheDestructorGivesEveryReferenceBack)
{
    Ini(kScript, "[Run]\nperiod=1000\n1=Spin\n2=Spin\nsounds=Tied\n"
                 "[Other]\n1=Still\n"
                 "[Spin]\nanim=Joy\ntimeMax=1\nisCycle=1\n"
                 "[Still]\nanim=Five\ntimeMax=1\n"
                 "[Tied]\nsound0=Tick\nframe0=0\nnum0=1\n");
    // Counts are compared with their values from before the script existed, so the test does not
    // depend on what the records held already.
    const int32_t joyBefore = Refs("Joy"), fiveBefore = Refs("Five");
    {
        auto s = std::make_unique<cAnimScript>();
        s->Load(kScript, "Run");
        // Spin is listed twice and makes two parts, each with its own reference.
        EXPECT_EQ(Refs("Joy"), joyBefore + 2);
        s->SetState(0, "Run");
        s->Update(25);
        ASSERT_EQ(Calls("sndStart").size(), 1u);
        animSoundCalls().clear();
        s->Clear();
        std::vector<std::string> order;
        for (const sAnimSoundCall& c : animSoundCalls())
            order.push_back(c.call + " " + c.name);
        // The sound is stopped before it is released; the other order would stop a sound already
        // given back.
        EXPECT_EQ(order, (std::vector<std::string>{"sndStop Tick", "sndRelease Tick"}));
        EXPECT_EQ(s->StateCount(), 0);
        EXPECT_EQ(s->PartCount(), 0);
        EXPECT_TRUE(s->timer.IsStopped());
        EXPECT_EQ(Refs("Joy"), joyBefore + 2) << "cleared slots keep their references";
        s->Load(kScript, "Other");
        // Other needs one part and takes over the first cleared slot, swapping its Joy for Five.
        // The second slot still holds Joy.
        EXPECT_EQ(Refs("Joy"), joyBefore + 1) << "a reused slot drops its old reference";
        EXPECT_EQ(Refs("Five"), fiveBefore + 1);
        // Destroying the script gives back the references of all slots, including the one that was
        // cleared and not used again.
        s.reset();
    }
    EXPECT_EQ(Refs("Joy"), joyBefore);
    EXPECT_EQ(Refs("Five"), fiveBefore);
}

} // namespace

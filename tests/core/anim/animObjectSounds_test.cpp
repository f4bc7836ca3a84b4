// Object sound sets (plays at the phase, repeats, the action's end, panning, the fading volume)
// and the sound settings (pan factor, master volumes, panned plays).
#include "animSoundKit.h"

#include "core/anim/cObjectSounds.h"

#include <climits>

namespace {

using animsound::AnimSoundTest;
using Core::cObjectSounds;

// Steps a sound set through time and notes when it plays, using the calls that the sound fixture
// records.
class ObjectSounds : public AnimSoundTest {
protected:
    // The times (ms after Play) of the plays during ms of 25 ms updates.
    std::vector<int> PlayTimes(cObjectSounds& set, int ms)
    {
        std::vector<int> times;
        // Times come out as multiples of 25, each being the end of the update that played.
        for (int t = 25; t <= ms; t += 25) {
            const size_t before = Plays();
            set.Update(25);
            // Adds the time once per play, so two plays in one update show up as two equal
            // entries.
            for (size_t i = before; i < Plays(); ++i)
                times.push_back(t);
        }
        return times;
    }
};

TEST_F(ObjectSounds, EntriesPlayAtTheirPhaseAndRepeatUntilTheActionEnds)
{
    SoundScript({"Hammer"});
    Ini("data/sets.ini",
        "[Repeat]\nsound0=Hammer\nphase0=0.25\nperiod0=0.5\nisRepeat0=1\n"
        "[Cycle]\nsound0=Hammer\nphase0=0.25\nperiod0=0.5\nisRepeat0=1\nisCycle0=1\n"
        "[Absolute]\nsound0=Hammer\nphase0=300\nabsoluteTime0=1\n"
        "[Seconds]\nsound0=Hammer\nphase0=1.5\n"
        "[EveryUpdate]\nsound0=Hammer\nphase0=0.1\nisRepeat0=1\n");
    // With a duration, phase and period are fractions of it: 0.25 and 0.5 of 2000 ms give a first
    // play at 500 and the next at 1500, and the action ends before 2500. An absolute phase is in
    // milliseconds and is divided by the speed, so 300 at speed 2 gives 150. Without a duration
    // the phase is in seconds, so 1.5 gives 1500.
    const struct {
        const char* section;
        int32_t duration;
        float speed;
        int32_t interval;
        std::vector<int> times;
    } cases[] = {
        {"Repeat", 2000, 1.0f, 1000, {500, 1500}},
        {"Cycle", 2000, 1.0f, 1000, {500, 1500}},
        {"Absolute", 2000, 2.0f, 0, {150}},
        {"Seconds", 0, 1.0f, 0, {1500}},
        {"Absolute", 2000, 0.0f, 0, {300}}, // speed 0 counts as 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        cObjectSounds set;
        ASSERT_EQ(set.Load("data/sets.ini", c.section), 1);
        // Play returns the repeat interval in milliseconds, 0 for an entry that doesn't repeat.
        // The 512 is the middle of the screen.
        EXPECT_EQ(set.Play(0, 512, c.duration, c.speed), c.interval);
        EXPECT_EQ(PlayTimes(set, 4000), c.times);
    }

    cObjectSounds seconds;
    seconds.Load("data/sets.ini", "Seconds");
    seconds.Play(0, 512, 0, 1.0f);
    // Runs 99 updates, up to 2475 ms, so that the single update after the check lands exactly on
    // 2500. The action lasts one second beyond the phase of 1500.
    for (int t = 25; t < 2500; t += 25)
        seconds.Update(25);
    EXPECT_FALSE(seconds.entries[0].actionTimer.IsStopped()) << "the action runs to 2500 ms";
    seconds.Update(25);
    EXPECT_TRUE(seconds.entries[0].actionTimer.IsStopped());

    // No duration and no absolute time: the repeat interval is 0, a play at every update from
    // the phase (100 ms) to the end of the action (1100 ms).
    cObjectSounds every;
    every.Load("data/sets.ini", "EveryUpdate");
    // A return of 0 is not proof that an entry plays once: this one repeats with an interval of 0.
    EXPECT_EQ(every.Play(0, 512, 0, 1.0f), 0);
    const std::vector<int> times = PlayTimes(every, 3000);
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.front(), 100);
    // The update that reaches 1100 ends the action and no longer plays, so the last play is one
    // step earlier.
    EXPECT_EQ(times.back(), 1075);
    // One play at 100 and 39 from 125 to 1075, 40 in all.
    EXPECT_EQ(times.size(), size_t((1075 - 125) / 25 + 1 + 1));
}

// The set's volume drops by 0.01 in the first 25 ms update, and the play already uses the lowered
// 0.49. With a pan factor of 0.5, x = 0 gives a pan of -0.5.
TEST_F(ObjectSounds, PlaysArePannedByXAtTheSetsFadingVolume)
{
    SoundScript({"Hammer"}, "pan_factor=0.5\n");
    Ini("data/sets.ini", "[Set]\nsound0=Hammer\n");
    cObjectSounds set;
    set.Load("data/sets.ini", "Set");
    set.volume = 0.5f;
    set.fading = 1;
    set.Play(0, 0, 1000, 1.0f);
    set.Update(25); // phase 0: the first update plays
    std::vector<sAnimSoundCall> ex = Calls("sndPlayEx");
    ASSERT_EQ(ex.size(), 1u);
    EXPECT_EQ(ex[0].name, "Hammer");
    EXPECT_FLOAT_EQ(ex[0].volume, 0.49f);
    EXPECT_FLOAT_EQ(ex[0].pan, -0.5f);
    // At 0.01 an update, sixty more would take 0.6 off the remaining 0.49, so the volume has to
    // stop at 0 and not turn negative.
    for (int i = 0; i < 60; ++i)
        set.Update(25);
    EXPECT_EQ(set.volume, 0.0f) << "fading stops at 0";

    // Drops the earlier calls so that the counts below cover the second Play alone.
    animSoundCalls().clear();
    // SND_NO_PAN sends the play through sndPlay in place of sndPlayEx.
    set.Play(0, SND_NO_PAN, 1000, 1.0f);
    set.Update(25);
    EXPECT_EQ(Calls("sndPlayEx").size(), 0u);
    ASSERT_EQ(Calls("sndPlay").size(), 1u) << "the marker plays without the set's volume";
    EXPECT_EQ(Calls("sndPlay")[0].name, "Hammer");
}

// Covers failed loads, a second load into the same set and indices outside 0 to 9.
TEST_F(ObjectSounds, LoadingAndIndicesOutsideTheSet)
{
    Ini("data/sets.ini",
        "[Full]\nsound0=Hammer\nphase0=0.5\nperiod0=0.25\nisCycle0=1\nisRepeat0=1\nabsoluteTime0=1\n"
        "sound9=Dig\n"
        "[Other]\nsound0=\nphase0=2\n");
    cObjectSounds set;
    // A missing path, an empty path or section and a file that doesn't exist each return 0 and
    // leave the section name unset.
    EXPECT_EQ(set.Load(nullptr, "Full"), 0);
    EXPECT_EQ(set.Load("", "Full"), 0);
    EXPECT_EQ(set.Load("data/sets.ini", ""), 0);
    EXPECT_EQ(set.Load("data/missing.ini", "Full"), 0);
    EXPECT_EQ(set.section.Length(), 0);
    ASSERT_EQ(set.Load("data/sets.ini", "Full"), 1);
    EXPECT_STREQ(set.section.c_str(), "Full");
    const Core::sObjectSound& e = set.entries[0];
    EXPECT_STREQ(e.name.c_str(), "Hammer");
    EXPECT_FLOAT_EQ(e.phase, 0.5f);
    EXPECT_FLOAT_EQ(e.period, 0.25f);
    EXPECT_EQ(e.isCycle, 1);
    EXPECT_EQ(e.isRepeat, 1);
    EXPECT_EQ(e.absoluteTime, 1);
    EXPECT_STREQ(set.entries[9].name.c_str(), "Dig");
    // Loading only fills in the settings; the timers stay stopped until Play.
    EXPECT_TRUE(e.actionTimer.IsStopped() && e.phaseTimer.IsStopped() && e.repeatTimer.IsStopped());

    // Loads over the filled set: an empty text leaves the old name, while a number that is given
    // replaces the old one.
    ASSERT_EQ(set.Load("data/sets.ini", "Other"), 1);
    EXPECT_STREQ(set.entries[0].name.c_str(), "Hammer") << "an empty sound0 keeps the name";
    EXPECT_FLOAT_EQ(set.entries[0].phase, 2.0f);

    // A marker value: a refused Play must return before it stores its x of 100.
    set.panX = 7;
    EXPECT_EQ(set.Play(3, 100, 1000, 1.0f), 0) << "an entry without name";
    EXPECT_EQ(set.Play(-1, 100, 1000, 1.0f), 0);
    EXPECT_EQ(set.Play(10, 100, 1000, 1.0f), 0);
    EXPECT_EQ(set.panX, 7);
    // An index outside the set leads to a shared spare entry. A name written to it must not be
    // seen by the next such access, or a bad index could start a sound.
    set.Entry(10).name.Set("Hammer");
    EXPECT_EQ(set.Entry(-5).name.Length(), 0) << "the shared entry stays empty";
    // 2500 ms of updates, long enough for a wrongly started 1000 ms action to show up as a play.
    for (int i = 0; i < 100; ++i)
        set.Update(25);
    EXPECT_EQ(Plays(), 0u);
}

// On the 1024 wide screen the pan is the distance from 512 over 512, times the factor, held within
// -1 to 1. So x = 256 with factor 0.5 gives -0.25, and a factor of 3 reaches the limit at both
// edges. With no factor in the script there is no panning.
TEST_F(ObjectSounds, PanFollowsXAndTheFactorReadOnce)
{
    const struct {
        const char* main;
        float atZero, atCentre, atRight;
    } cases[] = {
        {"pan_factor=0.5\n", -0.5f, 0.0f, 0.5f},
        {"pan_factor=3\n", -1.0f, 0.0f, 1.0f},
        {"", 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main);
        SoundScript({}, c.main);
        // The factor is read once and kept, so each case has to drop the kept value before its own
        // script counts.
        sndForgetPanFactor();
        EXPECT_FLOAT_EQ(sndPanForX(0), c.atZero);
        EXPECT_FLOAT_EQ(sndPanForX(512), c.atCentre);
        EXPECT_FLOAT_EQ(sndPanForX(1024), c.atRight);
    }
    SoundScript({}, "pan_factor=0.5\n");
    sndForgetPanFactor();
    EXPECT_FLOAT_EQ(sndPanForX(256), -0.25f);
    // The script changes without the kept factor being dropped; had the new factor of 1 been read,
    // the result would be -0.5.
    SoundScript({}, "pan_factor=1\n");
    EXPECT_FLOAT_EQ(sndPanForX(256), -0.25f) << "kept for the run";
    // An x near the lowest int must end at the left limit and not wrap round to the right.
    EXPECT_FLOAT_EQ(sndPanForX(INT_MIN + 1), -1.0f);
    // The centre follows the screen width: half of 1366 is 683.
    gameSetScreenValues(1366, 768, 171);
    EXPECT_FLOAT_EQ(sndPanForX(683), 0.0f);
}

TEST_F(ObjectSounds, SettingsLoadTheScriptsAndTheMasterVolumes)
{
    SoundScript({"StatisticsCount"}, "defaultSoundVolume=0.8\ndefaultMusicVolume=0.6\n");
    Ini("data/snd/music.ini", "[main]\n");
    Ini("data/sound.ini", "[main]\n");
    for (bool noSound : {false, true}) {
        SCOPED_TRACE(noSound);
        // The switch must be written before the settings load, since it turns both master volumes
        // to 0 whatever the script says.
        Switches(noSound ? "Game_No_Sound=1\n" : "");
        sndLoadSettings();
        EXPECT_FLOAT_EQ(sndMasterVolume(SND_KIND_SOUND), noSound ? 0.0f : 0.8f);
        EXPECT_FLOAT_EQ(sndMasterVolume(SND_KIND_MUSIC), noSound ? 0.0f : 0.6f);
    }
    Switches("");
    sSound* count = sndGetStatisticsCount();
    ASSERT_NE(count, nullptr);
    EXPECT_STREQ(sndGetName(count), "StatisticsCount");
    // Gives back the sound obtained above; the null call after it must do nothing.
    sndReleaseIfAny(count);
    sndReleaseIfAny(nullptr);
    // After unloading, the sound system reports itself as not initialised and known names are no
    // longer found.
    sndUnloadSettings();
    EXPECT_FALSE(sndIsInit());
    EXPECT_EQ(sndFindSound("StatisticsCount"), nullptr);
}

TEST_F(ObjectSounds, PannedPlaysAndStarts)
{
    SoundScript({"Pick"}, "pan_factor=0.5\n");
    // A null or empty name and a null sound are ignored before any sound call is made.
    sndPlayPanned(nullptr, 0, 1.0f);
    sndPlayPanned("", 0, 1.0f);
    sndStartPanned(nullptr, 0, 1.0f);
    EXPECT_TRUE(animSoundCalls().empty());

    // The same sound at the right edge and then without a position: the first goes through
    // sndPlayEx with pan and volume, the second through sndPlay.
    sndPlayPanned("Pick", 1024, 0.3f);
    sndPlayPanned("Pick", SND_NO_PAN, 0.3f);
    ASSERT_EQ(Calls("sndPlayEx").size(), 1u);
    EXPECT_FLOAT_EQ(Calls("sndPlayEx")[0].pan, 0.5f);
    EXPECT_FLOAT_EQ(Calls("sndPlayEx")[0].volume, 0.3f);
    EXPECT_EQ(Calls("sndPlay").size(), 1u);

    sSound* pick = sndGetSound("Pick", SND_KIND_SOUND);
    ASSERT_NE(pick, nullptr);
    // The plays above are dropped so that the order check sees the two starts alone.
    animSoundCalls().clear();
    sndStartPanned(pick, 0, 0.4f);
    sndStartPanned(pick, SND_NO_PAN, 0.2f);
    std::vector<std::string> order;
    for (const sAnimSoundCall& c : animSoundCalls())
        order.push_back(c.call);
    // Pan and volume are set before the start, so the sound doesn't begin with old values. Without
    // a position only the pan step is left out.
    EXPECT_EQ(order, (std::vector<std::string>{"sndSetPan", "sndSetVolume", "sndStart",
                                               "sndSetVolume", "sndStart"}));
    EXPECT_FLOAT_EQ(Calls("sndSetPan")[0].pan, -0.5f);
    // Matches the sndGetSound above; starting the sound doesn't end the test's hold on it.
    sndRelease(pick);
}

} // namespace

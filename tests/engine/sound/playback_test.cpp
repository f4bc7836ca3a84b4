// Playing by name, copies, automatic release, pausing, device loss and life without a device.
#include "engine/base/logMessage.h"
#include "soundLibKit.h"

namespace {

TEST_F(SoundLibTest, PlaysCopiesAndFreesFinishedSounds)
{
    WriteWav("click.wav", std::vector<int16_t>(2205, 3000)); // 50 ms
    sSound* first = sndPlay("click.wav", SND_KIND_SOUND);
    // The different case still finds the first sound, so names compare without case here too.
    sSound* second = sndPlay("CLICK.WAV", SND_KIND_SOUND);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->isCopy);
    EXPECT_TRUE(second->isCopy); // a later play of the same name is a fresh copy
    EXPECT_TRUE(first->flags & SND_FLAG_AUTO);
    EXPECT_TRUE(sndIsPlaying(first) && sndIsPlaying(second));
    // Index 100 is the left sample of frame 50, where both copies are still sounding: 3000 + 3000.
    EXPECT_EQ(Render(100)[100], 6000); // both together
    EXPECT_EQ(ListedCount(), 2);

    // 100 ms, twice the length of the click, so both plays reach their end. They stay listed until
    // the next sndPlay sweeps them out.
    Render(4410);
    EXPECT_FALSE(sndIsPlaying(first));
    // From here on first and second point to freed sounds and must not be used, so the checks
    // below look only at the count and at third.
    sSound* third = sndPlay("click.wav", SND_KIND_SOUND); // frees the two finished ones
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(ListedCount(), 1);
    EXPECT_TRUE(sndIsListed(third));
}

TEST_F(SoundLibTest, NothingPlaysBelowOnePercentMasterVolume)
{
    WriteWav("click.wav", std::vector<int16_t>(2205, 3000));
    // At 0.005 the level would still round to 1 (0.005 x 255 = 1.275), so the null results come
    // from a cut-off on the master volume and not from the curve reaching silence. Nothing is even
    // listed.
    sndSetMasterVolume(0.005f, SND_KIND_SOUND);
    EXPECT_EQ(sndPlay("click.wav", SND_KIND_SOUND), nullptr);
    EXPECT_EQ(sndPlayEx("click.wav", SND_KIND_SOUND, 1.0f, 0.0f, 1.0f), nullptr);
    EXPECT_EQ(ListedCount(), 0);
    EXPECT_EQ(Render(10)[0], 0);
    EXPECT_NE(sndPlay("click.wav", SND_KIND_MUSIC), nullptr); // the other kind plays
    EXPECT_EQ(sndPlay("", SND_KIND_MUSIC), nullptr);
    EXPECT_EQ(sndPlay(nullptr, SND_KIND_MUSIC), nullptr);
    // A missing .wav still yields a silent sound, as the missing-file test shows, so null here
    // means that the name itself is refused.
    EXPECT_EQ(sndGetSound("click.mp3", SND_KIND_SOUND), nullptr);
}

TEST_F(SoundLibTest, NullAndUnlistedSoundsAreIgnored)
{
    // Lives on the stack and was never listed. If sndFreeSound deleted it instead of checking the
    // list first, the test would corrupt memory.
    sSound stranger;
    sndStop(&stranger);
    EXPECT_FALSE(sndIsPlaying(&stranger));
    sndFreeSound(&stranger); // not ours: left alone
    for (sSound* none : {static_cast<sSound*>(nullptr)}) {
        sndStart(none, 1);
        sndStop(none);
        sndRelease(none);
        sndSetVolume(none, 0.5f);
        sndSetPan(none, 0.5f);
        sndSetFrequency(none, 0.5f);
        sndFade(none, SND_FADE_OUT, nullptr);
        sndFreeSound(none);
        EXPECT_FALSE(sndIsPlaying(none));
        // The getters answer null with neutral values: full volume, an empty name and no fade
        // flags.
        EXPECT_FLOAT_EQ(sndGetVolume(none), 1.0f);
        EXPECT_STREQ(sndGetName(none), "");
        EXPECT_EQ(sndGetFadeFlags(none), 0);
    }
}

TEST_F(SoundLibTest, MissingFileMakesASilentSound)
{
    // The sound is created and listed even though its file cannot be opened; only its buffer stays
    // null. Callers therefore get a usable pointer, and sndStart on it simply does not play.
    sSound* s = sndGetSound("data/none.wav", SND_KIND_SOUND);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Current()->buffer, nullptr);
    sndStart(s, 1);
    EXPECT_FALSE(sndIsPlaying(s));
    EXPECT_EQ(sndFindSound("DATA/NONE.WAV"), s);
    // The lookup ignores case, but the name keeps the spelling it was created with.
    EXPECT_STREQ(sndGetName(s), "data/none.wav");
}

TEST_F(SoundLibTest, DeactivationPausesAndActivationPlaysOn)
{
    WriteWav("music.wav", countingSamples(200000));
    // 441 samples last 10 ms, so this sound is over well before the 500 ms run ends.
    WriteWav("ended.wav", std::vector<int16_t>(441, 500));
    sSound* music = sndGetSound("music.wav", SND_KIND_MUSIC);
    sndStart(music, 1);
    sSound* ended = sndPlay("ended.wav", SND_KIND_SOUND);
    Run(500);
    uint32_t cursor = 0;
    ASSERT_EQ(music->Current()->buffer->GetCurrentPosition(&cursor, nullptr), SND_OK);

    // The argument is the active state: false pauses what is playing, true plays it on.
    sndPauseAll(false);
    EXPECT_TRUE(music->flags & SND_FLAG_PAUSED);
    EXPECT_FALSE(music->flags & (SND_FLAG_PLAYING | SND_FLAG_UPDATE));
    EXPECT_FALSE(ended->flags & SND_FLAG_PAUSED); // had ended: not paused
    const std::vector<int16_t> quiet = Render(1000);
    // 1000 stereo frames make 2000 samples, and all of them must be zero.
    EXPECT_EQ(std::count(quiet.begin(), quiet.end(), 0), 2000);
    uint32_t still = 0;
    ASSERT_EQ(music->Current()->buffer->GetCurrentPosition(&still, nullptr), SND_OK);
    EXPECT_EQ(still, cursor);
    // The paused music is not playing either, so the sweep inside sndPlay has to look at the
    // paused flag to spare it. The old ended sound is freed here and its pointer is no longer
    // valid.
    sSound* again = sndPlay("ended.wav", SND_KIND_SOUND); // frees finished sounds, not paused ones
    EXPECT_TRUE(sndIsListed(music));
    EXPECT_EQ(ListedCount(), 2); // the music and the new play
    // Stopped so that it does not mix into the single music sample compared at the end.
    sndStop(again);

    sndPauseAll(true);
    EXPECT_FALSE(music->flags & SND_FLAG_PAUSED);
    EXPECT_TRUE(sndIsPlaying(music));
    // The cursor counts bytes of 16-bit mono data, so half of it is the sample index: byte 44100
    // is sample 22050. This holds only while the play position is still in its first pass through
    // the stream buffer.
    EXPECT_EQ(Render(1)[0], countingSamples(1, int(cursor / 2))[0]); // where it stopped
}

TEST_F(SoundLibTest, SoundStoppedWhilePausedStaysStopped)
{
    WriteWav("a.wav", countingSamples(200000));
    WriteWav("b.wav", countingSamples(200000, 9));
    sSound* stopped = sndGetSound("a.wav", SND_KIND_MUSIC);
    sSound* released = sndPlay("b.wav", SND_KIND_SOUND);
    sndStart(stopped, 1);
    Run(100);
    sndPauseAll(false);
    // Both calls hit sounds that are paused, not playing. They must also cancel the pending
    // resume, or sndPauseAll(true) would bring the sounds back.
    sndStop(stopped);
    sndRelease(released);
    sndFreeFinishedAuto();
    // Looked up by name because the pointer in released is dangling by now.
    EXPECT_EQ(sndFindSound("b.wav"), nullptr); // freed (its address may come back)
    sndPauseAll(true);
    EXPECT_FALSE(sndIsPlaying(stopped));
    const std::vector<int16_t> quiet = Render(1000);
    EXPECT_EQ(std::count(quiet.begin(), quiet.end(), 0), 2000);
}

TEST_F(SoundLibTest, LostBuffersAndALostDevice)
{
    WriteWav("music.wav", countingSamples(200000));
    sSound* music = sndGetSound("music.wav", SND_KIND_MUSIC);
    sndStart(music, 1);
    Run(200);
    sndGetDevice()->SimulateBufferLoss(); // restored on the next play and lock
    EXPECT_FALSE(sndIsPlaying(music));
    sndStart(music, -1);
    EXPECT_TRUE(sndIsPlaying(music));
    const std::vector<int16_t> out = Run(300);
    // A restored buffer has lost its samples, so sound at the end of the run shows that the stream
    // was written into it again.
    EXPECT_NE(out.back(), 0); // refilled after the restore

    sndGetDevice()->SimulateRemoval(); // status unreadable: the device is let go
    // The removal is noticed only when a call touches the buffer. This start fails, and in doing
    // so drops the device and the sound's buffer, while the reader keeps its place in the file.
    sndStart(music, -1);
    EXPECT_FALSE(sndIsInit());
    EXPECT_EQ(music->Current()->buffer, nullptr);
    EXPECT_NE(music->Current()->reader, nullptr); // the stream goes on
    // Creates only the device; the music still has no buffer until the stream update inside Run.
    sndCreateDevice();
    ASSERT_TRUE(sndIsInit());
    Run(100); // the refill makes a new buffer and starts it
    EXPECT_NE(music->Current()->buffer, nullptr);
    EXPECT_TRUE(sndIsPlaying(music));
}

// Uses no fixture, since the fixture's setup would bring up a working device. The test therefore
// chooses the driver before sndInit and has to shut down the library and the singletons itself.
TEST(SoundLibWithoutDevice, SoundsExistAndNothingPlays)
{
    TempWorkFolder folder;
    folder.Write("a.wav", makeWav(1, 22050, 16, pcm16(std::vector<int16_t>(100, 5))));
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    sndSetDriver(SND_DRIVER_SDL, false);
    sndInit();
    EXPECT_FALSE(sndIsInit());
    sSound* s = sndPlay("a.wav", SND_KIND_SOUND);
    // Without a device a play still returns a listed sound, so callers need no special case; it
    // just never reports playing.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(sndFindSound("a.wav"), s);
    EXPECT_FALSE(sndIsPlaying(s));
    sndUpdateStreams(false);
    sndDone();
    appDestroySingletons();
}

TEST_F(SoundLibTest, DebugOutputListsTheSounds)
{
    const std::string log = (folder.Path() / "gerr.log").string();
    logSetErrorLog(true, log.c_str());
    WriteWav("a.wav", std::vector<int16_t>(4410, 5));
    sndPlay("a.wav", SND_KIND_SOUND);
    // The kind is part of a sound's identity: the same file as music gets an entry of its own,
    // listed second. It was fetched and not played, hence bAuto=0 and IsPlay=0 below.
    sSound* m = sndGetSound("a.wav", SND_KIND_MUSIC);
    sndDBGOut();
    // Logging is switched off before the file is read back.
    logSetErrorLog(false, log.c_str());
    const std::string text = readFileBytes(log);
    EXPECT_NE(text.find("--------------- sndDBGOut() - START -------------"), std::string::npos);
    EXPECT_NE(text.find("SoundLib[0]: SOUND name=a.wav bQuant=0 bAuto=1 IsPlay=1"),
              std::string::npos);
    EXPECT_NE(text.find("SoundLib[1]: MUSIC name=a.wav bQuant=0 bAuto=0 IsPlay=0"),
              std::string::npos);
    EXPECT_NE(text.find("--------------- sndDBGOut() - FINISH -------------"), std::string::npos);
    sndFreeSound(m);
}

} // namespace

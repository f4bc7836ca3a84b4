// The music playlist with simulated time: cross-fades, the pending request, fading back in,
// stopping and the end-of-track callback.
#include "engine/config/iniApi.h"
#include "soundLibKit.h"

namespace {

std::vector<sSound*> gTrackEnds;
void onTrackEnd(sSound* s)
{
    gTrackEnds.push_back(s);
}

class MusicTest : public SoundLibTest {
protected:
    void SetUp() override
    {
        SoundLibTest::SetUp();
        gTrackEnds.clear();
        WriteWav("a.wav", countingSamples(441000, 0)); // 10 s each
        WriteWav("b.wav", countingSamples(441000, 7));
        WriteWav("short.wav", countingSamples(22050)); // 0.5 s
        folder.Write("data/snd/music.ini", "\xEF\xBB\xBF[main]\nmode=1\n"
                                           "[a]\nmusic=a.wav\n[b]\nmusic=b.wav\nloop=1\n"
                                           "[short]\nmusic=short.wav\n");
    }
    void TearDown() override
    {
        sndMusicReset();
        iniFreeAll();
        SoundLibTest::TearDown();
    }

    // The listed sound of that name that plays, or null.
    static sSound* Playing(const char* name)
    {
        for (sSound* s : sndLib().list) {
            if (s && std::string(s->name.c_str()) == name && sndIsPlaying(s))
                return s;
        }
        return nullptr;
    }
    static int Playing() { return int(Playing("a") != nullptr) + int(Playing("b") != nullptr); }
};

TEST_F(MusicTest, CrossFadeFadesTheOldTrackOutThenTheNewOneIn)
{
    sndPlayMusic("a", 0, 1, nullptr);
    sSound* a = Playing("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Kind(), SND_KIND_MUSIC);
    Run(500, 100);
    sndPlayMusic("b", SND_MUSIC_CROSSFADE, 1, nullptr);
    EXPECT_EQ(sndGetFadeFlags(a), SND_FADE_OUT | SND_FADE_END_TIMED);
    for (int step = 1; step < 10; ++step) { // the old track fades out over 1000 ms
        Run(100, 100);
        EXPECT_EQ(BufferVolume(a), VolumeFor(a, float(10 - step) / 10.0f)) << step;
        EXPECT_EQ(Playing("b"), nullptr);
    }
    Run(100, 100); // faded out: the pending request starts
    EXPECT_EQ(Playing("a"), nullptr);
    sSound* b = Playing("b");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(sndIsMusicPlaying());
    EXPECT_EQ(sndGetFadeFlags(b), SND_FADE_IN_PASS);
    EXPECT_EQ(BufferVolume(b), -10000);
    Run(500, 100);
    EXPECT_EQ(BufferVolume(b), VolumeFor(b, 0.5f)); // half way into its fade-in
    Run(1500, 100);
    EXPECT_EQ(Playing(), 1);
}

TEST_F(MusicTest, SameTrackFadesBackInDuringItsFadeOut)
{
    sndPlayMusic("a", 0, 1, nullptr);
    sSound* a = Playing("a");
    sndPlayMusic("b", SND_MUSIC_CROSSFADE, 1, nullptr);
    Run(300, 100);
    EXPECT_EQ(BufferVolume(a), VolumeFor(a, 0.7f));
    sndPlayMusic("A", SND_MUSIC_CROSSFADE, 1, nullptr); // names compare without case
    EXPECT_EQ(sndGetFadeFlags(a), SND_FADE_IN);
    Run(500, 100);
    EXPECT_EQ(BufferVolume(a), VolumeFor(a, 0.5f));
    Run(2000, 100);
    EXPECT_EQ(BufferVolume(a), VolumeFor(a, 1.0f));
    EXPECT_EQ(Playing("a"), a);
    EXPECT_EQ(Playing("b"), nullptr); // the request was dropped
    EXPECT_EQ(sndGetFadeFlags(a), 0);
}

TEST_F(MusicTest, WithoutCrossFadeTheTrackChangesAtOnce)
{
    sndPlayMusic("a", 0, 1, nullptr);
    sndPlayMusic("b", 0, 1, nullptr);
    EXPECT_EQ(Playing("a"), nullptr);
    EXPECT_NE(Playing("b"), nullptr);
    sndPlayMusic("b", 0, 1, nullptr); // the same track: fades cancelled, it plays on
    EXPECT_EQ(Playing(), 1);
    sndPlayMusic("", 0, 1, nullptr); // the current track plays: nothing
    EXPECT_EQ(Playing(), 1);
    EXPECT_EQ(sndGetMusic("nowhere"), nullptr);
    sndPlayMusic("nowhere", 0, 1, nullptr);
    EXPECT_EQ(Playing(), 0);
    EXPECT_FALSE(sndIsMusicPlaying());
}

TEST_F(MusicTest, StopFadesOutOrStopsAtOnce)
{
    sndPlayMusic("a", 0, 1, nullptr);
    sSound* a = Playing("a");
    sndStopMusic(SND_MUSIC_FADE_OUT);
    EXPECT_TRUE(sndIsMusicPlaying());
    Run(1000, 100);
    EXPECT_FALSE(sndIsMusicPlaying());
    EXPECT_EQ(Playing("a"), nullptr);
    (void)a;

    sndPlayMusic("b", 0, 1, nullptr);
    sndStopMusic(0);
    EXPECT_EQ(Playing(), 0);
    sndPlayMusic("a", 0, 1, nullptr);
    sndMusicReset();
    EXPECT_EQ(Playing(), 0);
}

TEST_F(MusicTest, LateFadeCallbackLeavesTheNewTrackAlone)
{
    // The streaming thread ends a fade and queues its callback; before the main loop runs
    // it, the game plays another track over the stopped one.
    struct Case {
        const char* what;
        bool crossFade;
    } cases[] = {{"fade to the next track", true}, {"fade to silence", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sndPlayMusic("a", 0, 1, nullptr);
        sSound* a = Playing("a");
        ASSERT_NE(a, nullptr);
        if (c.crossFade)
            sndPlayMusic("b", SND_MUSIC_CROSSFADE, 1, nullptr);
        else
            sndStopMusic(SND_MUSIC_FADE_OUT);
        const sndFadeCallback callback = a->fadeCallback;
        ASSERT_NE(callback, nullptr);
        sndStop(a); // the fade has ended
        sndPlayMusic("short", 0, 1, nullptr);
        sndLib().calls.push_back({callback, a});
        sndUpdateStreams(false);
        EXPECT_EQ(Playing("b"), nullptr);
        EXPECT_TRUE(sndIsMusicPlaying());
        sndStopMusic(0);
        EXPECT_EQ(Playing("short"), nullptr);
        EXPECT_FALSE(sndIsMusicPlaying());
    }
}

TEST_F(MusicTest, EndOfTrackCallback)
{
    sndPlayMusic("short", SND_MUSIC_CROSSFADE | SND_MUSIC_END_CALLBACK, 0, onTrackEnd);
    sSound* s = Playing("short");
    ASSERT_NE(s, nullptr);
    Run(400, 100);
    EXPECT_TRUE(gTrackEnds.empty());
    Run(300, 100);
    ASSERT_EQ(gTrackEnds.size(), 1u);
    EXPECT_EQ(gTrackEnds[0], s);
    EXPECT_FALSE(sndIsMusicPlaying());
    sndPlayMusic("", SND_MUSIC_CROSSFADE, 0, nullptr); // stopped: the same track again
    EXPECT_NE(Playing("short"), nullptr);
}

} // namespace

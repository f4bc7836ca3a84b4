// Fade envelopes of streamed sounds and the callbacks they end with.
#include "soundLibKit.h"

namespace {

std::vector<sSound*> gEnded;
void recordEnd(sSound* s)
{
    gEnded.push_back(s);
}

class EnvelopeTest : public SoundLibTest {
protected:
    void SetUp() override
    {
        SoundLibTest::SetUp();
        gEnded.clear();
        WriteWav("music.wav", countingSamples(441000)); // 10 s
        music = sndGetSound("music.wav", SND_KIND_MUSIC);
        ASSERT_NE(music, nullptr);
    }

    sSound* music = nullptr;
};

TEST_F(EnvelopeTest, FadeInRisesOverTheFadeTime)
{
    sndSetVolume(music, 0.8f);
    sndFade(music, SND_FADE_IN, recordEnd);
    sndStart(music, 1);
    EXPECT_EQ(BufferVolume(music), -10000);
    for (int step = 1; step < 10; ++step) { // each refill advances the envelope 100 ms
        Run(100, 100);
        EXPECT_EQ(BufferVolume(music), VolumeFor(music, 0.8f * float(step) / 10.0f)) << step;
    }
    EXPECT_TRUE(gEnded.empty());
    Run(100, 100);
    EXPECT_EQ(BufferVolume(music), VolumeFor(music, 0.8f));
    EXPECT_EQ(sndGetFadeFlags(music), 0);
    ASSERT_EQ(gEnded.size(), 1u); // once, from the main loop's refill call
    EXPECT_EQ(gEnded[0], music);
    Run(300, 100);
    EXPECT_EQ(gEnded.size(), 1u);
}

TEST_F(EnvelopeTest, FadeOutStopsThenCallsBack)
{
    sndSetFadeTime(500);
    sndStart(music, 1);
    Run(200, 100);
    sndFade(music, SND_FADE_OUT | SND_FADE_END_TIMED, recordEnd);
    for (int step = 1; step < 5; ++step) {
        Run(100, 100);
        EXPECT_EQ(BufferVolume(music), VolumeFor(music, float(5 - step) / 5.0f)) << step;
    }
    EXPECT_TRUE(sndIsPlaying(music));
    Run(100, 100);
    EXPECT_FALSE(sndIsPlaying(music));
    EXPECT_EQ(BufferVolume(music), 0); // the full volume setting is back
    EXPECT_EQ(gEnded.size(), 1u);
}

TEST_F(EnvelopeTest, EndOfPlayCallsBack)
{
    WriteWav("short.wav", countingSamples(30000)); // 0.68 s
    sSound* s = sndGetSound("short.wav", SND_KIND_MUSIC);
    sndFade(s, SND_FADE_END_PLAYED, recordEnd);
    sndStart(s, 0);
    Run(600, 100);
    EXPECT_TRUE(gEnded.empty());
    Run(200, 100);
    ASSERT_EQ(gEnded.size(), 1u);
    EXPECT_FALSE(sndIsPlaying(s));
}

TEST_F(EnvelopeTest, PassFadesAtBothEndsOfEveryPass)
{
    WriteWav("loop.wav", countingSamples(132300)); // 3 s
    sSound* s = sndGetSound("loop.wav", SND_KIND_MUSIC);
    sndFade(s, SND_FADE_IN_PASS | SND_FADE_OUT_PASS, nullptr);
    sndStart(s, 1);
    Run(500, 100); // 0.5 s into the pass
    EXPECT_EQ(BufferVolume(s), VolumeFor(s, 0.5f));
    Run(1500, 100); // 2 s: between the fades the last faded volume (at 0.9 s) stays
    EXPECT_EQ(BufferVolume(s), VolumeFor(s, 0.9f));
    Run(500, 100); // 2.5 s: 0.5 s before the end
    EXPECT_EQ(BufferVolume(s), VolumeFor(s, 0.5f));
    Run(700, 100); // 0.2 s into the second pass
    EXPECT_EQ(BufferVolume(s), VolumeFor(s, 0.2f));
    EXPECT_EQ(sndGetFadeFlags(s), SND_FADE_IN_PASS | SND_FADE_OUT_PASS);
}

TEST_F(EnvelopeTest, FreedSoundGetsNoCallback)
{
    sndSetFadeTime(100);
    sndStart(music, 1);
    sndFade(music, SND_FADE_OUT | SND_FADE_END_TIMED, recordEnd);
    Render(4410);
    osClockAdvance(100);
    sndLib().calls.push_back({recordEnd, music}); // as if queued by the streaming thread
    sndFreeSound(music);
    sndUpdateStreams(false);
    EXPECT_TRUE(gEnded.empty());
}

} // namespace

// Volume, pan and frequency curves, as the buffers receive them, and the mixed gain.
#include "soundLibKit.h"

#include <cmath>

namespace {

TEST(SoundCurves, Table)
{
    sSoundVariant full; // range 0..1
    struct {
        float volume, master;
        int level, hundredths;
    } volumes[] = {
        {1.0f, 1.0f, 255, 0},    {0.5f, 1.0f, 128, -512}, {0.25f, 1.0f, 64, -1093},
        {0.0f, 1.0f, 0, -10000}, {1.0f, 0.5f, 128, -512}, {1.0f, 0.0f, 0, -10000},
    };
    for (const auto& c : volumes) {
        SCOPED_TRACE(testing::Message() << c.volume << " x " << c.master);
        EXPECT_EQ(sndVolumeLevel(full, c.volume, c.master), c.level);
        EXPECT_EQ(sndLevelToVolume(c.level), c.hundredths);
    }
    sSoundVariant upper;
    upper.minVolume = 0.5f; // volume 0 maps to half
    EXPECT_EQ(sndVolumeLevel(upper, 0.0f, 1.0f), 128);
    EXPECT_EQ(sndVolumeLevel(upper, 1.0f, 1.0f), 255);

    // The sign picks the side and the size follows the volume curve: pan 0.5 gives 512, just as
    // volume 0.5 gives -512.
    const struct {
        float pan;
        int value;
    } pans[] = {{1.0f, 10000}, {-1.0f, -10000}, {0.5f, 512}, {-0.5f, -512}, {0.0f, 0}};
    for (const auto& c : pans)
        EXPECT_EQ(sndPanToDirectSound(c.pan), c.value) << c.pan;

    // The factor scales 44100 Hz and the result is held to 100..200000: 10 would be 441000 and
    // 0.001 about 44. The 1e30 row is far beyond uint32_t, so the limit has to apply before the
    // conversion.
    const struct {
        float factor;
        uint32_t hz;
    } frequencies[] = {
        {10.0f, 200000}, {0.001f, 100}, {0.5f, 22050}, {1.0f, 44100}, {1e30f, 200000}};
    for (const auto& c : frequencies)
        EXPECT_EQ(sndFrequencyToHz(c.factor), c.hz) << c.factor;
}

TEST_F(SoundLibTest, SettersReachTheBuffer)
{
    WriteWav("a.wav", std::vector<int16_t>(4410, 1000));
    sSound* s = sndPlay("a.wav", SND_KIND_SOUND);
    ASSERT_NE(s, nullptr);
    ISoundBuffer* b = s->Current()->buffer;
    ASSERT_NE(b, nullptr);
    // Starts at 1 so that the centred 0 expected below must have been written by GetPan.
    int32_t value = 1;

    sndSetVolume(s, 0.5f);
    EXPECT_EQ(BufferVolume(s), -512);
    sndSetVolume(s, 7.0f); // clamped
    EXPECT_EQ(BufferVolume(s), 0);
    EXPECT_FLOAT_EQ(sndGetVolume(s), 1.0f);
    // The volume is still 1.0 from the clamped call, so the master alone gives level 64, which is
    // -1093.
    sndSetMasterVolume(0.25f, SND_KIND_SOUND); // re-applied at once
    EXPECT_EQ(BufferVolume(s), -1093);

    sndSetPan(s, 0.5f); // a file sound has pan factor 0: centred
    ASSERT_EQ(b->GetPan(&value), SND_OK);
    EXPECT_EQ(value, 0);
    s->Current()->panFactor = 1.0f;
    sndSetPan(s, 0.5f);
    ASSERT_EQ(b->GetPan(&value), SND_OK);
    EXPECT_EQ(value, 512);
    sndSetPan(s, -3.0f);
    ASSERT_EQ(b->GetPan(&value), SND_OK);
    EXPECT_EQ(value, -10000);

    uint32_t hz = 0;
    sndSetFrequency(s, 10.0f);
    ASSERT_EQ(b->GetFrequency(&hz), SND_OK);
    EXPECT_EQ(hz, 200000u);
    sndSetFrequency(s, 0.001f);
    ASSERT_EQ(b->GetFrequency(&hz), SND_OK);
    EXPECT_EQ(hz, 100u);
}

TEST_F(SoundLibTest, MixedGainFollowsTheVolumeCurve)
{
    // With a constant signal, any output sample divided by this level is the gain itself, whatever
    // the play position.
    const int16_t level = 16000;
    WriteWav("dc.wav", std::vector<int16_t>(44100, level));
    for (float volume : {1.0f, 0.75f, 0.5f, 0.25f, 0.1f, 0.02f}) {
        SCOPED_TRACE(volume);
        sSound* s = sndPlayEx("dc.wav", SND_KIND_SOUND, volume, 0.0f, -1.0f);
        ASSERT_NE(s, nullptr);
        const std::vector<int16_t> out = Render(1000);
        // Hundredths of a decibel become an amplitude factor as 10^(h/2000): -512 gives about
        // 0.555. Output is interleaved stereo, so 1000 and 1001 are the left and right samples of
        // frame 500.
        const double expected = std::pow(10.0, VolumeFor(s, volume) / 2000.0);
        EXPECT_NEAR(out[1000] / double(level), expected, expected * 0.01);
        EXPECT_NEAR(out[1001] / double(level), expected, expected * 0.01);
        sndStop(s);
    }
    // Pan lowers the other channel by the pan's hundredths of a decibel.
    sSound* s = sndGetSound("dc.wav", SND_KIND_SOUND);
    s->Current()->panFactor = 1.0f;
    sndSetVolume(s, 1.0f); // a copy takes the volume of the sound it copies
    sndSetPan(s, 0.5f);
    sndStart(s, 0);
    const std::vector<int16_t> out = Render(100);
    // A positive pan lowers the left channel, the even index, and leaves the right one at full
    // gain.
    EXPECT_NEAR(out[50] / double(level), std::pow(10.0, -512 / 2000.0), 0.01);
    EXPECT_NEAR(out[51] / double(level), 1.0, 0.01);
}

TEST_F(SoundLibTest, FadeTimeIsCutToFiftyMilliseconds)
{
    // The time is cut down to a multiple of 50, and a result of zero or less falls back to 1000:
    // 149 becomes 100, 30 becomes 0 and so 1000. The setting is observed through sndFade, which
    // copies it into fadeTimeLeft.
    const struct {
        int ms, result;
    } cases[] = {{149, 100}, {30, 1000},   {-70, 1000}, {0, 1000},
                 {50, 50},   {1075, 1050}, {3000, 3000}};
    WriteWav("a.wav", std::vector<int16_t>(100));
    sSound* s = sndGetSound("a.wav", SND_KIND_SOUND);
    for (const auto& c : cases) {
        sndSetFadeTime(c.ms);
        sndFade(s, SND_FADE_OUT, nullptr);
        EXPECT_EQ(s->fadeTimeLeft, c.result) << c.ms;
    }
}

} // namespace

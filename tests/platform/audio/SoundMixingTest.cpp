// What the mixer makes of buffers: gains in hundredths of a decibel, pan, sample formats,
// mono to stereo, summing with saturation, frequency and resampling.
#include <cmath>

#include "SoundTestKit.h"

namespace {

// A level close to full scale keeps rounding small against the tolerance: at volume -4000 the
// output is still 300, where one percent is 3 steps.
constexpr int16_t kLevel = 30000;

// Amplitude gain is 10 to the power dB / 20, and the input is in hundredths of a decibel, hence
// 2000. -600 gives about 0.501 and -2000 gives 0.1.
double gainOf(int32_t hundredthsDb)
{
    return std::pow(10.0, hundredthsDb / 2000.0);
}

// A looping mono buffer of constant level with the given volume and pan; returns the
// left and right output levels.
struct sLevels {
    int left, right;
};

class GainTest : public PullDeviceTest {
protected:
    sLevels levelsFor(int32_t volume, int32_t pan)
    {
        // With every frame equal, the measured level does not depend on the position within the
        // loop.
        ISoundBuffer* b = makeMono(std::vector<int16_t>(64, kLevel));
        EXPECT_EQ(b->SetVolume(volume), SND_OK);
        EXPECT_EQ(b->SetPan(pan), SND_OK);
        EXPECT_EQ(b->Play(SND_PLAY_LOOPING), SND_OK);
        std::vector<int16_t> out = render(16);
        // The buffer is not released here, so without Stop it would go on looping and add to the
        // next measurement in the same test.
        EXPECT_EQ(b->Stop(), SND_OK);
        // 16 stereo frames are 32 samples; 30 and 31 are left and right of the last frame.
        return {out[30], out[31]};
    }
};

TEST_F(GainTest, VolumeGainIsTenToTheVolumeOver2000WithinOnePercent)
{
    for (int32_t volume : {0, -50, -100, -300, -600, -1000, -1500, -2000, -3000, -4000}) {
        sLevels l = levelsFor(volume, 0);
        double expected = kLevel * gainOf(volume);
        EXPECT_NEAR(l.left, expected, expected * 0.01) << "volume " << volume;
        EXPECT_NEAR(l.right, expected, expected * 0.01) << "volume " << volume;
    }
    // The lowest volume must be true silence, so it is checked exactly and not within a
    // percentage.
    sLevels silent = levelsFor(SND_VOLUME_MIN, 0);
    EXPECT_EQ(silent.left, 0);
    EXPECT_EQ(silent.right, 0);
}

TEST_F(GainTest, PanAttenuatesOnlyTheOppositeChannel)
{
    struct sCase {
        int32_t volume, pan;
        double left, right; // expected gains
    };
    // Volume and pan add up in hundredths of a decibel on the attenuated side. For volume -600 and
    // pan 1000 the left channel gets -600 - 1000 = -1600, and the right keeps -600. Negative pan
    // lowers the right channel, positive pan the left.
    const sCase cases[] = {
        {0, 0, 1, 1},
        {0, -600, 1, gainOf(-600)},
        {0, 600, gainOf(-600), 1},
        {0, -2000, 1, gainOf(-2000)},
        {0, 512, gainOf(-512), 1},
        {-600, 1000, gainOf(-1600), gainOf(-600)},
        {-300, -1200, gainOf(-300), gainOf(-1500)},
        {0, SND_PAN_LEFT, 1, 0},
        {0, SND_PAN_RIGHT, 0, 1},
    };
    for (const sCase& c : cases) {
        sLevels l = levelsFor(c.volume, c.pan);
        // One percent of a zero gain would leave no tolerance at all. The added 0.5 allows for
        // rounding, yet still demands exactly 0 where silence is expected, as the levels are
        // integers.
        EXPECT_NEAR(l.left, kLevel * c.left, kLevel * c.left * 0.01 + 0.5)
            << "volume " << c.volume << " pan " << c.pan;
        EXPECT_NEAR(l.right, kLevel * c.right, kLevel * c.right * 0.01 + 0.5)
            << "volume " << c.volume << " pan " << c.pan;
    }
}

TEST_F(PullDeviceTest, FullVolumeReproducesSamplesExactly)
{
    // Both ends of the 16-bit range and the smallest steps around zero are included, so a gain
    // slightly off 1 or a rounding error would show.
    std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 12345, -23456, 2};
    ISoundBuffer* b = makeMono(samples);
    ASSERT_EQ(b->Play(0), SND_OK);
    std::vector<int16_t> out = render(8);
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(out[2 * i], samples[i]);
        EXPECT_EQ(out[2 * i + 1], samples[i]);
    }
}

TEST_F(PullDeviceTest, EightBitUnsignedAndSixteenBitSignedMeetOnOneScale)
{
    ISoundBuffer* b8 = make(1, 44100, 8, 5);
    writeBuffer(b8, 0, {0x80, 0xC0, 0x40, 0xFF, 0x00});
    ASSERT_EQ(b8->Play(0), SND_OK);
    std::vector<int16_t> out = render(5);
    // An 8-bit sample becomes (value - 128) * 256: 0xC0 gives 64 * 256 = 16384, and 0xFF gives 127
    // * 256 = 32512, so the positive end stays short of 32767.
    const int16_t expected[5] = {0, 16384, -16384, 32512, -32768};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(out[2 * i], expected[i]) << "sample " << i;

    // The same signal as 16-bit samples sounds the same.
    ISoundBuffer* b16 = makeMono({0, 16384, -16384, 32512, -32768});
    // The 8-bit buffer used up its five frames and stopped, so only the 16-bit one is heard here.
    ASSERT_EQ(b16->Play(0), SND_OK);
    std::vector<int16_t> out16 = render(5);
    EXPECT_EQ(out16, std::vector<int16_t>(out.begin(), out.begin() + 10));
}

TEST_F(PullDeviceTest, MonoFeedsBothChannelsAndStereoKeepsThemApart)
{
    ISoundBuffer* stereo16 = make(2, 44100, 16, 8);
    writeBuffer(stereo16, 0, pack16({1000, -2000, 3000, -4000}));
    ASSERT_EQ(stereo16->Play(0), SND_OK);
    EXPECT_EQ(render(2), (std::vector<int16_t>{1000, -2000, 3000, -4000}));

    ISoundBuffer* stereo8 = make(2, 44100, 8, 2);
    // 0x90 is 16 above the middle and 0x70 is 16 below, which gives 4096 on the left and -4096 on
    // the right.
    writeBuffer(stereo8, 0, {0x90, 0x70});
    ASSERT_EQ(stereo8->Play(0), SND_OK);
    EXPECT_EQ(render(1), (std::vector<int16_t>{4096, -4096}));

    ISoundBuffer* mono = makeMono({777});
    ASSERT_EQ(mono->Play(0), SND_OK);
    EXPECT_EQ(render(1), (std::vector<int16_t>{777, 777}));
}

TEST_F(PullDeviceTest, VoicesAddAndTheSumSaturates)
{
    ISoundBuffer* a = makeMono({1000, 30000, -30000, 20000});
    ISoundBuffer* b = makeMono({2000, 30000, -30000, -25000});
    ASSERT_EQ(a->Play(0), SND_OK);
    ASSERT_EQ(b->Play(0), SND_OK);
    std::vector<int16_t> out = render(4);
    // The four sums are 3000, 60000, -60000 and -5000. The middle two are held at the 16-bit
    // limits, where a plain conversion would wrap to the other sign.
    EXPECT_EQ(out[0], 3000);
    EXPECT_EQ(out[2], 32767);
    EXPECT_EQ(out[4], -32768);
    EXPECT_EQ(out[6], -5000);
}

TEST_F(PullDeviceTest, SaturationHoldsWithManyLoudVoices)
{
    // 40 voices at 32767 add up to 1310680, far outside 16 bits, so the sum must be kept in a
    // wider type until it is limited.
    for (int i = 0; i < 40; ++i) {
        ISoundBuffer* b = makeMono({32767, -32768});
        ASSERT_EQ(b->Play(0), SND_OK);
    }
    EXPECT_EQ(render(2), (std::vector<int16_t>{32767, 32767, -32768, -32768}));
}

TEST_F(PullDeviceTest, HalfRateInterpolatesBetweenFrames)
{
    ISoundBuffer* b = makeMono({1000, 2000, 4000, 0}, 22050);
    ASSERT_EQ(b->Play(0), SND_OK);
    std::vector<int16_t> out = render(7);
    // At half the mix rate each output frame moves half a buffer frame. Odd outputs are the mean
    // of two neighbours: (1000 + 2000) / 2 = 1500, (2000 + 4000) / 2 = 3000 and (4000 + 0) / 2 =
    // 2000.
    const int16_t expected[7] = {1000, 1500, 2000, 3000, 4000, 2000, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(out[2 * i], expected[i]) << "frame " << i;
}

TEST_F(PullDeviceTest, DoubleFrequencySkipsEveryOtherFrame)
{
    std::vector<int16_t> samples(64);
    for (int i = 0; i < 64; ++i)
        samples[i] = int16_t(i * 100);
    ISoundBuffer* b = makeMono(samples);
    // 88200 is twice the mix rate, so output frame i reads buffer frame 2 * i, which holds i *
    // 200.
    ASSERT_EQ(b->SetFrequency(88200), SND_OK);
    ASSERT_EQ(b->Play(0), SND_OK);
    std::vector<int16_t> out = render(32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(out[2 * i], i * 200) << "frame " << i;
    EXPECT_EQ(statusOf(b), 0u); // it used up all 64 frames in 32
}

struct sSpeedCase {
    uint32_t rate;      // the buffer's own rate
    uint32_t frequency; // set with SetFrequency (0: none)
    uint32_t frames;    // frames in the buffer
};

class PlaybackSpeed : public PullDeviceTest, public ::testing::WithParamInterface<sSpeedCase> {};

TEST_P(PlaybackSpeed, OneShotLastsFramesTimesMixRateOverFrequency)
{
    const sSpeedCase c = GetParam();
    // A constant non-zero level makes the length countable: each output frame that is not 0 came
    // from the buffer.
    ISoundBuffer* b = makeMono(std::vector<int16_t>(c.frames, 1000), c.rate);
    if (c.frequency) {
        ASSERT_EQ(b->SetFrequency(c.frequency), SND_OK);
    }
    ASSERT_EQ(b->Play(0), SND_OK);
    const uint32_t hz = c.frequency ? c.frequency : c.rate;
    // 1000 frames at 11025 Hz last 1000 * 44100 / 11025 = 4000 output frames; 10 frames at 100 Hz
    // are stretched to 4410.
    const double expected = double(c.frames) * 44100 / hz;
    // The 100 extra frames take the render past the end, so a buffer that plays too long is caught
    // and the status has dropped to 0.
    std::vector<int16_t> out = render(uint32_t(expected) + 100);
    uint32_t sounding = 0;
    for (size_t i = 0; i < out.size(); i += 2)
        sounding += out[i] != 0;
    // One frame of tolerance covers lengths that do not come out whole, such as 800 frames at 8000
    // Hz, again 4410, or less even ratios.
    EXPECT_NEAR(sounding, expected, 1.0);
    EXPECT_EQ(statusOf(b), 0u);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, PlaybackSpeed,
                         ::testing::Values(sSpeedCase{44100, 0, 4410}, sSpeedCase{22050, 0, 2205},
                                           sSpeedCase{44100, 22050, 4410},
                                           sSpeedCase{44100, 11025, 1000}, sSpeedCase{8000, 0, 800},
                                           sSpeedCase{44100, 200000, 20000},
                                           sSpeedCase{44100, 100, 10}, sSpeedCase{48000, 0, 4800}));

TEST_F(PullDeviceTest, FrequencyChangeWhilePlayingTakesEffectAtOnce)
{
    ISoundBuffer* b = makeMono(std::vector<int16_t>(20000, 1000));
    ASSERT_EQ(b->Play(0), SND_OK);
    render(441);
    EXPECT_EQ(playCursor(b), 441u * 2);
    ASSERT_EQ(b->SetFrequency(11025), SND_OK);
    render(441);
    // At a quarter of the mix rate 441 output frames consume 110.25 buffer frames, and the cursor
    // shows the whole 110.
    EXPECT_EQ(playCursor(b), (441u + 110) * 2);
    ASSERT_EQ(b->SetFrequency(SND_FREQUENCY_ORIGINAL), SND_OK);
    render(441);
    // The leftover quarter frame stays below one, so going back to the original rate adds a full
    // 441: 992 frames, byte 1984.
    EXPECT_EQ(playCursor(b), (441u + 110 + 441) * 2);
}

} // namespace

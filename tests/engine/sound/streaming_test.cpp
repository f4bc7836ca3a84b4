// Static buffers against streaming buffers, the refill pass and its cadence.
#include "soundLibKit.h"

namespace {

// The left channel of interleaved output.
std::vector<int16_t> leftOf(const std::vector<int16_t>& out)
{
    // Output holds two values per frame, so half its length is the frame count.
    std::vector<int16_t> left(out.size() / 2);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = out[2 * i];
    return left;
}

// The buffer depends on size and kind. 102400 bytes played as an effect fit a static buffer with
// no reader; the 2 MB file gets a 131072-byte streaming buffer, and so does the small file when
// played as music.
TEST_F(SoundLibTest, SmallEffectPlaysFromStaticBufferLargeFileStreams)
{
    WriteWav("effect.wav", std::vector<int16_t>(51200, 100)); // 100 KB
    WriteWav("long.wav", countingSamples(1048576));           // 2 MB
    sSound* effect = sndPlay("effect.wav", SND_KIND_SOUND);
    sSound* stream = sndPlay("long.wav", SND_KIND_SOUND);
    sSound* music = sndPlay("effect.wav", SND_KIND_MUSIC); // music always streams
    ASSERT_TRUE(effect && stream && music);

    EXPECT_EQ(effect->Current()->bufferSize, 102400u);
    EXPECT_EQ(effect->Current()->reader, nullptr);
    EXPECT_FALSE(effect->flags & SND_FLAG_UPDATE);
    EXPECT_NEAR(effect->Current()->length, 102400.0 / 88200.0, 1e-9);
    for (sSound* s : {stream, music}) {
        EXPECT_EQ(s->Current()->bufferSize, 131072u);
        EXPECT_NE(s->Current()->reader, nullptr);
        EXPECT_TRUE(s->flags & SND_FLAG_UPDATE);
        EXPECT_TRUE(sndIsPlaying(s));
    }
    // The length comes from the whole file, not the buffer: 2097152 bytes at 88200 bytes per
    // second are about 23.8 s.
    EXPECT_NEAR(stream->Current()->length, 2097152.0 / 88200.0, 1e-9);
}

TEST_F(SoundLibTest, StreamedFileArrivesWholeThroughRefills)
{
    const std::vector<int16_t> samples = countingSamples(1048576);
    WriteWav("long.wav", samples);
    sSound* s = sndPlay("long.wav", SND_KIND_SOUND);
    ASSERT_NE(s, nullptr);
    // Run makes 80 steps of 50 ms, each 2205 frames, refilling after every step. That is 176400
    // samples or 352800 bytes, well over twice the buffer's 131072.
    const std::vector<int16_t> left = leftOf(Run(4000)); // far past one buffer (1.49 s)
    ASSERT_EQ(left.size(), 4000u * 441 / 10);
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_EQ(left[i], samples[i]) << "sample " << i;
    EXPECT_EQ(s->Current()->bytesPlayed, left.size() * 2);
}

TEST_F(SoundLibTest, LoopingStreamWrapsAndNonLoopingStreamEnds)
{
    const std::vector<int16_t> samples = countingSamples(70000, 5); // 1.59 s, 140000 bytes
    WriteWav("m.wav", samples);
    sSound* looping = sndGetSound("m.wav", SND_KIND_MUSIC);
    sndStart(looping, 1);
    const std::vector<int16_t> left = leftOf(Run(4000));
    // 176400 samples are about two and a half passes over 70000, so the modulo checks the joins
    // between passes as well.
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_EQ(left[i], samples[i % samples.size()]) << "sample " << i;
    sndStop(looping);

    sSound* once = sndGetSound("m.wav", SND_KIND_MUSIC);
    sndStart(once, 0);
    // 1500 ms stays short of the 1.59 s of data; the next 200 ms pass it.
    Run(1500);
    EXPECT_TRUE(sndIsPlaying(once));
    Run(200); // the refill after its end stops it
    EXPECT_FALSE(sndIsPlaying(once));
    EXPECT_EQ(once->Current()->bytesPlayed, 0u); // stopped and rewound
}

TEST_F(SoundLibTest, MainLoopRefillsEvery50MsThreadEvery100Ms)
{
    WriteWav("long.wav", countingSamples(1048576));
    sSound* s = sndPlay("long.wav", SND_KIND_SOUND);
    sSoundVariant* v = s->Current();
    // Starts the interval at the current clock time, so the first step below measures exactly 60
    // ms.
    sndUpdateStreams(false);
    // Rendering first makes room in the buffer. Without it a pass that ran could find nothing to
    // write, and bytesWritten would not tell it from a skipped one.
    auto refilledAfter = [&](uint32_t ms, bool forced) {
        Render(ms * 441 / 10);
        const uint64_t before = v->bytesWritten;
        osClockAdvance(ms);
        sndUpdateStreams(forced);
        return v->bytesWritten != before;
    };
    EXPECT_TRUE(refilledAfter(60, false));
    EXPECT_TRUE(refilledAfter(60, false));
    EXPECT_FALSE(refilledAfter(40, false));
    // The skipped pass did not restart the interval: 40 + 10 reaches 50 ms. The forced calls add
    // up likewise, 60 + 40 for 100 ms.
    EXPECT_TRUE(refilledAfter(10, false));
    EXPECT_FALSE(refilledAfter(60, true)); // the thread waits 100 ms
    EXPECT_TRUE(refilledAfter(40, true));
}

TEST_F(SoundLibTest, StreamsKeepCountingPast32Bits)
{
    const std::vector<int16_t> samples = countingSamples(1048576);
    WriteWav("long.wav", samples);
    sSound* s = sndGetSound("long.wav", SND_KIND_MUSIC);
    sndStart(s, 1);
    Run(500);
    // Hours of play later: the same buffer positions, counters past 2^32.
    sSoundVariant* v = s->Current();
    // 2^33 is a multiple of the 131072-byte buffer, so positions taken modulo the buffer do not
    // move. Adding it to both counters also keeps the distance between them.
    const uint64_t hours = uint64_t(1) << 33;
    v->bytesWritten += hours;
    v->bytesPlayed += hours;
    const std::vector<int16_t> left = leftOf(Run(3000));
    EXPECT_GT(v->bytesPlayed, hours);
    // The first 500 ms consumed 22050 samples, so the comparison continues there. 3.5 s in all
    // stays inside the file, so no wrap is involved.
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_EQ(left[i], samples[22050 + i]) << "sample " << i;
    EXPECT_TRUE(sndIsPlaying(s));
}

} // namespace

// Play and write cursors, SetCurrentPosition, and Lock/Unlock with the two-region wrap.
#include <numeric>

#include "SoundTestKit.h"

namespace {

// One buffer format per run. A frame takes channels * bits / 8 bytes, so 2 channels of 16 bits
// give 4 bytes and 1 channel of 8 bits gives 1.
struct sRateCase {
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
};

class CursorRate : public PullDeviceTest, public ::testing::WithParamInterface<sRateCase> {};

TEST_P(CursorRate, PlayCursorAdvancesAtTheBufferRateAndWriteLeadsByOnePeriod)
{
    const sRateCase c = GetParam();
    const uint32_t align = c.channels * c.bits / 8;
    // With 20000 frames neither cursor comes near the end. Even at 88200 Hz, 882 frames are
    // consumed and the write cursor leads by about 2048, so write - play can be taken without a
    // wrap.
    ISoundBuffer* b = make(c.channels, c.rate, c.bits, 20000 * align);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->Play(0), SND_OK);
    render(441); // 10 ms of output
    // The cursor reports whole frames, so the fraction is dropped: 22050 Hz gives 220.5, thus 220,
    // and 11025 Hz gives 110.25, thus 110.
    const uint32_t consumed = uint32_t(uint64_t(441) * c.rate / 44100);
    uint32_t play = 0, write = 0;
    ASSERT_EQ(b->GetCurrentPosition(&play, &write), SND_OK);
    EXPECT_EQ(play, consumed * align);
    // Writing is safe only past what one output period (1024 frames) may consume.
    const double periodFrames = 1024.0 * c.rate / 44100;
    // The lead is checked as a range because a period is rarely a whole number of buffer frames.
    // At 48000 Hz it is 1114.56 frames, so a lead of 1115 or 1116 frames passes.
    EXPECT_GE(write - play, periodFrames * align);
    EXPECT_LE(write - play, (periodFrames + 2) * align);
    EXPECT_EQ(write % align, 0u);

    // Stop keeps the play cursor where it is and brings the write cursor back onto it, since no
    // frames are about to be consumed.
    ASSERT_EQ(b->Stop(), SND_OK);
    ASSERT_EQ(b->GetCurrentPosition(&play, &write), SND_OK);
    EXPECT_EQ(play, consumed * align);
    EXPECT_EQ(write, play);
}

INSTANTIATE_TEST_SUITE_P(Formats, CursorRate,
                         ::testing::Values(sRateCase{1, 44100, 16}, sRateCase{2, 22050, 16},
                                           sRateCase{1, 11025, 8}, sRateCase{2, 88200, 8},
                                           sRateCase{2, 48000, 16}));

TEST_F(PullDeviceTest, LoopingCursorsWrapAtTheBufferEnd)
{
    ISoundBuffer* b = make(2, 44100, 16, 4000 * 4);
    ASSERT_EQ(b->Play(SND_PLAY_LOOPING), SND_OK);
    render(3500);
    uint32_t play = 0, write = 0;
    ASSERT_EQ(b->GetCurrentPosition(&play, &write), SND_OK);
    EXPECT_EQ(play, 3500u * 4);
    EXPECT_LT(write, play); // the write cursor wrapped first
    // The lead of 1024 frames carries the write cursor to frame 4524, which is frame 524 after the
    // wrap, so byte 2096 is the least it may report.
    EXPECT_GE(write, (3500u + 1024 - 4000) * 4);
    render(1000);
    ASSERT_EQ(b->GetCurrentPosition(&play, &write), SND_OK);
    // 3500 + 1000 = 4500 frames played, 500 past the end of the 4000-frame loop.
    EXPECT_EQ(play, 500u * 4);
    EXPECT_EQ(statusOf(b), SND_STATUS_PLAYING | SND_STATUS_LOOPING);
}

TEST_F(PullDeviceTest, SetCurrentPositionMovesPlaybackToAWholeFrame)
{
    std::vector<int16_t> ramp(100);
    // Frame i holds i + 1, so a rendered value tells which frame was played.
    std::iota(ramp.begin(), ramp.end(), int16_t(1));
    ISoundBuffer* b = makeMono(ramp);
    EXPECT_EQ(b->SetCurrentPosition(41), SND_OK); // inside frame 20
    EXPECT_EQ(playCursor(b), 40u);
    ASSERT_EQ(b->Play(0), SND_OK);
    std::vector<int16_t> out = render(2);
    // Playback starts at byte 40, frame 20, which holds 21. The output is interleaved stereo, so
    // out[2] is the left sample of the next frame.
    EXPECT_EQ(out[0], 21);
    EXPECT_EQ(out[2], 22);

    // 200 is the buffer size in bytes, the first offset outside the buffer.
    EXPECT_EQ(b->SetCurrentPosition(200), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->SetCurrentPosition(0), SND_OK);
    EXPECT_EQ(playCursor(b), 0u);
}

TEST_F(PullDeviceTest, LockPastTheEndReturnsTwoRegionsThatWrap)
{
    ISoundBuffer* b = make(1, 44100, 8, 100);
    std::vector<uint8_t> pattern(40);
    std::iota(pattern.begin(), pattern.end(), uint8_t(1));

    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    // 40 bytes from offset 80 of a 100-byte buffer split into 20 up to the end and 20 from the
    // start.
    ASSERT_EQ(b->Lock(80, 40, &p1, &n1, &p2, &n2), SND_OK);
    EXPECT_EQ(n1, 20u);
    EXPECT_EQ(n2, 20u);
    ASSERT_NE(p2, nullptr);
    std::memcpy(p1, pattern.data(), 20);
    std::memcpy(p2, pattern.data() + 20, 20);
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), SND_OK);

    // Read everything back: the wrapped range landed at 80..99 and 0..19.
    ASSERT_EQ(b->Lock(0, 100, &p1, &n1, &p2, &n2), SND_OK);
    // The variables still hold the values of the first lock, so these checks also show that a
    // range without a wrap clears the second region.
    EXPECT_EQ(n1, 100u);
    EXPECT_EQ(p2, nullptr);
    EXPECT_EQ(n2, 0u);
    const uint8_t* all = static_cast<const uint8_t*>(p1);
    for (int i = 0; i < 100; ++i) {
        // Bytes 80 to 99 hold 1 to 20 and bytes 0 to 19 hold 21 to 40. The untouched rest keeps
        // 0x80, which is silence in unsigned 8-bit samples.
        uint8_t expected = i >= 80 ? uint8_t(i - 79) : i < 20 ? uint8_t(i + 21) : uint8_t(0x80);
        EXPECT_EQ(all[i], expected) << "byte " << i;
    }
    ASSERT_EQ(b->Unlock(p1, 0, nullptr, 0), SND_OK);

    // Without a second pointer the range stops at the end.
    ASSERT_EQ(b->Lock(90, 30, &p1, &n1, nullptr, nullptr), SND_OK);
    EXPECT_EQ(n1, 10u);
    ASSERT_EQ(b->Unlock(p1, n1, nullptr, 0), SND_OK);
}

TEST_F(PullDeviceTest, LockAndUnlockRefuseBadRegions)
{
    ISoundBuffer* b = make(1, 44100, 16, 100);
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    EXPECT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2), SND_ERR_INVALIDPARAM);
    // The length may not exceed the 100 bytes of the buffer, and the offset must lie inside it, so
    // offset 100 is refused even for one byte.
    EXPECT_EQ(b->Lock(0, 101, &p1, &n1, &p2, &n2), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->Lock(100, 1, &p1, &n1, &p2, &n2), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->Lock(0, 10, nullptr, &n1, &p2, &n2), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->Unlock(p1, 0, nullptr, 0), SND_ERR_INVALIDCALL); // nothing locked

    ASSERT_EQ(b->Lock(90, 20, &p1, &n1, &p2, &n2), SND_OK);
    // The refused Lock is given the same variables that the Unlock calls below pass on, so the
    // test relies on this refusal leaving them unchanged.
    EXPECT_EQ(b->Lock(0, 10, &p1, &n1, &p2, &n2), SND_ERR_INVALIDCALL); // one lock at a time
    int foreign = 0;
    // A refused Unlock must keep the lock open, or the correct call at the end would find nothing
    // locked.
    EXPECT_EQ(b->Unlock(&foreign, 1, p2, n2), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->Unlock(p1, n1 + 1, p2, n2), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->Unlock(p1, n1, p2, n2 + 1), SND_ERR_INVALIDPARAM);
    EXPECT_EQ(b->Unlock(p1, n1, p2, n2), SND_OK);
}

TEST_F(PullDeviceTest, WrittenDataSoundsOnlyAfterUnlockAndOnlyTheBytesGiven)
{
    ISoundBuffer* b = make(1, 44100, 16, 8); // 4 frames
    ASSERT_EQ(b->Play(SND_PLAY_LOOPING), SND_OK);
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(b->Lock(0, 8, &p1, &n1, &p2, &n2), SND_OK);
    std::vector<uint8_t> loud = pack16({1000, 2000, 3000, 4000});
    std::memcpy(p1, loud.data(), 8);
    // Four frames are one whole pass of the loop, so the cursor is back at frame 0 for the next
    // render.
    EXPECT_EQ(render(4), std::vector<int16_t>(8, 0)); // still silence
    ASSERT_EQ(b->Unlock(p1, 4, p2, 0), SND_OK);       // only the first two frames
    // All 8 bytes were copied into the region, but only the 4 declared to Unlock count: 1000 and
    // 2000 sound on both channels, while 3000 and 4000 stay out.
    EXPECT_EQ(render(4), (std::vector<int16_t>{1000, 1000, 2000, 2000, 0, 0, 0, 0}));
}

} // namespace

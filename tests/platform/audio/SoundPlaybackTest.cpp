// One-shot and looping playback, stop and resume, status bits, lost buffers and restore,
// a removed or released device.
#include <numeric>

#include "SoundTestKit.h"

namespace {

// Returns n consecutive values. With the default start frame i holds i + 1, so each sample names
// its frame and none can be mistaken for silence.
std::vector<int16_t> ramp(int n, int16_t first = 1)
{
    std::vector<int16_t> r(n);
    std::iota(r.begin(), r.end(), first);
    return r;
}

TEST_F(PullDeviceTest, OneShotStopsAtItsEndAndRewinds)
{
    ISoundBuffer* b = makeMono(ramp(100));
    ASSERT_EQ(b->Play(0), SND_OK);
    // One render call spans the end of the buffer, so the remaining 50 frames must be filled with
    // silence within that call.
    std::vector<int16_t> out = render(150);
    for (int i = 0; i < 150; ++i) {
        int16_t expected = i < 100 ? int16_t(i + 1) : 0;
        ASSERT_EQ(out[2 * i], expected) << "frame " << i;
        ASSERT_EQ(out[2 * i + 1], expected) << "frame " << i;
    }
    EXPECT_EQ(statusOf(b), 0u);
    // Reaching the end rewinds the cursor, unlike Stop, which leaves it in place.
    EXPECT_EQ(playCursor(b), 0u);
    // Playing again starts from the beginning.
    ASSERT_EQ(b->Play(0), SND_OK);
    EXPECT_EQ(render(1)[0], 1);
}

TEST_F(PullDeviceTest, LoopingBufferWrapsWithoutAGap)
{
    ISoundBuffer* b = makeMono(ramp(100));
    ASSERT_EQ(b->Play(SND_PLAY_LOOPING), SND_OK);
    // 250 frames are two and a half passes, which leaves the cursor at frame 50 for the second
    // half of the test.
    std::vector<int16_t> out = render(250);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(out[2 * i], i % 100 + 1) << "frame " << i;
    EXPECT_EQ(statusOf(b), SND_STATUS_PLAYING | SND_STATUS_LOOPING);
    // Dropping the loop flag while playing lets it end at the next pass.
    ASSERT_EQ(b->Play(0), SND_OK);
    // Play on a sounding buffer changes the loop flag but does not restart it.
    EXPECT_EQ(statusOf(b), SND_STATUS_PLAYING);
    out = render(100);
    // From frame 50 there are 50 frames left, so the last value, 100, comes at output frame 49 and
    // silence follows.
    EXPECT_EQ(out[2 * 49], 100);
    EXPECT_EQ(out[2 * 50], 0);
    EXPECT_EQ(statusOf(b), 0u);
}

TEST_F(PullDeviceTest, StopPausesWhereItIsAndPlayResumes)
{
    ISoundBuffer* b = makeMono(ramp(100));
    ASSERT_EQ(b->Play(0), SND_OK);
    render(30);
    ASSERT_EQ(b->Stop(), SND_OK);
    // Rendering while stopped gives silence and must not move the cursor, which stays at 30 frames
    // * 2 bytes = 60.
    EXPECT_EQ(render(10), std::vector<int16_t>(20, 0));
    EXPECT_EQ(playCursor(b), 60u);
    ASSERT_EQ(b->Play(0), SND_OK);
    EXPECT_EQ(render(1)[0], 31);
}

TEST_F(PullDeviceTest, StatusBitsFollowPlayStopAndLoss)
{
    ISoundBuffer* b = makeMono(ramp(10));
    EXPECT_EQ(statusOf(b), 0u);
    ASSERT_EQ(b->Play(0), SND_OK);
    // The bits are checked as plain numbers, which pins their values: 0x1 for playing, 0x4 for
    // looping and 0x2 for a lost buffer.
    EXPECT_EQ(statusOf(b), 0x1u);
    ASSERT_EQ(b->Play(SND_PLAY_LOOPING), SND_OK);
    EXPECT_EQ(statusOf(b), 0x5u);
    ASSERT_EQ(b->Stop(), SND_OK);
    EXPECT_EQ(statusOf(b), 0x0u);
    dev->SimulateBufferLoss();
    EXPECT_EQ(statusOf(b), 0x2u);
    EXPECT_EQ(b->GetStatus(nullptr), SND_ERR_INVALIDPARAM);
}

TEST_F(PullDeviceTest, LostBufferStopsRefusesLockAndPlayUntilRestored)
{
    ISoundBuffer* b = makeMono(std::vector<int16_t>(100, 1000));
    ASSERT_EQ(b->Play(SND_PLAY_LOOPING), SND_OK);
    render(10);
    dev->SimulateBufferLoss();
    // Loss clears the playing and looping bits as well, so the lost bit stands alone.
    EXPECT_EQ(statusOf(b), SND_STATUS_BUFFERLOST);
    EXPECT_EQ(render(10), std::vector<int16_t>(20, 0));
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    EXPECT_EQ(b->Lock(0, 10, &p1, &n1, &p2, &n2), SND_ERR_BUFFERLOST);
    EXPECT_EQ(b->Play(0), SND_ERR_BUFFERLOST);

    // Restore makes the buffer usable again but does not resume it: it is stopped, at position 0
    // and without its data.
    ASSERT_EQ(b->Restore(), SND_OK);
    EXPECT_EQ(statusOf(b), 0u);
    EXPECT_EQ(playCursor(b), 0u);
    ASSERT_EQ(b->Play(0), SND_OK); // the old data is gone: silence until refilled
    EXPECT_EQ(render(10), std::vector<int16_t>(20, 0));
    writeBuffer(b, 0, pack16(std::vector<int16_t>(100, 700)));
    // The buffer kept playing through the silence and stands at frame 10. The refill covers all
    // 100 frames, so the new level is heard from the next frame on.
    EXPECT_EQ(render(1)[0], 700);
    EXPECT_EQ(b->Restore(), SND_OK); // not lost: nothing changes
    // The buffer is still sounding with its data, so Restore on a healthy buffer neither stops nor
    // clears it.
    EXPECT_EQ(render(1)[0], 700);
}

TEST_F(PullDeviceTest, LossBetweenLockAndUnlockDropsTheWrite)
{
    ISoundBuffer* b = makeMono(std::vector<int16_t>(4, 0));
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    ASSERT_EQ(b->Lock(0, 8, &p1, &n1, &p2, &n2), SND_OK);
    // Two bytes of 0x11 make a sample of 4369, so any part of the dropped write would be heard
    // after the restore.
    std::memset(p1, 0x11, n1);
    dev->SimulateBufferLoss();
    // Unlock answers OK although the data is discarded. A caller learns of the loss from
    // GetStatus, Play or Lock, not from here.
    EXPECT_EQ(b->Unlock(p1, n1, p2, n2), SND_OK);
    ASSERT_EQ(b->Restore(), SND_OK);
    ASSERT_EQ(b->Play(0), SND_OK);
    EXPECT_EQ(render(4), std::vector<int16_t>(8, 0));
}

TEST_F(PullDeviceTest, RemovedOutputMakesEveryCallAnswerNoDriver)
{
    ISoundBuffer* b = makeMono(std::vector<int16_t>(100, 1000));
    ASSERT_EQ(b->Play(SND_PLAY_LOOPING), SND_OK);
    dev->SimulateRemoval();
    uint32_t status = 0;
    // Once the output is removed even GetStatus fails, and Restore cannot bring the buffer back as
    // it does after a loss.
    EXPECT_EQ(b->GetStatus(&status), SND_ERR_NODRIVER);
    EXPECT_EQ(b->Play(0), SND_ERR_NODRIVER);
    EXPECT_EQ(b->SetVolume(-100), SND_ERR_NODRIVER);
    EXPECT_EQ(b->Restore(), SND_ERR_NODRIVER);
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    EXPECT_EQ(b->Lock(0, 2, &p1, &n1, &p2, &n2), SND_ERR_NODRIVER);
    // Pulling still yields frames of silence, although the looping buffer was never stopped.
    EXPECT_EQ(render(10), std::vector<int16_t>(20, 0));
    ISoundBuffer* other = nullptr;
    sSoundBufferDesc desc{0, 100, osSoundPcmFormat(1, 44100, 16)};
    EXPECT_EQ(dev->CreateBuffer(desc, &other), SND_ERR_NODRIVER);
    EXPECT_EQ(other, nullptr);
}

TEST(SoundDeviceLifetime, BuffersOutlivingTheDeviceAnswerNoDriverAndStillRelease)
{
    // The device is created by hand because the test releases it in the middle, while a buffer is
    // still held and playing.
    ISoundDevice* dev = osCreateSoundDevice(SND_DRIVER_PULL);
    ASSERT_NE(dev, nullptr);
    ISoundBuffer* b = nullptr;
    sSoundBufferDesc desc{kAllControls, 400, osSoundPcmFormat(2, 22050, 16)};
    ASSERT_EQ(dev->CreateBuffer(desc, &b), SND_OK);
    ASSERT_EQ(b->Play(SND_PLAY_LOOPING), SND_OK);
    dev->Release();
    uint32_t play = 0, write = 0;
    EXPECT_EQ(b->GetCurrentPosition(&play, &write), SND_ERR_NODRIVER);
    EXPECT_EQ(b->Play(0), SND_ERR_NODRIVER);
    // The buffer has its own lifetime: it must still accept calls and its final Release after the
    // device has been released.
    b->Release();
}

} // namespace

// Buffers written and changed from other threads while the mixer renders: a streaming
// writer that refills a ring buffer behind the play cursor (as a streaming sound does),
// and threads that change and replace buffers during mixing.
#include <atomic>
#include <thread>

#include "SoundTestKit.h"

namespace {

// Steps through 60000 distinct values before repeating, and frames one ring (4096) apart differ,
// so a lost, repeated or stale frame shows. The cast to int16_t may wrap, but the return
// conversion wraps back: for k = 5, 39595 becomes -25941, minus 30000 is -55941, returned as 9595.
int16_t streamSample(uint32_t k)
{
    return int16_t((k * 7919u) % 60000u) - 30000;
}

TEST_F(PullDeviceTest, StreamedRingBufferPlaysTheWriterSequenceExactly)
{
    // Sizes here are in frames. The cursor, Lock offsets and Lock lengths are in bytes, hence the
    // factors of 2 for mono 16-bit.
    constexpr uint32_t kRingFrames = 4096;
    constexpr uint32_t kTotal = 44100 * 2;
    constexpr uint32_t kChunk = 300;
    ISoundBuffer* ring = make(1, 44100, 16, kRingFrames * 2);
    ASSERT_NE(ring, nullptr);
    ISoundBuffer* noise = makeMono(std::vector<int16_t>(512, 0));
    std::atomic<uint32_t> written{0}; // frames of the sequence written so far
    std::atomic<bool> failed{false};

    // The writer tracks frames played from the play cursor's movement and refills the space
    // the mixer has freed, like a streaming refill pass.
    std::thread writer([&] {
        uint32_t played = 0, lastCursor = 0, total = 0;
        while (total < kTotal + 1 && !failed) {
            uint32_t cursor = 0, write = 0;
            if (ring->GetCurrentPosition(&cursor, &write) != SND_OK)
                failed = true;
            // Adding kRingFrames first keeps the unsigned difference from going below zero: from
            // frame 4000 to frame 100 gives (100 + 4096 - 4000) % 4096 = 196. A move of exactly
            // one lap would read as 0, so the mixer must stay less than a ring ahead of the last
            // poll.
            played += ((cursor / 2) + kRingFrames - lastCursor) % kRingFrames;
            lastCursor = cursor / 2;
            // The first pass sees 0 + 4096 - 0 and fills the whole ring; after 300 frames are
            // played, 4396 - 4096 leaves room for 300.
            uint32_t room = played + kRingFrames - total;
            if (room == 0) {
                std::this_thread::yield();
                continue;
            }
            void *p1 = nullptr, *p2 = nullptr;
            uint32_t n1 = 0, n2 = 0;
            if (ring->Lock(total % kRingFrames * 2, room * 2, &p1, &n1, &p2, &n2) != SND_OK) {
                failed = true;
                break;
            }
            int16_t* a = static_cast<int16_t*>(p1);
            int16_t* b = static_cast<int16_t*>(p2);
            // Lock splits a range that crosses the ring's end, so the second part continues the
            // sequence n1 / 2 frames on.
            for (uint32_t i = 0; i < n1 / 2; ++i)
                a[i] = streamSample(total + i);
            for (uint32_t i = 0; i < n2 / 2; ++i)
                b[i] = streamSample(total + n1 / 2 + i);
            if (ring->Unlock(p1, n1, p2, n2) != SND_OK)
                failed = true;
            // The buffer holds only zeros, so changing its volume during mixing cannot alter what
            // is heard.
            if (noise->SetVolume(-int32_t(total % 1000)) != SND_OK)
                failed = true;
            total += room;
            // Published only after Unlock, so the rendering thread never counts frames that are
            // still being filled in.
            written.store(total);
        }
    });

    ASSERT_EQ(ring->Play(SND_PLAY_LOOPING), SND_OK);
    ASSERT_EQ(noise->Play(SND_PLAY_LOOPING), SND_OK); // silent, but mixed every slice
    std::vector<int16_t> heard;
    heard.reserve(kTotal * 2);
    for (uint32_t done = 0; done < kTotal && !failed; done += kChunk) {
        // The extra frame keeps at least one written frame unplayed, so the cursor never gains a
        // full lap between the writer's polls. It is also why the writer runs to kTotal + 1: the
        // last chunk waits for 88201 frames.
        while (written.load() < done + kChunk + 1 && !failed)
            std::this_thread::yield();
        std::vector<int16_t> out = render(kChunk);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    writer.join();
    ASSERT_FALSE(failed);
    for (uint32_t k = 0; k < kTotal; ++k) {
        ASSERT_EQ(heard[2 * k], streamSample(k)) << "frame " << k;
        ASSERT_EQ(heard[2 * k + 1], streamSample(k)) << "frame " << k;
    }
}

// Each worker creates, changes and releases its own buffers, so what the threads share is the
// device and its mixing, driven by render() on the main thread.
TEST_F(PullDeviceTest, ControlsLocksAndReleasesFromOtherThreadsDuringMixing)
{
    std::atomic<bool> stop{false};
    std::atomic<int> errors{0};
    auto check = [&](eSndResult r) {
        if (r != SND_OK)
            ++errors;
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t) {
        workers.emplace_back([&, t] {
            uint32_t round = 0;
            while (!stop) {
                ISoundBuffer* b = nullptr;
                // Workers 0 and 2 use mono buffers and worker 1 stereo.
                sSoundBufferDesc desc{kAllControls, 2048,
                                      osSoundPcmFormat(uint16_t(1 + t % 2), 22050, 16)};
                check(dev->CreateBuffer(desc, &b));
                if (!b)
                    continue;
                // The offset moves by 64 bytes a round; in round 31 it is 1984, so the 128 bytes
                // wrap, 64 at the end and 64 at the start.
                writeBuffer(b, (round * 64) % 2048, std::vector<uint8_t>(128, uint8_t(round)));
                check(b->SetVolume(-int32_t(round % 3000)));
                check(b->SetPan(int32_t(round % 2001) - 1000));
                check(b->SetFrequency(8000 + round % 40000));
                check(b->Play(round % 2 ? SND_PLAY_LOOPING : 0));
                // Steps of 4 bytes land on a whole frame in both formats, 2 bytes mono and 4 bytes
                // stereo.
                check(b->SetCurrentPosition((round * 4) % 2048));
                uint32_t status = 0, play = 0, write = 0;
                check(b->GetStatus(&status));
                check(b->GetCurrentPosition(&play, &write));
                std::this_thread::yield();
                check(b->Stop());
                b->Release();
                ++round;
            }
        });
    }
    for (int i = 0; i < 400; ++i)
        render(128);
    // Must come before the joins, since the workers loop until they see it.
    stop = true;
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(errors.load(), 0);
}

} // namespace

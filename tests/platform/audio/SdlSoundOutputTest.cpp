// The SDL output: a driver that cannot open leaves no device; the dummy driver pulls in
// real time; the disk driver records the exact bytes of a mixed tone.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "SoundTestKit.h"

namespace {

using namespace std::chrono_literals;

// Polls pred every 5 ms until it holds or the time runs out.
template <typename Pred> bool waitFor(Pred pred, std::chrono::milliseconds limit)
{
    auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(SdlSoundOutput, DriverThatCannotOpenLeavesNoDeviceAndSaysWhy)
{
    cEnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
    std::string error;
    ISoundDevice* dev = osCreateSoundDevice(SND_DRIVER_SDL, &error);
    EXPECT_EQ(dev, nullptr);
    EXPECT_FALSE(error.empty());
    if (dev)
        dev->Release();
}

TEST(SdlSoundOutput, DummyDriverPullsTheMixWhileCallersChangeBuffers)
{
    cEnvGuard driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    ISoundDevice* dev = osCreateSoundDevice(SND_DRIVER_SDL, &error);
    ASSERT_NE(dev, nullptr) << error;
    int16_t frame[2];
    EXPECT_EQ(dev->Render(frame, 1), SND_ERR_INVALIDCALL); // SDL pulls, not the caller

    ISoundBuffer* b = nullptr;
    sSoundBufferDesc desc{kAllControls, 44100 * 2, osSoundPcmFormat(1, 44100, 16)};
    ASSERT_EQ(dev->CreateBuffer(desc, &b), SND_OK);
    ASSERT_EQ(b->Play(SND_PLAY_LOOPING), SND_OK);
    // The audio thread advances the cursor while this thread keeps writing and changing.
    int rounds = 0;
    bool moved = waitFor(
        [&] {
            writeBuffer(b, uint32_t(rounds % 100) * 64, pack16(std::vector<int16_t>(32, 500)));
            EXPECT_EQ(b->SetVolume(-(rounds % 10) * 100), SND_OK);
            ++rounds;
            return playCursor(b) != 0;
        },
        30000ms);
    EXPECT_TRUE(moved);
    EXPECT_EQ(statusOf(b), SND_STATUS_PLAYING | SND_STATUS_LOOPING);
    b->Release();
    dev->Release();
}

TEST(SdlSoundOutput, DiskDriverRecordsTheExactBytesOfAMixedTone)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("brask-disk-audio-" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    std::vector<int16_t> tone(2205); // 50 ms of 441 Hz, starting at its peak
    for (size_t i = 0; i < tone.size(); ++i) {
        tone[i] = int16_t(std::lround(12000 * std::cos(2 * M_PI * 441 * double(i) / 44100)));
    }
    {
        cEnvGuard driver("SDL_AUDIODRIVER", "disk");
        cEnvGuard output("SDL_DISKAUDIOFILE", file.string());
        std::string error;
        ISoundDevice* dev = osCreateSoundDevice(SND_DRIVER_SDL, &error);
        ASSERT_NE(dev, nullptr) << error;
        ISoundBuffer* b = nullptr;
        sSoundBufferDesc desc{kAllControls, uint32_t(tone.size() * 2),
                              osSoundPcmFormat(1, 44100, 16)};
        ASSERT_EQ(dev->CreateBuffer(desc, &b), SND_OK);
        writeBuffer(b, 0, pack16(tone));
        ASSERT_EQ(b->Play(0), SND_OK);
        EXPECT_TRUE(waitFor([&] { return statusOf(b) == 0; }, 30000ms));
        b->Release();
        dev->Release(); // closes the file
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    ASSERT_EQ(bytes.size() % 4, 0u);

    // Silence, then the tone on both channels as little-endian 16-bit, then silence.
    std::vector<uint8_t> stereo = pack16([&] {
        std::vector<int16_t> s;
        for (int16_t v : tone)
            s.insert(s.end(), {v, v});
        return s;
    }());
    size_t start = 0;
    while (start < bytes.size() && bytes[start] == 0)
        ++start;
    start &= ~size_t(3);
    ASSERT_GE(bytes.size(), start + stereo.size()) << "the tone was not recorded whole";
    EXPECT_TRUE(std::equal(stereo.begin(), stereo.end(), bytes.begin() + start));
    for (size_t i = start + stereo.size(); i < bytes.size(); ++i) {
        ASSERT_EQ(bytes[i], 0) << "after the tone, byte " << i;
    }
}

} // namespace

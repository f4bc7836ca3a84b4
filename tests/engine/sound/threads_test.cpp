// The streaming thread against the main thread (run under ThreadSanitizer by the test
// command): the thread refills while the main thread plays, frees and fades sounds, the
// mixer renders on a third thread, and sndDone stops the thread wherever it is.
#include "engine/base/cSingleton.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"
#include "engine/sound/sndInternal.h"
#include "soundFiles.h"
#include "support/tempWorkFolder.h"
#include "support/waitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::atomic<int> gCallbacks{0};
std::atomic<bool> gCallbackOnMain{true};
std::thread::id gMainThread;

void onEnded(sSound*)
{
    ++gCallbacks;
    if (std::this_thread::get_id() != gMainThread)
        gCallbackOnMain = false;
}

class SoundThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gMainThread = std::this_thread::get_id();
        gCallbacks = 0;
        gCallbackOnMain = true;
        folder.Write("music.wav", makeWav(2, 44100, 16, pcm16(countingSamples(600000))));
        folder.Write("click.wav",
                     makeWav(1, 22050, 16, pcm16(toneSamples(2205, 880, 22050, 8000))));
        sndSetDriver(SND_DRIVER_PULL, true);
        sndInit();
        ASSERT_NE(sndGetDevice(), nullptr);
        mixer = std::thread([this] {
            std::vector<int16_t> out(2048);
            while (!stopMixer) {
                sndGetDevice()->Render(out.data(), 1024);
                std::this_thread::sleep_for(2ms);
            }
        });
    }
    void TearDown() override
    {
        StopMixer();
        sndDone();
        sndSetDriver(SND_DRIVER_SDL, true);
        sndSetFadeTime(1000);
        appDestroySingletons();
    }

    void StopMixer()
    {
        stopMixer = true;
        if (mixer.joinable())
            mixer.join();
    }

    TempWorkFolder folder;
    std::thread mixer;
    std::atomic<bool> stopMixer{false};
};

TEST_F(SoundThreadTest, ThreadRefillsWhileTheMainLoopChangesTheList)
{
    sndSetFadeTime(100);
    sSound* music = sndGetSound("music.wav", SND_KIND_MUSIC);
    sndStart(music, 1);
    const auto end = std::chrono::steady_clock::now() + 600ms;
    int round = 0;
    while (std::chrono::steady_clock::now() < end) {
        sSound* copy = sndGetSound("music.wav", SND_KIND_MUSIC); // list grows under the lock
        sndStart(copy, 1);
        sndPlay("click.wav", SND_KIND_SOUND);
        sndSetVolume(music, float(round % 10) / 10.0f);
        sndFade(copy, SND_FADE_OUT | SND_FADE_END_TIMED, onEnded);
        if (round % 3 == 0)
            sndFreeSound(copy); // the list shrinks while the thread may be refilling
        if (round % 7 == 0) {
            sndPauseAll(false);
            sndPauseAll(true);
        }
        if (round % 2 == 0)
            sndUpdateStreams(false);
        sndIsPlaying(music);
        ++round;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(sndIsPlaying(music));
    EXPECT_TRUE(waitUntil([&] {
        cSndLock lock; // the streaming thread counts the bytes
        return music->Current()->bytesPlayed > 0;
    }));
    EXPECT_TRUE(waitUntil([] {
        sndUpdateStreams(false);
        return gCallbacks > 0;
    }));
    EXPECT_TRUE(gCallbackOnMain);
}

TEST_F(SoundThreadTest, CallbacksWaitForTheMainLoop)
{
    sndSetFadeTime(50);
    sSound* music = sndGetSound("music.wav", SND_KIND_MUSIC);
    sndStart(music, 1);
    sndFade(music, SND_FADE_OUT | SND_FADE_END_TIMED, onEnded);
    // Only the streaming thread refills here: it ends the fade within a few passes.
    ASSERT_TRUE(waitUntil([&] { return sndGetFadeFlags(music) == 0; }));
    EXPECT_EQ(gCallbacks.load(), 0); // queued, not run on the streaming thread
    sndUpdateStreams(false);
    EXPECT_EQ(gCallbacks.load(), 1);
    EXPECT_TRUE(gCallbackOnMain);
}

TEST_F(SoundThreadTest, DoneStopsTheThreadPromptly)
{
    std::vector<sSound*> sounds;
    for (int i = 0; i < 20; ++i) {
        sounds.push_back(sndGetSound("music.wav", SND_KIND_MUSIC));
        sndStart(sounds.back(), 1);
    }
    // The thread is busy: every stream has played from its buffer.
    EXPECT_TRUE(waitUntil([&] {
        cSndLock lock;
        for (sSound* s : sounds)
            if (s->Current()->bytesPlayed == 0)
                return false;
        return true;
    }));
    StopMixer(); // the device goes with sndDone
    const auto start = std::chrono::steady_clock::now();
    sndDone(); // joins the thread, then frees every sound
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(sndLib().thread, nullptr);
    EXPECT_TRUE(sndLib().list.empty());
    sndInit(); // TearDown's sndDone finds a library again
}

} // namespace

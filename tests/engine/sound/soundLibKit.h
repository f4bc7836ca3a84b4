// A sound library on the pull device with a frozen clock: tests render the mix and step
// time themselves, the way the audio output and the main loop do.
#pragma once

#include "engine/base/cSingleton.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"
#include "engine/sound/sndInternal.h"
#include "platform/os/osClock.h"
#include "soundFiles.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class SoundLibTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        osClockSetManual(true);
        sndSetDriver(SND_DRIVER_PULL, false);
        sndLib().chooser = 125423;
        sndInit();
        ASSERT_NE(sndGetDevice(), nullptr);
    }
    void TearDown() override
    {
        sndDone();
        sndSetDriver(SND_DRIVER_SDL, true);
        for (int kind = 0; kind < SND_KIND_COUNT; ++kind)
            sndSetMasterVolume(1.0f, kind);
        sndSetFadeTime(1000);
        osClockSetManual(false);
        appDestroySingletons();
    }

    // Mixes the next frames (interleaved left/right).
    std::vector<int16_t> Render(uint32_t frames)
    {
        std::vector<int16_t> out(size_t(frames) * 2);
        EXPECT_EQ(sndGetDevice()->Render(out.data(), frames), SND_OK);
        return out;
    }

    // ms of output in steps of stepMs: render a step, move the clock, refill from the loop.
    std::vector<int16_t> Run(int ms, int stepMs = 50)
    {
        std::vector<int16_t> all;
        for (int t = 0; t < ms; t += stepMs) {
            std::vector<int16_t> part = Render(uint32_t(stepMs) * 441 / 10);
            all.insert(all.end(), part.begin(), part.end());
            osClockAdvance(uint32_t(stepMs));
            sndUpdateStreams(false);
        }
        return all;
    }

    // Writes a mono 16-bit WAV file of samples.
    void WriteWav(const std::string& name, const std::vector<int16_t>& samples,
                  uint32_t rate = 44100)
    {
        folder.Write(name, makeWav(1, rate, 16, pcm16(samples)));
    }

    static int32_t BufferVolume(sSound* s)
    {
        int32_t v = 1;
        EXPECT_EQ(s->Current()->buffer->GetVolume(&v), SND_OK);
        return v;
    }

    // The device volume the library gives a sound's current variant at volume v.
    static int32_t VolumeFor(sSound* s, float v)
    {
        return sndLevelToVolume(sndVolumeLevel(*s->Current(), v, sndMasterVolume(s->Kind())));
    }

    static int ListedCount()
    {
        int n = 0;
        for (sSound* s : sndLib().list)
            n += s != nullptr;
        return n;
    }

    TempWorkFolder folder;
};

// Test kit of the sound sets and scripts: the frame-animation kit plus the sound library on the
// pull device (nothing reaches a sound card), a sounds script of short WAV files in the game
// folder and the recorded sound calls.
#pragma once

#include "animSoundCapture.h"
#include "animTestKit.h"

#include "core/anim/sndSettings.h"
#include "core/util/gameScreen.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"
#include "engine/sound/sndInternal.h"
#include "engine/sound/soundFiles.h"

#include <string>
#include <vector>

namespace animsound {

class AnimSoundTest : public frameanim::FrameAnimTest {
protected:
    void SetUp() override
    {
        FrameAnimTest::SetUp();
        gameSetScreenValues(1024, 768, 0);
        sndForgetPanFactor();
        sndSetDriver(SND_DRIVER_PULL, false);
        sndInit();
        animSoundCalls().clear();
    }
    void TearDown() override
    {
        sndDone();
        sndSetDriver(SND_DRIVER_SDL, true);
        for (int kind = 0; kind < SND_KIND_COUNT; ++kind)
            sndSetMasterVolume(1.0f, kind);
        sndForgetPanFactor();
        FrameAnimTest::TearDown();
    }

    // "data/snd/sounds.ini" with the [main] lines given and one sound per name (a short WAV),
    // loaded as a sounds script.
    void SoundScript(const std::vector<std::string>& names, const std::string& mainLines = "")
    {
        std::string text = "\xEF\xBB\xBF[main]\n" + mainLines;
        const std::string wav = makeWav(1, 44100, 16, pcm16(std::vector<int16_t>(4410, 1000)));
        for (const std::string& name : names) {
            work.Write("data/snd/" + name + ".wav", wav);
            text += "[" + name + "]\nsound=data/snd/" + name + ".wav\n";
        }
        work.Write("data/snd/sounds.ini", text);
        iniFreeAll();
        sndLoadScript("data/snd/sounds.ini");
    }
    void Ini(const std::string& path, const std::string& text)
    {
        work.Write(path, "\xEF\xBB\xBF" + text);
        iniFreeAll();
    }
    // The recorded calls of one kind.
    static std::vector<sAnimSoundCall> Calls(const std::string& call)
    {
        std::vector<sAnimSoundCall> out;
        for (const sAnimSoundCall& c : animSoundCalls())
            if (c.call == call)
                out.push_back(c);
        return out;
    }
    // Plays and starts recorded so far.
    static size_t Plays()
    {
        return Calls("sndPlay").size() + Calls("sndPlayEx").size() + Calls("sndStart").size();
    }
};

} // namespace animsound

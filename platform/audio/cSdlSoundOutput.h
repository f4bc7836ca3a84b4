// SDL2 audio output: 44100 Hz, stereo, signed 16-bit, fed from SDL's audio callback.
#pragma once

#include <atomic>

#include "platform/audio/cSoundOutput.h"

class cSdlSoundOutput final : public cSoundOutput {
public:
    ~cSdlSoundOutput() override;
    bool Open(cSoundCore* core, std::string* error) override;
    uint32_t PeriodFrames() const override { return mPeriod; }
    void Start() override;
    bool IsAlive() const override;
    void Close() override;

private:
    std::atomic<uint32_t> mDevice{0}; // SDL_AudioDeviceID, 0 when closed
    uint32_t mPeriod = 0;
    bool mSubsystem = false; // this object holds an SDL audio subsystem reference
};

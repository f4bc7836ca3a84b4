// Sound device implementation (internal): validates buffer descriptions, owns the core.
#pragma once

#include <memory>

#include "platform/audio/ISoundDevice.h"

class cSoundCore;

class cSoundDevice final : public ISoundDevice {
public:
    cSoundDevice(std::shared_ptr<cSoundCore> core, eSndDriver driver);

    eSndResult SetCooperativeLevel(int32_t level) override;
    eSndResult SetPrimaryFormat(const sSoundWaveFormat& format) override;
    eSndResult CreateBuffer(const sSoundBufferDesc& desc, ISoundBuffer** out) override;
    eSndResult Render(int16_t* out, uint32_t frames) override;
    void SimulateBufferLoss() override;
    void SimulateRemoval() override;
    void Release() override;

private:
    // Private, so a device can't live on the stack or be deleted from outside; Release is the way
    // to end it.
    ~cSoundDevice() override = default;

    // Also handed to each cSoundBuffer made by CreateBuffer, hence shared ownership.
    std::shared_ptr<cSoundCore> mCore;
    // Fixed at creation; Render works only when it is SND_DRIVER_PULL.
    eSndDriver mDriver;
    int32_t mCooperativeLevel = SND_COOP_NORMAL;
};

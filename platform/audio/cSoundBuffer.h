// Secondary buffer implementation (internal). Every field below the fixed ones is guarded
// by the core's mutex; the lock stage is written by the locking thread between Lock and
// Unlock without the mutex, and only read back by Unlock under it.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/ISoundBuffer.h"
#include "platform/audio/SoundMixer.h"

class cSoundCore;

class cSoundBuffer final : public ISoundBuffer {
public:
    // desc must be valid (see ISoundDevice::CreateBuffer); registers with the core.
    cSoundBuffer(std::shared_ptr<cSoundCore> core, const sSoundBufferDesc& desc);

    eSndResult Play(uint32_t flags) override;
    eSndResult Stop() override;
    eSndResult GetStatus(uint32_t* status) override;
    eSndResult GetCurrentPosition(uint32_t* play, uint32_t* write) override;
    eSndResult SetCurrentPosition(uint32_t offset) override;
    eSndResult Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                    uint32_t* bytes2) override;
    eSndResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) override;
    eSndResult Restore() override;
    eSndResult SetVolume(int32_t volume) override;
    eSndResult GetVolume(int32_t* volume) override;
    eSndResult SetPan(int32_t pan) override;
    eSndResult GetPan(int32_t* pan) override;
    eSndResult SetFrequency(uint32_t hz) override;
    eSndResult GetFrequency(uint32_t* hz) override;
    void Release() override;

    // For the core, with its mutex held.
    sSoundVoice& VoiceLocked() { return mVoice; }
    void LoseLocked();

private:
    ~cSoundBuffer() override;
    // Locks the core's mutex after checking that the device still answers.
    eSndResult Enter(std::unique_lock<std::mutex>& lock);
    void ApplyGainsLocked();

    // Fixed at creation
    std::shared_ptr<cSoundCore> mCore;
    const uint32_t mFlags;
    const uint32_t mBytes;
    const uint32_t mAlign;
    const uint32_t mRate;

    // Guarded by the core's mutex
    std::vector<uint8_t> mData;
    sSoundVoice mVoice;
    int32_t mVolume = SND_VOLUME_MAX;
    int32_t mPan = SND_PAN_CENTER;
    uint32_t mFrequency;
    bool mLost = false;
    bool mLocked = false;
    uint32_t mLockOffset = 0;
    uint32_t mLockBytes1 = 0;
    uint32_t mLockBytes2 = 0;

    // Written by the locking thread between Lock and Unlock
    std::vector<uint8_t> mStage;
};

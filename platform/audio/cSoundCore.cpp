// Device core: render loop in slices under the lock, buffer list, device state.
#include "platform/audio/cSoundCore.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/SoundMixer.h"
#include "platform/audio/cSoundBuffer.h"

cSoundCore::cSoundCore(std::unique_ptr<cSoundOutput> output) : mOutput(std::move(output)) {}

cSoundCore::~cSoundCore()
{
    // The callback holds a raw pointer to this core, so the output must close before the members
    // are destroyed.
    if (mOutput)
        mOutput->Close();
}

void cSoundCore::Render(int16_t* out, uint32_t frames)
{
    int32_t acc[SND_MIX_SLICE * 2];
    // A request of 1024 frames takes the lock four times, letting buffer calls in between slices.
    while (frames > 0) {
        uint32_t n = std::min(frames, SND_MIX_SLICE);
        std::memset(acc, 0, sizeof(int32_t) * 2 * n);
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (cSoundBuffer* b : mBuffers)
                osSndMixVoice(b->VoiceLocked(), acc, n);
        }
        // Clamping once after all voices are summed lets loud ones cancel out; acc is local, so no
        // lock is needed.
        osSndSaturate(acc, out, n);
        out += 2 * n;
        frames -= n;
    }
}

bool cSoundCore::PollAlive()
{
    if (mClosed.load() || mRemoved.load())
        return false;
    if (mOutput && !mOutput->IsAlive()) {
        Remove();
        return false;
    }
    return true;
}

bool cSoundCore::Start(std::string* error)
{
    if (!mOutput)
        return true;
    if (!mOutput->Open(this, error))
        return false;
    // Read only after Open, which sets it.
    mPeriodFrames = mOutput->PeriodFrames();
    mOutput->Start();
    return true;
}

void cSoundCore::Close()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, so a Play that already passed its check is stopped below and a
        // later one is refused.
        mClosed.store(true);
        StopAllLocked();
    }
    // Outside the mutex: closing waits for a running callback, and that callback may be waiting
    // for the mutex in Render.
    if (mOutput)
        mOutput->Close();
}

void cSoundCore::LoseBuffers()
{
    std::lock_guard<std::mutex> lock(mutex);
    for (cSoundBuffer* b : mBuffers)
        b->LoseLocked();
}

void cSoundCore::Remove()
{
    std::lock_guard<std::mutex> lock(mutex);
    // Later polls return on this flag without asking the output again.
    mRemoved.store(true);
    StopAllLocked();
}

void cSoundCore::AddBuffer(cSoundBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(mutex);
    mBuffers.push_back(buffer);
}

void cSoundCore::RemoveBuffer(cSoundBuffer* buffer)
{
    std::lock_guard<std::mutex> lock(mutex);
    mBuffers.erase(std::remove(mBuffers.begin(), mBuffers.end(), buffer), mBuffers.end());
}

void cSoundCore::StopAllLocked()
{
    for (cSoundBuffer* b : mBuffers)
        b->VoiceLocked().playing = false;
}

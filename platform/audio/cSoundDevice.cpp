// Sound device: creation with a driver, buffer validation, pull rendering, test hooks.
#include "platform/audio/cSoundDevice.h"

#include <new>

#include "platform/audio/cSdlSoundOutput.h"
#include "platform/audio/cSoundBuffer.h"
#include "platform/audio/cSoundCore.h"

namespace {

// Holds descriptions to mono or stereo, 8 or 16 bits. blockAlign must agree with the other fields:
// 16-bit stereo needs 2 * 16 / 8 = 4.
bool playableFormat(const sSoundWaveFormat& f)
{
    return f.formatTag == SND_FORMAT_PCM && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.samplesPerSec >= SND_FREQUENCY_MIN && f.samplesPerSec <= SND_FREQUENCY_MAX &&
           f.blockAlign == f.channels * f.bitsPerSample / 8;
}

} // namespace

cSoundDevice::cSoundDevice(std::shared_ptr<cSoundCore> core, eSndDriver driver)
    : mCore(std::move(core)), mDriver(driver)
{
}

eSndResult cSoundDevice::SetCooperativeLevel(int32_t level)
{
    if (level != SND_COOP_NORMAL && level != SND_COOP_PRIORITY)
        return SND_ERR_INVALIDPARAM;
    mCooperativeLevel = level;
    return SND_OK;
}

eSndResult cSoundDevice::SetPrimaryFormat(const sSoundWaveFormat& format)
{
    // Nothing is stored or converted here: the mixer's format is fixed, so the call only confirms
    // that the caller asked for exactly that.
    bool mixFormat = format.formatTag == SND_FORMAT_PCM && format.channels == SND_MIX_CHANNELS &&
                     format.samplesPerSec == SND_MIX_RATE && format.bitsPerSample == SND_MIX_BITS;
    return mixFormat ? SND_OK : SND_ERR_BADFORMAT;
}

eSndResult cSoundDevice::CreateBuffer(const sSoundBufferDesc& desc, ISoundBuffer** out)
{
    // Past this check *out is cleared, so a caller that ignores the error code finds null after a
    // later failure.
    if (!out)
        return SND_ERR_INVALIDPARAM;
    *out = nullptr;
    if (desc.flags & SND_BUF_PRIMARY)
        return SND_ERR_INVALIDPARAM;
    if (!playableFormat(desc.format))
        return SND_ERR_BADFORMAT;
    // The format check came first, so blockAlign is at least 1 here and a buffer of zero bytes is
    // refused.
    if (desc.bufferBytes < desc.format.blockAlign || desc.bufferBytes > SND_BUFFER_MAX_BYTES) {
        return SND_ERR_INVALIDPARAM;
    }
    if (!mCore->PollAlive())
        return SND_ERR_NODRIVER;
    // Callers get result codes, so an allocation failure is turned into one instead of leaving as
    // an exception.
    try {
        *out = new cSoundBuffer(mCore, desc);
    } catch (const std::bad_alloc&) {
        return SND_ERR_OUTOFMEMORY;
    }
    return SND_OK;
}

eSndResult cSoundDevice::Render(int16_t* out, uint32_t frames)
{
    if (mDriver != SND_DRIVER_PULL)
        return SND_ERR_INVALIDCALL;
    // A null out is accepted when frames is 0, since nothing is to be written.
    if (!out && frames)
        return SND_ERR_INVALIDPARAM;
    mCore->Render(out, frames);
    return SND_OK;
}

void cSoundDevice::SimulateBufferLoss()
{
    mCore->LoseBuffers();
}

void cSoundDevice::SimulateRemoval()
{
    mCore->Remove();
}

void cSoundDevice::Release()
{
    // The core is shared, so dropping this device's reference need not destroy it; it is closed
    // explicitly. After the delete no member may be touched.
    mCore->Close();
    delete this;
}

ISoundDevice* osCreateSoundDevice(eSndDriver driver, std::string* error)
{
    // Stays null for the pull driver, where the caller fetches frames through Render.
    std::unique_ptr<cSoundOutput> output;
    if (driver == SND_DRIVER_SDL)
        output = std::make_unique<cSdlSoundOutput>();
    else if (driver != SND_DRIVER_PULL) {
        if (error)
            *error = "unknown sound driver";
        return nullptr;
    }
    auto core = std::make_shared<cSoundCore>(std::move(output));
    // On failure the local shared_ptr goes out of scope and releases the core together with its
    // output.
    if (!core->Start(error))
        return nullptr;
    return new cSoundDevice(std::move(core), driver);
}

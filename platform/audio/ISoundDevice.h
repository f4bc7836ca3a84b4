// The sound device: makes secondary buffers and mixes every playing one into 44100 Hz
// stereo 16-bit output, either for SDL's audio callback or on request (pull driver).
//
//   ISoundDevice* dev = osCreateSoundDevice(SND_DRIVER_SDL, &why);  // null: no sound
//   dev->CreateBuffer(desc, &buf); buf->Lock(...); ...; buf->Unlock(...); buf->Play(0);
//   buf->Release(); dev->Release();
//
// Thread safety: every call of the device and its buffers may come from any thread while
// the mixer runs; see platform/audio/README.md for the locking.
#pragma once

#include <string>

#include "platform/audio/ISoundBuffer.h"
#include "platform/audio/SoundTypes.h"

enum eSndDriver {
    SND_DRIVER_SDL,  // SDL's audio output (driver chosen by SDL, e.g. SDL_AUDIODRIVER)
    SND_DRIVER_PULL, // no output: the caller renders frames with Render (tests, tools)
};

class ISoundDevice {
public:
    // Stored only; the device never takes the output exclusively. SND_COOP_* levels.
    virtual eSndResult SetCooperativeLevel(int32_t level) = 0;
    // The output format is fixed: SND_OK for PCM 44100 Hz, 2 channels, 16 bits,
    // SND_ERR_BADFORMAT for anything else.
    virtual eSndResult SetPrimaryFormat(const sSoundWaveFormat& format) = 0;
    // New stopped buffer filled with silence, volume 0, pan 0, the format's frequency.
    // SND_ERR_INVALIDPARAM for a null out, a size below one frame or above
    // SND_BUFFER_MAX_BYTES, or SND_BUF_PRIMARY; SND_ERR_BADFORMAT for an unplayable format;
    // SND_ERR_OUTOFMEMORY; SND_ERR_NODRIVER once the output is gone.
    virtual eSndResult CreateBuffer(const sSoundBufferDesc& desc, ISoundBuffer** out) = 0;

    // Pull driver only: mixes the next `frames` output frames (interleaved left/right
    // int16) into out and advances every playing buffer. SND_ERR_INVALIDCALL on an SDL
    // device, where SDL's callback pulls instead.
    virtual eSndResult Render(int16_t* out, uint32_t frames) = 0;

    // Test hooks. SimulateBufferLoss: every buffer stops and reports lost until Restore.
    // SimulateRemoval: the output goes away as when SDL reports its device removed:
    // buffers stop, GetStatus and the other calls answer SND_ERR_NODRIVER.
    virtual void SimulateBufferLoss() = 0;
    virtual void SimulateRemoval() = 0;

    // Stops the output and frees the device. Buffers still alive stay valid objects that
    // answer SND_ERR_NODRIVER; they are freed with their own Release.
    virtual void Release() = 0;

protected:
    virtual ~ISoundDevice() = default;
};

// Opens the device with the given driver; null when the output cannot be opened (no sound
// card, no SDL audio driver), with the reason in *error when error is not null.
ISoundDevice* osCreateSoundDevice(eSndDriver driver, std::string* error = nullptr);

// SDL2 audio output: opens the default device with a callback that renders the mix.
#include "platform/audio/cSdlSoundOutput.h"

#include <SDL.h>

#include "platform/audio/cSoundCore.h"
#include "platform/audio/SoundTypes.h"

namespace {

constexpr uint16_t kCallbackFrames = 1024;

void SDLCALL audioCallback(void* user, Uint8* stream, int len)
{
    // len counts bytes and a stereo 16-bit frame takes 4, so a request of 4096 bytes renders 1024
    // frames.
    static_cast<cSoundCore*>(user)->Render(reinterpret_cast<int16_t*>(stream),
                                           uint32_t(len) / (SND_MIX_CHANNELS * 2));
}

} // namespace

cSdlSoundOutput::~cSdlSoundOutput()
{
    Close();
}

bool cSdlSoundOutput::Open(cSoundCore* core, std::string* error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    // From here on Close owes SDL one SDL_QuitSubSystem, also when opening the device fails below.
    mSubsystem = true;
    SDL_AudioSpec want{};
    want.freq = int(SND_MIX_RATE);
    want.format = AUDIO_S16SYS;
    want.channels = uint8_t(SND_MIX_CHANNELS);
    want.samples = kCallbackFrames;
    want.callback = audioCallback;
    want.userdata = core;
    SDL_AudioSpec have{};
    // The final 0 allows no format changes: SDL converts for the hardware if needed, so the
    // callback can count on the wanted format. The device opens paused and stays silent until
    // Start.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        if (error)
            *error = SDL_GetError();
        Close();
        return false;
    }
    mPeriod = have.samples ? have.samples : kCallbackFrames;
    mDevice.store(dev);
    return true;
}

void cSdlSoundOutput::Start()
{
    if (uint32_t dev = mDevice.load())
        SDL_PauseAudioDevice(dev, 0);
}

bool cSdlSoundOutput::IsAlive() const
{
    uint32_t dev = mDevice.load();
    return dev != 0 && SDL_GetAudioDeviceStatus(dev) != SDL_AUDIO_STOPPED;
}

void cSdlSoundOutput::Close()
{
    // The exchange leaves 0 behind, so a repeated Close, such as the destructor's, does not close
    // the device twice.
    if (uint32_t dev = mDevice.exchange(0))
        SDL_CloseAudioDevice(dev);
    if (mSubsystem) {
        mSubsystem = false;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

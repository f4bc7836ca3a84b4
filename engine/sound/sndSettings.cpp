// Volume, pan, frequency, master volumes and the fade time.
#include "engine/sound/sndApi.h"
#include "engine/sound/sndInternal.h"

#include <algorithm>
#include <cmath>

// Stores the settings of each sound and passes them to the device. Each sndSet function checks or
// limits its value, keeps it in the sound, and calls the matching sndApply function, which does
// nothing without a buffer. The stored value is not lost then, as sndStartInternal applies all
// three once the sound plays.
float sndMasterVolume(int kind)
{
    return kind >= 0 && kind < SND_KIND_COUNT ? sndLib().masterVolume[kind] : 1.0f;
}

void sndApplyVolume(sSound* sound, float volume)
{
    if (!(volume >= 0.0f)) // negative or not a number
        return;
    sSoundVariant* v = sound->Current();
    if (!v || !v->buffer)
        return;
    const int level = sndVolumeLevel(*v, volume, sndMasterVolume(sound->Kind()));
    v->buffer->SetVolume(sndLevelToVolume(level));
}

void sndApplyPan(sSound* sound)
{
    sSoundVariant* v = sound->Current();
    // The variant scales the pan: factor 0.5 with pan -1 gives -0.5, and factor 0 keeps the sound
    // in the centre.
    if (v && v->buffer)
        v->buffer->SetPan(sndPanToDirectSound(v->panFactor * sound->pan));
}

void sndApplyFrequency(sSound* sound)
{
    sSoundVariant* v = sound->Current();
    if (v && v->buffer && sound->frequency > 0.0f)
        v->buffer->SetFrequency(sndFrequencyToHz(sound->frequency));
}

void sndSetVolume(sSound* sound, float volume)
{
    // std::clamp would let a NaN through, so it is refused before it can be stored.
    if (!sound || std::isnan(volume))
        return;
    cSndLock lock;
    sound->volume = std::clamp(volume, 0.0f, 1.0f);
    sndApplyVolume(sound, sound->volume);
}

void sndSetPan(sSound* sound, float pan)
{
    if (!sound || std::isnan(pan))
        return;
    cSndLock lock;
    sound->pan = std::clamp(pan, -1.0f, 1.0f);
    sndApplyPan(sound);
}

void sndSetFrequency(sSound* sound, float factor)
{
    if (!sound)
        return;
    cSndLock lock;
    // Stored without limits; sndApplyFrequency skips values that are not above zero, and the
    // buffer then keeps its rate.
    sound->frequency = factor;
    sndApplyFrequency(sound);
}

float sndGetVolume(sSound* sound)
{
    if (!sound)
        return 1.0f;
    cSndLock lock;
    return sound->volume;
}

const char* sndGetName(sSound* sound)
{
    // The text belongs to the sound, so the pointer must not outlive it.
    return sound ? sound->name.c_str() : "";
}

int sndGetFadeFlags(sSound* sound)
{
    if (!sound)
        return 0;
    cSndLock lock;
    return sound->FadeMode();
}

void sndSetMasterVolume(float volume, int kind)
{
    if (kind < 0 || kind >= SND_KIND_COUNT || std::isnan(volume))
        return;
    cSndLock lock;
    sSndLibrary& lib = sndLib();
    lib.masterVolume[kind] = std::clamp(volume, 0.0f, 1.0f);
    // A sound's level includes the master volume, so sounds of this kind are set again from their
    // own stored volume.
    for (sSound* s : lib.list) {
        if (s && s->Kind() == kind)
            sndApplyVolume(s, s->volume);
    }
}

void sndSetFadeTime(int ms)
{
    cSndLock lock;
    const int cut = ms / 50 * 50; // towards zero
    // Steps of 50 ms: 120 becomes 100, while 49 or a negative time is cut to zero or less and
    // gives 1000.
    sndLib().fadeTime = cut <= 0 ? 1000 : cut;
}

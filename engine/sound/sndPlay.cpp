// Sounds by name: lookup, file sounds, copies per play, sndPlay.
#include "engine/base/strText.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndInternal.h"

#include <cstring>

namespace {

// Turns a name into a sound that can be started. A name is looked up among the registered sounds,
// and a match is cloned so that several plays can overlap, while a sound flagged to play once is
// handed out itself. An unknown name ending in wav or ogg becomes a new sound of that file. The
// play functions mark the result automatic, so a later play call frees it once it has ended.
bool isSoundFileName(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot && (strCompareNoCase(dot + 1, "wav") == 0 || strCompareNoCase(dot + 1, "ogg") == 0);
}

// The sound the play calls start, after the finished automatic sounds are freed: null for no
// name, a kind whose master volume is off, or no such sound; marked automatic (freed when it
// ends) unless it plays once. Called with the lock held.
sSound* getAutoSound(const char* name, int kind)
{
    sndFreeFinishedAuto();
    if (!name || !name[0] || sndMasterVolume(kind) < 0.01f)
        return nullptr;
    sSound* sound = sndGetSound(name, kind);
    // An automatic sound that is not playing yet looks finished to sndFreeFinishedAuto. The caller
    // must therefore hold the lock from here until sndStart.
    if (sound && !(sound->flags & SND_FLAG_ONCE))
        sound->flags |= SND_FLAG_AUTO;
    return sound;
}

} // namespace

// Copies the settings and each variant's description, then opens every variant anew, so the copy
// does not take over the source's buffers or readers. The copy is listed before it is filled,
// which works because the lock is held to the end.
sSound* sndCloneSound(sSound* source, int kind)
{
    if (!source)
        return nullptr;
    cSndLock lock;
    const int count = source->VariantCount();
    sSound* copy = sndNewSound(source->name, count > 1 ? SND_MAX_VARIANTS : 1);
    copy->isCopy = true;
    sndRegister(copy);
    copy->SetKind(kind);
    // Only these two flags carry over; playing, paused and automatic belong to the source's own
    // run.
    copy->flags |= source->flags & (SND_FLAG_LOOP | SND_FLAG_ONCE);
    copy->SetVariantCount(count);
    copy->SetVariantIndex(0);
    copy->volume = source->volume;
    copy->frequency = source->frequency;
    copy->pan = source->pan;
    for (int i = 0; i < count && i < copy->variantRoom && i < source->variantRoom; ++i) {
        const sSoundVariant& from = source->variants[i];
        sSoundVariant& to = copy->variants[i];
        to.radius = from.radius;
        to.fileName = from.fileName;
        to.minVolume = from.minVolume;
        to.maxVolume = from.maxVolume;
        to.minFrequency = from.minFrequency;
        to.maxFrequency = from.maxFrequency;
        to.panFactor = from.panFactor;
        to.length = 0.0;
        sndOpenVariant(&to, kind);
    }
    copy->SetVariantIndex(sndChooseVariant(count));
    return copy;
}

sSound* sndGetSound(const char* name, int kind)
{
    if (!name || !name[0])
        return nullptr;
    cSndLock lock;
    if (sSound* found = sndFindSound(name)) {
        if (!(found->flags & SND_FLAG_ONCE))
            return sndCloneSound(found, kind);
        // There is just one instance of such a sound, so a second request during its play gets
        // null.
        return sndIsPlaying(found) ? nullptr : found;
    }
    if (!isSoundFileName(name))
        return nullptr;
    sSound* sound = sndNewSound(name, 1);
    sound->SetKind(kind);
    sound->variants[0].fileName = name;
    sndRegister(sound);
    sndOpenVariant(&sound->variants[0], kind);
    return sound;
}

sSound* sndPlayEx(const char* name, int kind, float volume, float pan, float frequency)
{
    cSndLock lock;
    sSound* sound = getAutoSound(name, kind);
    if (!sound)
        return nullptr;
    // A negative volume or frequency leaves the sound's own value, while pan is set in any case.
    if (volume >= 0.0f)
        sndSetVolume(sound, volume);
    if (frequency >= 0.0f)
        sndSetFrequency(sound, frequency);
    sndSetPan(sound, pan);
    // Loop 0 clears the loop flag, so a sound played this way ends even if its script asked for
    // looping.
    sndStart(sound, 0);
    return sound;
}

sSound* sndPlay(const char* name, int kind)
{
    cSndLock lock;
    sSound* sound = getAutoSound(name, kind);
    if (sound)
        sndStart(sound, 0);
    return sound;
}

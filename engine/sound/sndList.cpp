// The sound list: registration, lookup and freeing. The list changes only under the sound
// lock, so the refill pass (which holds it throughout) never sees a slot change.
#include "engine/base/strText.h"
#include "engine/sound/CFileSND.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndInternal.h"

// Builds sounds, keeps them in one shared list of slots, finds them by name and frees them.
// Freeing empties a slot in place instead of closing the gap, and registration fills the first
// empty slot before the list grows, so a loop over the list must expect null. The functions that
// take the sound lock also call one another, so the lock has to nest.
sSound* sndNewSound(const char* name, int variantRoom)
{
    sSound* sound = new sSound();
    sound->name = name;
    sound->variantRoom = variantRoom;
    sound->variants = new sSoundVariant[variantRoom];
    sound->SetVariantCount(1);
    return sound;
}

void sndRegister(sSound* sound)
{
    cSndLock lock;
    sSndLibrary& lib = sndLib();
    for (sSound*& slot : lib.list) {
        if (!slot) {
            slot = sound;
            return;
        }
    }
    // A full list raises its planned capacity by half, so 64 becomes 96.
    if (lib.list.size() >= lib.listCapacity)
        lib.listCapacity += lib.listCapacity / 2;
    lib.list.reserve(lib.listCapacity);
    lib.list.push_back(sound);
}

bool sndIsListed(const sSound* sound)
{
    // Emptied slots hold null, so a null argument would otherwise match one of them. The loop
    // compares addresses and never reads the sound, and it relies on the caller for the lock.
    if (!sound)
        return false;
    for (const sSound* s : sndLib().list) {
        if (s == sound)
            return true;
    }
    return false;
}

sSound* sndFindSound(const char* name)
{
    if (!name)
        return nullptr;
    cSndLock lock;
    for (sSound* s : sndLib().list) {
        if (s && !s->isCopy && strCompareNoCase(s->name, name) == 0)
            return s;
    }
    return nullptr;
}

void sndDeleteSound(sSound* sound)
{
    // Walks the allocated room, not the variant count, so that every array element is released.
    for (int i = 0; i < sound->variantRoom; ++i) {
        sSoundVariant& v = sound->variants[i];
        if (v.buffer)
            v.buffer->Stop();
        sndReleaseVariant(&v);
    }
    delete[] sound->variants;
    delete sound;
}

void sndFreeSound(sSound* sound)
{
    if (!sound)
        return;
    cSndLock lock;
    sSndLibrary& lib = sndLib();
    bool listed = false;
    for (sSound*& slot : lib.list) {
        if (slot == sound) {
            slot = nullptr;
            listed = true;
            break;
        }
    }
    if (!listed)
        return; // not ours (or freed already)
    sndDropCalls(sound);
    sndMusicForget(sound);
    sndDeleteSound(sound);
}

// A sound paused by deactivation still counts as playing.
static bool sndStillPlays(sSound* sound)
{
    // Pausing stops the buffer and clears the playing flag, so without this test a paused
    // automatic sound would look finished and be freed before activation.
    if (sound->flags & SND_FLAG_PAUSED)
        return true;
    sSoundVariant* v = sound->Current();
    if (!v || !v->buffer)
        return (sound->flags & SND_FLAG_PLAYING) != 0;
    uint32_t status = 0;
    return v->buffer->GetStatus(&status) == SND_OK && (status & SND_STATUS_PLAYING);
}

void sndFreeFinishedAuto()
{
    cSndLock lock;
    sSndLibrary& lib = sndLib();
    // sndFreeSound only nulls the slot, so the index stays valid while sounds are freed.
    for (size_t i = lib.list.size(); i-- > 0;) {
        sSound* s = lib.list[i];
        if (s && (s->flags & SND_FLAG_AUTO) && !sndStillPlays(s))
            sndFreeSound(s);
    }
}

// The library's life: lock, device, streaming thread.
#include "engine/base/gSynchMutex.h"
#include "engine/base/logMessage.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndDevice.h"
#include "engine/sound/sndInternal.h"

#include <string>

// Owns the library's single state and brings its parts up and down in a fixed order. sndInit makes
// the lock first, then the device, then the streaming thread; sndDone stops the thread first, then
// frees the sounds, the device and at last the lock. A repeated sndInit keeps the parts that
// already exist.
sSndLibrary& sndLib()
{
    static sSndLibrary library;
    return library;
}

// The mutex pointer is remembered, so the destructor unlocks exactly what was locked here, or
// nothing if there was no lock yet.
cSndLock::cSndLock() : m_lock(sndLib().lock)
{
    if (m_lock)
        m_lock->Lock(-1);
}

cSndLock::~cSndLock()
{
    if (m_lock)
        m_lock->Unlock();
}

void sndSetDriver(eSndDriver driver, bool streamThread)
{
    sndLib().driver = driver;
    sndLib().startThread = streamThread;
}

ISoundDevice* sndGetDevice()
{
    return sndLib().device;
}

void sndInit(void* window)
{
    sSndLibrary& lib = sndLib();
    lib.window = window;
    if (!lib.lock)
        lib.lock = new gSynchMutex();
    sndCreateDevice();
    if (!lib.thread && lib.startThread)
        sndStartStreamThread();
}

bool sndIsInit()
{
    cSndLock lock;
    return sndLib().device != nullptr;
}

void sndCreateDevice()
{
    cSndLock lock;
    sSndLibrary& lib = sndLib();
    if (lib.device)
        return;
    std::string why;
    lib.device = osCreateSoundDevice(lib.driver, &why);
    if (!lib.device)
        return;
    dbgPrintf("Device was created");
    lib.device->SetCooperativeLevel(SND_COOP_PRIORITY);
    lib.device->SetPrimaryFormat(osSoundPcmFormat(SND_MIX_CHANNELS, SND_MIX_RATE, SND_MIX_BITS));
}

void sndReleaseDevice()
{
    sSndLibrary& lib = sndLib();
    for (sSound* sound : lib.list) {
        if (!sound)
            continue;
        // Goes over the whole room, not the variant count, so no slot keeps a buffer of the
        // released device. Readers and list entries stay.
        for (int i = 0; i < sound->variantRoom; ++i) {
            if (sound->variants[i].buffer) {
                sound->variants[i].buffer->Release();
                sound->variants[i].buffer = nullptr;
            }
        }
    }
    if (lib.device) {
        lib.device->Release();
        lib.device = nullptr;
    }
}

void sndDone()
{
    sSndLibrary& lib = sndLib();
    // Called before the lock is taken: joining a thread that waits for a lock held here would
    // never end.
    sndStopStreamThread();
    {
        cSndLock lock;
        for (size_t i = lib.list.size(); i-- > 0;)
            sndFreeSound(lib.list[i]);
        lib.list.clear();
        lib.calls.clear();
        if (lib.device) {
            lib.device->SetCooperativeLevel(SND_COOP_NORMAL);
            lib.device->Release();
            lib.device = nullptr;
        }
    }
    // The block above has ended, so its cSndLock has unlocked the mutex before it is deleted.
    delete lib.lock;
    lib.lock = nullptr;
}

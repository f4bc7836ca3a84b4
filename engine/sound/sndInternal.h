// Inside the sound library: its state and the steps the snd* functions share. Every
// function here expects the sound lock to be held (cSndLock) unless it says otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/sound/sSound.h"
#include "platform/audio/ISoundDevice.h"

class gSynchMutex;
struct osThread;

constexpr uint32_t kSndStreamBufferBytes = 131072;
constexpr uint64_t kSndStaticMaxBytes = 1048576;
constexpr uint32_t kSndBufferControls =
    SND_BUF_CTRLFREQUENCY | SND_BUF_CTRLPAN | SND_BUF_CTRLVOLUME | SND_BUF_GLOBALFOCUS; // 0x80E0
constexpr int kSndListStartCapacity = 600;

struct sSndQueuedCall {
    sndFadeCallback callback;
    sSound* sound;
};

struct sSndLibrary {
    eSndDriver driver = SND_DRIVER_SDL;
    bool startThread = true;
    ISoundDevice* device = nullptr;
    void* window = nullptr;
    gSynchMutex* lock = nullptr;
    osThread* thread = nullptr;
    std::vector<sSound*> list; // null slots are reused from the front
    size_t listCapacity = kSndListStartCapacity;
    float masterVolume[SND_KIND_COUNT] = {1.0f, 1.0f, 1.0f};
    int fadeTime = 1000;
    uint32_t chooser = 125423;         // variant chooser state
    uint32_t lastRefill = 0;           // engine clock ms of the last refill pass
    std::vector<sSndQueuedCall> calls; // callbacks for the main thread
};

sSndLibrary& sndLib();

// Holds the sound lock for its scope (nothing before sndInit made the lock).
class cSndLock {
public:
    cSndLock();
    ~cSndLock();
    cSndLock(const cSndLock&) = delete;
    cSndLock& operator=(const cSndLock&) = delete;

private:
    gSynchMutex* m_lock;
};

// --- List (sndList.cpp) ---------------------------------------------------------------------
sSound* sndNewSound(const char* name, int variantRoom); // not listed yet
void sndRegister(sSound* sound); // first null slot, else appended (room grows by half)
bool sndIsListed(const sSound* sound);
void sndFreeFinishedAuto();         // automatic sounds that no longer play, from the end
void sndDeleteSound(sSound* sound); // buffers, readers, then the object (not the slot)

// --- Curves (sndCurves.cpp), pure ---------------------------------------------------------
int sndNearest(double value);    // halves to even
int sndLevelToVolume(int level); // 0..255 -> hundredths of a dB
int sndVolumeLevel(const sSoundVariant& variant, float volume, float master); // 0..255
int sndPanToDirectSound(float pan);
uint32_t sndFrequencyToHz(float factor);

// --- Buffers (sndBuffer.cpp) --------------------------------------------------------------
bool sndCreateBuffer(sSoundVariant* variant, uint32_t size, uint32_t flags);
bool sndFillBuffer(sSoundVariant* variant, uint32_t offset, uint32_t bytes, bool loop);
void sndLoadVariantBuffer(sSoundVariant* variant, int kind, bool keepReader);
void sndOpenVariant(sSoundVariant* variant, int kind);
void sndReleaseVariant(sSoundVariant* variant); // buffer and reader
void sndReleaseDevice();                        // every buffer, then the device
// False when the buffer's status cannot be read (the device is then released); stops the
// sound when its variant has neither buffer nor reader.
void sndCheckBuffer(sSound* sound, sSoundVariant* variant);

// --- Playback (sndPlayback.cpp) -----------------------------------------------------------
void sndStartInternal(sSound* sound);
void sndStopInternal(sSound* sound);
void sndApplyVolume(sSound* sound, float volume);
void sndApplyPan(sSound* sound);
void sndApplyFrequency(sSound* sound);
int sndChooseVariant(int count); // the variant chooser

// --- Streams and envelopes (sndStream.cpp, sndEnvelope.cpp) --------------------------------
void sndRefill(sSound* sound);
void sndUpdateEnvelope(sSound* sound, int elapsedMs);
void sndQueueCall(sndFadeCallback callback, sSound* sound);
void sndDropCalls(const sSound* sound); // a freed sound gets no callback
void sndRunQueuedCalls();               // main thread, without the lock
void sndStartStreamThread();
void sndStopStreamThread(); // without the lock

// True while the current variant's buffer plays (without a buffer: the playing bit).
bool sndBufferPlays(sSound* sound);
float sndMasterVolume(int kind); // 1 for a kind without a master

// --- Scripts and music (sndScript.cpp, sndMusic.cpp) ---------------------------------------
// The current variant of sound from a script section (file, volume range, pan, frequency, r).
void sndLoadVariant(const char* script, const char* section, sSound* sound);
bool sndSameFileName(const char* a, const char* b); // ASCII case ignored, '/' equals '\'
void sndMusicForget(const sSound* sound);           // a freed sound is no longer the track

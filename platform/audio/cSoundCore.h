// The device core shared by the device and its buffers (internal): the lock, the buffer
// list, the output, and the render loop that the output's thread or the caller runs.
//
// Locking: `mutex` guards the buffer list, every buffer's state and sample data, and the
// lost/removed state. Callers hold it for short, bounded work (a field change, one memcpy
// in Lock/Unlock); the render loop holds it for one slice of SND_MIX_SLICE frames at a
// time, so neither side waits long for the other. No lock is held while SDL is called.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/cSoundOutput.h"

class cSoundBuffer;

class cSoundCore {
public:
    explicit cSoundCore(std::unique_ptr<cSoundOutput> output);
    ~cSoundCore();

    // Mixes `frames` output frames of every playing buffer into out (interleaved int16).
    void Render(int16_t* out, uint32_t frames);

    // False once the device was released or its output went away; polls the output and,
    // when it died, stops every buffer. Call without holding `mutex`.
    bool PollAlive();
    // The same without polling; call with `mutex` held.
    bool AliveLocked() const { return !mClosed.load() && !mRemoved.load(); }

    // Output frames pulled at once; the write cursor leads the play cursor by this much.
    uint32_t PeriodFrames() const { return mPeriodFrames; }

    // Opens and starts the output (when there is one). False with *error on failure.
    bool Start(std::string* error);
    // Device release: every buffer stops, the output closes.
    void Close();
    // Every buffer stops and reports lost.
    void LoseBuffers();
    // The output is gone: every buffer stops, calls answer SND_ERR_NODRIVER.
    void Remove();

    void AddBuffer(cSoundBuffer* buffer);    // takes `mutex`
    void RemoveBuffer(cSoundBuffer* buffer); // takes `mutex`

    std::mutex mutex;

private:
    void StopAllLocked();

    std::unique_ptr<cSoundOutput> mOutput; // null for the pull driver
    uint32_t mPeriodFrames = 1024;
    std::atomic<bool> mClosed{false};
    std::atomic<bool> mRemoved{false};
    std::vector<cSoundBuffer*> mBuffers;
};

// Streaming: the refill pass (main loop every 50 ms, streaming thread every 100 ms) and
// the streaming thread. The pass holds the sound lock from its first sound to its last.
#include "engine/base/logMessage.h"
#include "engine/sound/CFileSND.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndInternal.h"
#include "platform/os/osClock.h"
#include "platform/os/osThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Keeps streamed sounds supplied with data from two callers, the main loop and a dedicated thread,
// which share one time stamp. Whoever finds enough time gone does the pass, so the thread takes
// over mainly when the main loop is late. Each pass measures how far every buffer has played and
// writes new data over that stretch. Queued calls run only outside the streaming thread.
constexpr uint32_t kMainLoopPeriodMs = 50;
constexpr uint32_t kThreadPeriodMs = 100;

thread_local bool tlStreamThread = false; // set on the streaming thread only

std::mutex gStopMutex;
std::condition_variable gStopSignal;
bool gStopRequested = false;

void streamThreadBody()
{
    tlStreamThread = true;
    for (;;) {
        sndUpdateStreams(true);
        std::unique_lock<std::mutex> wait(gStopMutex);
        // Sleeps for one period but wakes at once on a stop. The predicate also catches a stop
        // requested before the wait began.
        if (gStopSignal.wait_for(wait, std::chrono::milliseconds(kThreadPeriodMs),
                                 [] { return gStopRequested; }))
            return;
    }
}

} // namespace

void sndStartStreamThread()
{
    {
        std::lock_guard<std::mutex> guard(gStopMutex);
        // Still set from an earlier stop, it would end the new thread after a single pass.
        gStopRequested = false;
    }
    sndLib().thread = osThreadCreate(streamThreadBody, OS_THREAD_PRIORITY_TIME_CRITICAL);
}

// The caller must not hold the sound lock: the thread may be waiting for it inside
// sndUpdateStreams, and the join would never return.
void sndStopStreamThread()
{
    sSndLibrary& lib = sndLib();
    if (!lib.thread)
        return;
    {
        std::lock_guard<std::mutex> guard(gStopMutex);
        gStopRequested = true;
    }
    gStopSignal.notify_all();
    osThreadJoin(lib.thread);
    lib.thread = nullptr;
}

void sndRefill(sSound* sound)
{
    if (!(sound->flags & SND_FLAG_PLAYING))
        return;
    sSoundVariant* v = sound->Current();
    if (!v || !v->reader)
        return;
    if (!v->buffer && sndLib().device) {
        sndLoadVariantBuffer(v, sound->Kind(), true);
        if (v->buffer) {
            dbgPrintf("Wow! Buffer re-created");
            sndStartInternal(sound);
        }
    }
    if (v->buffer) {
        const uint64_t size = v->bufferSize;
        uint32_t cursor = 0;
        if (v->buffer->GetCurrentPosition(&cursor, nullptr) == SND_OK) {
            // The cursor is a place in the ring, the counter a running total. With size 1000, 900
            // played and the cursor at 100, the step is 100 + 1000 - 900 = 200. A pass must come
            // within one turn of the ring, since a full extra turn cannot be seen.
            const uint64_t last = v->bytesPlayed % size;
            v->bytesPlayed += cursor >= last ? cursor - last : cursor + size - last;
            const uint64_t from = v->bytesWritten % size;
            uint64_t to = v->bytesPlayed % size;
            // Unwraps the end so the length is right across the ring's edge: from 900 to 100
            // becomes 900 to 1100, 200 bytes. Equal positions mean nothing to fill.
            if (to < from)
                to += size;
            if (to > from && !sndFillBuffer(v, uint32_t(from), uint32_t(to - from),
                                            sound->flags & SND_FLAG_LOOP))
                sndCheckBuffer(sound, v);
        } else {
            sndCheckBuffer(sound, v);
        }
        if (v->buffer) {
            sndUpdateEnvelope(sound, int(kThreadPeriodMs));
            return;
        }
    }
    if (v->reader) { // no buffer: time goes on as if it played
        v->bytesWritten += kSndStreamBufferBytes;
        v->bytesPlayed += kSndStreamBufferBytes;
        sndUpdateEnvelope(sound, int(kThreadPeriodMs));
    }
}

void sndUpdateStreams(bool forced)
{
    {
        cSndLock lock;
        sSndLibrary& lib = sndLib();
        const uint32_t now = osTimeMs();   // the counter the engine clock (appGetTime) reads
        // Unsigned subtraction stays right when the millisecond counter wraps.
        const uint32_t since = now - lib.lastRefill;
        // After 60 ms the main loop refills but the thread (forced) does not; after 120 ms either
        // may.
        if (since >= kMainLoopPeriodMs && !(forced && since < kThreadPeriodMs)) {
            lib.lastRefill = now;
            for (size_t i = 0; i < lib.list.size(); ++i) {
                sSound* s = lib.list[i];
                if (s && (s->flags & SND_FLAG_UPDATE))
                    sndRefill(s);
            }
        }
    }
    // Outside the block above, so this function's lock is already released when the callbacks run.
    if (!tlStreamThread)
        sndRunQueuedCalls();
}

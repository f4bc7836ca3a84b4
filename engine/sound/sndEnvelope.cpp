// Fade envelopes of streamed sounds, and the callbacks they end with, which run on the
// main thread from its next refill call.
#include "engine/sound/CFileSND.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndInternal.h"

#include <algorithm>

namespace {

// Moves fades forward and reports their end. sndFade arms a sound, sndUpdateEnvelope then takes
// the elapsed time off and sets the buffer volume, and an ended envelope puts its callback into
// the library's queue. sndRunQueuedCalls later empties that queue without the lock, while
// sndDropCalls removes the entries of one sound.
constexpr int kFadeNowBits = SND_FADE_IN | SND_FADE_OUT | SND_FADE_END_TIMED | SND_FADE_END_PLAYED;

// The per-pass bits survive: mode 5 (in at every pass, in now) becomes 1.
void clearFadeNow(sSound* sound)
{
    sound->SetFadeMode(sound->FadeMode() & ~kFadeNowBits);
}

} // namespace

void sndUpdateEnvelope(sSound* sound, int elapsedMs)
{
    sSoundVariant* v = sound->Current();
    if (!v)
        return;
    const uint64_t dataSize = v->reader ? v->reader->GetDataSize() : 0;
    const uint32_t perSecond = v->reader ? v->reader->GetFormat().avgBytesPerSec : 0;
    const double length = perSecond ? double(dataSize) / perSecond : 0.0;
    // bytesPlayed counts across passes, so the remainder gives the place in the current one:
    // 250000 bytes played of 100000 are 50000 into the third pass.
    const double position =
        perSecond && dataSize ? double(v->bytesPlayed % dataSize) / perSecond : 0.0;
    const int fadeTime = sndLib().fadeTime;
    const double fadeSeconds = fadeTime / 1000.0;
    const int mode = sound->FadeMode();

    sound->fadeTimeLeft -= elapsedMs;
    const int left = sound->fadeTimeLeft;
    bool ended = false;
    // Played through. Sound without data ends on a refill, never on the update of its start.
    const bool playedThrough = dataSize ? v->bytesPlayed >= dataSize : elapsedMs > 0;
    if (playedThrough) {
        if (!(sound->flags & SND_FLAG_LOOP))
            sndStopInternal(sound);
        const int count = sound->VariantCount();
        // The stop and the volume come while the index still names the variant that just played.
        // Without the loop flag the new choice waits for the next start.
        if (count > 1) {
            sndStopInternal(sound);
            sndApplyVolume(sound, sound->volume);
            sound->SetVariantIndex(sndChooseVariant(count));
            if (sound->flags & SND_FLAG_LOOP)
                sndStartInternal(sound);
        }
        if (mode & SND_FADE_END_PLAYED) {
            clearFadeNow(sound);
            ended = true;
        }
    }
    // A remainder of exactly 0 does not end it yet; the next update that takes time off does.
    if (!ended && (mode & SND_FADE_END_TIMED) && left < 0) {
        clearFadeNow(sound);
        ended = true;
    }
    if (!ended && (mode & SND_FADE_IN)) {
        // With 1000 ms of fade time and 250 left, the buffer gets 0.75 of the sound's volume,
        // which itself stays unchanged as the target. A remainder above the fade time, possible
        // when that was shortened meanwhile, counts as finished.
        if (left > 0 && left <= fadeTime) {
            sndApplyVolume(sound, sound->volume * float(fadeTime - left) / float(fadeTime));
            return;
        }
        sndApplyVolume(sound, sound->volume);
        clearFadeNow(sound);
        ended = true;
    }
    if (!ended && (mode & SND_FADE_OUT)) {
        if (left > 0 && left <= fadeTime) {
            sndApplyVolume(sound, sound->volume * float(left) / float(fadeTime));
            return;
        }
        // Stopped before the volume returns to full, or the end of the fade would be heard loud.
        // The next start then has its normal volume.
        sndStopInternal(sound);
        sndApplyVolume(sound, sound->volume);
        clearFadeNow(sound);
        ended = true;
    }
    if (!ended) {
        // Near the start the volume follows the position, near the end the time left: at 9.5 s of
        // 10 with a 1 s fade it is half. When both ranges overlap, the fade-in wins.
        if ((mode & SND_FADE_IN_PASS) && position < fadeSeconds)
            sndApplyVolume(sound, float(sound->volume * position / fadeSeconds));
        else if ((mode & SND_FADE_OUT_PASS) && position > length - fadeSeconds)
            sndApplyVolume(sound, float(sound->volume * (length - position) / fadeSeconds));
        return;
    }
    sound->fadeTimeLeft = 0;
    if (sndFadeCallback callback = sound->fadeCallback) {
        // Cleared before queueing, so one envelope calls back once.
        sound->fadeCallback = nullptr;
        sndQueueCall(callback, sound);
    }
}

void sndFade(sSound* sound, int mode, sndFadeCallback callback)
{
    if (!sound)
        return;
    cSndLock lock;
    sound->SetFadeMode(mode);
    sound->flags |= SND_FLAG_UPDATE;
    sound->fadeTimeLeft = sndLib().fadeTime;
    sound->fadeCallback = callback;
    if (mode & (SND_FADE_IN_PASS | SND_FADE_IN)) {
        // Muted at once, or the sound would be heard at its old volume until the first update.
        if (sSoundVariant* v = sound->Current(); v && v->buffer)
            v->buffer->SetVolume(SND_VOLUME_MIN);
    }
}

void sndQueueCall(sndFadeCallback callback, sSound* sound)
{
    sndLib().calls.push_back({callback, sound});
}

void sndDropCalls(const sSound* sound)
{
    std::vector<sSndQueuedCall>& calls = sndLib().calls;
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [sound](const sSndQueuedCall& c) { return c.sound == sound; }),
                calls.end());
}

void sndRunQueuedCalls()
{
    for (;;) {
        // One entry is taken per lock, and the callback runs after the lock is released. Calls
        // queued by a callback are run in this same loop.
        sSndQueuedCall call{};
        {
            cSndLock lock;
            std::vector<sSndQueuedCall>& calls = sndLib().calls;
            if (calls.empty())
                return;
            call = calls.front();
            calls.erase(calls.begin());
        }
        call.callback(call.sound);
    }
}

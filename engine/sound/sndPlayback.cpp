// Starting, stopping and pausing sounds.
#include "engine/sound/CFileSND.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndInternal.h"

// Moves sounds between stopped, playing and paused, keeping the flags of each sound in step with
// its device buffer. The public calls take the lock and test their argument, then hand over to
// sndStartInternal and sndStopInternal, which expect a valid sound and the lock held. Pausing and
// stopping differ: a pause keeps the position, a stop rewinds.
int sndChooseVariant(int count)
{
    uint32_t& x = sndLib().chooser;
    // Unsigned arithmetic wraps at 32 bits, as this generator needs. The state is shared by all
    // sounds.
    x = x * 214013u + 2531011u;
    const int r = int((x >> 16) & 0x7FFF);
    // Scales a 15-bit number to 0..count-1 without a division: r = 20000 with count 4 gives 80000
    // >> 15 = 2, and the largest r, 32767, gives 3.
    return (r * count) >> 15;
}

bool sndBufferPlays(sSound* sound)
{
    sSoundVariant* v = sound->Current();
    if (!v || !v->buffer)
        return (sound->flags & SND_FLAG_PLAYING) != 0;
    uint32_t status = 0;
    return v->buffer->GetStatus(&status) == SND_OK && (status & SND_STATUS_PLAYING);
}

void sndStartInternal(sSound* sound)
{
    sSoundVariant* v = sound->Current();
    if (!v)
        return;
    // A variant whose buffer is missing gets another chance here once a device exists.
    if (!v->buffer && sndLib().device)
        sndOpenVariant(v, sound->Kind());
    sound->flags &= ~SND_FLAG_PLAYING;
    bool playing = false;
    if (v->buffer) {
        // A streamed variant loops its buffer even when the sound does not, because the buffer is
        // a ring that sndRefill keeps writing.
        const bool looping = (sound->flags & SND_FLAG_LOOP) || v->reader;
        const uint32_t flags = looping ? SND_PLAY_LOOPING : 0;
        eSndResult r = v->buffer->Play(flags);
        // A lost buffer is restored and tried once more; a second failure counts as not playing.
        if (r == SND_ERR_BUFFERLOST) {
            v->buffer->Restore();
            r = v->buffer->Play(flags);
        }
        playing = r == SND_OK;
    }
    if (playing) {
        sound->flags |= SND_FLAG_PLAYING;
        // Values set while there was no buffer were only stored, so they are applied now.
        sndApplyVolume(sound, sound->volume);
        sndApplyFrequency(sound);
        sndApplyPan(sound);
    } else {
        sndCheckBuffer(sound, v);
        if (v->reader) { // a streamed variant goes on without its buffer
            sound->flags |= SND_FLAG_PLAYING;
            playing = true;
        }
    }
    if (playing && v->reader) {
        // sndUpdateStreams passes only sounds with this flag to sndRefill.
        sound->flags |= SND_FLAG_UPDATE;
        sndUpdateEnvelope(sound, 0);
    }
}

void sndStopInternal(sSound* sound)
{
    // A sound stopped while paused by deactivation stays stopped on activation.
    sound->flags &= ~(SND_FLAG_PLAYING | SND_FLAG_UPDATE | SND_FLAG_PAUSED);
    sSoundVariant* v = sound->Current();
    if (!v)
        return;
    if (v->buffer)
        v->buffer->Stop();
    if (v->reader) {
        // The counters return to zero before the refill, so the next start begins at the head of
        // both the file and the buffer.
        v->bytesWritten = 0;
        v->bytesPlayed = 0;
        v->reader->Rewind();
        sndFillBuffer(v, 0, v->bufferSize, true);
    }
    if (v->buffer)
        v->buffer->SetCurrentPosition(0);
}

void sndStart(sSound* sound, int loop)
{
    if (!sound)
        return;
    cSndLock lock;
    // Zero turns looping off, a positive value turns it on, and a negative one keeps the sound's
    // own setting.
    if (loop == 0)
        sound->flags &= ~SND_FLAG_LOOP;
    else if (loop > 0)
        sound->flags |= SND_FLAG_LOOP;
    sndStartInternal(sound);
}

void sndStop(sSound* sound)
{
    cSndLock lock;
    if (sndIsListed(sound))
        sndStopInternal(sound);
}

void sndRelease(sSound* sound)
{
    if (!sound)
        return;
    cSndLock lock;
    // This may free the very sound passed in, hence the list test before it is used again.
    sndFreeFinishedAuto();
    if (!sndIsListed(sound))
        return; // it was a finished automatic sound itself
    sndStopInternal(sound);
    if (!(sound->flags & SND_FLAG_ONCE))
        sound->flags |= SND_FLAG_AUTO;
}

// Also writes the device's answer back to the playing flag. A sound paused by deactivation reports
// false here.
bool sndIsPlaying(sSound* sound)
{
    cSndLock lock;
    if (!sndIsListed(sound))
        return false;
    sSoundVariant* v = sound->Current();
    uint32_t status = 0;
    if (!v || !v->buffer || v->buffer->GetStatus(&status) != SND_OK) {
        sound->flags &= ~SND_FLAG_PLAYING;
        return false;
    }
    if (status & SND_STATUS_PLAYING)
        sound->flags |= SND_FLAG_PLAYING;
    else
        sound->flags &= ~SND_FLAG_PLAYING;
    return (status & SND_STATUS_PLAYING) != 0;
}

void sndStopAllOfKind(int kind)
{
    cSndLock lock;
    for (sSound* s : sndLib().list) {
        if (s && s->Kind() == kind && (s->flags & SND_FLAG_PLAYING))
            sndStopInternal(s);
    }
}

void sndPauseAll(bool activate)
{
    cSndLock lock;
    std::vector<sSound*>& list = sndLib().list;
    if (!activate) {
        for (size_t i = list.size(); i-- > 0;) {
            sSound* s = list[i];
            if (!s || !(s->flags & SND_FLAG_PLAYING) || !sndBufferPlays(s))
                continue; // a static sound that has ended is not paused
            s->flags |= SND_FLAG_PAUSED;
            s->flags &= ~(SND_FLAG_PLAYING | SND_FLAG_UPDATE);
            // Only the buffer stops. sndStopInternal would rewind the sound, and activation could
            // not continue from the same place.
            if (sSoundVariant* v = s->Current(); v && v->buffer)
                v->buffer->Stop();
        }
        return;
    }
    for (sSound* s : list) {
        if (s && (s->flags & SND_FLAG_PAUSED)) {
            s->flags &= ~SND_FLAG_PAUSED;
            sndStartInternal(s);
        }
    }
}

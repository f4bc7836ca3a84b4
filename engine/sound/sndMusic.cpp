// The music playlist: one current track, cross-fades, and one pending request that starts
// when the fading track has ended.
#include "engine/config/gIni.h"
#include "engine/config/iniApi.h"
#include "engine/sound/sndApi.h"
#include "engine/sound/sndInternal.h"

#include <optional>

namespace {

// Plays one music track at a time and decides what a new request does to it. A request that finds
// the current track playing either replaces it at once, or fades it out and waits in gPending
// until the fade callback starts it; for the same track it only adjusts the fade. With nothing
// playing, the request starts directly. The current track and the pending request are shared
// state, touched under the sound lock.
constexpr const char* kMusicScript = "data/snd/music.ini";

struct cMusicRequest {
    gString name;
    int flags = 0; // bit 0 cross-fade, bit 5 end callback; the low six bits are a fade mode
    int loop = 0;
    sndFadeCallback callback = nullptr;
};

sSound* gCurrent = nullptr;
std::optional<cMusicRequest> gPending;

// sndRelease does not free the track just stopped unless it was already automatic: it marks it
// automatic, and a later sndFreeFinishedAuto deletes it. A track flagged to play once is kept.
void releaseTrack(sSound* track)
{
    sndStop(track);
    sndRelease(track);
}

// Makes the request's track current and starts it.
void startTrack(const cMusicRequest& request)
{
    gCurrent = sndGetMusic(request.name);
    if (request.flags & SND_MUSIC_CROSSFADE) {
        const bool endCallback = (request.flags & SND_MUSIC_END_CALLBACK) && request.callback;
        // With bit 5 set and a callback given, the low six bits go through as the fade mode, so
        // bits 0 and 5 together give 33. Otherwise it is a plain fade-in without a callback.
        sndFade(gCurrent, endCallback ? request.flags & 0x3F : SND_FADE_IN_PASS,
                endCallback ? request.callback : nullptr);
    }
    sndStart(gCurrent, request.loop);
}

// The fade callbacks run from the main loop's next refill call; a track that was replaced
// meanwhile (played over while it had stopped) is only let go.
void sndOnMusicFadedNext(sSound* track)
{
    cSndLock lock;
    releaseTrack(track);
    if (track != gCurrent)
        return;
    gCurrent = nullptr;
    if (gPending) {
        // Copied first, because the reset destroys the stored request that startTrack would read.
        const cMusicRequest request = *gPending;
        gPending.reset();
        startTrack(request);
    }
}

void sndOnMusicFadedRelease(sSound* track)
{
    cSndLock lock;
    releaseTrack(track);
    if (track == gCurrent)
        gCurrent = nullptr;
}

void sndPlayMusicRequest(const cMusicRequest& request)
{
    cSndLock lock;
    if (gCurrent && sndIsPlaying(gCurrent)) {
        // The newest request wins. If A is fading out for B and C is asked for, B is dropped and C
        // waits; if A is asked for again, nothing waits and A fades back in.
        gPending.reset();
        const bool crossFade = request.flags & SND_MUSIC_CROSSFADE;
        if (!sndSameFileName(gCurrent->name, request.name)) {
            if (crossFade) {
                sndFade(gCurrent, SND_FADE_OUT | SND_FADE_END_TIMED, sndOnMusicFadedNext);
                gPending = request;
            } else {
                releaseTrack(gCurrent);
                gCurrent = sndGetMusic(request.name);
                sndStart(gCurrent, request.loop);
            }
        } else if (crossFade && (sndGetFadeFlags(gCurrent) & (SND_FADE_OUT_PASS | SND_FADE_OUT))) {
            sndFade(gCurrent, SND_FADE_IN, nullptr); // back in from its fade-out
        } else {
            sndFade(gCurrent, 0, nullptr);
            sndSetVolume(gCurrent, gCurrent->volume);
        }
        return;
    }
    if (gCurrent)
        releaseTrack(gCurrent);
    startTrack(request);
}

} // namespace

// sndFreeSound calls this before deleting, so gCurrent is not left pointing at a freed sound.
void sndMusicForget(const sSound* sound)
{
    if (sound == gCurrent)
        gCurrent = nullptr;
}

sSound* sndGetMusic(const char* name)
{
    if (!name || !name[0])
        return nullptr;
    cSndLock lock;
    // A sound already loaded, or a sound file name, is served first; the music script is read only
    // when that gives nothing.
    if (sSound* s = sndGetSound(name, SND_KIND_MUSIC))
        return s;
    gINI* script = iniGetFile(kMusicScript);
    if (!script || !script->FindSection(name))
        return nullptr;
    return sndLoadSound(kMusicScript, name);
}

void sndPlayMusic(const char* name, int flags, int loop, sndFadeCallback callback)
{
    cSndLock lock;
    if (name && name[0]) {
        sndPlayMusicRequest({name, flags, loop, callback});
        return;
    }
    // An empty name means the current track again, and does nothing while that track is still
    // playing.
    if (!gCurrent || sndIsPlaying(gCurrent))
        return;
    // The request carries its own name, since the old track is released before startTrack reads
    // it.
    sndPlayMusicRequest({gCurrent->name, flags, loop, callback});
}

bool sndIsMusicPlaying()
{
    cSndLock lock;
    return sndIsPlaying(gCurrent);
}

void sndMusicStopCurrent(int flags)
{
    cSndLock lock;
    // Dropped before the fade begins, so no waiting track starts after a stop.
    gPending.reset();
    if (gCurrent && sndIsPlaying(gCurrent) && (flags & SND_MUSIC_FADE_OUT)) {
        sndFade(gCurrent, SND_FADE_OUT | SND_FADE_END_TIMED, sndOnMusicFadedRelease);
        return;
    }
    if (gCurrent) {
        releaseTrack(gCurrent);
        gCurrent = nullptr;
    }
}

void sndStopMusic(int flags)
{
    sndMusicStopCurrent(flags);
}

void sndMusicReset()
{
    cSndLock lock;
    gPending.reset();
    if (gCurrent) {
        releaseTrack(gCurrent);
        gCurrent = nullptr;
    }
}

// The sound library: sounds found by name in one sound list, played through the sound
// device (platform/audio), short files from static buffers, long files and all music
// streamed through 128 KB buffers that a time-critical thread and the main loop refill.
//
// Every function takes a null sound as "nothing" (getters answer their default). Without
// a device (no audio output) sounds are still made, listed and found, and nothing plays.
// Main thread only, except sndUpdateStreams, which the streaming thread calls too. Fade
// callbacks run on the main thread, from the next sndUpdateStreams there.
#pragma once

#include "engine/sound/sSound.h"

// --- Library ---------------------------------------------------------------------------
// Creates the sound lock, the device and the streaming thread (also when the device
// cannot be made). The window is kept for the device's cooperative level only.
void sndInit(void* window = nullptr);
// Stops and joins the streaming thread, frees every sound, releases the device and the lock.
void sndDone();
bool sndIsInit();       // the device exists
void sndCreateDevice(); // makes the device when there is none

// --- Sounds by name ----------------------------------------------------------------------
// A listed sound: a fresh copy of it (the sound itself for a `once` sound, none while that
// plays). Else a "wav"/"ogg" file name becomes a new listed sound of that name and kind.
sSound* sndGetSound(const char* name, int kind);
// sndGetSound, started once (not looping) and freed automatically after it ends; none for
// an empty name or when the kind's master volume is below 0.01.
sSound* sndPlay(const char* name, int kind);
// As sndPlay with settings: volume (negative: keep), pan, frequency factor (negative: keep).
sSound* sndPlayEx(const char* name, int kind, float volume, float pan, float frequency);
// A registered copy of a template (variants reloaded, a variant chosen at random).
sSound* sndCloneSound(sSound* sound, int kind);
// The first template (not a play copy) of that name, ASCII case ignored; null when none.
sSound* sndFindSound(const char* name);

// --- Playback ----------------------------------------------------------------------------
void sndStart(sSound* sound, int loop); // loop 0, 1, or negative: keep
void sndStop(sSound* sound);            // stops and rewinds; nothing for an unlisted pointer
void sndRelease(sSound* sound);         // stops it; freed automatically (not a `once` sound)
bool sndIsPlaying(sSound* sound);       // asks the buffer; false for an unlisted pointer
void sndStopAllOfKind(int kind);
// false: every playing sound pauses where it is; true: the paused ones play on.
void sndPauseAll(bool activate);
void sndFreeSound(sSound* sound); // takes it off the list and frees it

// --- Settings ----------------------------------------------------------------------------
void sndSetVolume(sSound* sound, float volume);    // clamped to 0..1
void sndSetPan(sSound* sound, float pan);          // clamped to -1..1
void sndSetFrequency(sSound* sound, float factor); // factor of 44100 Hz
float sndGetVolume(sSound* sound);                 // 1 for none
const char* sndGetName(sSound* sound);             // "" for none
int sndGetFadeFlags(sSound* sound);                // fade mode bits, 0 for none
void sndSetMasterVolume(float volume, int kind);   // clamped 0..1, applied at once
void sndSetFadeTime(int ms);                       // down to a multiple of 50; <= 0 gives 1000

// --- Fades and streaming -------------------------------------------------------------------
// Starts an envelope (SND_FADE_* bits) over the fade time; the callback runs once when it
// ends. Envelopes advance with the refills of streamed sounds only.
void sndFade(sSound* sound, int mode, sndFadeCallback callback);
// The refill pass: skipped less than 50 ms after the last one (100 ms when forced, as
// the streaming thread calls it). On the main thread it then runs the queued callbacks.
void sndUpdateStreams(bool forced);

// --- Sounds scripts ------------------------------------------------------------------------
// Every section but "main" becomes a listed sound (sndLoadSound), in file order.
void sndLoadScript(const char* script);
// Frees the sound of every section (the script's own, not the copies made for plays, which
// stop and are freed once released).
void sndUnloadScript(const char* script);
// One section: its file (`music`, else `sound`, else `name`) or up to eight variant
// sections ("event%d", else "name%d"); `mode`, `loop`, `once`, `pan`, `maxvolume`,
// `minvolume`, `maxfrq`, `minfrq`, `r` default to the same key of section "main".
sSound* sndLoadSound(const char* script, const char* section);

// --- Music playlist ----------------------------------------------------------------------
constexpr int SND_MUSIC_CROSSFADE = 1;     // fade the old track out, the new one in
constexpr int SND_MUSIC_FADE_OUT = 8;      // sndStopMusic: fade out before stopping
constexpr int SND_MUSIC_END_CALLBACK = 32; // call back when the track has played through
// Plays a track of "data/snd/music.ini" (an empty name: the current track again, when it
// stopped). With SND_MUSIC_CROSSFADE a playing track fades out first and the new one fades
// in; the same track during its fade-out fades back in.
void sndPlayMusic(const char* name, int flags, int loop, sndFadeCallback callback);
sSound* sndGetMusic(const char* name); // a listed music sound, else from music.ini
bool sndIsMusicPlaying();
void sndMusicStopCurrent(int flags); // SND_MUSIC_FADE_OUT: fade, then release
void sndStopMusic(int flags);        // sndMusicStopCurrent
void sndMusicReset();                // no request, the track stopped and released

// --- Diagnostics -------------------------------------------------------------------------
void sndDBGOut(); // the sound list into the error log

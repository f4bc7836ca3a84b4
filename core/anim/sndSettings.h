// The game's sound settings: the three sound scripts loaded at start-up with the default master
// volumes (silence under the debug switch Game_No_Sound), the pan factor of "data/snd/sounds.ini"
// and small helpers that play or start a sound panned for a screen x.
#pragma once

#include <cstdint>

struct sSound;

// The pan marker: a screen x of this value means "no panning".
constexpr int32_t SND_NO_PAN = INT32_MIN;

// Loads "data/snd/sounds.ini", "data/snd/music.ini" and "data/sound.ini", then sets the master
// volumes of sounds (kind 0) and music (kind 1): 0 under Game_No_Sound, else defaultSoundVolume
// and defaultMusicVolume of [main] in "data/snd/sounds.ini" (0 when missing).
void sndLoadSettings();
// Unloads the three scripts, empties the music queue and shuts the sound library down.
void sndUnloadSettings();
// (x - half) / half x pan_factor, half = game screen width / 2; clamped to -1..1 (not a number
// gives -1). pan_factor ([main] of "data/snd/sounds.ini", default 0) is read once, on the first
// call, and kept.
float sndPanForX(int32_t x);
// The next sndPanForX reads pan_factor again (tests).
void sndForgetPanFactor();
// Nothing for a null or empty name; at SND_NO_PAN sndPlay(name, 0), else sndPlayEx with the
// volume and the pan of x.
void sndPlayPanned(const char* name, int32_t x, float volume);
// Nothing for a null sound; panned for x (unless SND_NO_PAN), given the volume, started once.
void sndStartPanned(sSound* sound, int32_t x, float volume);
void sndReleaseIfAny(sSound* sound);
sSound* sndGetStatisticsCount(); // the sound "StatisticsCount"

// The C-style sound functions. Sounds are found by name; without a sound device every
// call quietly does nothing.
#pragma once

// Ends the streaming thread, frees every sound and releases the device.
void sndDone();
// True while the sound device exists.
bool sndIsInit();
// Creates the sound device when none exists yet (also on a device change).
void sndCreateDevice();
// Refills the streaming sounds; nothing when less than 50 ms (forced: 100 ms) passed.
void sndUpdateStreams(bool forced);
// Deactivation pauses every playing sound, activation resumes the paused ones.
void sndPauseAll(bool activate);
// Stops the current music track (flags: fade bits).
void sndStopMusic(int flags);
// Frees the sounds a sounds script loaded.
void sndUnloadScript(const char* file);
// Sound diagnostics to the error log.
void sndDBGOut();

// Minimal forms of the sound functions the application frame and the game call, until the
// sound library lands: no device exists, so each does nothing.
#include "engine/sound/sndApi.h"

// Minimal forms until the sound library lands.
void sndDone() {}
bool sndIsInit()
{
    return false;
}
void sndCreateDevice() {}
void sndUpdateStreams(bool) {}
void sndPauseAll(bool) {}
void sndStopMusic(int) {}
void sndUnloadScript(const char*) {}
void sndDBGOut() {}

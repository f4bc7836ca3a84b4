// The wrapped sndPlayEx (see fxSoundCapture.h).
#include "fxSoundCapture.h"

#include "engine/sound/sndApi.h"

// Stands between the effects and the sound library: each wrapped call is written to a list that
// tests read, then passed on to the real function. Held sounds can be faked instead, and then
// calls on them stop here. The lists and the switch are shared by the whole process and keep their
// contents until a caller changes them.
std::vector<sFxSoundCall>& fxSoundCalls()
{
    static std::vector<sFxSoundCall> calls;
    return calls;
}

extern "C" {
// The linker's wrap option pairs these two prefixes with the mangled name. C linkage stops the
// compiler from mangling it again, and a changed parameter list needs a new name here.
sSound* __real__Z9sndPlayExPKcifff(const char*, int, float, float, float);

sSound* __wrap__Z9sndPlayExPKcifff(const char* name, int kind, float volume, float pan,
                                   float frequency)
{
    // A null name is noted as empty, since a std::string cannot be built from null.
    fxSoundCalls().push_back(sFxSoundCall{name ? name : "", volume, pan, frequency});
    return __real__Z9sndPlayExPKcifff(name, kind, volume, pan, frequency);
}
}

std::vector<sFxHeldCall>& fxHeldCalls()
{
    static std::vector<sFxHeldCall> calls;
    return calls;
}

bool& fxFakeSounds()
{
    static bool on = false;
    return on;
}

namespace {

// Only the addresses serve, as handles; the bytes are never read.
char gFakeSoundBytes[64];
int gFakeSoundNext = 0;

bool isFakeSound(const void* sound)
{
    return sound >= static_cast<const void*>(gFakeSoundBytes) &&
           sound < static_cast<const void*>(gFakeSoundBytes + sizeof gFakeSoundBytes);
}

void noteHeld(const char* op, const void* sound, float value)
{
    fxHeldCalls().push_back(sFxHeldCall{op, sound, value});
}

} // namespace

extern "C" {
sSound* __real__Z11sndGetSoundPKci(const char*, int);
void __real__Z8sndStartP6sSoundi(sSound*, int);
void __real__Z7sndStopP6sSound(sSound*);
void __real__Z10sndReleaseP6sSound(sSound*);
void __real__Z12sndSetVolumeP6sSoundf(sSound*, float);
bool __real__Z12sndIsPlayingP6sSound(sSound*);

sSound* __wrap__Z11sndGetSoundPKci(const char* name, int kind)
{
    sSound* sound = nullptr;
    if (fxFakeSounds())
        sound = reinterpret_cast<sSound*>(gFakeSoundBytes + (gFakeSoundNext++ % 64));
    else
        sound = __real__Z11sndGetSoundPKci(name, kind);
    noteHeld(std::string("get ").append(name ? name : "").c_str(), sound, 0);
    return sound;
}
void __wrap__Z8sndStartP6sSoundi(sSound* sound, int loop)
{
    noteHeld("start", sound, static_cast<float>(loop));
    if (!isFakeSound(sound))
        __real__Z8sndStartP6sSoundi(sound, loop);
}
void __wrap__Z7sndStopP6sSound(sSound* sound)
{
    noteHeld("stop", sound, 0);
    if (!isFakeSound(sound))
        __real__Z7sndStopP6sSound(sound);
}
void __wrap__Z10sndReleaseP6sSound(sSound* sound)
{
    noteHeld("release", sound, 0);
    if (!isFakeSound(sound))
        __real__Z10sndReleaseP6sSound(sound);
}
void __wrap__Z12sndSetVolumeP6sSoundf(sSound* sound, float volume)
{
    noteHeld("volume", sound, volume);
    if (!isFakeSound(sound))
        __real__Z12sndSetVolumeP6sSoundf(sound, volume);
}
// This query is not noted in the list, and a fake sound never counts as playing.
bool __wrap__Z12sndIsPlayingP6sSound(sSound* sound)
{
    if (isFakeSound(sound))
        return false;
    return __real__Z12sndIsPlayingP6sSound(sound);
}
}

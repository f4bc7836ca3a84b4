// The wrapped sndPlay, sndPlayEx, sndStart and sndIsPlaying (see interfaceSoundCapture.h).
#include "interfaceSoundCapture.h"

#include "engine/sound/sSound.h"
#include "engine/sound/sndApi.h"

// Stands between the interface panels and the sound library: the linker routes four of its
// functions here, where calls are noted and then passed on to the real ones. The lists live for
// the whole run and keep growing, so a test has to clear them before it counts.
std::vector<std::string>& interfacePlayedSounds()
{
    static std::vector<std::string> names;
    return names;
}

std::vector<sInterfaceSoundCall>& interfaceSoundCalls()
{
    static std::vector<sInterfaceSoundCall> calls;
    return calls;
}

std::vector<sInterfaceSoundStart>& interfaceSoundStarts()
{
    static std::vector<sInterfaceSoundStart> starts;
    return starts;
}

std::set<const sSound*>& interfaceSoundsHeldPlaying()
{
    static std::set<const sSound*> held;
    return held;
}

extern "C" {
// The names carry the mangled C++ signatures, so changing a parameter of a wrapped function
// changes its symbol and these declarations must follow.
sSound* __real__Z7sndPlayPKci(const char*, int);
sSound* __real__Z9sndPlayExPKcifff(const char*, int, float, float, float);
void __real__Z8sndStartP6sSoundi(sSound*, int);
bool __real__Z12sndIsPlayingP6sSound(sSound*);

// A null sound is not recorded, as its volume and pan are read here, but it is still passed on.
void __wrap__Z8sndStartP6sSoundi(sSound* sound, int loop)
{
    if (sound)
        interfaceSoundStarts().push_back(
            sInterfaceSoundStart{sound, loop, sound->volume, sound->pan});
    __real__Z8sndStartP6sSoundi(sound, loop);
}

bool __wrap__Z12sndIsPlayingP6sSound(sSound* sound)
{
    return interfaceSoundsHeldPlaying().count(sound) > 0 || __real__Z12sndIsPlayingP6sSound(sound);
}

// Goes into both lists, with volume 1 and pan 0 as it takes neither; sndPlayEx goes only into the
// calls. A null name is noted as empty.
sSound* __wrap__Z7sndPlayPKci(const char* name, int kind)
{
    interfacePlayedSounds().push_back(name ? name : "");
    interfaceSoundCalls().push_back(sInterfaceSoundCall{name ? name : "", false, 1.0f, 0.0f});
    return __real__Z7sndPlayPKci(name, kind);
}

sSound* __wrap__Z9sndPlayExPKcifff(const char* name, int kind, float volume, float pan,
                                   float frequency)
{
    interfaceSoundCalls().push_back(sInterfaceSoundCall{name ? name : "", true, volume, pan});
    return __real__Z9sndPlayExPKcifff(name, kind, volume, pan, frequency);
}
}

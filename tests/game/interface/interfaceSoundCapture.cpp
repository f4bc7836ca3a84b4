// The wrapped sndPlay and sndPlayEx (see interfaceSoundCapture.h).
#include "interfaceSoundCapture.h"

#include "engine/sound/sndApi.h"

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

extern "C" {
sSound* __real__Z7sndPlayPKci(const char*, int);
sSound* __real__Z9sndPlayExPKcifff(const char*, int, float, float, float);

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

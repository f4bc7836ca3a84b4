// The wrapped sndPlay (see interfaceSoundCapture.h).
#include "interfaceSoundCapture.h"

#include "engine/sound/sndApi.h"

std::vector<std::string>& interfacePlayedSounds()
{
    static std::vector<std::string> names;
    return names;
}

extern "C" {
sSound* __real__Z7sndPlayPKci(const char*, int);

sSound* __wrap__Z7sndPlayPKci(const char* name, int kind)
{
    interfacePlayedSounds().push_back(name ? name : "");
    return __real__Z7sndPlayPKci(name, kind);
}
}

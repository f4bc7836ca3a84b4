// The wrapped sndPlay and sndPlayEx (see mapSoundCapture.h).
#include "mapSoundCapture.h"

#include "engine/sound/sndApi.h"

// Keeps the names of the sounds played through the two wrapped functions in one shared list, then
// passes the unchanged arguments to the real function and returns its result. A null name is
// recorded as an empty string.
std::vector<std::string>& mapPlayedSounds()
{
    static std::vector<std::string> names;
    return names;
}

extern "C" {
sSound* __real__Z7sndPlayPKci(const char*, int);
sSound* __real__Z9sndPlayExPKcifff(const char*, int, float, float, float);

sSound* __wrap__Z7sndPlayPKci(const char* name, int kind)
{
    mapPlayedSounds().push_back(name ? name : "");
    return __real__Z7sndPlayPKci(name, kind);
}

sSound* __wrap__Z9sndPlayExPKcifff(const char* name, int kind, float volume, float pan,
                                   float frequency)
{
    mapPlayedSounds().push_back(name ? name : "");
    return __real__Z9sndPlayExPKcifff(name, kind, volume, pan, frequency);
}
}

// The wrapped sndPlay (see menuTestKit.h).
#include "menuTestKit.h"

std::vector<std::string>& menuPlayedSounds()
{
    static std::vector<std::string> names;
    return names;
}

extern "C" {
sSound* __real__Z7sndPlayPKci(const char*, int);

sSound* __wrap__Z7sndPlayPKci(const char* name, int kind)
{
    menuPlayedSounds().push_back(name ? name : "");
    return __real__Z7sndPlayPKci(name, kind);
}
}

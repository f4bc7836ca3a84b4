// The wrapped sndPlay (see menuTestKit.h).
#include "menuTestKit.h"

#include "engine/sound/sndApi.h"

std::vector<std::string>& menuPlayedSounds()
{
    // Built on the first call and shared by the whole program, so the list carries over between
    // tests until MenuTest::SetUp clears it.
    static std::vector<std::string> names;
    return names;
}

std::vector<std::string>& menuFetchedSounds()
{
    static std::vector<std::string> names;
    return names;
}

extern "C" {
sSound* __real__Z7sndPlayPKci(const char*, int);
sSound* __real__Z11sndGetSoundPKci(const char*, int);

sSound* __wrap__Z11sndGetSoundPKci(const char* name, int kind)
{
    // A null name is recorded as "", since a std::string can't be built from null; the real
    // function still gets the pointer untouched.
    menuFetchedSounds().push_back(name ? name : "");
    return __real__Z11sndGetSoundPKci(name, kind);
}


sSound* __wrap__Z7sndPlayPKci(const char* name, int kind)
{
    menuPlayedSounds().push_back(name ? name : "");
    return __real__Z7sndPlayPKci(name, kind);
}
}

// The wrapped sndPlay and sndPlayEx (see modelSoundCapture.h).
#include "modelSoundCapture.h"

#include "engine/sound/sndApi.h"

// Notes each call to sndPlay and sndPlayEx in one list shared by both wrappers, then passes it on
// to the real function, whose sound is returned.
std::vector<sModelSoundCall>& modelSoundCalls()
{
    static std::vector<sModelSoundCall> calls;
    return calls;
}

std::vector<std::string> modelPlayedNames()
{
    std::vector<std::string> names;
    for (const sModelSoundCall& call : modelSoundCalls())
        names.push_back(call.name);
    return names;
}

extern "C" {
sSound* __real__Z7sndPlayPKci(const char*, int);
sSound* __real__Z9sndPlayExPKcifff(const char*, int, float, float, float);

// The linker's wrap option pairs the __wrap_ and __real_ names, so the mangled part must match the
// function's exact signature.
sSound* __wrap__Z7sndPlayPKci(const char* name, int kind)
{
    // A null name is noted as empty but passed on unchanged.
    modelSoundCalls().push_back(sModelSoundCall{name ? name : "", false, 1.0f, 0.0f});
    return __real__Z7sndPlayPKci(name, kind);
}

sSound* __wrap__Z9sndPlayExPKcifff(const char* name, int kind, float volume, float pan,
                                   float frequency)
{
    modelSoundCalls().push_back(sModelSoundCall{name ? name : "", true, volume, pan});
    return __real__Z9sndPlayExPKcifff(name, kind, volume, pan, frequency);
}
}

// The wrapped sndPlayEx (see fxSoundCapture.h).
#include "fxSoundCapture.h"

#include "engine/sound/sndApi.h"

std::vector<sFxSoundCall>& fxSoundCalls()
{
    static std::vector<sFxSoundCall> calls;
    return calls;
}

extern "C" {
sSound* __real__Z9sndPlayExPKcifff(const char*, int, float, float, float);

sSound* __wrap__Z9sndPlayExPKcifff(const char* name, int kind, float volume, float pan,
                                   float frequency)
{
    fxSoundCalls().push_back(sFxSoundCall{name ? name : "", volume, pan, frequency});
    return __real__Z9sndPlayExPKcifff(name, kind, volume, pan, frequency);
}
}

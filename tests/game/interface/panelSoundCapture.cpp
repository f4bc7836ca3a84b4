// The wrapped sndPlay and sndPlayEx (see panelSoundCapture.h).
#include "panelSoundCapture.h"

#include "engine/sound/sndApi.h"

// Calls that the linker redirects to the wrappers are added to this one list and then forwarded,
// so the sound library still gets them. The reference lets a test clear the same list the wrappers
// fill.
std::vector<sPanelSoundCall>& panelSoundCalls()
{
    static std::vector<sPanelSoundCall> calls;
    return calls;
}

std::vector<sPanelSoundCall> panelSoundsNamed(const std::string& name)
{
    std::vector<sPanelSoundCall> found;
    for (const sPanelSoundCall& call : panelSoundCalls())
        if (call.name == name)
            found.push_back(call);
    return found;
}

extern "C" {
// These are mangled names, so they encode the parameter types: changing a signature of sndPlay or
// sndPlayEx means renaming its pair here.
sSound* __real__Z7sndPlayPKci(const char*, int);
sSound* __real__Z9sndPlayExPKcifff(const char*, int, float, float, float);

sSound* __wrap__Z7sndPlayPKci(const char* name, int kind)
{
    panelSoundCalls().push_back(sPanelSoundCall{name ? name : "", false, 1.0f, 0.0f});
    return __real__Z7sndPlayPKci(name, kind);
}

sSound* __wrap__Z9sndPlayExPKcifff(const char* name, int kind, float volume, float pan,
                                   float frequency)
{
    panelSoundCalls().push_back(sPanelSoundCall{name ? name : "", true, volume, pan});
    return __real__Z9sndPlayExPKcifff(name, kind, volume, pan, frequency);
}
}

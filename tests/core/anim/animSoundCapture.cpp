// The wrapped sound calls (see animSoundCapture.h).
#include "animSoundCapture.h"

#include "engine/sound/sndApi.h"

// Records sound calls in one list and then hands them on to the sound library. Each wrapper makes
// a scope object that notes the call if it is the outermost one, and runs the real function while
// that object lives. The list only grows, so a test clears it before counting.
std::vector<sAnimSoundCall>& animSoundCalls()
{
    static std::vector<sAnimSoundCall> calls;
    return calls;
}

namespace {

int g_soundCaptureDepth = 0; // inside a wrapped call: the library's own calls are not recorded

struct sSoundCaptureScope {
    sSoundCaptureScope(const char* call, const char* name, float volume, float pan)
    {
        // The depth goes up for every call, but only one that finds it at 0 is recorded. A null
        // name is stored as "", since a std::string cannot be made from null.
        if (g_soundCaptureDepth++ == 0)
            animSoundCalls().push_back(sAnimSoundCall{call, name ? name : "", volume, pan});
    }
    ~sSoundCaptureScope() { --g_soundCaptureDepth; }
};

} // namespace

extern "C" {
// With the linker's wrap option, calls to a function go to its __wrap_ name and __real_ reaches
// the library's own. The names carry the mangled parameter types, so a changed signature needs new
// names here and in the link options.
sSound* __real__Z7sndPlayPKci(const char*, int);
sSound* __real__Z9sndPlayExPKcifff(const char*, int, float, float, float);
void __real__Z8sndStartP6sSoundi(sSound*, int);
void __real__Z9sndSetPanP6sSoundf(sSound*, float);
void __real__Z12sndSetVolumeP6sSoundf(sSound*, float);
void __real__Z7sndStopP6sSound(sSound*);
void __real__Z10sndReleaseP6sSound(sSound*);

sSound* __wrap__Z7sndPlayPKci(const char* name, int kind)
{
    // -2 marks a volume or pan that the call does not have.
    sSoundCaptureScope scope("sndPlay", name, -2.0f, -2.0f);
    return __real__Z7sndPlayPKci(name, kind);
}

sSound* __wrap__Z9sndPlayExPKcifff(const char* name, int kind, float volume, float pan,
                                   float frequency)
{
    sSoundCaptureScope scope("sndPlayEx", name, volume, pan);
    return __real__Z9sndPlayExPKcifff(name, kind, volume, pan, frequency);
}

void __wrap__Z8sndStartP6sSoundi(sSound* sound, int loop)
{
    sSoundCaptureScope scope("sndStart", sndGetName(sound), -2.0f, -2.0f);
    __real__Z8sndStartP6sSoundi(sound, loop);
}

void __wrap__Z9sndSetPanP6sSoundf(sSound* sound, float pan)
{
    sSoundCaptureScope scope("sndSetPan", sndGetName(sound), -2.0f, pan);
    __real__Z9sndSetPanP6sSoundf(sound, pan);
}

void __wrap__Z12sndSetVolumeP6sSoundf(sSound* sound, float volume)
{
    sSoundCaptureScope scope("sndSetVolume", sndGetName(sound), volume, -2.0f);
    __real__Z12sndSetVolumeP6sSoundf(sound, volume);
}

void __wrap__Z7sndStopP6sSound(sSound* sound)
{
    sSoundCaptureScope scope("sndStop", sndGetName(sound), -2.0f, -2.0f);
    __real__Z7sndStopP6sSound(sound);
}

void __wrap__Z10sndReleaseP6sSound(sSound* sound)
{
    // The name is read and copied before the real release, after which the sound may be gone.
    sSoundCaptureScope scope("sndRelease", sndGetName(sound), -2.0f, -2.0f);
    __real__Z10sndReleaseP6sSound(sound);
}
}

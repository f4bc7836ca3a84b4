// The wrapped sndPlayMusic and sndSetFadeTime (see flowMusicCapture.h).
#include "flowMusicCapture.h"

std::vector<sMusicRequest>& flowMusicRequests()
{
    static std::vector<sMusicRequest> requests;
    return requests;
}

std::vector<int>& flowFadeTimes()
{
    static std::vector<int> times;
    return times;
}

extern "C" {
// The linker's --wrap option binds each __real_ name to the library's own function and sends its
// callers to the __wrap_ one. C linkage keeps these already mangled names as written.
void __real__Z12sndPlayMusicPKciiPFvP6sSoundE(const char*, int, int, sndFadeCallback);
void __real__Z14sndSetFadeTimei(int);

void __wrap__Z12sndPlayMusicPKciiPFvP6sSoundE(const char* name, int flags, int loop,
                                              sndFadeCallback callback)
{
    // std::string must not be built from null, so a null name is recorded as empty; the library
    // still gets the pointer as it came.
    flowMusicRequests().push_back({name ? name : "", flags, loop, callback});
    __real__Z12sndPlayMusicPKciiPFvP6sSoundE(name, flags, loop, callback);
}

void __wrap__Z14sndSetFadeTimei(int ms)
{
    flowFadeTimes().push_back(ms);
    __real__Z14sndSetFadeTimei(ms);
}
}

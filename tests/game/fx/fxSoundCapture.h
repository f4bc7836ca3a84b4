// The sndPlayEx calls of the effects, caught at the link (see CMakeLists.txt) and then passed
// on to the sound library.
#pragma once

#include <string>

#include <vector>

struct sFxSoundCall {
    std::string name;
    float volume;
    float pan;
    float frequency;
};

std::vector<sFxSoundCall>& fxSoundCalls();

// The held-sound calls (sndGetSound, sndStart, sndStop, sndRelease, sndSetVolume,
// sndIsPlaying). While fxFakeSounds() is on, sndGetSound answers a fake sound of its own
// (a fresh one each call) and the calls on fake sounds go no further; otherwise they pass on.
struct sFxHeldCall {
    std::string op;
    const void* sound;
    float value;
};
std::vector<sFxHeldCall>& fxHeldCalls();
bool& fxFakeSounds();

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

// The names of the sounds the interface panels play, caught at the link on their way to the
// sound library (see CMakeLists.txt).
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& interfacePlayedSounds(); // the names of the sndPlay calls

// Every sndPlay and sndPlayEx call, in order.
struct sInterfaceSoundCall {
    std::string name;
    bool panned; // through sndPlayEx
    float volume;
    float pan;
};
std::vector<sInterfaceSoundCall>& interfaceSoundCalls();

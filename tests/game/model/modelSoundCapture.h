// The sounds the game model and its controllers play, caught at the link on their way to the
// sound library (see CMakeLists.txt): sndPlay as plain plays, sndPlayEx as panned ones.
#pragma once

#include <string>
#include <vector>

struct sModelSoundCall {
    std::string name;
    bool panned; // through sndPlayEx
    float volume;
    float pan;
};

std::vector<sModelSoundCall>& modelSoundCalls();
// The names of the calls, in order.
std::vector<std::string> modelPlayedNames();

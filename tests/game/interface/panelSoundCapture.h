// The sounds the interface panels play, caught at the link on their way to the sound library
// (see CMakeLists.txt): sndPlay as plain plays, sndPlayEx as panned ones.
#pragma once

#include <string>
#include <vector>

struct sPanelSoundCall {
    std::string name;
    bool panned; // through sndPlayEx
    float volume;
    float pan;
};

std::vector<sPanelSoundCall>& panelSoundCalls();
// The calls of that name, in order.
std::vector<sPanelSoundCall> panelSoundsNamed(const std::string& name);

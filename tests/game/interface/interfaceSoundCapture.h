// The names of the sounds the interface panels play, caught at the link on their way to the
// sound library (see CMakeLists.txt).
#pragma once

#include <set>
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

struct sSound;
// Every sndStart call: the sound with its loop argument, volume and pan at the start.
struct sInterfaceSoundStart {
    const sSound* sound;
    int loop;
    float volume;
    float pan;
};
std::vector<sInterfaceSoundStart>& interfaceSoundStarts();
// Sounds that sndIsPlaying answers as playing whatever the device says.
std::set<const sSound*>& interfaceSoundsHeldPlaying();

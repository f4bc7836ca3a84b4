// The names of the sounds the map objects play through sndPlay and sndPlayEx, caught at the link
// (see CMakeLists.txt) and then passed on to the sound library.
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& mapPlayedSounds();

// How many times the name was played since the list was last cleared.
inline int mapSoundCount(const std::string& name)
{
    int n = 0;
    for (const std::string& played : mapPlayedSounds())
        n += played == name;
    return n;
}

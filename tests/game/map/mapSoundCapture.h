// The names of the sounds the map objects play through sndPlayEx, caught at the link (see
// CMakeLists.txt) and then passed on to the sound library.
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& mapPlayedSounds();

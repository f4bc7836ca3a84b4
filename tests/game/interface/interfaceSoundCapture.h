// The names of the sounds the interface panels play, caught at the link on their way to the
// sound library (see CMakeLists.txt).
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& interfacePlayedSounds();

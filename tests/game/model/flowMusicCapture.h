// The music requests and fade times the game makes, caught on their way to the sound library
// (see CMakeLists.txt) and then passed on.
#pragma once

#include "engine/sound/sSound.h"

#include <string>
#include <vector>

struct sMusicRequest {
    std::string name;
    int flags = 0;
    int loop = 0;
    sndFadeCallback callback = nullptr;
};

std::vector<sMusicRequest>& flowMusicRequests();
std::vector<int>& flowFadeTimes();

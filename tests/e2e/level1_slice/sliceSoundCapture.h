// The sounds played during a slice run, in order (sndPlay and sndPlayEx wrapped at the link);
// emptied as each test starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sSliceSound {
    std::string name;
    int32_t clock; // the game clock when it was asked for
};

std::vector<sSliceSound>& sliceSounds();

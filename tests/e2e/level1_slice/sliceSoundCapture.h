// The sounds played during a slice run, in order (sndPlay and sndPlayEx wrapped at the link).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sSliceSound {
    std::string name;
    int32_t clock; // the game clock when it was asked for
};

std::vector<sSliceSound>& sliceSounds();

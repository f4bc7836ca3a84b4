// cProfile: the current player's profile.
//
// Stand-in: the chosen game mode and the current level of each mode, kept in memory (the fog
// reads the level whose picture it shows). The profile file, the settings and the progress come
// with the player profiles.
#pragma once

#include <cstdint>

class cProfile {
public:
    // The one profile (made at first use).
    static cProfile* Instance()
    {
        static cProfile profile;
        return &profile;
    }

    // The current level of the current mode (mode 3, none chosen, reads mode 0's).
    int GetCurrentLevel() const { return level[mode >= 0 && mode < 3 ? mode : 0]; }

    int32_t mode = 0;            // 0..2, 3: none chosen yet
    int32_t level[3] = {1, 1, 1}; // per mode, 1..50
};

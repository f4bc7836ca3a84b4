// The sound calls of the sound sets and scripts caught on their way to the sound library (the
// test program links sndPlay, sndPlayEx, sndStart, sndSetPan, sndSetVolume, sndStop and
// sndRelease wrapped, see CMakeLists.txt): each call the game makes is recorded with its
// arguments (calls the library makes to itself are not), then the library's own call runs.
#pragma once

#include <string>
#include <vector>

struct sAnimSoundCall {
    std::string call; // "sndPlay", "sndPlayEx", "sndStart", "sndSetPan", "sndSetVolume",
                      // "sndStop" or "sndRelease"
    std::string name; // the sound name (of the sound for the calls on a sound)
    float volume = -2.0f; // sndPlayEx, sndSetVolume
    float pan = -2.0f;    // sndPlayEx, sndSetPan
};

std::vector<sAnimSoundCall>& animSoundCalls();

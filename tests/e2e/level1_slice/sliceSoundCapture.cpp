// The sounds the game plays, caught at the link on their way to the sound library (see
// CMakeLists.txt): each name with the game clock of its step.
#include "sliceSoundCapture.h"

#include "engine/sound/sndApi.h"
#include "game/model/gameMain.h"

#include <gtest/gtest.h>

std::vector<sSliceSound>& sliceSounds()
{
    static std::vector<sSliceSound> sounds;
    return sounds;
}

namespace {

// Each test hears only its own run's sounds.
class cSliceSoundReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { sliceSounds().clear(); }
};

const bool kSliceSoundResetAdded = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new cSliceSoundReset);
    return true;
}();

} // namespace

extern "C" {
sSound* __real__Z7sndPlayPKci(const char*, int);
sSound* __real__Z9sndPlayExPKcifff(const char*, int, float, float, float);

sSound* __wrap__Z7sndPlayPKci(const char* name, int kind)
{
    sliceSounds().push_back(sSliceSound{name ? name : "", gameGetClock()});
    return __real__Z7sndPlayPKci(name, kind);
}

sSound* __wrap__Z9sndPlayExPKcifff(const char* name, int kind, float volume, float pan,
                                   float frequency)
{
    sliceSounds().push_back(sSliceSound{name ? name : "", gameGetClock()});
    return __real__Z9sndPlayExPKcifff(name, kind, volume, pan, frequency);
}
}

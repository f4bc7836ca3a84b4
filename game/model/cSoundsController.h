// Game::cSoundsController: the game's feedback sounds for game events (from the sounds script
// "data/snd/gameSounds.ini", loaded by the level set-up) and the level's ambient sounds at random
// intervals (from the level's sounds.ini). Reached through gSoundsController (null outside a
// level). Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gSmallArray.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace Game {

constexpr int kAmbientNameSize = 100; // 99 characters and the terminator

struct sAmbientSound {
    char section[kAmbientNameSize];
    char sound[kAmbientNameSize];
    int32_t periodMin;
    int32_t periodMax;
    Core::cTimer timer; // its period is the current interval
};

class cSoundsController final : public cObserver {
public:
    cSoundsController() = default;
    cSoundsController(const cSoundsController&) = delete;
    cSoundsController& operator=(const cSoundsController&) = delete;

    // The event's feedback sound: plain ones on the sound channel, panned ones at the event's x
    // with volume 1.0; types without a sound play nothing.
    void OnEvent(const cEvent& event) override;
    // One entry per section of the file and of the files its [Include] names: `sound`,
    // `periodMin`, `periodMax` (missing: "", 0, 0), each timer started with a first interval.
    // A missing file leaves the list empty.
    void LoadAmbient(const char* path);
    // Every ambient timer advances; one that runs out plays its sound and starts a new interval.
    void Update(int dt);

    // ---- Data ---------------------------------------------------------------------------------
    gSmallArray<sAmbientSound, 10> ambient;
};

// periodMin + round((periodMax - periodMin) x r / 32767), r from the silent random stream.
int32_t gameAmbientInterval(int32_t periodMin, int32_t periodMax);

} // namespace Game

extern Game::cSoundsController* gSoundsController; // null outside a level

// Map::cGiant20 (type "giant20"): a giant that pounds the ground in a loop (slot 0: the hit
// sound 200 ms before each loop's end, the smoke 1100 ms after its start) until a worker takes
// it as a bonus. Then it stops pounding: slot 1 for its length and 1000 ms more, slot 2 for its
// length, slot 3 and GameEvent::Giant20Dead. It stays on the map: the take never removes it.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/objects/bonuses/cBonus.h"

#include <cstdint>

namespace Map {

// Animation slots of the giant of level 20.
enum : int {
    GIANT20_SLOT_POUND = 0,
    GIANT20_SLOT_HIT = 1,
    GIANT20_SLOT_LEAVING = 2,
    GIANT20_SLOT_GONE = 3,
};

constexpr int32_t kGiant20HitLeadMs = 200;     // the hit sound before the loop's end
constexpr int32_t kGiant20SmokeDelayMs = 1100; // the smoke after the loop's start
constexpr int32_t kGiant20LeaveExtraMs = 1000; // slot 1 runs its length and this
constexpr int32_t kGiant20SmokeMs = 500;

class cGiant20 : public cBonus {
public:
    cGiant20(); // every timer stopped

    // ---- Overrides ----------------------------------------------------------------------------
    // Slot 0 and the loop's timers; the bonus's; GameEvent::Giant20Step.
    void OnLevelLoaded() override;
    // The bonus's; an accepted arrival shows slot 1 and starts the leave timer.
    bool OnWorkerArrived(int32_t personId) override;
    // The bonus's; the loop, the hit sound, the smoke, the leave and the end; the removed flag.
    bool Update(int dt) override;
    bool IsRemovedWhenTaken() override; // false
    bool RemoveIfTaken() override;      // nothing; true

    // The smoke's effect name for a level: "Giant24Smoke" on 24, else "Giant20Smoke".
    static const char* SmokeName(int level);

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer loopTimer;
    Core::cTimer hitSoundTimer;
    Core::cTimer smokeTimer;
    Core::cTimer leaveTimer;
    Core::cTimer goneTimer;

private:
    void StartLoop(); // slot 0 from its start and the loop's three timers
};

} // namespace Map

// Map::cOctopus (level type "octopus"): a super bonus that asks the tavern for one drinker per
// support point. It idles (slot 0, one of slots 1 to 3 every 8 s); the drinkers handed over
// walk to it one by one and work together once the last has come (for slot 3's length). At the
// first arrival it attacks ("OctopusAttack", "OctopusLeft", "OctopusRight"), 1000 ms later plays
// slots 4, 5 and 6 and falls (slot 7, "OctopusFall", a weak shake). It stays, closed.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gSmallArray.h"
#include "game/objects/creatures/sea/cSuperBonus.h"

#include <cstdint>

namespace Map {

constexpr int32_t kOctopusIdleMs = 8000;
constexpr int32_t kOctopusAttackDelayMs = 1000;

class cOctopus : public cSuperBonus {
public:
    // The super bonus's; its own idle while not attacked; the attack's stages and the fall.
    bool Update(int dt) override;
    // The super bonus's, its idle cycle off; one worker per support point; the first idle.
    void OnLevelLoaded() override;
    // The subject's arrival; accepted: the attack begins, closed.
    bool OnWorkerArrived(int32_t personId) override;
    // As the super bonus's, without the ordered flag and GameEvent::MermanUnderwaterStep: linked
    // once per support point.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // Sends the next drinker handed over, if any (one walk each).
    void RequestWorkers() override;
    bool IsRemovedWhenTaken() override; // false: it stays after the work
    // The work lasts slot 3's length, early arrivals stand; the super bonus's hand-over. A
    // drinker handed over while the work waits for its crew joins it.
    bool QueueWarriorOperation(int32_t personId) override;

    // Support points, at least one: the tavern links and the workers the work needs.
    int32_t Links() const;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t attackStage = 0; // 0..3
    Core::cTimer octopusIdleTimer;
    Core::cTimer stageTimer;
    gSmallArray<int32_t, 4> handedOver; // drinkers not yet sent
};

} // namespace Map

// Map::cIceRoses (type roses_bush; sub-types ice_roses_bush and stone_roses_bush): a rose bush
// held in ice or stone. A first operation breaks the shell (350 ms after the workers arrive) and
// keeps the workers; after a thaw of 2400 ms they are let go and a 200 ms picking is ordered
// again (paid again, put at the front of the operations queue); its end reports the roses
// (GameEvent::HeartPicked) and closes the bush.
#pragma once

#include "core/util/cTimer.h"
#include "game/objects/buildings/cSimpleRoses.h"

#include <cstdint>

namespace Map {

constexpr int32_t kIceRosesBreakMs = 350;
constexpr int32_t kIceRosesThawMs = 2400;
constexpr int32_t kIceRosesPickMs = 200;

class cIceRoses : public cSimpleRoses {
public:
    cIceRoses(); // frozen; the two timers stopped

    // The subject's keys, soundKey kept; the sound set of section "Roses"; the two effects.
    bool LoadFromIni(const char* file, const char* section) override;
    // Frozen: the break (work order 2, 10, 1, the workers staying); else the picking
    // (2, 8, 3, delivered).
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool IsOperable() override; // while frozen
    // Frozen: the break delay, effect 1, sound entry 0; thawed: "ResourceCollecting" and the
    // roses' bag token.
    bool OnWorkerArrived(int32_t personId) override;
    // The shell breaks, the thaw starts, the picking is ordered, the pick ends.
    bool Update(int dt) override;

    bool frozen = true;
    Core::cTimer thawTimer;
    Core::cTimer breakTimer;

private:
    void BreakShell();
    void OrderPicking();
};

} // namespace Map

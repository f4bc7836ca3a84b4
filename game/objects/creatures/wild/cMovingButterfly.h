// Map::cMovingButterfly: a wandering creature that only flies, from random point to random point
// of its area, from the first update on: slot 0 flying up or level, slot 1 flying down, mirrored
// for the left. Game-loop thread only.
#pragma once

#include "game/objects/creatures/wild/cMovingCreature.h"

namespace Map {

enum : int {
    BUTTERFLY_SLOT_UP = 0,
    BUTTERFLY_SLOT_DOWN = 1,
};

class cMovingButterfly : public cMovingCreature {
public:
    cMovingButterfly() = default;

    // The creature's (its idle draw included), then a decision due at the first update.
    void OnLevelLoaded() override;
    // Every decision is a flight; between decisions it moves in its area; then the object's step.
    bool UpdateAnimation(int dt) override;
    // Slot 0 up or level, 1 down (10-pixel dead zone); flipX for targets on the left.
    int GetDirectionTo(gPointF target) override;
};

} // namespace Map

// Map::cBack: the level background (type simple, sub-type back). Each animation slot i is paired
// with a caustic object, the object named "BackCaustic<i+1>": only the caustic of the slot being
// played is shown.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cObject.h"

namespace Map {

class cBack : public cObject {
public:
    cBack() = default;

    // A new slot hides the caustic of the old one and shows its own; then the base.
    void SetAnimation(int slot, bool randomPhase) override;
    // The base, then every caustic hidden; the last slot with an animation (before the first
    // empty one above 0) is played. The timer's period becomes 1000 ms (it stays stopped).
    void OnLevelLoaded() override;
    // Advances the timer; never removed by the base fade. False.
    bool Update(int dt) override;

    Core::cTimer timer; // stopped; nothing starts it

private:
    void SetCausticHidden(int slot, bool hidden);
};

} // namespace Map

// Map::cColdEffect (type coldeffect): frost that creeps over the whole screen while the level's
// gold time runs out, fully frozen once it has.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cObject.h"

namespace Map {

class cColdEffect : public cObject {
public:
    cColdEffect(); // not clickable

    // The base's; the frost timer runs over the balance record's gold time (0 without one).
    void OnLevelLoaded() override;
    // The base's, then the frost timer: frozen once it fires. The removed bit.
    bool Update(int dt) override;
    // Slot 0 at the screen's centre scaled by the context, alpha value / period x 255 while
    // freezing (0 for period 0), 255 once frozen.
    void Draw(const sDrawContext* context) override;

    Core::cTimer frostTimer; // created stopped
    bool frozen = false;
};

} // namespace Map

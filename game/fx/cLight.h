// Map::cLight (type "light"): a decoration that gives no light to the night layer: animation
// slot 0 drawn with an alpha that glows irregularly between a bright and a dim level.
#pragma once

#include "game/fx/sLightGlow.h"
#include "game/map/cObject.h"

namespace Map {

class cLight : public cObject {
public:
    cLight(); // not clickable

    // The base's update, then the glow step; the removed bit.
    bool Update(int dt) override;
    // Slot 0 at the object's screen point plus slot 0's delta, scaled by the context, with the
    // glow alpha.
    void Draw(const sDrawContext* context) override;
    void OnLevelLoaded() override;                               // the base's, then the glow restart
    void RegisterInLists(Game::cEventRegistry* registry) override; // no game event

    sLightGlow glow;
};

} // namespace Map

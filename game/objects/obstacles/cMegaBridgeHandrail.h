// Map::cMegaBridgeHandrail (level type "megabridgehandrail"): the handrail of a mega bridge, a
// plain map object drawn with its own node animation (data/maps/tiles/megabridge/handrail.ini,
// section "Handrail") whose track follows the bridge's state. Made by its bridge; not clickable.
// Game-loop thread only.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/map/cObject.h"
#include "game/objects/obstacles/megaBridgeShared.h"

#include <cstdint>

class N_Animation;

namespace Map {

class cMegaBridge;

class cMegaBridgeHandrail : public cObject {
public:
    cMegaBridgeHandrail();           // not clickable
    ~cMegaBridgeHandrail() override; // the node animation

    // ---- Overrides ----------------------------------------------------------------------------
    bool UpdateAnimation(int dt) override;           // the looping track time, then the object's
    void Draw(const sDrawContext* context) override; // the track at (x, y - 50)
    void OnLevelLoaded() override;                   // the root shown, then the object's

    // ---- Non-virtual operations ---------------------------------------------------------------
    // The state's handrail track shown from its start (none for the states without one); the
    // animation instantiated again with the bridge's random state.
    void SetState(MegaBridgeState n);
    // animationDirectory and newAnim from the description file; the animation loaded.
    void LoadDescription();
    cMegaBridge* GetOwner() const; // null once the bridge has left the map

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t ownerId = -1;
    N_Animation* nodeAnim = nullptr;
    N_Animation* trackNode = nullptr; // in nodeAnim
    gFixedString<100> newAnim;
    gFixedString<100> animationDirectory;
    float time = 0.0f; // seconds in the current track
};

} // namespace Map

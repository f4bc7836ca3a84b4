// Map::cBigBridge: a broken path patch with a back-side decoration drawn behind the walkers
// (Map::cBigBridgeBackSide, a plain map object made from data/obstacles/bigbridge/backsides.ini).
// The two know each other by id through the map, so either may leave first. Game-loop thread
// only.
#pragma once

#include "engine/base/gFixedString.h"
#include "game/objects/obstacles/cBrokenPathPatch.h"

namespace Map {

class cBigBridgeBackSide;

class cBigBridge : public cBrokenPathPatch {
public:
    cBigBridge() = default;

    // The patch's keys, then backside, then CreateBackSide.
    bool LoadFromIni(const char* file, const char* section) override;
    // The patch's; the back side takes the bridge's alpha.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override;
    void OnLevelLoaded() override;
    void SetHighlight(bool on) override; // the bridge's, then the back side's
    void SetFlipX(bool flip) override;   // the bridge's, then the back side's
    // The subject's; GameEvent::TimedWorkStarted, "RepairDust_big" one layer up, the fade and the
    // work sound.
    bool OnWorkerArrived(int32_t personId) override;

    // The back side from the factory, read from section backside, joined to the map at the
    // bridge's position; nothing without a backside, factory or map.
    void CreateBackSide();
    cBigBridgeBackSide* GetBackSide() const; // null once it has left the map

    gFixedString<100> backside;
    int32_t backSideId = -1;
};

class cBigBridgeBackSide : public cObject {
public:
    cBigBridgeBackSide(); // not clickable

    // Alpha 0 or 255: slot 1 while the bridge is broken (else 0), hovered as the bridge;
    // between: slot 0 at 255 - alpha under slot 1 at alpha. Without its bridge the whole look.
    void Draw(const sDrawContext* context) override;
    cBigBridge* GetOwner() const; // null once the bridge has left the map

    float alpha = 255.0f;
    int32_t ownerId = -1;
};

} // namespace Map

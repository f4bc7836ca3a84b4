// Map::cGiant_10lvl (level type "giant_10lvl"): the scene of the giant of level 10, run once from
// level load. He walks in (slot 2) over 220 updates, stops (slot 1), strikes the bridge (slot 0:
// quest dialog 101, "GiantHitBridge", GameEvent::GiantHitBridge at frame 19 of the strike), stands
// still for 3000 ms and walks out (slot 3) until 400 pixels off (at once when his walk cannot
// advance), where he removes himself. The walks move the slot's drawing delta, not the object.
// While he walks the screen shakes, 300 ms after the walk begins and then every half walking
// length. Never clicked; subscribes to no event. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

// States of the giant.
enum : int32_t {
    GIANT10_OFF = 0,
    GIANT10_WALKING_IN = 1,
    GIANT10_STOPPING = 2,
    GIANT10_STRIKING = 3,
    GIANT10_STRUCK = 4,
    GIANT10_WAITING = 5,
    GIANT10_WALKING_OUT = 6,
};

// Animation slots of the giant.
enum : int {
    GIANT10_SLOT_STRIKE = 0,
    GIANT10_SLOT_STOP = 1,
    GIANT10_SLOT_WALK_IN = 2,
    GIANT10_SLOT_WALK_OUT = 3,
};

constexpr int32_t kGiant10WalkSteps = 220;
constexpr int32_t kGiant10OutDistance = 400;
constexpr int32_t kGiant10ShakeMs = 300;
constexpr int32_t kGiant10StrikeStepMs = 50;
constexpr int32_t kGiant10WaitMs = 3000;
constexpr int32_t kGiant10StrikeFrame = 19;
constexpr int32_t kGiant10QuestDialog = 101;

class cGiant_10lvl : public cObject {
public:
    cGiant_10lvl(); // unclickable

    // ---- Overrides ----------------------------------------------------------------------------
    void RegisterInLists(Game::cEventRegistry* registry) override; // nothing
    // The object's load; slot 2 and the walk in; the shake timer; "GiantArrive".
    void OnLevelLoaded() override;
    bool UpdateAnimation(int dt) override; // the object's, except while he waits (state 5)
    // The walks, the stage steps, the strike, the shakes, then the object's update.
    bool Update(int dt) override;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t state = GIANT10_OFF;
    gPointF walkOffset;
    gPointF walkStep;
    Core::cTimer shakeTimer;
    Core::cTimer stageTimer;
    Core::cTimer strikeTimer;
    bool firstShake = false;

private:
    void UpdateStage(int dt);
    void StartWalkShake(); // 300 ms, the first firing still to come
};

} // namespace Map

// Map::cFallingObstacle (level type "brokenPath", sub-types "fallingobstacle",
// "squidwardobstacle" and "iceobstacle"): a patch that is not on the map at first and falls onto
// the path 1000 ms after the bonus named by DeletingBonus is taken, unless the object named by
// targetTag went away first (then it never falls and stops blocking). GameEvent::DrumsStarted
// naming the obstacle makes it fall at once. Once lying it is repaired as any broken path patch; a
// squid obstacle shows its "Squid" effect until a worker reaches it.
//
// Fall states: 0 waiting and hidden, 1 falling, 2 lying (blocking, clickable), 4 fallen without a
// deleting bonus (not blocking), 3 worked on. Animation slots: 0 falling, 1 lying.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/objects/obstacles/cBrokenPathPatch.h"

#include <cstdint>

namespace Map {

enum FallState : int32_t {
    FALL_WAITING = 0,
    FALL_FALLING = 1,
    FALL_LYING = 2,
    FALL_WORKED = 3,
    FALL_HARMLESS = 4,
};

constexpr int32_t kFallDelayMs = 1000;

// The patch's subscriptions, then the events that drop a falling object: 83, 100 and 25.
void mapSubscribeFallEvents(Game::cEventRegistry* registry, cBrokenPathPatch* object);

class cFallingObstacle : public cBrokenPathPatch {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's; then (until the fall started) the target's removal, the bonus taken or
    // removed, and GameEvent::DrumsStarted naming the obstacle.
    void OnEvent(const Game::cEvent& event) override;
    bool LoadFromIni(const char* file, const char* section) override; // the patch's, then the keys
    // The fall timer's steps, then the patch's update.
    bool Update(int dt) override;
    // Nothing while waiting; else the patch's and the sign at the bound box centre.
    void Draw(const sDrawContext* context) override;
    // The patch's; hidden and not clickable; a squid: work action 9 and its effect.
    void OnLevelLoaded() override;
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, 83, 100, 25
    bool OnWorkerArrived(int32_t personId) override; // the patch's; the squid goes; state 3

    // ---- Non-virtual operations ---------------------------------------------------------------
    // Shown, slot 0, the squid's effect, state 1 for the length of the falling animation.
    void StartFall();
    void SetDeletingBonus(const char* text); // the text and its id

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t fallState = FALL_WAITING;
    Core::cTimer fallTimer;
    gFixedString<32> targetTag;
    bool released = false; // the targetTag object went away first
    int32_t deletingBonusId = 0;
    gFixedString<32> deletingBonus;
    bool fallStarted = false;

private:
    bool IsSquid() const;
    void FallByBonus(); // GameEvent::ObstacleFell, the 1000 ms wait, the block
};

} // namespace Map

// Map::cSnowball (level type "Snowball"): a big snowball that two workers roll in stages. Each
// stage is an order (OperationKind::GetResource at the stage's cost); when the second worker is in
// place the ball rolls along a path to the stage's target, leaving a trail, and the stage ends when
// the rolling animation has played (GameEvent::SnowballRollEnded). After the last stage the ball
// bursts (1000 ms) and stays as a heap.
//
// Roll states: 0 waiting, 2 rolling, 3 bursting, 4 burst. Animation slots: 0 resting, 1 one
// worker in place, 2 rolling, 9 the heap; slot 10's sprite is the trail. Effects: 0 rolling,
// 1 bursting. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cOperation.h"
#include "game/map/cPathFollower.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int kSnowballTargets = 4;
constexpr float kSnowballSpeed = 0.045f; // pixels per ms
constexpr int32_t kSnowballOrderTimeMs = 10000000;
constexpr int32_t kSnowballBurstMs = 1000;

enum SnowballState : int32_t {
    SNOWBALL_WAITING = 0,
    SNOWBALL_ROLLING = 2,
    SNOWBALL_BURSTING = 3,
    SNOWBALL_BURST = 4,
};

class cSnowball : public cSubjectObject {
public:
    cSnowball(); // two workers, needed free at once

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, the staged costs, stagesMax (above 3: 4), the targets, the underlay
    // point; then the sound set and the two effects.
    bool LoadFromIni(const char* file, const char* section) override;
    // The roll (its end, the follower), the burst, the sounds, then the subject's update.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // the trail, the effects, the ball
    void OnLevelLoaded() override;                    // the worker kind id; the stage's cost
    void DrawDebug(const sDrawContext* context) override;
    bool IsOperable() override; // true
    // Kind 1's shortfall; unless clicked the Worker entry shows the two workers needed.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // null
    // The worker placed beside the stage's target; the second one starts the roll.
    bool OnWorkerArrived(int32_t personId) override;
    // Refused when the stage cannot be paid; else work order (2, 0, 2), waiting,
    // OperationKind::GetResource Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Non-virtual operations ---------------------------------------------------------------
    // The terrain path from the ball to target[index] into out; empty without a path finder or
    // a way.
    void FindPathToTarget(int index, cPath* out) const;
    // The follower on the stage's path, the destination blocked, the rolling look and sound.
    void StartRolling();
    // The next stage's order, or the burst after the last.
    void NextStage();

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cObjectSounds ballSounds;
    int32_t rollState = SNOWBALL_WAITING;
    int32_t stage = 0;
    int32_t stagesMax = 1;
    Game::cStagedCost stagedCost; // read and kept; play uses the cost table
    cPathFollower follower;
    gPoint startPoint{0, 0};
    Core::cTimer stateTimer;
    gPoint targets[kSnowballTargets] = {};
    gPoint underlay{0, 0};

private:
    gPoint Target(int index) const; // (0, 0) outside 0..3
    // OperationKind::GetResource takes kind (stage + 1)'s cost, its time never ends.
    void ApplyStageCost();
    void DrawTrail(const sDrawContext& context);
};

} // namespace Map

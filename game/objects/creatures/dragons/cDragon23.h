// Map::cDragon23 (level type "dragon23"): the dragon served by three worker orders in turn.
// Stages and their animation slots: 0 waits for its first order (OperationKind::Repair, by a click
// or by the egg's carrier) → 1 breathes fire 500 ms in (the objects blocked by its name leave) →
// its slot ends → 2 waits for the second order (OperationKind::Upgrade) → 3 → its slot ends → 4
// waits for the third (OperationKind::Upgrade2) → 5 fires at the forge 100 ms in → its slot ends →
// 6 (held on its last frame, GameEvent::Dragon23GotEgg) → its slot ends → 7. The fire also runs
// when stage 1 ends before its 500 ms have passed, and the dragon reopens (takes clicks again) when
// it enters stage 2. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kDragonFireDelayMs = 500;
constexpr int32_t kDragonForgeFireDelayMs = 100;

class cDragon23 : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    void OnLevelLoaded() override; // slot of the stage, the object's loading, the worker kind
    // The fire timer, the slot timer, the finished order (in that order), the subject's update.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // valid contexts only
    // Refused outside stages 0, 2, 4; else the order policy with OperationKind::Repair, Upgrade,
    // Upgrade2.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The missing resources of the stage's kind; false outside stages 0, 2, 4.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    bool WantsWorkerFromHome() override; // stage 0

    // ---- Operations added ---------------------------------------------------------------------
    // The egg's carrier handed over for the first order (OperationKind::Repair, nothing to pay, the
    // dragon at the front of the queue); then the slot timer restarted.
    virtual void TakeWorkerFromEgg(int32_t workerId);
    virtual void RestartAnimTimer(); // the current slot's length

    // The order kind the stage takes; 0 when it takes none.
    int StageKind() const;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = 0;
    Core::cTimer animTimer;
    Core::cTimer fireTimer;

private:
    // "DragonFires", its sound and GameEvent::ObjectCompleted (the blocked objects leave)
    void Fire();
    void EnterStage(int next); // the stage and its slot
};

} // namespace Map

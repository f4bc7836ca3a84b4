// Map::cDragon26 (level type "dragon26"): the dragon served by one worker order, framed by an
// overlay (slot 1) that fades in and out. Stages: 0 (slot 0 runs, children hidden) → the first
// run of slot 0 ends → 1 (the overlay fades in over 1000 ms) → 2 (reopened: the only stage
// that takes the order, OperationKind::Repair) → the order finished → 3 (the overlay fades out,
// children hidden) → 4 (slot 4) → slot 4 ends → 5 (slot 5, GameEvent::Dragon26Step). Game-loop
// thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kDragon26FadeMs = 1000;
constexpr int kDragon26OverlaySlot = 1;

class cDragon26 : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, then the sound set of the section named by the sub-type.
    bool LoadFromIni(const char* file, const char* section) override;
    // The stage's slot, the slot timer, the children hidden once, the object's loading, the kind.
    void OnLevelLoaded() override;
    // The sound set, the fade timer, the slot timer, the finished order, the subject's update.
    bool Update(int dt) override;
    // The subject's drawing, the overlay at OverlayAlpha, then the sign at the dragon's point.
    void Draw(const sDrawContext* context) override;
    // Refused outside stage 2; else the order policy with OperationKind::Repair and the triple (2,
    // 10, 2).
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override; // false outside stage 2
    // The subject's acceptance; then sound 0 at its x for the order's scaled time.
    bool OnWorkerArrived(int32_t personId) override;

    // ---- Operations added ---------------------------------------------------------------------
    virtual void RestartAnimTimer(); // the current slot's length

    // The overlay's alpha: stage 1 round(f x 255), stage 2 255, stage 3 round((1 - f) x 255),
    // f the fade timer's progress; -1 (not drawn) in the other stages.
    int32_t OverlayAlpha() const;

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cObjectSounds sounds;
    int32_t stage = 0;
    Core::cTimer animTimer;
    Core::cTimer fadeTimer;
};

} // namespace Map

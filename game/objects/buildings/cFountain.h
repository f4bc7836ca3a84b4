// Map::cFountain (level type "fountain"): repaired once by workers (OperationKind::Repair). During
// the repair its broken look (slot 0) fades into the working one (slot 1) in seven steps; once
// repaired its water effect ("Fountain", effect 0) runs and its fog area opens. Stages: 0
// broken, 1 repairing, 2 repaired. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

class cFountain : public cSubjectObject {
public:
    cFountain(); // the effect "Fountain" in effect slot 0

    // ---- Overrides ----------------------------------------------------------------------------
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    // While repairing each step lowers alpha by the step, not below 0; the subject's; the
    // sound set.
    bool Update(int dt) override;
    // Stage 0 slot 0, stage 1 slot 0 at alpha over slot 1 at 255 - alpha, stage 2 slot 1;
    // then effect 0 and the sign.
    void Draw(const sDrawContext* context) override;
    // The subject's step (the worker kind id), then the sound set of the sub-type's section.
    void OnLevelLoaded() override;
    bool OnMouseOver(gPoint point) override; // refused once the work began
    bool IsOperable() override;              // broken
    // Repaired: true; else the repair's cost (the shortfall once clicked) and whether it can
    // be paid.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override;        // null
    const char* GetBlockedHint() override; // "#OBJECT_HINT_REPAIR" while working
    // Stage 1, GameEvent::TimedWorkStarted, the dust, the fade steps and sound 0 for the repair
    // time.
    bool OnWorkerArrived(int32_t personId) override;
    // Stage 2, the water effect, the hover ended, GameEvent::ObjectCompleted, the fog area; the
    // subject's.
    bool OnOperationComplete() override;
    // The player's allowed order: Refused without a store or the means to pay the repair; else
    // the repair Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = 0; // 0 broken, 1 repairing, 2 repaired
    Core::cTimer stepTimer;
    int32_t step = 0;
    int32_t alpha = 255;
    Core::cObjectSounds soundSet;
};

} // namespace Map

// Map::cWell (level type "well"): repaired once by workers (OperationKind::Repair); from then on it
// serves the level's fires. A fire hands itself over with AddFire; the well sends a worker to
// draw water (OperationKind::GetResource, the workers kept at the well), then hands that carrier to
// the fire and takes the next fire. The lists hold object ids: a fire that left the map meanwhile
// is skipped. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "engine/base/gSmallArray.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

class cWell : public cSubjectObject {
public:
    cWell() = default;

    // ---- Overrides ----------------------------------------------------------------------------
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    bool UpdateAnimation(int dt) override;                // the subject's
    // The subject's; the sound set; the repair's end (stage 1, slot 1, not clickable, kind
    // "Worker"); while repaired, the carrier handed over and the next fire's water run.
    bool Update(int dt) override;
    // The sound set of section "Well", the object's step, the worker kind id, slot 0.
    void OnLevelLoaded() override;
    bool IsOperable() override; // broken
    // Broken: the repair's cost (the shortfall once clicked) and whether it can be paid; false
    // once repaired.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // null
    // Broken: the dust, the repair timer and sound 0 for the repair time. Repaired: the carrier
    // noted and sound 1. False for an arrival the record does not take.
    bool OnWorkerArrived(int32_t personId) override;
    // Broken and the player's allowed order: Refused without the means to pay the repair; else
    // the repair Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Operations added ---------------------------------------------------------------------
    void AddFire(cObject* fire); // its id joins the waiting fires; nothing for null
    bool IsRepaired() const { return stage == 1; }

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = 0; // 0 broken, 1 repaired
    Core::cTimer repairTimer;
    bool busy = false; // a water run is under way
    gSmallArray<int32_t, 4> waitingFires; // ids, in order
    gSmallArray<int32_t, 4> servedFires;  // ids of the fires whose water is being drawn
    gSmallArray<int32_t, 4> carriers;     // person ids of the arrived water carriers
    Core::cObjectSounds soundSet;

private:
    // The record holds its carrier (FinishedKept) for a served fire: the workers released, the
    // carrier handed to the fire (when it is still there), both lists moved on.
    void HandOverWater();
    // The first waiting fire still on the map gets a water run at its repair cost.
    void StartWaterRun();
};

} // namespace Map

// Map::cIceHouse (level type "icehouse"): a frozen house. A player's order asks the fire brother
// to come; the person he hands over thaws the house (an indirect operation of
// OperationKind::Repair); workers then repair it (OperationKind::GetResource). Its looks cross-fade
// during both works: frozen (slot 0) into thawed (slot 1), thawed into repaired (slot 2). Stages: 0
// frozen, 1 thawing, 2 thawed, 3 repairing, 4 done. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cIndirectSubjectObject.h"

#include <cstdint>

namespace Map {

class cIceHouse : public cIndirectSubjectObject {
public:
    cIceHouse() = default;

    // ---- Overrides ----------------------------------------------------------------------------
    // The sound set, the fade steps (alpha not below 0) and the unfreeze timer; a finished
    // thaw (stage 1) or repair (stage 3); then the subject's update.
    bool Update(int dt) override;
    // Stages 1 and 3: the current slot at alpha over the next at 255 - alpha (mirrored with
    // the object), then the effects; otherwise the indirect subject's drawing.
    void Draw(const sDrawContext* context) override;
    // The indirect subject's step, slot 0 frozen (its animation stopped).
    void OnLevelLoaded() override;
    bool IsOperable() override; // the fire brother can act and the house is not done
    // Stage 0 the thaw's cost (OperationKind::Repair), stage 2 the repair's
    // (OperationKind::GetResource), each the shortfall once clicked, and whether it can be paid;
    // other stages false.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // "#NO_PATH_TO_FIRE_BROTHER" while the fire brother cannot act, else null.
    const char* GetHint() override;
    // Stage 0 (his person): stage 1 and the thaw's fade. Stage 2 (the workers): stage 3, the
    // dust, the repair's fade and sound 1, closed. False for an arrival the record refuses.
    bool OnWorkerArrived(int32_t personId) override;
    // The player's allowed order. Stage 0: with the thaw paid for and the fire brother able,
    // he is asked (closed, yes sign, GameEvent::IndirectStarted); Allowed either way. Stage 2:
    // Refused without the means to pay the repair, else the repair Started. Other stages: Allowed.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Indirect subject operations ----------------------------------------------------------
    // The thaw's end: slot 1 playing, the unfreeze timer, "Unice_Big", stage 2, reopened,
    // sound 0.
    void OnIndirectOperationDone() override;
    const char* GetEffectName() override; // "" (no effect)
    bool CanActNow() override;            // the fire brother exists and can act
    void ActOnTarget() override;          // the fire brother is asked to come
    void SetWorkActions() override;       // walk action 26, work action 27, release mode 2

    // ---- Operations added ---------------------------------------------------------------------
    // The first map object of type and sub-type "firebrother", or null.
    cObject* FindFireBrother() const;

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer unfreezeTimer;
    int32_t stage = 0; // 0 frozen, 1 thawing, 2 thawed, 3 repairing, 4 done
    int32_t step = 0;
    int32_t alpha = 255;
    Core::cTimer stepTimer; // one fade step

private:
    void StartFade(int32_t workMs); // seven steps of 36 over the work, alpha from 255
    void FinishThaw();
    void FinishRepair();
};

} // namespace Map

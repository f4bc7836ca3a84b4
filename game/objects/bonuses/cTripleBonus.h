// Map::cTripleBonus: a pick-up taken three times (one charge per take) before it leaves, with
// the bonus's keys, take rule, lifetime and appearance. A subject class of its own, so the
// bonus spawners never take it for a plain bonus. Game-loop thread only.
#pragma once

#include "game/map/cSubjectObject.h"
#include "game/objects/bonuses/cBonusCore.h"

namespace Map {

constexpr int32_t kTripleBonusCharges = 3;

class cTripleBonus : public cSubjectObject {
public:
    cTripleBonus(); // clickable

    bool LoadFromIni(const char* file, const char* section) override;
    OperationStatus GetOperationStatus() override;
    // The subject's; a finished take uses one charge: slot (charges left - 1) while charges
    // remain, else the bonus's end of the take and its event.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override;
    // Slot (charges - 1); on levels above 46 a hero's take is work action 9 in 600 ms.
    void OnLevelLoaded() override;
    void RequestWorkers() override;
    void CancelOperation() override;
    bool IsOperable() override; // true
    // The bonus's, and charges × amount into third at the kind.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    bool IsOperationAllowed() override;
    const char* GetBlockedHint() override;
    bool OnWorkerArrived(int32_t personId) override; // the worker, Warrior and Exorcist effects
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool StartOperation(int kind) override;
    void OnOperationNotAllowed() override;

    // ---- Virtual operations added -------------------------------------------------------------
    virtual void RemoveNow(); // Remove

    cBonusCore core;
    int32_t charges = kTripleBonusCharges;
};

} // namespace Map

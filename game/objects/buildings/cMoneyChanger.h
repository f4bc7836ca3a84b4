// Map::cMoneyChanger (level type "moneyChanger"): a merchant who, for the cost of operation
// OperationKind::GetResource, loads the workers with a resource pair (kind, amount) that reaches
// the store when they are home. With isOnlyOneExchange it closes after its first exchange. Between
// orders it plays idle actions at random periods. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"
#include "game/rules/cResources.h"

#include <cstdint>

namespace Map {

class cMoneyChanger : public cSubjectObject {
public:
    cMoneyChanger() = default;

    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, then resource and resourceValue (the pair given) and
    // isOnlyOneExchange.
    bool LoadFromIni(const char* file, const char* section) override;
    void GetChildScriptIni(char* out, int size) override; // "data/bonus/icons.ini"
    // The idle play; then the subject's step.
    bool UpdateAnimation(int dt) override;
    // The idle timer: slot 0's period times a multiplier 0..5 drawn from the game stream (the
    // object's own step is not run).
    void OnLevelLoaded() override;
    bool WantsWorkerFromHome() override; // true
    bool IsExchange() override;          // true
    bool IsOperable() override;          // true
    // The amount at the kind into gain; the cost of OperationKind::GetResource (the shortfall once
    // clicked) and whether it can be paid.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override; // none
    // Every worker of the operation carries the pair; GameEvent::MoneyExchanged and
    // "MerchantTrade".
    bool OnWorkerArrived(int32_t personId) override;
    // With isOnlyOneExchange: the children hidden and closed; then the subject's.
    bool OnOperationComplete() override;
    // The player's allowed order: Refused without a store or the means to pay
    // OperationKind::GetResource; else the exchange Started (its workers delivered home).
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer idleTimer;
    int32_t resourceKind = ResourceKind::None;
    int32_t amount = 0;
    bool isOnlyOneExchange = false;
};

} // namespace Map

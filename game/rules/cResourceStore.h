// The level's store of resource amounts, reached through gResourceStore (null outside a
// level). Every change is announced through the event registry: 78 after each change, 79 per
// addition, 80 per spending, 120 and 119 when amounts reach their caps.
#pragma once

#include "engine/base/gPoint.h"
#include "game/rules/cResources.h"

#include <cstdint>

namespace Game {

class cResourceStore {
public:
    // Adds amount to kind. With a balance record the amount is capped, and an addition to a
    // kind other than Worker posts GameEvent::ResourceAtCap for each of Food, Ore and Gold at its
    // cap, then GameEvent::AllResourcesAtCap (param0 = extra capacity) when all three are. Then
    // GameEvent::ResourcesChanged and GameEvent::ResourcesAdded (resourceKind, amount as asked,
    // param0 = gathered, point).
    void Add(int kind, int32_t amount, int32_t gathered, gPoint point = {});
    // Add with gathered 0 for each kind whose amount in set is at least 1.
    void AddAmounts(const cResources& set, gPoint point = {});
    // For each kind whose amount in set is at least 1: takes it (never below 0), posts
    // GameEvent::ResourcesChanged and GameEvent::ResourcesSpent (resourceKind, amount as asked,
    // param0 1). Under Game_Many_Resources: nothing.
    void Spend(const cResources& set);
    // Extra capacity becomes amount; under Game_Many_Resources then 500 each of Food, Ore and
    // Gold are added.
    void SetExtraCapacity(int32_t amount);

    // The cap of kind: the balance cap, plus the extra capacity for Food, Ore and Gold; -1
    // without a balance record (no cap).
    int32_t Cap(int kind) const;

    cResources amounts;                 // in kind order
    cResources production;              // production counters (the production buildings add theirs)
    cResources gathering{{1, 1, 1, 1}}; // 0: bonuses and resources of the kind cannot be taken
    int32_t extraCapacity = 0;          // added to the caps of Food, Ore and Gold
};

} // namespace Game

// The level's store; null when no level runs.
extern Game::cResourceStore* gResourceStore;

// Map::cDragonEgg (level type "egg23"): the egg a Worker picks up (an order of
// OperationKind::GetResource). At the arrival the Worker carries the egg ("KeyFound"); once the
// pick-up is done that same Worker is handed to the first dragon of type and sub-type "dragon23"
// for its first order, and the egg fades for 200 ms and leaves, its path cells free. Without such a
// dragon the egg still leaves. Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kDragonEggFadeMs = 200;

class cDragonEgg : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, soundKey and the sound set of that section of the obstacles' sounds.
    bool LoadFromIni(const char* file, const char* section) override;
    // The object's loading, the worker kind, slot 0 at a random phase.
    void OnLevelLoaded() override;
    // The subject's update and the sound set; at the finished pick-up the hand-over, the fade,
    // the children hidden and the cells freed. The removed flag.
    bool Update(int dt) override;
    // The order policy with OperationKind::GetResource and the triple (2, 8, 3).
    StartAnswer TryStartOperation(bool byPlayer) override;
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    // "#OBJECT_HINT_GET"; "#OBJECT_HINT_SPEND" only when the pick-up costs anything.
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // The subject's acceptance; then the egg in every worker's bag, no sending on, "KeyFound",
    // "ResourceCollecting" and the carrier remembered.
    bool OnWorkerArrived(int32_t personId) override;

    // ---- Data, in order -----------------------------------------------------------------------
    gFixedString<100> soundKey;
    Core::cObjectSounds sounds;
    int32_t carrierId = -1;
};

} // namespace Map

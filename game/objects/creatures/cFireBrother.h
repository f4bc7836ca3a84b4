// Map::cFireBrother (type and sub-type "firebrother"): the level character who lights the
// lights. The lights ask him with AddTarget; he hands each waiting light a person for its
// indirect operation and carries a light of his own, registered with the night layer.
//
// Stand-in: he does not walk; while a light waits and a Worker is free his update hands the
// first waiting light that Worker (QueueIndirectOperation); whether he can act is his state word
// being 1. His walk, animations and the rest of his part come with the creatures.
#pragma once

#include "engine/base/gSmallArray.h"
#include "game/fx/cLightSource.h"
#include "game/map/cObject.h"

#include <cstdint>

namespace Map {

constexpr float kFireBrotherLightRadius = 120.0f;
constexpr float kFireBrotherLightIntensity = 1.0f;

class cFireBrother : public cObject {
public:
    cFireBrother();
    ~cFireBrother() override; // his light leaves the night layer

    // His light at his position, handed to the level's night layer.
    void OnLevelLoaded() override;
    // His light follows him; the first waiting target gets a free Worker. The removed bit.
    bool Update(int dt) override;
    void Remove() override; // his light out of the night layer, then the object's removal

    // ---- Virtual operations added, in slot order ----------------------------------------------
    virtual void AddTarget(cObject* asking); // appended to the waiting targets (by id)
    virtual bool CanAct();                   // the state word is 1

    int32_t state = 0;
    gSmallArray<int32_t, 8> targets; // ids of the waiting objects, in order
    cLightSource light;
};

} // namespace Map

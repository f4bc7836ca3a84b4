// Map::cDoors (level type "brokenPath", sub-type "doors"): doors that open when a worker has
// repaired them. The first worker starts the opening animation (slot 1); the doors are open
// when it has run once. Completion posts GameEvent::DoorOpened; the path grid is never touched.
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : uint8_t { DOORS_CLOSED = 0, DOORS_OPENING = 1, DOORS_OPEN = 2 };

class cDoors : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys; the sound set named by the sub-type.
    bool LoadFromIni(const char* file, const char* section) override;
    bool UpdateAnimation(int dt) override; // the subject's
    // The subject's; the opening timer's end opens the doors; the sounds.
    bool Update(int dt) override;
    void Draw(const sDrawContext* context) override; // the subject's
    void OnLevelLoaded() override;                   // slot 0, the kind id
    bool OnMouseOver(gPoint point) override;         // false once no longer closed
    bool IsOperable() override;                      // closed
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // null
    const char* GetBlockedHint() override;
    // GameEvent::TimedWorkStarted, slot 1, opening for the slot's length, sound 0.
    bool OnWorkerArrived(int32_t personId) override;
    // The hint hidden, GameEvent::DoorOpened, the subject's.
    bool OnOperationComplete() override;
    // Refused when the repair cannot be paid; else work order (2, 8, 2) and the repair Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Virtual operations added -------------------------------------------------------------
    virtual bool CanBeRepaired(); // as IsOperable

    // ---- Data, in order -----------------------------------------------------------------------
    uint8_t doorState = DOORS_CLOSED;
    Core::cTimer openingTimer;
    Core::cObjectSounds doorSounds;
};

} // namespace Map

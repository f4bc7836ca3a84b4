// Map::cArm (level type "arm"): the lever that opens an arm door elsewhere on the map. Workers
// first repair it (OperationKind::Repair), which opens the door; once the door has started to close
// the arm can be pulled (OperationKind::GetResource), and the door opens again when the worker
// arrives at the arm.
//
// Arm states: 0 broken, 1 repaired and ready, 2 pulled (the door is open or opening). Animation
// slots: 0 broken, 1 pulled, 3 being pulled. The door is held by id and looked up on the map.
// Game-loop thread only.
#pragma once

#include "core/anim/cObjectSounds.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

class cArmDoor;

enum ArmState : int32_t {
    ARM_BROKEN = 0,
    ARM_READY = 1,
    ARM_PULLED = 2,
};

class cArm : public cSubjectObject {
public:
    // ---- Overrides ----------------------------------------------------------------------------
    // The subject's keys, the "ArmFix" sound set, then state (non-zero: ready; its animation)
    // and doortag.
    bool LoadFromIni(const char* file, const char* section) override;
    bool Update(int dt) override;                      // the sound set, then the subject's
    void Draw(const sDrawContext* context) override;   // the subject's in states 0..2
    void OnLevelLoaded() override;                     // the door found by doortag; slot 0
    bool OnMouseOver(gPoint point) override;           // the door highlighted too
    void OnMouseOut(gPoint point) override;
    bool IsOperable() override; // true
    // The repair's cost while broken, the pull's while ready; true once pulled.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // null
    // Broken: the repair sound and dust. Ready or pulled: slot 3 and the door opened.
    bool OnWorkerArrived(int32_t personId) override;
    bool OnOperationComplete() override; // the subject's, then Pull
    // The player's order: the repair (OperationKind::Repair) while broken, the pull
    // (OperationKind::GetResource) while ready; Allowed once pulled; Refused when it cannot be
    // paid.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Added operations ---------------------------------------------------------------------
    virtual bool IsBroken();
    virtual void SetBroken(bool broken); // state 0, or 1
    virtual const char* GetDoorTag();
    virtual void SetDoorTag(const char* tag);
    // The door started to close: a pulled arm is ready again and takes orders.
    virtual void OnDoorClosed();

    // No more orders; a repair posts GameEvent::ObjectCompleted and opens the door; slot 1.
    void Pull();
    cArmDoor* Door() const; // the door on the map, or null

    // ---- Data, in order -----------------------------------------------------------------------
    gFixedString<100> doortag;
    int32_t armState = ARM_BROKEN;
    Core::cObjectSounds soundSet;
    int32_t doorId = -1;
};

} // namespace Map

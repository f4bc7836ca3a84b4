// Map::cSickAnimal (type "sickanimal"): the sick deer. While sick (stage 0) it idles in slots 0
// and 1 and the player can have a worker heal it (OperationKind::Repair, "SickDeer", the record's
// workers delivering); the worker's arrival closes it ("SickDeerHit", the effect "GirlsPowerHit");
// the work's end posts GameEvent::ObjectCompleted and plays slot 2 (healing, stage 1) for its
// length; healed (stage 2) it idles in slots 3, 4 and 5. Level key flipX mirrors it. Game-loop
// thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

enum : int {
    SICKANIMAL_SICK = 0,
    SICKANIMAL_HEALING = 1,
    SICKANIMAL_HEALED = 2,
};

enum : int {
    SICKANIMAL_SLOT_IDLE = 0,
    SICKANIMAL_SLOT_SHIVER = 1,
    SICKANIMAL_SLOT_HEALING = 2,
    SICKANIMAL_SLOT_HEALED = 3,
};

constexpr int32_t kSickAnimalIdleMinMs = 5000;
constexpr int32_t kSickAnimalIdleMaxMs = 15000;

class cSickAnimal : public cSubjectObject {
public:
    cSickAnimal(); // clickable, the idle and heal timers stopped

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // the subject's; flipX
    void SaveToIni(const char* file) override; // the subject's; flipX and childScript
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    void OnLevelLoaded() override; // the subject's; slot 0; the idle timer 5000..15000 ms
    bool Update(int dt) override;  // the idle cycles and the heal timer; the subject's
    bool IsOperable() override;    // true
    // The player's order while sick: delivering, (2, 9, 2), OperationKind::Repair, "SickDeer";
    // Refused when it cannot be paid or does not start.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The healing's (OperationKind::Repair) missing resources, its whole cost until ordered.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override; // none
    // The subject's; closed, "SickDeerHit", "GirlsPowerHit" at the bound box's centre.
    bool OnWorkerArrived(int32_t personId) override;
    // The subject's; healing: slot 2 for its length; GameEvent::ObjectCompleted naming the deer.
    bool OnOperationComplete() override;

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer idleTimer;
    int32_t stage = SICKANIMAL_SICK;
    Core::cTimer healTimer;
};

} // namespace Map

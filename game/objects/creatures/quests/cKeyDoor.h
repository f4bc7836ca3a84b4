// Map::cKeyDoor (type "keydoor"): a door the player never clicks. Each key part (cKeyPart.h)
// hands its carrier over to it; the carrier's short work lights the door one step further
// ("KeyDoorPart", "GateGlow", the next slot). 580 ms after the third part the door opens: its
// next slot plays once and holds, "KeyDoorOpen", GameEvent::ObjectCompleted (param0 1) and
// GameEvent::KeyDoorOpened. An open door opens nothing again: further parts only step its look.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

constexpr int32_t kKeyDoorOpenDelayMs = 580;
constexpr int kKeyDoorPartsToOpen = 3;

class cKeyDoor : public cSubjectObject {
public:
    cKeyDoor(); // not clickable; the opening timer stopped

    // ---- Overrides ----------------------------------------------------------------------------
    bool LoadFromIni(const char* file, const char* section) override; // the subject's, flipX
    void SaveToIni(const char* file) override;            // the subject's, flipX and the child list
    void GetChildScriptIni(char* out, int size) override; // "data/obstacles/icons.ini"
    void OnLevelLoaded() override;                        // the subject's; slot 0
    // Starts nothing: Refused in the Normal mode when the level lacks the Workers the door
    // requires (HasEnoughWorkers(true) false); else Allowed while the record is idle and
    // Refused while it runs.
    StartAnswer TryStartOperation(bool byPlayer) override;
    // The subject's; Ready becomes Impossible when not allowed.
    OperationStatus GetOperationStatus() override;
    // The missing resources of a repair; whether the player can pay.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    // The subject's arrival; then one part more (the third starts the opening timer unless the
    // door is open), "KeyDoorPart", "GateGlow" on layer + 2 and the next slot.
    bool OnWorkerArrived(int32_t personId) override;
    // The opening timer, busy cleared by a finished record, then the subject's update.
    bool Update(int dt) override;

    // ---- Own operations -----------------------------------------------------------------------
    bool IsBusy() const { return busy; }
    // The carrier's order handed over: a repair (walking with the bag, gathering, sent home
    // walking), nothing paid, the door at
    // the front of the queue; busy.
    void TakeKeyPart(int32_t workerId);

    // ---- Data, in order -----------------------------------------------------------------------
    int32_t stage = 0; // 0 closed, 1 open
    Core::cTimer openTimer;
    int32_t partCount = 0;
    bool busy = false; // a handed-over order runs

private:
    // Children hidden, "KeyDoorOpen", stage 1, the next slot held; GameEvent::ObjectCompleted,
    // then GameEvent::KeyDoorOpened.
    void Open();
};

} // namespace Map

// Game::cOperation: the record of the one operation that runs on a subject, from the paid order
// through the workers' walk and the timed work to their release; the operation kinds and their
// level keys, a subject's operation table, and Game::cStagedCost.
//
// Files: cOperation.cpp (the record), cOperationTable.cpp (kinds, table, staged cost).
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"
#include "engine/base/gSmallArray.h"
#include "game/rules/cResources.h"

#include <cstdint>

namespace Map {
class cSubjectObject;
class cPerson;
} // namespace Map

namespace OperationKind {
enum : int {
    None,        // "none"
    GetResource, // "Person_Get_Resource_Time"
    Repair,      // "Person_Repair_Time"
    PutOutFire,  // "Person_PutOutFire_Time"
    Upgrade,     // "Person_Uprade_Time"
    Upgrade2,    // "Person_Uprade2_Time"
    Build,       // "Person_Build_Time"
    Warm,        // "Person_Warm_Time"
    Count
};
}

// The level key of a kind's time (the stem of its cost keys); "" for a kind outside 0..7.
const char* gameOperationKey(int kind);

namespace Game {

class IPersonOperationSubject;

// The state of an operation record.
enum class OperationState : int32_t {
    Idle = 0,         // no operation
    FinishedKept = 1, // finished with the workers kept at the subject
    Started = 2,      // paid, waiting for workers
    Walking = 3,      // workers sent, walking to the subject
    Arrived = 4,      // every worker arrived (one update)
    Working = 5,      // the timed work runs
    Finished = 6,     // finished (one update), then Idle or FinishedKept
};

// A subject's eight operation times (ms), eight costs and its speed factor. Kinds outside 0..7
// read time 0 and a zero cost.
struct cOperationTable {
    cOperationTable();

    int32_t Time(int kind) const;
    const cResources& Cost(int kind) const;
    // Time of the kind divided as a float by the speed factor, truncated toward zero.
    int32_t ScaledTime(int kind) const;
    // From the subject's section: each kind's key holds its time, the kind's key + "_Food",
    // "_Ore" and "_Gold" (kinds 1..7) its cost; a missing key reads 0.
    void ReadIni(const char* file, const char* section);

    int32_t times[OperationKind::Count];
    cResources costs[OperationKind::Count];
    float speedFactor = 1.0f;
};

// Four resource pairs and four stage times (the snowball's staged cost).
struct cStagedCost {
    // resourceType<n> / resourceValue<n> (n 1..4; an unknown type gives kind 4) and time<i>
    // (i 0..3); missing keys read 0.
    void ReadIni(const char* file, const char* section);

    cResourcePair pairs[4];
    int32_t times[4] = {};
};

class cOperation {
public:
    cOperation() = default;
    ~cOperation() { FreeWorkerList(); }
    cOperation(const cOperation&) = delete;
    cOperation& operator=(const cOperation&) = delete;

    // Idle only: stores the person (-1 any), kind, cost and duration (below 1: 2000), Started,
    // and spends a cost with an amount of 1 or more from the store.
    bool Start(int32_t givenPersonId, int kind, int32_t durationMs, const cResources& costToPay);
    // Sends one worker of the kind (or the given person) to the subject; Walking whether or not
    // one was found. False for a null subject or without a workers controller (Idle then).
    bool AssignWorker(Map::cSubjectObject* target, int32_t workerKind, bool atHomeOnly,
                      int required, int workPointIndex);
    // Sends the given person; false when there is none or the subject is null.
    bool AssignPerson(Map::cSubjectObject* target);
    // While Walking, for an assigned worker: counts the arrival; the last one starts the work for
    // every worker (Arrived), earlier ones wait. Whether the arrival was taken.
    bool OnWorkerArrived(int32_t personId);
    void Update(int32_t dt);
    // Resumes the work after a step: the next step starts for the first worker.
    void ContinueStep();
    // Ends the work (the workers rest, revert, stay or are dispatched); Finished.
    void Finish(int32_t dx, int32_t dy);
    // Each worker moved by (dx, dy), then handed to the controller when it carries something
    // (or deliver is set) or released; the list emptied.
    void DispatchWorkers(int32_t dx, int32_t dy);
    // Refunds when Started, Walking or Working, releases every assigned worker; Idle.
    void Cancel();
    void SetWorkersCargo(int resourceKind, int32_t amount);
    // The bag effect of an object type name id on every worker.
    void NotifyWorkers(int32_t bagKind);
    // Empties the worker list and gives back its heap store.
    void FreeWorkerList();

    bool HasWorker(int32_t personId) const;
    int32_t FirstWorker() const { return workers.Count() > 0 ? workers.At(0) : 0; }
    bool HasWorkPoint() const { return workPoint.x != -1 && workPoint.y != -1; }

    // ---- Data, in order -----------------------------------------------------------------------
    IPersonOperationSubject* subjectInterface = nullptr;
    Map::cSubjectObject* subject = nullptr;
    int32_t givenPerson = -1;
    OperationState state = OperationState::Idle;
    Core::cTimer progressTimer;
    Core::cTimer stepTimer;
    gSmallArray<int32_t, 3> workers;
    bool deliver = false;     // hand every worker to the controller on release
    bool workersStay = false; // finish into FinishedKept
    bool revert = false;      // finish: every worker reverts its tavern transformation
    bool rest = false;        // finish: every worker rests 1500 ms
    int32_t waitAction = 0;   // low byte: an early arrival stands (action 0) or idles (1)
    int32_t requiredWorkers = 1;
    int32_t arrivedWorkers = 0;
    int32_t kind = OperationKind::None;
    int32_t duration = 0;
    int32_t stepCounter = 0;
    int32_t stepCount = 0;
    int32_t workDirection = 8; // 8: face the subject
    gPoint workPoint{-1, -1};  // (-1, -1): work where arrived
    int32_t walkAction = 0;
    int32_t workAction = 0;
    int32_t releaseMode = 0;
    cResources cost;
    int32_t releaseTime = 3000;

private:
    bool SendGivenPerson(Map::cSubjectObject* target);
    void StartWorkOf(Map::cPerson* person, int32_t ms);
};

} // namespace Game

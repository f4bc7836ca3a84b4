// The operation record: start and payment, assigning workers, arrivals, the timed work in
// steps, finishing, releasing and cancelling.
#include "game/map/cOperation.h"

#include "game/map/IPersonOperationSubject.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/map/cSubjectObject.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cResourceStore.h"

#include <new>

namespace Game {

namespace {

// A worker of the list through the map's id index; null when gone or not a person.
Map::cPerson* operationPersonOnMap(int32_t id)
{
    return gMap ? dynamic_cast<Map::cPerson*>(gMap->FindById(id)) : nullptr;
}

// The same through the workers controller: null without one (outside a running level the
// persons are left alone).
Map::cPerson* operationPersonOfLevel(int32_t id)
{
    return gWorkersController ? gWorkersController->GetPerson(id) : nullptr;
}

} // namespace

bool cOperation::Start(int32_t givenPersonId, int operationKind, int32_t durationMs,
                       const cResources& costToPay)
{
    if (state != OperationState::Idle)
        return false;
    givenPerson = givenPersonId;
    kind = operationKind;
    cost = costToPay;
    duration = durationMs < 1 ? 2000 : durationMs;
    state = OperationState::Started;
    bool anyAmount = false;
    for (int k = 0; k < kResourceKinds; ++k)
        anyAmount = anyAmount || cost[k] >= 1;
    if (gResourceStore && anyAmount)
        gResourceStore->Spend(cost);
    return true;
}

bool cOperation::SendGivenPerson(Map::cSubjectObject* target)
{
    if (gameSendPersonToObject(givenPerson, target->id, walkAction, -1, 0.0f)) {
        workers.PushBack(givenPerson);
        return true;
    }
    return false;
}

bool cOperation::AssignWorker(Map::cSubjectObject* target, int32_t workerKind, bool atHomeOnly,
                              int required, int workPointIndex)
{
    if (!target)
        return false;
    requiredWorkers = required;
    if (!gWorkersController) {
        state = OperationState::Idle;
        return false;
    }
    if (givenPerson != -1) {
        SendGivenPerson(target);
    } else {
        int point = workPointIndex;
        if (point < 0)
            point = required == 1 ? -1 : workers.Count();
        const int32_t found =
            gWorkersController->FindWorker(target, workerKind, walkAction, atHomeOnly, point);
        if (found != -1)
            workers.PushBack(found);
    }
    state = OperationState::Walking;
    subject = target;
    return true;
}

bool cOperation::AssignPerson(Map::cSubjectObject* target)
{
    if (givenPerson == -1 || !target)
        return false;
    requiredWorkers = 1;
    if (!gWorkersController) {
        state = OperationState::Idle;
        return false;
    }
    SendGivenPerson(target);
    state = OperationState::Walking;
    subject = target;
    return true;
}

bool cOperation::HasWorker(int32_t personId) const
{
    for (const int32_t id : workers)
        if (id == personId)
            return true;
    return false;
}

void cOperation::StartWorkOf(Map::cPerson* person, int32_t ms)
{
    if (HasWorkPoint())
        person->SetPositionInt(workPoint);
    person->SetAction(workAction);
    person->StartWork(kind, ms, workDirection);
}

bool cOperation::OnWorkerArrived(int32_t personId)
{
    if (state != OperationState::Walking || !HasWorker(personId))
        return false;
    ++arrivedWorkers;
    if (arrivedWorkers != requiredWorkers) {
        if (Map::cPerson* person = operationPersonOnMap(personId))
            person->WaitForCoWorkers((waitAction & 0xFF) != 0);
        return true;
    }
    // The subject's time at this moment (its speed may have changed since Start); no 2000 ms
    // substitute here, so a time of 0 finishes on the next update.
    const int32_t ms = subject ? subject->operationTable.ScaledTime(kind) : duration;
    // A pause left by a step that was never continued must not hold this work.
    progressTimer.flags &= static_cast<uint8_t>(~Core::TIMER_PAUSED);
    progressTimer.SetPeriod(ms);
    progressTimer.Start(0);
    if (stepCount > 1) {
        stepTimer.SetPeriod(ms / stepCount);
        stepTimer.Start(0);
    }
    for (const int32_t id : workers)
        if (Map::cPerson* person = operationPersonOnMap(id))
            StartWorkOf(person, ms);
    state = OperationState::Arrived;
    return true;
}

void cOperation::Update(int32_t dt)
{
    if (state == OperationState::Arrived) {
        state = OperationState::Working;
    } else if (state == OperationState::Finished) {
        if (workersStay) {
            state = OperationState::FinishedKept;
            for (const int32_t id : workers) {
                Map::cPerson* person = operationPersonOnMap(id);
                if (person && person->action != 29)
                    person->SetAction(1);
            }
        } else {
            state = OperationState::Idle;
        }
        workDirection = 8;
        arrivedWorkers = 0;
    }
    if (stepTimer.Update(dt)) {
        ++stepCounter;
        progressTimer.flags |= Core::TIMER_PAUSED;
        if (subjectInterface)
            subjectInterface->OnWorkStep(stepCounter - 1, FirstWorker());
        return;
    }
    if (progressTimer.Update(dt) && state == OperationState::Working)
        Finish(0, 0);
}

void cOperation::ContinueStep()
{
    if (stepCounter < stepCount) {
        stepTimer.Start(0);
        if (workers.Count() > 0)
            if (Map::cPerson* person = operationPersonOnMap(workers.At(0)))
                StartWorkOf(person, stepTimer.period);
    }
    progressTimer.flags &= static_cast<uint8_t>(~Core::TIMER_PAUSED);
}

void cOperation::Finish(int32_t dx, int32_t dy)
{
    progressTimer.Stop();
    if (workers.Count() == 0) {
        state = OperationState::Finished;
        return;
    }
    if (rest || revert) {
        for (const int32_t id : workers) {
            Map::cPerson* person = operationPersonOfLevel(id);
            if (!person)
                continue;
            if (rest)
                person->GoIdle(1500, 1);
            else
                person->TavernTransform();
        }
        // Resting or reverting ends their part: left listed, the next operation's last arrival
        // would put them to work wherever they stand.
        workers.Clear();
    } else if (!workersStay) {
        DispatchWorkers(dx, dy);
    }
    state = OperationState::Finished;
}

void cOperation::DispatchWorkers(int32_t dx, int32_t dy)
{
    for (const int32_t id : workers) {
        Map::cPerson* person = operationPersonOfLevel(id);
        if (!person)
            continue;
        person->SetPositionInt(
            gPoint{static_cast<int32_t>(person->x) + dx, static_cast<int32_t>(person->y) + dy});
        const cResourcePair cargo = person->GetCargo();
        if ((cargo.kind != ResourceKind::None && cargo.amount > 0) || deliver) {
            gWorkersController->SendWorker(id, releaseMode, false);
        } else {
            person->walkSpeedFactor = 1.0f;
            person->Release(releaseTime);
        }
    }
    workers.Clear();
}

void cOperation::Cancel()
{
    if ((state == OperationState::Started || state == OperationState::Walking ||
         state == OperationState::Working) &&
        gResourceStore)
        gResourceStore->AddAmounts(cost);
    if (workers.Count() > 0) {
        // Every state that holds workers lets them go: a worker left listed would stay at work
        // for ever and never count as free.
        for (const int32_t id : workers) {
            if (Map::cPerson* person = operationPersonOfLevel(id)) {
                person->walkSpeedFactor = 1.0f;
                person->Release(releaseTime);
            }
        }
        progressTimer.Stop();
        workers.Clear();
    }
    state = OperationState::Idle;
}

void cOperation::SetWorkersCargo(int resourceKind, int32_t amount)
{
    for (const int32_t id : workers) {
        if (Map::cPerson* person = operationPersonOfLevel(id)) {
            person->cargo.kind = resourceKind;
            person->cargo.amount = amount;
        }
    }
}

void cOperation::NotifyWorkers(int32_t bagKind)
{
    for (const int32_t id : workers)
        if (Map::cPerson* person = operationPersonOfLevel(id))
            person->SetBagEffect(bagKind);
}

void cOperation::FreeWorkerList()
{
    // Clear keeps the heap buffer; a fresh list gives it back.
    workers.~gSmallArray();
    new (&workers) gSmallArray<int32_t, 3>();
}

} // namespace Game

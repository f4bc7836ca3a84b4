// The subject object's operation side: workers, costs, starting, arrivals and cancelling.
#include "game/map/cSubjectObject.h"

#include "game/map/mapSubjectHelpers.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cResourceStore.h"

namespace Map {

// Answers questions about a subject's operation and carries it from request to start, arrival and
// cancel. RequestWorkers hands the worker's kind and number to the operation member,
// HasEnoughWorkers and IsReachable ask the workers' controller, and StartOperation goes on when
// the store covers the cost. Several methods give a fixed answer and touch no state. Starting,
// arriving and cancelling also change the sign state, which ChooseSign later turns into what is
// drawn.
bool cSubjectObject::WantsWorkerFromHome()
{
    return false;
}
InfoKind cSubjectObject::GetInfoKind()
{
    return InfoKind::Plain;
}
bool cSubjectObject::IsInfoAvailable()
{
    return true;
}
bool cSubjectObject::IsExchange()
{
    return false;
}

// Gives an empty text when a buffer is passed; the float and bool outputs are left as the caller
// set them.
char16_t* cSubjectObject::GetProgress(char16_t* text, float*, bool*)
{
    if (text)
        text[0] = 0;
    return text;
}

void cSubjectObject::SetUnreachableSign(bool on)
{
    unreachable = on;
}
// The flag is kept as clicked. GetMissingResources reads it, and a successful StartOperation or an
// accepted hover clears it.
void cSubjectObject::SetOrdered(bool on)
{
    clicked = on;
}
bool cSubjectObject::IsOperable()
{
    return false;
}

bool cSubjectObject::GetOperationCost(Game::cResources*, Game::cResources*, Game::cResources*)
{
    return true;
}

void cSubjectObject::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, nullptr, nullptr);
}

bool cSubjectObject::IsOperationAllowed()
{
    return true;
}
bool cSubjectObject::WaitsForAllWorkers()
{
    return false;
}

// With two workers required, three existing and one free, all gives 3 >= 2 and true, while the
// free count gives 1 >= 2 and false. Without a controller the answer is false even when none are
// required.
bool cSubjectObject::HasEnoughWorkers(bool all)
{
    if (!gWorkersController)
        return false;
    const int count = all ? gWorkersController->CountWorkers(workerKindId)
                          : gWorkersController->CountFreeWorkers(workerKindId, false);
    return count >= requiredWorkers;
}

bool cSubjectObject::IsReachable(bool fromHome, bool freeOnly)
{
    return gWorkersController && gWorkersController->CanReach(id, fromHome, workerKindId, freeOnly);
}

// The three amounts are scratch outputs that are dropped; just the returned flag counts. With the
// GetOperationCost above, which returns true, nothing is lacking.
bool cSubjectObject::LacksResources()
{
    Game::cResources gain;
    Game::cResources cost;
    Game::cResources third;
    return !GetOperationCost(&gain, &cost, &third);
}

const char* cSubjectObject::GetHint()
{
    return nullptr;
}
void cSubjectObject::OnOperationNotAllowed() {}

bool cSubjectObject::OnCharacterArrived()
{
    return true;
}

bool cSubjectObject::OnWorkerArrived(int32_t personId)
{
    if (personId == -1)
        return false;
    // Cleared before the operation is asked, so the held yes sign ends even when the operation
    // refuses this worker. An id of -1 has already left with nothing changed.
    signShown = false;
    if (!operation.OnWorkerArrived(personId))
        return false;
    if (cObject* hint = FindHintChild(); hint && !hint->IsHidden())
        hint->SetHidden(true);
    return true;
}

bool cSubjectObject::StartOperation(int kind)
{
    // A refusal here comes before any sign or flag is touched, so the caller can try again with
    // the object unchanged.
    if (!gResourceStore || !CanAfford(kind))
        return false;
    const bool started =
        operation.Start(-1, kind, operationTable.ScaledTime(kind), operationTable.Cost(kind));
    // The sign plays from its start, and signShown then keeps its last frame up once the timer
    // stops, until a worker arrives or the operation is cancelled.
    yesSign.Start(0);
    signShown = true;
    if (started)
        SetOrdered(false);
    return started;
}

void cSubjectObject::Close()
{
    // HideChildren runs just on the first close; a repeated call changes nothing.
    if (!closed)
        HideChildren();
    closed = true;
}

bool cSubjectObject::StartDelivery(int walkAction, int workAction, int releaseMode)
{
    // These fields are written before StartOperation so that they are already in place when
    // operation.Start runs.
    operation.deliver = true;
    operation.walkAction = walkAction;
    operation.workAction = workAction;
    operation.releaseMode = releaseMode;
    return StartOperation(OperationKind::GetResource);
}

void cSubjectObject::OnWorkStep(int, int)
{
    operation.ContinueStep();
}

void cSubjectObject::RequestWorkers()
{
    // At least one worker is asked for: a requirement of 0 or less becomes 1, and 3 stays 3.
    const int required = requiredWorkers < 1 ? 1 : requiredWorkers;
    operation.AssignWorker(this, workerKindId, WantsWorkerFromHome(), required, -1);
}

void cSubjectObject::CancelOperation()
{
    operation.Cancel();
    yesSign.Stop();
    noSign.Stop();
    signShown = false;
    SetUnreachableSign(false);
}

bool cSubjectObject::CanAfford(int kind) const
{
    return gResourceStore && gResourceStore->amounts.IsEnough(operationTable.Cost(kind));
}

bool cSubjectObject::GetMissingResources(int kind, Game::cResources* out,
                                         bool costUnlessClicked) const
{
    const Game::cResources& cost = operationTable.Cost(kind);
    const Game::cResources held = gResourceStore ? gResourceStore->amounts : Game::cResources{};
    // An object not yet clicked can report the full cost, otherwise what is still short. With a
    // cost of 10 and 4 held that is 10 or 6. The returned value is separate from this choice: it
    // tells whether the held amounts cover the cost.
    if (out)
        *out = costUnlessClicked && !clicked ? cost : cost.SubtractClamped(held);
    return held.IsEnough(cost);
}

bool cSubjectObject::IsWaitingForWorkers() const
{
    // True while the full crew has been assigned and is still walking. The number compared is the
    // operation's own requiredWorkers, not the object's field of that name.
    return operation.state == Game::OperationState::Walking &&
           operation.workers.Count() == operation.requiredWorkers;
}

void cSubjectObject::CancelIfAssigned(int32_t personId)
{
    if (operation.HasWorker(personId))
        CancelOperation();
}

} // namespace Map

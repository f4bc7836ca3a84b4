// The fire brother: his light, his gestures, the dialog path and the fire for his targets.
#include "game/objects/creatures/errands/cFireBrother.h"

#include "core/fx/cSimplePyro.h"
#include "engine/base/strText.h"
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/fx/cDarkFog.h"
#include "game/map/cIndirectSubjectObject.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"


namespace Map {

namespace {

// Serves fire to other objects one at a time. AddTarget queues an id, StartOrder turns the first
// living target into an order, OnWorkerArrived records who came, and HandOver pairs the front of
// servedTargets with the front of arrivedWorkers. Update drives the whole chain, and busy keeps a
// second order from starting before the first is handed over. A brother who starts with a dialog
// first runs a separate repair order, whose timer makes him ready.
constexpr const char* kBrotherChildScript = "data/bonus/icons.ini";
constexpr const char* kBrotherFireEffect = "MapFire";
constexpr int kBrotherFireWalkAction = 2;
constexpr int kBrotherFireWorkAction = 1;
constexpr int kBrotherFireReleaseMode = 26;
constexpr int kBrotherDialogWalkAction = 2;
constexpr int kBrotherDialogWorkAction = 1;
constexpr int kBrotherDialogReleaseMode = 2;
constexpr int32_t kBrotherGestureMinMs = 10000;
constexpr int32_t kBrotherGestureMaxMs = 20000;

} // namespace

cFireBrother::cFireBrother()
{
    gestureTimer.Stop();
    gestureEndTimer.Stop();
    dialogTimer.Stop();
}

cFireBrother::~cFireBrother()
{
    // The night layer was given the address of a member, so the light has to come out before this
    // object's memory goes. Remove makes the same call, so it can run twice for one light.
    if (cDarkFog* night = mapNightLayer())
        night->RemoveLight(&light);
}

bool cFireBrother::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // Only showDialog is read from the section of his name, falling back to the given section when
    // the name is empty. Only the value 1 switches it on.
    const char* own = name.c_str()[0] ? name.c_str() : section;
    showDialog = iniGetInt(file, own, "showDialog", 0) == 1;
    intensity = iniGetFloat(file, section, "intensity", 0.0f);
    radius = iniGetInt(file, section, "radius", 0);
    return true;
}

bool cFireBrother::CanCancelByClick()
{
    return false;
}

void cFireBrother::StartGestureWait()
{
    SetAnimation(BROTHER_SLOT_IDLE, false);
    obstacleRunTimer(gestureTimer,
                     Random::getPeriod(kBrotherGestureMinMs, kBrotherGestureMaxMs, false));
}

void cFireBrother::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro(kBrotherFireEffect);
    StartEffect(0);
    StartGestureWait();
    if (showDialog)
        state = FireBrotherState::WaitingForDialog;
    // The light is placed once, with the side offset but without a drawing offset. Radius and
    // intensity are copied, so values set later through SetRadius or SetIntensity do not reach it
    // by themselves.
    light.x = static_cast<int32_t>(x) + gameSideOffset();
    light.y = static_cast<int32_t>(y);
    light.radius = static_cast<float>(radius);
    light.baseIntensity = light.intensity = light.target = intensity;
    light.flickerTimer.value = 0;
    light.flickerTimer.Stop();
    if (cDarkFog* night = mapNightLayer())
        night->AddLight(&light);
}

bool cFireBrother::Update(int dt)
{
    // The two timers take turns: a wait of 14000 ms and a gesture slot of 1200 ms make a cycle of
    // about 15200 ms. The cast also ends through gestureEndTimer, which brings him back to idle
    // and a new wait.
    if (gestureTimer.Update(dt)) {
        SetAnimation(BROTHER_SLOT_GESTURE, false);
        obstacleRunTimer(gestureEndTimer, creatureSlotLength(*this, currentAnim));
    }
    if (gestureEndTimer.Update(dt)) {
        gestureEndTimer.Stop();
        StartGestureWait();
    }
    if (dialogTimer.Update(dt)) {
        dialogTimer.Stop();
        state = FireBrotherState::Ready;
        SetAnimation(BROTHER_SLOT_IDLE, false);
        SetFlag(OBJECT_CLICKABLE, false);
        // The dialog order used the kind from workerType; the fire orders that follow call for
        // "Worker".
        workerKindId = mapNameId("Worker");
    }
    if (operation.state == Game::OperationState::FinishedKept && state == FireBrotherState::Ready &&
        servedTargets.Count() > 0)
        HandOver();
    // This comes after the hand-over, which clears busy and sets the record idle, so the next
    // target's order can start in the same update.
    if (waitingTargets.Count() > 0 && !busy)
        StartOrder();
    return cSubjectObject::Update(dt);
}

void cFireBrother::HandOver()
{
    operation.DispatchWorkers(0, 0);
    operation.state = Game::OperationState::Idle;
    // The caller has checked that servedTargets is not empty. The id is popped whether or not the
    // target still exists, so a vanished target cannot hold up the queue.
    const int32_t targetId = servedTargets.At(0);
    servedTargets.PopFront();
    if (arrivedWorkers.Count() > 0) {
        const int32_t personId = arrivedWorkers.At(0);
        arrivedWorkers.PopFront();
        // A target gone meanwhile is skipped: the dispatched Worker is free again.
        auto* target = gMap ? dynamic_cast<cIndirectSubjectObject*>(gMap->FindById(targetId))
                            : nullptr;
        if (target && !target->IsRemoved())
            target->QueueIndirectOperation(personId);
    }
    busy = false;
}

void cFireBrother::StartOrder()
{
    // The record turns idle one update after it finished.
    if (operation.state != Game::OperationState::Idle)
        return;
    // Vanished targets are dropped until one gets an order: with 7 and 9 waiting and 7 removed, 9
    // is served and the queue is empty. If none is left, busy stays false.
    while (waitingTargets.Count() > 0) {
        const int32_t targetId = waitingTargets.At(0);
        waitingTargets.PopFront();
        auto* target = gMap ? dynamic_cast<cSubjectObject*>(gMap->FindById(targetId)) : nullptr;
        if (!target || target->IsRemoved())
            continue;
        operation.deliver = false;
        operation.workersStay = true;
        operation.walkAction = kBrotherFireWalkAction;
        operation.workAction = kBrotherFireWorkAction;
        operation.releaseMode = kBrotherFireReleaseMode;
        // The work is done at the brother, but the price is the target's own repair cost.
        operation.Start(-1, OperationKind::GetResource, kFireBrotherFireMs,
                        target->operationTable.Cost(OperationKind::Repair));
        if (gOperationsQueue)
            gOperationsQueue->Add(id, false, true);
        servedTargets.PushBack(targetId);
        busy = true;
        return;
    }
}

void cFireBrother::Draw(const sDrawContext* context)
{
    // The context's offset can differ from one drawing to the next, so the fire is moved to his
    // screen position each time before the subject draws.
    if (effects[0] && mapContextUsable(context))
        effects[0]->SetPosition(
            static_cast<float>(static_cast<int32_t>(x) + gameSideOffset() + context->x),
            static_cast<float>(static_cast<int32_t>(y) + context->y));
    cSubjectObject::Draw(context);
}

bool cFireBrother::OnClick(bool byPlayer)
{
    return state == FireBrotherState::WaitingForDialog && cSubjectObject::OnClick(byPlayer);
}

void cFireBrother::Remove()
{
    if (cDarkFog* night = mapNightLayer())
        night->RemoveLight(&light);
    cSubjectObject::Remove();
}

void cFireBrother::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kBrotherChildScript, size);
}

bool cFireBrother::IsOperable()
{
    return state == FireBrotherState::WaitingForDialog;
}

bool cFireBrother::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // When he is ready the check stops at the first half, and cost is left as the caller passed
    // it.
    return state == FireBrotherState::Ready ||
           GetMissingResources(OperationKind::Repair, cost, true);
}

void cFireBrother::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, "#OBJECT_HINT_GET", "#OBJECT_HINT_SPEND", nullptr);
}

const char* cFireBrother::GetHint()
{
    return nullptr;
}

bool cFireBrother::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    if (state == FireBrotherState::Ready) {
        // The wait is stopped so that an idle gesture cannot start in the middle of the cast.
        gestureTimer.Stop();
        SetAnimation(BROTHER_SLOT_CAST, false);
        obstacleRunTimer(gestureEndTimer, creatureSlotLength(*this, BROTHER_SLOT_CAST));
        arrivedWorkers.PushBack(personId);
    } else {
        // The dialog opens at the arrival, but he becomes ready only when this timer ends in
        // Update.
        obstacleRunTimer(dialogTimer, operationTable.ScaledTime(OperationKind::Repair));
        gamePostEvent(GameEvent::ShowQuestDialog,
                      [](Game::cEvent& e) { e.param0 = kFireBrotherDialogQuest; });
    }
    return true;
}

StartAnswer cFireBrother::TryStartOperation(bool byPlayer)
{
    // A ready brother starts nothing here; his fire orders begin only in StartOrder.
    if (state == FireBrotherState::Ready)
        return StartAnswer::Allowed;
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, kBrotherDialogWalkAction,
                              kBrotherDialogWorkAction, kBrotherDialogReleaseMode);
    if (answer == StartAnswer::Started)
        operation.deliver = true;
    return answer;
}

void cFireBrother::AddTarget(cObject* asking)
{
    // Repeated requests are not merged: an object that asks twice is queued twice and gets two
    // orders.
    if (asking)
        waitingTargets.PushBack(asking->id);
}

bool cFireBrother::CanAct()
{
    return state == FireBrotherState::Ready && IsReachable(true, false);
}

void cFireBrother::SetRadius(int32_t value)
{
    radius = value;
}

int32_t cFireBrother::GetRadius()
{
    return radius;
}

void cFireBrother::SetIntensity(float value)
{
    intensity = value;
}

float cFireBrother::GetIntensity()
{
    return intensity;
}

} // namespace Map

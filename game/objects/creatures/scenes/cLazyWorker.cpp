// The lazy worker: roused, standing up, the walk to his target and his arrival.
#include "game/objects/creatures/scenes/cLazyWorker.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cProfile.h"
#include "game/model/cWorkersController.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cstring>

namespace Map {

namespace {
// Rouses a worker, stands him up and walks him to the object named by blockname, where he is
// removed and the target is told. A completed order and the RagnarRousesWorker event both lead to
// React, whose wakeTimer brings OnWakeTimer first to the standing up and then to the path search.
// Beside this, releaseTimer sends off the order's workers and questTimer opens a dialog. Update
// drives the timers and the walker, and ArriveAtTarget settles an order still open before he goes.
constexpr const char* kLazyChildScript = "data/obstacles/icons.ini";
constexpr int kLazyWalkAction = 30;
constexpr int kLazyWorkAction = 29;
constexpr int kLazyReleaseMode = 30;
constexpr int kLazyPathMode = 3;
} // namespace

cLazyWorker::cLazyWorker()
{
    releaseTimer.Stop();
    questTimer.Stop();
    wakeTimer.Stop();
}

// ---- Keys and level load ---------------------------------------------------------------------

void cLazyWorker::RegisterInLists(Game::cEventRegistry* registry)
{
    // The subject's own registration comes first and also runs with a null registry; just the
    // extra subscription needs one.
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::RagnarRousesWorker, this);
}

void cLazyWorker::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type == GameEvent::RagnarRousesWorker)
        React();
}

bool cLazyWorker::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    blockname.Set(iniGetString(file, section, "blockname", ""));
    return true;
}

void cLazyWorker::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    // The name is the section's key, so an unnamed object writes neither of the two entries below.
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetString(file, name.c_str(), "blockname", blockname.c_str(), false);
    iniSetString(file, name.c_str(), "childScript", kLazyChildScript, false);
}

void cLazyWorker::GetChildScriptIni(char* out, int size)
{
    if (!out || size <= 0)
        return;
    // strncpy adds no terminator when the text fills the space, so one byte is held back and set
    // below. A size of 5 yields "data" and the terminator.
    std::strncpy(out, kLazyChildScript, static_cast<size_t>(size) - 1);
    out[size - 1] = 0;
}

void cLazyWorker::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // The stage value is used directly as the slot number, so the stages that can be current at
    // load must match their slots.
    SetAnimation(stage, false);
}

// ---- The order -------------------------------------------------------------------------------

StartAnswer cLazyWorker::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = creatureTryStartOrder(
        *this, byPlayer, operationKind, kLazyWalkAction, kLazyWorkAction, kLazyReleaseMode);
    // A refused order leaves the record and the children untouched. workersStay goes with
    // releaseTimer: the workers remain after the work until Update dispatches them.
    if (answer == StartAnswer::Started) {
        operation.deliver = true;
        operation.workersStay = true;
        Close();
    }
    return answer;
}

bool cLazyWorker::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // Uses the same operationKind as the order, so the price asked and the price shown agree.
    return GetMissingResources(operationKind, cost, true);
}

void cLazyWorker::GetHintKeys(const char** title, const char** spend, const char** get)
{
    // A free operation passes a null key, leaving out the spend line.
    const char* spendKey =
        operationTable.Cost(operationKind).IsZero() ? nullptr : "#OBJECT_HINT_SPEND";
    mapSetHintKeys(title, spend, get, nullptr, spendKey, nullptr);
}

const char* cLazyWorker::GetHint()
{
    return operationKind == OperationKind::GetResource ? "#ROLLO_HINT1" : nullptr;
}

bool cLazyWorker::OnOperationComplete()
{
    cSubjectObject::OnOperationComplete();
    mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
    // If the event has already begun the reaction, it is left to run on; calling React again would
    // restart wakeTimer and delay his standing up.
    if (currentAnim != LAZY_SLOT_REACTION)
        React();
    // Restarted whatever roused him: GameEvent::RagnarRousesWorker during the work must not keep
    // the Workers.
    obstacleRunTimer(releaseTimer, kLazyReleaseMs);
    return true;
}

// ---- Waking and walking ----------------------------------------------------------------------

void cLazyWorker::React()
{
    SetAnimation(LAZY_SLOT_REACTION, false);
    obstacleRunTimer(wakeTimer, creatureSlotLength(*this, LAZY_SLOT_REACTION));
}

bool cLazyWorker::Update(int dt)
{
    if (releaseTimer.Update(dt)) {
        // The workers are sent off before the record goes back to Idle, which ArriveAtTarget takes
        // to mean that nothing is left to settle.
        operation.DispatchWorkers(0, 0);
        operation.state = Game::OperationState::Idle;
    }
    if (questTimer.Update(dt)) {
        const int level = cProfile::Instance()->GetCurrentLevel();
        // The level number is also the dialog number, so level 3 opens dialog 3; levels outside
        // the range open none.
        if (level >= 1 && level <= kLazyQuestLevels)
            gamePostEvent(GameEvent::ShowQuestDialog,
                          [level](Game::cEvent& e) { e.param0 = level; });
    }
    if (wakeTimer.Update(dt))
        OnWakeTimer();
    // Comes after the wake timer, so a walk started in this update also takes its first step in
    // it. The removed test keeps him from arriving a second time.
    if (stage == LAZY_WALKING && !IsRemoved() && walker.Step(*this, dt) == WalkerStep::Ended)
        ArriveAtTarget();
    return cSubjectObject::Update(dt);
}

void cLazyWorker::OnWakeTimer()
{
    // The first expiry finds the reaction slot and woken false, and stands him up; the second
    // finds the standing slot and goes on to the path. Once woken is set, a new rousing leads from
    // the reaction straight to the path search.
    if (currentAnim != LAZY_SLOT_STANDING_UP && !woken) {
        SetAnimation(LAZY_SLOT_STANDING_UP, false);
        const int32_t length = creatureSlotLength(*this, LAZY_SLOT_STANDING_UP);
        // Expires kLazyQuestLeadMs before wakeTimer, so the dialog is posted while he is still
        // getting up.
        obstacleRunTimer(questTimer, length - kLazyQuestLeadMs);
        obstacleRunTimer(wakeTimer, length);
        woken = true;
        return;
    }
    cObject* target = FindTarget();
    // Without a target or path finder the stage stays as it was, and Update does not step the
    // walker.
    if (!target || !gPathFinder)
        return;
    cPath path;
    if (gPathFinder->FindPathToSubject(&path, this, target, kLazyPathMode, 0) && path.Count() > 0)
        StartWalk(path);
}

void cLazyWorker::StartWalk(const cPath& path)
{
    stage = LAZY_WALKING;
    SetAnimation(LAZY_SLOT_WALK, false);
    walker.Start(*this, path);
    StartEffect(0);
}

cObject* cLazyWorker::FindTarget() const
{
    if (blockname.Length() == 0 || !gMap)
        return nullptr;
    cObject* target = gMap->FindByNameHash(mapNameId(blockname.c_str()));
    // An object already marked removed counts as missing, so he neither walks to it nor reports to
    // it.
    return target && !target->IsRemoved() ? target : nullptr;
}

void cLazyWorker::ArriveAtTarget()
{
    // Workers still held by his order would be lost with him.
    if (operation.state == Game::OperationState::FinishedKept ||
        operation.state == Game::OperationState::Finished) {
        operation.DispatchWorkers(0, 0);
        operation.state = Game::OperationState::Idle;
    } else if (operation.state != Game::OperationState::Idle) {
        // An order that has not finished is cancelled instead of having its workers dispatched.
        operation.Cancel();
    }
    Remove();
    // Looked up again, not kept from the start of the walk, because the target may have been
    // removed meanwhile.
    if (cObject* target = FindTarget()) {
        // At a barn he becomes one more worker in the controller; another subject is told that a
        // character has arrived.
        if (target->subTypeId == mapNameId("barn")) {
            if (gWorkersController)
                gWorkersController->AddWorker(false);
        } else if (auto* subject = dynamic_cast<cSubjectObject*>(target)) {
            subject->OnCharacterArrived();
        }
    }
    // Posted even when the target is gone, so whatever waits for the scene's end is not held up.
    gamePostEvent(GameEvent::ScriptedSceneEnds, [](Game::cEvent& e) { e.param1 = 1; });
}

} // namespace Map

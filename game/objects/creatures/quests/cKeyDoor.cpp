// The key door: the handed-over parts, its lit steps and its opening.
#include "game/objects/creatures/quests/cKeyDoor.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/model/cProfile.h"
#include "game/model/cWorkersController.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "game/rules/gameModes.h"

#include <cstring>

namespace Map {

namespace {
// Counts the key parts that carriers bring and opens the door when there are enough. A key part
// calls TakeKeyPart, which gives its worker a repair order and marks the door busy.
// OnWorkerArrived then adds the part, steps the picture and, at the needed count, starts
// openTimer. Update clears busy when the record is Finished and calls Open when the timer ends.
// stage guards both the timer's start and the opening.
constexpr const char* kKeyDoorChildScript = "data/obstacles/icons.ini";
constexpr int kKeyDoorWalkAction = 3;
constexpr int kKeyDoorWorkAction = 8;
constexpr int kKeyDoorReleaseMode = 2;
} // namespace

cKeyDoor::cKeyDoor()
{
    SetFlag(OBJECT_CLICKABLE, false);
    openTimer.Stop();
}

bool cKeyDoor::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    SetFlipX(iniGetInt(file, section, "flipX", 0) != 0);
    return true;
}

void cKeyDoor::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetInt(file, name.c_str(), "flipX", isFlipX ? 1 : 0, false);
    iniSetString(file, name.c_str(), "childScript", kKeyDoorChildScript, false);
}

void cKeyDoor::GetChildScriptIni(char* out, int size)
{
    if (!out || size <= 0)
        return;
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand:
    // a size of 5 yields "data" and the zero.
    std::strncpy(out, kKeyDoorChildScript, static_cast<size_t>(size) - 1);
    out[size - 1] = 0;
}

void cKeyDoor::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // Slot 0 is the look with no parts; OnWorkerArrived steps on from whichever slot is current.
    SetAnimation(0, false);
}

StartAnswer cKeyDoor::TryStartOperation(bool)
{
    // Refused only when the level lacks workers of the kind, free or not.
    if (cProfile::Instance()->mode == GameMode::Normal && gWorkersController &&
        !HasEnoughWorkers(true))
        return StartAnswer::Refused;
    return operation.state == Game::OperationState::Idle ? StartAnswer::Allowed
                                                         : StartAnswer::Refused;
}

OperationStatus cKeyDoor::GetOperationStatus()
{
    const OperationStatus status = cSubjectObject::GetOperationStatus();
    return status == OperationStatus::Ready && !IsOperationAllowed() ? OperationStatus::Impossible
                                                                     : status;
}

bool cKeyDoor::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cKeyDoor::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

void cKeyDoor::TakeKeyPart(int32_t workerId)
{
    creatureHandOver(*this, workerId, OperationKind::Repair, kKeyDoorWalkAction, kKeyDoorWorkAction,
                     kKeyDoorReleaseMode);
    // While this is set, cKeyPart::HandToDoor leaves the door alone, so a second carrier waits
    // with its part until the first one's work is over.
    busy = true;
}

bool cKeyDoor::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // Counted only after the base has accepted the arrival; a refused one changes neither the
    // count nor the picture.
    ++partCount;
    // An open door is not opened again (the events would repeat).
    if (partCount >= kKeyDoorPartsToOpen && stage == 0)
        obstacleRunTimer(openTimer, kKeyDoorOpenDelayMs);
    PlaySound("KeyDoorPart");
    if (gMap)
        gMap->SpawnEffect("GateGlow", layer + 2, -1, obstacleRoundedPoint(*this));
    // The test keeps the index below kObjectAnimSlots, so parts beyond the last slot still count
    // but leave the picture as it is.
    if (currentAnim + 1 < kObjectAnimSlots)
        SetAnimation(currentAnim + 1, false);
    return true;
}

bool cKeyDoor::Update(int dt)
{
    if (openTimer.Update(dt) && stage == 0)
        Open();
    // A Finished record is what lets the next waiting part hand over its carrier.
    if (operation.state == Game::OperationState::Finished)
        busy = false;
    return cSubjectObject::Update(dt);
}

void cKeyDoor::Open()
{
    Close();
    PlaySound("KeyDoorOpen");
    // Set before the events are posted, and from here on neither OnWorkerArrived nor Update can
    // bring about another opening.
    stage = 1;
    // The opening slot follows the lit steps: three parts lead from slot 0 to slot 3, so slot 4 is
    // played.
    creaturePlayOnceHeld(*this, currentAnim + 1);
    obstaclePostNamedEvent(GameEvent::ObjectCompleted, *this);
    gamePostEvent(GameEvent::KeyDoorOpened, [this](Game::cEvent& e) {
        e.x = static_cast<int32_t>(x);
        e.y = static_cast<int32_t>(y);
    });
}

} // namespace Map

// The arm: its repair, its pull and the door it opens.
#include "game/objects/obstacles/cArm.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/objects/obstacles/cArmDoor.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Turns a worker's repair or pull into the opening of a door that the level data names by tag.
// OnLevelLoaded turns the tag into an id and hands the arm to the door, so both sides can find
// each other through gMap. TryStartOperation picks the work from armState; a pull opens the door
// on the worker's arrival, a repair only on completion. The door answers through OnDoorClosed,
// which makes a pulled arm ready for the next order.
constexpr const char* kArmSoundsFile = "data/obstacles/sounds.ini";
constexpr int kArmWalkAction = 2;
constexpr int kArmRepairAction = 6;
constexpr int kArmPullAction = 0;
constexpr int kArmReleaseMode = 2;
constexpr int kArmPullSlot = 1;
constexpr int kArmPullingSlot = 3;

} // namespace

bool cArm::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundSet.Load(kArmSoundsFile, "ArmFix");
    const int32_t state = iniGetInt(file, section, "state", 0);
    armState = state != 0 ? ARM_READY : ARM_BROKEN;
    SetAnimation(state, false);
    doortag.Set(iniGetString(file, section, "doortag", ""));
    return true;
}

cArmDoor* cArm::Door() const
{
    // The door is looked up by id at each call instead of being kept as a pointer. A missing
    // object or one of another type gives null, so callers must test the result.
    return doorId != -1 && gMap ? dynamic_cast<cArmDoor*>(gMap->FindById(doorId)) : nullptr;
}

void cArm::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    doorId = -1;
    if (doortag.c_str()[0] && gMap) {
        auto* door = dynamic_cast<cArmDoor*>(gMap->FindByNameHash(mapNameId(doortag.c_str())));
        if (door) {
            doorId = door->id;
            // The door learns its arm here, before it has ever been opened, so an order on the
            // closed door can already point at the arm.
            door->SetArm(this);
        }
    }
    SetAnimation(0, false);
}

bool cArm::OnMouseOver(gPoint point)
{
    if (cArmDoor* door = Door())
        door->SetHighlight(true);
    return cSubjectObject::OnMouseOver(point);
}

void cArm::OnMouseOut(gPoint point)
{
    if (cArmDoor* door = Door())
        door->SetHighlight(false);
    cSubjectObject::OnMouseOut(point);
}

bool cArm::IsOperable()
{
    return true;
}

bool cArm::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    if (armState == ARM_BROKEN)
        return GetMissingResources(OperationKind::Repair, cost, true);
    if (armState == ARM_READY)
        return GetMissingResources(OperationKind::GetResource, cost, true);
    return true;
}

void cArm::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

const char* cArm::GetHint()
{
    return nullptr;
}

StartAnswer cArm::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    int kind = OperationKind::Repair;
    int action = kArmRepairAction;
    if (armState == ARM_READY) {
        kind = OperationKind::GetResource;
        action = kArmPullAction;
    } else if (armState != ARM_BROKEN) {
        // A pulled arm has no work to offer, so the subject's answer stands and no operation is
        // started.
        return StartAnswer::Allowed;
    }
    if (!CanAfford(kind))
        return StartAnswer::Refused;
    operation.walkAction = kArmWalkAction;
    operation.workAction = action;
    operation.releaseMode = kArmReleaseMode;
    StartOperation(kind);
    return StartAnswer::Started;
}

bool cArm::OnWorkerArrived(int32_t personId)
{
    const bool answer = cSubjectObject::OnWorkerArrived(personId);
    // The state stays ARM_BROKEN while the repair runs; Pull relies on that to tell a finished
    // repair from a finished pull.
    if (armState == ARM_BROKEN) {
        const int32_t workMs = operationTable.ScaledTime(OperationKind::Repair);
        soundSet.Play(0, static_cast<int32_t>(x), 0, 1.0f);
        if (gMap)
            gMap->SpawnEffect("RepairDust_small", layer + 1, workMs,
                              gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    } else {
        SetAnimation(kArmPullingSlot, false);
        if (cArmDoor* door = Door()) {
            door->Open(this);
            // Set on arrival, so that Pull later skips its repair branch and posts no
            // ObjectCompleted for a pull. If the door is still closing, Open ignores the call, and
            // this state is what makes the door open again once shut.
            armState = ARM_PULLED;
        }
    }
    return answer;
}

bool cArm::OnOperationComplete()
{
    const bool answer = cSubjectObject::OnOperationComplete();
    Pull();
    return answer;
}

void cArm::Pull()
{
    // Stops further orders until OnDoorClosed clears closed.
    Close();
    if (armState == ARM_BROKEN) {
        // Repaired: reported and pulled, with or without a door to open.
        obstaclePostNamedEvent(GameEvent::ObjectCompleted, *this);
        if (cArmDoor* door = Door())
            door->Open(this);
        armState = ARM_PULLED;
    }
    SetAnimation(kArmPullSlot, false);
}

bool cArm::Update(int dt)
{
    soundSet.Update(dt);
    return cSubjectObject::Update(dt);
}

void cArm::Draw(const sDrawContext* context)
{
    if (armState >= ARM_BROKEN && armState <= ARM_PULLED)
        cSubjectObject::Draw(context);
}

bool cArm::IsBroken()
{
    return armState == ARM_BROKEN;
}

void cArm::SetBroken(bool broken)
{
    armState = broken ? ARM_BROKEN : ARM_READY;
}

const char* cArm::GetDoorTag()
{
    return doortag.c_str();
}

void cArm::SetDoorTag(const char* tag)
{
    doortag.Set(tag ? tag : "");
}

void cArm::OnDoorClosed()
{
    // Only a pulled arm becomes ready; a broken one still needs its repair first.
    if (armState != ARM_PULLED)
        return;
    armState = ARM_READY;
    closed = false;
}

} // namespace Map

// The building's operation side: orders (build, repair, upgrade), arrivals, completion, costs
// and hints.
#include "game/objects/buildings/cBuilding.h"

#include "game/fx/cEffect.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/model/cWorkersController.h"
#include "game/objects/economyLevel.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Carries a building's orders from the player's click to the finished work. TryStartOperation
// chooses repair, build or upgrade from `state` and `upgradeLevel`, and StartBuildingOperation
// sends the workers. When they have arrived, OnWorkerArrived puts the building into the matching
// working state, and OnOperationComplete later moves it on to Built, JustBuilt or Upgraded.
// Changes of state go through SetState, which plays their effects and posts their events. The hint
// and cost methods read the same fields, so they must agree with what an order would do.
constexpr int kBuildingWalkAction = 2;
constexpr int kBuildingWorkAction = 7;
constexpr int kBuildingReleaseMode = 2;

} // namespace

void cBuilding::PlayNothingToDo()
{
    buildingSounds.Play(1, static_cast<int32_t>(x), 0, 1.0f);
}

// The walk action, work action and release mode are filled in before StartOperation, so the new
// order begins with the building's values and not with those of an earlier order of another sort.
void cBuilding::StartBuildingOperation(int kind)
{
    HideStateIcons();
    operation.walkAction = kBuildingWalkAction;
    operation.workAction = kBuildingWorkAction;
    operation.releaseMode = kBuildingReleaseMode;
    StartOperation(kind);
}

// The subject's check comes first, and a call that is not the player's gets that answer and
// nothing more. Started means an order was placed here. Allowed can still come back when no order
// was placed, which lets a derived class try an operation of its own.
StartAnswer cBuilding::TryStartOperation(bool byPlayer)
{
    const StartAnswer result = cSubjectObject::TryStartOperation(byPlayer);
    if (!byPlayer)
        return result;
    // Nothing is left to order from the building itself, for example at level 2 of 2, so the sound
    // plays whatever the subject's check answered.
    if (state == BuildingState::Built && upgradeLevel >= upgradeLevelMax) {
        PlayNothingToDo();
        return result;
    }
    if (result != StartAnswer::Allowed)
        return result;
    // Repair and construction go before any upgrade; a building in these states never reaches the
    // upgrade step below.
    if (state == BuildingState::Broken || state == BuildingState::NotBuilt) {
        const int kind = state == BuildingState::Broken ? OperationKind::Repair : OperationKind::Build;
        if (!CanAfford(kind))
            return StartAnswer::Refused;
        StartBuildingOperation(kind);
        return StartAnswer::Started;
    }
    // A click on the building counts as a click on its upgrade child, so both ways share the same
    // checks and events.
    if (OnChildClick(-1, buildingChildId("upgradeLevel"), byPlayer))
        return StartAnswer::Started;
    if (state == BuildingState::Built)
        PlayNothingToDo();
    return result;
}

// Only answers a question and starts nothing. With `check` false it tells whether an upgrade is
// left at all; with true it also wants the price to be payable. Both limits count: the fixed
// kBuildingMaxUpgrades and the building's own upgradeLevelMax.
bool cBuilding::RequestUpgrade(bool check)
{
    if (state != BuildingState::Built || upgradeLevel >= kBuildingMaxUpgrades ||
        upgradeLevelMax <= 0 || upgradeLevel >= upgradeLevelMax)
        return false;
    return !check || CanAfford(UpgradeKind());
}

bool cBuilding::OnChildClick(int, int childSubTypeId, bool byPlayer)
{
    // The subject's check is made here again because a click on the child may come without
    // TryStartOperation having run.
    if (cSubjectObject::TryStartOperation(byPlayer) != StartAnswer::Allowed || !byPlayer ||
        childSubTypeId != buildingChildId("upgradeLevel"))
        return false;
    // No upgrade to offer ends quietly; the feedback further down is for an upgrade that exists
    // but cannot be paid.
    if (!RequestUpgrade(false))
        return false;
    if (RequestUpgrade(true)) {
        StartBuildingOperation(UpgradeKind());
        gamePostEvent(GameEvent::UpgradeOrdered, [this](Game::cEvent& e) {
            e.objectId = id;
            e.nameId = nameId;
            e.x = static_cast<int32_t>(x);
            e.y = static_cast<int32_t>(y);
        });
        return true;
    }
    // Reachability decides which event is posted: UpgradeUnpaid if a worker can get here,
    // NoPathFromBarn if the way itself is missing.
    if (IsReachable(WantsWorkerFromHome(), false)) {
        gamePostEvent(GameEvent::UpgradeUnpaid, [this](Game::cEvent& e) { e.objectId = id; });
    } else {
        gamePostEvent(GameEvent::NoPathFromBarn, [this](Game::cEvent& e) {
            e.objectId = id;
            e.x = static_cast<int32_t>(x);
            e.y = static_cast<int32_t>(y);
        });
    }
    ShowSign(false);
    SetOrdered(true);
    RefuseFeedback();
    return false;
}

// Refusal is shown only while an upgrade is left; at the top level the call does nothing.
void cBuilding::RefuseFeedback()
{
    if (upgradeLevel < upgradeLevelMax)
        cSubjectObject::RefuseFeedback();
}

// The subject's method tells whether the arrival belongs to the current operation. If not, the
// person may be a worker of this building coming home, recognised by its target.
bool cBuilding::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId)) {
        if (gWorkersController) {
            cPerson* person = gWorkersController->GetPerson(personId);
            // A worker coming home: inside its home again, and its appearance timer restarts.
            if (person && person->target == id) {
                person->atHome = true;
                person->ComeOut(false);
            }
        }
        return false;
    }
    // The work begins only when the operation as a whole has reached Arrived; until then an
    // arrival is accepted without changing the state.
    if (personId == -1 || operation.state != Game::OperationState::Arrived)
        return true;
    // The state before the work selects the working state, and only a standing building looks at
    // the operation's kind. Any other kind returns false with the state untouched.
    if (state == BuildingState::Broken)
        SetState(BuildingState::Repairing, false);
    else if (state == BuildingState::NotBuilt)
        SetState(BuildingState::Building, false);
    else if (operation.kind == OperationKind::Upgrade || operation.kind == OperationKind::Upgrade2)
        SetState(BuildingState::Upgrading, false);
    else
        return false;
    // The dust gets the same scaled time as the work, so both last equally long.
    if (gMap)
        gMap->SpawnEffect("RepairDust_big", economyWorkLayer(layer),
                          operationTable.ScaledTime(operation.kind),
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    return true;
}

// Repair and waiting end directly in Built, while construction and upgrade go through JustBuilt
// and Upgraded, which Update ends after the joy. False means the finished operation was not one of
// the building's working states.
bool cBuilding::OnOperationComplete()
{
    cSubjectObject::OnOperationComplete();
    switch (state) {
    case BuildingState::Repairing:
    case BuildingState::WaitingForWorker:
        SetState(BuildingState::Built, false);
        return true;
    case BuildingState::Upgrading:
        SetState(BuildingState::Upgraded, false);
        return true;
    case BuildingState::Building:
        SetState(BuildingState::JustBuilt, false);
        return true;
    default:
        return false;
    }
}

bool cBuilding::IsOperable()
{
    if (state == BuildingState::NotBuilt || state == BuildingState::Broken)
        return true;
    return upgradeLevel < upgradeLevelMax;
}

// A standing building answers false only if an upgrade is left and cannot be paid; with no upgrade
// left the answer is true. `cost` is passed on for repair and construction alone.
bool cBuilding::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    if (state == BuildingState::Broken)
        return GetMissingResources(OperationKind::Repair, cost, true);
    if (state == BuildingState::NotBuilt)
        return GetMissingResources(OperationKind::Build, cost, true);
    return !RequestUpgrade(false) || RequestUpgrade(true);
}

// Each pointer may be null if the caller does not want that key. `*spend` is set to null when
// there is nothing to build, repair or upgrade, so callers must expect it.
void cBuilding::GetHintKeys(const char** title, const char** spend, const char** get)
{
    const char* key = nullptr;
    if (state == BuildingState::NotBuilt)
        key = "#OBJECT_HINT_BUILD";
    else if (state == BuildingState::Broken)
        key = "#OBJECT_HINT_REPAIR";
    else if (upgradeLevel < upgradeLevelMax)
        key = "#OBJECT_HINT_UPGRADE";
    if (title)
        *title = "#OBJECT_HINT_GET";
    if (spend)
        *spend = key;
    if (get)
        *get = "#OBJECT_HINT_WILLGET";
}

const char* cBuilding::GetHint()
{
    if (state == BuildingState::Broken)
        return "#OBJECT_HINT_BROKEN";
    if (state == BuildingState::NotBuilt)
        return "#OBJECT_HINT_NOTBUILD";
    return "";
}

// A hint from the subject wins. The building's own are used only if that one is null or empty.
const char* cBuilding::GetBlockedHint()
{
    const char* hint = cSubjectObject::GetBlockedHint();
    if (hint && *hint)
        return hint;
    if (state == BuildingState::Building)
        return "#OBJECT_HINT_BUILDING";
    if (state == BuildingState::Repairing)
        return "#OBJECT_HINT_REPAIR";
    if (state == BuildingState::Upgrading)
        return "#OBJECT_HINT_UPGRADING";
    // Gathering has no building state of its own, so it is recognised by the operation.
    if (operation.state == Game::OperationState::Working &&
        operation.kind == OperationKind::GetResource)
        return "#OBJECT_HINT_HARVEST";
    return hint;
}

} // namespace Map

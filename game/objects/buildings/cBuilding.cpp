// The building: construction, level keys, scripts and the object slots.
#include "game/objects/buildings/cBuilding.h"

#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/fx/cIcon.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Gives buildings their level keys, title, state icons and reactions to events, on top of the
// subject's operations. Loading replays the stored upgrades and then sets the state, and the
// level's start applies that state through SetState. From then on, state and upgradeLevel decide
// which icon is visible, whether it is marked as unaffordable and what the title says. Icons and
// hints are children looked up by name, and a building may lack some of them, so the lookups are
// checked before use.
constexpr const char* kBuildingsFile = "data/buildings/buildings.ini";
constexpr const char* kBuildingSoundsFile = "data/buildings/sounds.ini";
// The position of a name here is its index in scripts, so reordering the names changes which
// script sits in which slot.
constexpr const char* kBuildingScriptNames[kBuildingScripts] = {
    "Idle", "WorkerOperation", "WorkerOperation2", "WorkerOperation3", "WorkerJoy"};
constexpr int kBuildingBrokenCursor = 4;

// The three state icons, in the order they are shown, highlighted and hovered.
constexpr const char* kBuildingStateIcons[3] = {"waitworkericon", "brokenicon", "upgradeicon"};

cIcon* buildingIcon(const cObject* building, const char* subType)
{
    // The cast gives null for a child that is missing or is not an icon, so callers need a single
    // test.
    return dynamic_cast<cIcon*>(building->FindChild(buildingChildId(subType)));
}

} // namespace

int32_t buildingChildId(const char* subType)
{
    return mapNameId(subType);
}

cBuilding::cBuilding()
{
    SetFlag(OBJECT_CLICKABLE, true);
    pulse.timer.Stop();
    buildingSounds.volume = 1.0f;
}

bool cBuilding::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    isBreak = iniGetInt(file, section, "isBreak", 0) != 0;
    upgradeLevelMax = Core::LimitCount(iniGetInt(file, section, "upgradeLevelMax", 0));
    upgradeTabletDeltaX = Core::LimitCoord(iniGetInt(file, section, "upgradeTabletDeltaX", 0));
    upgradeTabletDeltaY = Core::LimitCoord(iniGetInt(file, section, "upgradeTabletDeltaY", 0));
    // Each stored level is replayed: a count.
    const int storedLevel = Core::LimitCount(iniGetInt(file, section, "upgradeLevel", 0));
    // Counting restarts at 0 because the replay is meant to raise the level step by step.
    // OnUpgraded is virtual, so a derived building's own step runs here as well; true marks the
    // replay as silent.
    upgradeLevel = 0;
    for (int i = 0; i < storedLevel; ++i)
        OnUpgraded(true);
    LoadAnimScript(false);
    buildingSounds.Load(kBuildingSoundsFile, subType.c_str());
    // The state is read after the replay, so the level's value wins over whatever the upgrade
    // steps left. An Unset state, which is also what a missing key gives if Unset is 0, becomes
    // Built.
    state = iniGetInt(file, section, "state", 0);
    if (state == BuildingState::Unset)
        state = BuildingState::Built;
    return true;
}

void cBuilding::LoadAnimScript(bool clear)
{
    if (clear)
        for (Core::cAnimScript& script : scripts)
            script.Clear();
    // The script file is chosen by sub-type; a building without one keeps its scripts as they are,
    // or empty after a clear.
    const char* scriptFile = iniGetString(kBuildingsFile, subType.c_str(), "animScript", "");
    if (!scriptFile || !*scriptFile)
        return;
    const gFixedString<260> path(scriptFile); // the ini cache may move under the loads
    for (int i = 0; i < kBuildingScripts; ++i)
        scripts[i].Load(path.c_str(), kBuildingScriptNames[i]);
}

void cBuilding::SetPosition(gPointF point)
{
    x = point.x;
    y = point.y;
}

const char16_t* cBuilding::GetDisplayName()
{
    // The pointer leads into the stored title, whose text changes when UpdateTitle runs.
    return title.c_str();
}

int cBuilding::GetCursor()
{
    return state == BuildingState::Broken ? kBuildingBrokenCursor : 0;
}

bool cBuilding::IsInfoAvailable()
{
    return state != BuildingState::NoInfo;
}

void cBuilding::OnLevelLoaded()
{
    UpdateTitle();
    // The state is set to its own value so that the effects of entering it are applied to a
    // freshly loaded building.
    SetState(state, true);
    cSubjectObject::OnLevelLoaded();
}

void cBuilding::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    // OnEvent below acts on two of these four types; the gathered and removed events pass through
    // it with only the subject's handling.
    for (const int type : {GameEvent::ObjectGathered, GameEvent::ObjectRemoved,
                           GameEvent::ResourcesChanged, GameEvent::WitchCasts})
        registry->Subscribe(type, this);
}

void cBuilding::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    // A change of resources can make a repair, build or upgrade payable or not, so the icon is
    // refreshed. The witch's event reaches all subscribed buildings, and the id test limits the
    // break to its target.
    if (event.type == GameEvent::ResourcesChanged)
        UpdateStateIcons();
    else if (event.type == GameEvent::WitchCasts && event.objectId == id)
        SetState(BuildingState::Broken, false);
}

void cBuilding::SetHighlight(bool on)
{
    cObject::SetHighlight(on);
    for (const char* name : kBuildingStateIcons)
        if (cObject* icon = FindChildByName(name))
            icon->SetHighlight(on);
}

bool cBuilding::OnMouseOver(gPoint point)
{
    // While work is going on the hover is refused before the icons or the subject's hover are
    // touched.
    if (state == BuildingState::Building || state == BuildingState::Upgrading ||
        state == BuildingState::Repairing)
        return false;
    for (const char* name : kBuildingStateIcons)
        if (cIcon* icon = buildingIcon(this, name))
            icon->Show();
    cSubjectObject::OnMouseOver(point);
    return true;
}

void cBuilding::OnMouseOut(gPoint point)
{
    cSubjectObject::OnMouseOut(point);
    if (cObject* hint = FindChildByName("upgradeHint"))
        hint->SetHidden(true);
    // There is no state test here, unlike in OnMouseOver, so icons shown before work began are
    // still put away when the mouse leaves.
    for (const char* name : kBuildingStateIcons)
        if (cIcon* icon = buildingIcon(this, name))
            icon->Hide();
}

void cBuilding::CancelOperation()
{
    ApplyStateIcons();
    cSubjectObject::CancelOperation();
}

void cBuilding::ApplyStateIcons()
{
    // The conditions rest on different states, so at most one icon is visible. With
    // upgradeLevelMax 2, a built house at level 1 shows the upgrade icon and at level 2 shows
    // none.
    const bool showWait = state == BuildingState::WaitingForWorker;
    const bool showBroken = state == BuildingState::NotBuilt || state == BuildingState::Broken;
    const bool showUpgrade = state == BuildingState::Built && upgradeLevel < upgradeLevelMax;
    const bool shown[3] = {showWait, showBroken, showUpgrade};
    for (int i = 0; i < 3; ++i)
        if (cObject* icon = FindChildByName(kBuildingStateIcons[i]))
            icon->SetHidden(!shown[i]);
}

void cBuilding::HideStateIcons()
{
    for (const char* name : {"upgradeHint", "hint", "waitworkericon", "brokenicon", "upgradeicon"})
        if (cObject* icon = FindChildByName(name))
            icon->SetHidden(true);
}

void cBuilding::UpdateStateIcons()
{
    cIcon* icon = nullptr;
    bool cannotPay = false;
    // Picks the icon that belongs to the state and the operation whose cost matters: Repair when
    // broken, Build when not built, the next upgrade when built. Waiting for a worker always
    // counts as not payable. Other states, and a building at its top level, leave the icon null
    // and refresh nothing.
    switch (state) {
    case BuildingState::Broken:
        icon = buildingIcon(this, "brokenicon");
        cannotPay = !CanAfford(OperationKind::Repair);
        break;
    case BuildingState::NotBuilt:
        icon = buildingIcon(this, "brokenicon");
        cannotPay = !CanAfford(OperationKind::Build);
        break;
    case BuildingState::Built:
        if (upgradeLevel < upgradeLevelMax) {
            icon = buildingIcon(this, "upgradeicon");
            cannotPay = !CanAfford(UpgradeKind());
        }
        break;
    case BuildingState::WaitingForWorker:
        icon = buildingIcon(this, "waitworkericon");
        cannotPay = true;
        break;
    default:
        break;
    }
    if (icon)
        icon->Refresh(cannotPay);
}

void cBuilding::HideFocusUnlessOperable()
{
    // This only hides the marker; a building that becomes operable again needs it shown elsewhere.
    if (!IsOperable())
        if (cObject* marker = FindChildByName(kFocusMarkerChild))
            marker->SetHidden(true);
}

void cBuilding::UpdateTitle()
{
    title.Clear();
    // The subject's name is asked for explicitly, because this class's own GetDisplayName returns
    // the title that was just cleared.
    title.Append(cSubjectObject::GetDisplayName());
    if (state == BuildingState::NotBuilt || state == BuildingState::Broken ||
        upgradeLevelMax <= 0)
        return;
    title.AppendSpace();
    // Levels are stored from 0 and shown from 1, so upgradeLevel 0 reads as 1. Broken or unbuilt
    // buildings, and those without upgrades, show the bare name.
    title.AppendInt(upgradeLevel + 1);
}

void cBuilding::ResetState()
{
    SetState(BuildingState::Built, false);
}

void cBuilding::UnusedBuildingSlot() {}
void cBuilding::OnUpgradeStarted() {}
void cBuilding::OnUpgradeFinished() {}
void cBuilding::OnBuildFinished(bool) {}

} // namespace Map

// Map::cBuilding: the base of every building of a level (barn, heroes' huts, daughters' tent,
// tavern, warehouse, production buildings, mines). Workers build (OperationKind::Build), repair
// (OperationKind::Repair) and upgrade (OperationKind::Upgrade, then OperationKind::Upgrade2) it;
// the class keeps the building state, the upgrade level and its maximum, five animation scripts
// (idle life, workers at work, workers' joy), a sound set and three state icons, turns the
// operation record's progress into visible phases and announces each result as a game event. A
// building never removes itself.
//
// States: 0 built, 1 not built, 2 building, 3 upgrading, 4 broken, 5 repairing, 10 upgraded
// (joy), 11 built (joy), 13 no information panel, 14 unset (reads as 0), 15 waiting for a worker.
//
// Files: cBuilding.cpp (data, keys, object slots), cBuilding_state.cpp (states and results),
// cBuilding_operation.cpp (orders, arrivals, costs and hints), cBuilding_draw.cpp (update and
// drawing). Game-loop thread only.
#pragma once

#include "core/anim/cAnimScript.h"
#include "core/anim/cObjectSounds.h"
#include "core/util/cTimedValue.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"

#include <cstdint>

namespace Map {

namespace BuildingState {
enum : int {
    Built = 0,
    NotBuilt = 1,
    Building = 2,
    Upgrading = 3,
    Broken = 4,
    Repairing = 5,
    Upgraded = 10,
    JustBuilt = 11,
    NoInfo = 13,
    Unset = 14,
    WaitingForWorker = 15,
};
}

// The five animation scripts, in order; each is the section of that name in the script file.
enum : int {
    kScriptIdle,
    kScriptWorkerOperation,
    kScriptWorkerOperation2,
    kScriptWorkerOperation3,
    kScriptWorkerJoy,
    kBuildingScripts
};

constexpr int kBuildingMaxUpgrades = 3;
constexpr int kBuildingJoyMs = 2000;

class cBuilding : public cSubjectObject {
public:
    cBuilding(); // state 14, clickable, the pulse stopped

    // ---- Overrides of Map::cObject and Map::cSubjectObject ------------------------------------
    // The subject's; 78: UpdateStateIcons; 195 naming this building: SetState(4, false).
    void OnEvent(const Game::cEvent& event) override;
    // The subject's keys, then isBreak, upgradeLevel (replayed through OnUpgraded(true)),
    // upgradeLevelMax, the tablet offset and state (14 reads as 0); the scripts and sound set.
    bool LoadFromIni(const char* file, const char* section) override;
    void SetPosition(gPointF point) override; // x and y only
    const char16_t* GetDisplayName() override; // the title
    int GetCursor() override;                 // 4 while broken, else 0
    bool UpdateAfterLevelEnd(int dt) override;
    bool Update(int dt) override; // never removes the building
    void Draw(const sDrawContext* context) override;
    // UpdateTitle, SetState(state, true), then the subject's step.
    void OnLevelLoaded() override;
    // The upgrade order: only for the "upgradeLevel" sub-type with start set.
    bool OnChildClick(int childId, int childSubTypeId, bool byPlayer) override;
    void CancelOperation() override;
    void SetHighlight(bool on) override;
    // The subject's events, then 83, 25, 78 and 195.
    void RegisterInLists(Game::cEventRegistry* registry) override;
    bool OnMouseOver(gPoint point) override; // false in states 2, 3 and 5
    void OnMouseOut(gPoint point) override;
    bool IsInfoAvailable() override; // not in state 13
    bool IsOperable() override;      // states 1 and 4, or an upgrade left
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override;
    const char* GetBlockedHint() override;
    bool OnWorkerArrived(int32_t personId) override;
    // 5 and 15 -> 0, 3 -> 10, 2 -> 11 (true for these).
    bool OnOperationComplete() override;
    StartAnswer TryStartOperation(bool byPlayer) override;
    void RefuseFeedback() override; // only while an upgrade is left

    // ---- Virtual operations added, in slot order ----------------------------------------------
    virtual void ResetState(); // SetState(0, false)
    // With clear the five scripts are emptied; then loaded from the file named by animScript of
    // "data/buildings/buildings.ini" (section = sub-type), when it names one.
    virtual void LoadAnimScript(bool clear);
    // Whether an upgrade may be ordered now (state 0, below level 3 and below the maximum);
    // with check also whether the player can pay it.
    virtual bool RequestUpgrade(bool check);
    virtual bool CanBreak(); // isBreak, in state 0 with the record idle
    virtual int32_t GetLevelGain(int level); // 0
    virtual int GetGainKind();               // 4: nothing
    virtual bool IsIdle();                   // state 0 and the joy script stopped
    // Runs the joy script once for period ms (silent: the work script stopped first; else the
    // object sound "WorkerJoy").
    virtual void PlayWorkerJoy(int32_t period, bool silent);
    virtual void StopWorkAnimation();
    virtual void SetState(int newState, bool flag);
    virtual void HideStateIcons();
    virtual void OnBroken(bool flag); // GameEvent::BuildingBroke
    // GameEvent::ObjectCompleted, the fog area, the obstacle cleared
    virtual void OnRepaired();
    virtual void UnusedBuildingSlot(); // not invoked
    virtual void OnUpgradeStarted();  // nothing
    // level + 1, GameEvent::BuildingUpgraded, joy unless silent
    virtual void OnUpgraded(bool silent);
    virtual void OnUpgradeFinished(); // nothing
    virtual void OnBuilt(bool flag);  // GameEvent::BuildingBuilt, the fog area
    virtual void OnBuildFinished(bool flag); // nothing
    // The display name, with " <level + 1>" unless broken, unbuilt or without upgrades.
    virtual void UpdateTitle();
    // Refreshes the icon of the state with whether its operation cannot be paid.
    virtual void UpdateStateIcons();

    // ---- Non-virtual operations ---------------------------------------------------------------
    // The kind of the next upgrade: 4 at level 0, else 5.
    int UpgradeKind() const { return upgradeLevel == 0 ? 4 : 5; }
    // The pulse scale of the upgrading building: max(1, amplitude x sin(pulse)).
    float PulseScale() const;
    // The draw point of the building (position, side offset and view offset).
    gPoint ScreenPoint(const sDrawContext& context) const;

    // ---- Data, in order -----------------------------------------------------------------------
    gFixedWString<50> title;
    int32_t state = BuildingState::Unset;
    int32_t upgradeTabletDeltaX = 0;
    int32_t upgradeTabletDeltaY = 0;
    Core::cTimedValue pulse;
    float pulseAmplitude = 0.0f;
    int32_t upgradeLevel = 0;
    int32_t upgradeLevelMax = 0;
    bool isBreak = false;
    Core::cAnimScript scripts[kBuildingScripts];
    Core::cObjectSounds buildingSounds; // entry 0 work, 1 nothing to do

protected:
    // Shows or hides the three state icons as the state wants.
    void ApplyStateIcons();
    // "focusMarker" hidden when the building is not operable.
    void HideFocusUnlessOperable();
    // The work order (walk, work, release) 2, 7, 2 with the state icons hidden, then the kind
    // started.
    void StartBuildingOperation(int kind);
    // Sound entry 1 at the building's x (nothing more to do).
    void PlayNothingToDo();
    void DrawScripts(gPoint point, bool front);
    void DrawRisingReveal(const sDrawContext& context);
    void DrawSignsAndEffects(const sDrawContext& context);
};

// The child sub-types the building addresses.
int32_t buildingChildId(const char* subType);

} // namespace Map

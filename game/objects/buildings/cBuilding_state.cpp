// The building's states and the results it announces: SetState, built, repaired, upgraded,
// broken, and the workers' joy.
#include "game/objects/buildings/cBuilding.h"

#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Moves a building between its states and carries out what each change means. SetState first acts
// on the pair of old and new state, calling OnBuilt, OnRepaired, OnUpgraded and the like, and then
// on the new state alone, setting picture, icons, effect and sound. The On... methods post the
// events and refresh title and focus. JustBuilt and Upgraded are passing states that the
// building's Update turns into Built once the joy script has stopped.
constexpr float kPulseAmplitude = 1.05f;
constexpr int32_t kPulsePeriodMs = 600;
constexpr float kPulseFrom = -1.0471966f; // -pi / 3
constexpr float kPulseTo = 5.2359834f;
// From -1.047 to 5.236 is one full turn of 6.283, which at this speed takes 600 ms, the same as
// the period. Change the period and the speed together.
constexpr float kPulseSpeed = 6.28318f / 600.0f; // per ms

// A building without a child of this name simply shows no trumpets.
void buildingShowTrumpets(const cObject* building)
{
    if (cObject* trumpets = building->FindChildByName("UpgradeTrumpets"))
        trumpets->SetHidden(false);
}

} // namespace

// `flag` marks a quiet change: it suppresses the joy and is passed on to most of the On...
// methods, which put it into their events.
void cBuilding::SetState(int newState, bool flag)
{
    const int old = state;
    // Set before the On... methods run, so they and whatever they call already see the new state.
    state = newState;
    if (old == BuildingState::Repairing && newState == BuildingState::Built) {
        // Only a finished repair: a building broken again while repairing was not repaired.
        OnRepaired();
        buildingShowTrumpets(this);
    } else if (newState == BuildingState::Upgrading) {
        // The pulse is set up anew for each upgrade, so it starts from the same point every time.
        pulseAmplitude = kPulseAmplitude;
        pulse.timer.SetPeriod(kPulsePeriodMs);
        pulse.start = kPulseFrom;
        pulse.end = kPulseTo;
        pulse.current = kPulseFrom;
        pulse.speed = kPulseSpeed;
        pulse.timer.Start(0);
        OnUpgradeStarted();
    } else if (old == BuildingState::Upgrading) {
        // The level goes up only through this pair. An upgrade cut short by another state does not
        // call OnUpgraded.
        if (newState == BuildingState::Upgraded) {
            pulse.timer.Stop();
            OnUpgraded(flag);
            buildingShowTrumpets(this);
        }
    } else if (old == BuildingState::Upgraded) {
        if (newState == BuildingState::Built)
            OnUpgradeFinished();
    } else if (old == BuildingState::Built) {
        // Setting Built on a building that is already Built announces it again, but only with the
        // flag.
        if (newState == BuildingState::Built && flag)
            OnBuilt(flag);
    } else if (old == BuildingState::Building) {
        // Construction finished in play is announced here, at JustBuilt, and not when the joy
        // ends.
        if (newState == BuildingState::JustBuilt) {
            OnBuilt(false);
            buildingShowTrumpets(this);
        }
    } else if (old == BuildingState::WaitingForWorker) {
        if (newState == BuildingState::Built) {
            gamePostEvent(GameEvent::WaitingBuildingBuilt, [this](Game::cEvent& e) {
                e.objectId = id;
                e.objectId2 = id;
                e.nameId = nameId;
            });
            // A building that waited for its worker skips JustBuilt, so it is announced with the
            // flag and without joy.
            OnBuilt(true);
        }
    } else if (old == BuildingState::JustBuilt) {
        if (newState == BuildingState::Built)
            OnBuildFinished(flag);
    }

    // Comes before the switch, because the working states hide the icons again there.
    ApplyStateIcons();
    switch (state) {
    case BuildingState::Broken:
        OnBroken(flag);
        SetAnimation(6, false);
        StopEffect(0);
        break;
    case BuildingState::NotBuilt:
        SetAnimation(7, false);
        StopEffect(0);
        break;
    case BuildingState::Built:
        SetAnimation(0, false);
        StopEffect(0);
        break;
    case BuildingState::JustBuilt:
        SetAnimation(0, false);
        if (!flag)
            PlayWorkerJoy(kBuildingJoyMs, false);
        StopEffect(0);
        break;
    // No animation is set here: an upgrade pulses the current picture, and the rising reveal draws
    // slots 7 and 0 by itself.
    case BuildingState::Building:
    case BuildingState::Upgrading:
    case BuildingState::Repairing:
        HideStateIcons();
        StartEffect(0);
        break;
    default:
        StopEffect(0);
        break;
    }

    int phaseKind = -1;
    if (state == BuildingState::Building)
        phaseKind = OperationKind::Build;
    else if (state == BuildingState::Repairing)
        phaseKind = OperationKind::Repair;
    else if (state == BuildingState::Upgrading)
        phaseKind = UpgradeKind();
    // Only the three working states have a duration. The same scaled time goes into the event and
    // the sound, so whoever shows the progress and the noise agree on the length.
    if (phaseKind != -1) {
        const int32_t duration = operationTable.ScaledTime(phaseKind);
        gamePostEvent(GameEvent::TimedWorkStarted, [this, duration](Game::cEvent& e) {
            e.objectId = id;
            e.objectId2 = id;
            e.param0 = duration;
        });
        buildingSounds.Play(0, static_cast<int32_t>(x), duration, operationTable.speedFactor);
    }
    UpdateStateIcons();
}

// param0 is 0 for a building finished in play and 1 for one announced with the flag. Without an
// event registry neither the event is posted nor the fog opened.
void cBuilding::OnBuilt(bool flag)
{
    UpdateTitle();
    if (gEventRegistry) {
        gamePostEvent(GameEvent::BuildingBuilt, [this, flag](Game::cEvent& e) {
            e.objectId = id;
            e.nameId = nameId;
            e.typeId = subTypeId;
            e.x = static_cast<int32_t>(x);
            e.y = static_cast<int32_t>(y);
            e.param0 = flag ? 1 : 0;
        });
        OpenFogArea(0, 0);
    }
    HideFocusUnlessOperable();
}

void cBuilding::OnRepaired()
{
    UpdateTitle();
    if (gEventRegistry) {
        mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
        OpenFogArea(0, 0);
        // A ruin that blocked the way stops being an obstacle once it is repaired.
        if (HasFlag(OBJECT_OBSTACLE)) {
            SetObstacle(false);
        }
    }
    HideFocusUnlessOperable();
}

void cBuilding::OnUpgraded(bool silent)
{
    // Raised before the title and the event, so both carry the new level: going from 1 to 2 posts
    // param1 = 2.
    ++upgradeLevel;
    UpdateTitle();
    gamePostEvent(GameEvent::BuildingUpgraded, [this, silent](Game::cEvent& e) {
        mapFillObjectEvent(e, *this);
        e.param0 = silent ? 1 : 0;
        e.param1 = upgradeLevel;
    });
    if (!silent)
        PlayWorkerJoy(kBuildingJoyMs, false);
    HideFocusUnlessOperable();
}

void cBuilding::OnBroken(bool flag)
{
    gamePostEvent(GameEvent::BuildingBroke, [this, flag](Game::cEvent& e) {
        e.x = static_cast<int32_t>(x);
        e.y = static_cast<int32_t>(y);
        e.param0 = flag ? 1 : 0;
    });
}

// The joy script starts in either case. `silent` leaves out the sound and also stops the first
// worker script.
void cBuilding::PlayWorkerJoy(int32_t period, bool silent)
{
    if (silent)
        StopWorkAnimation();
    scripts[kScriptWorkerJoy].SetState(period, "WorkerJoy");
    if (!silent)
        PlaySound("WorkerJoy");
}

void cBuilding::StopWorkAnimation()
{
    scripts[kScriptWorkerOperation].timer.Stop();
}

// Built alone is not enough: while the workers still celebrate, the building does not count as
// idle.
bool cBuilding::IsIdle()
{
    return state == BuildingState::Built && scripts[kScriptWorkerJoy].timer.IsStopped();
}

// An operation in any stage but Idle protects the building from breaking, even if its workers are
// still on the way.
bool cBuilding::CanBreak()
{
    return isBreak && state == BuildingState::Built &&
           operation.state == Game::OperationState::Idle;
}

int32_t cBuilding::GetLevelGain(int)
{
    return 0;
}

int cBuilding::GetGainKind()
{
    return 4;
}

} // namespace Map

// Rollo of level 28: idling, the order after the giants' fight, the walk to the merman.
#include "game/objects/creatures/scenes/cRollo28.h"

#include "game/objects/creatures/scenes/cMerman.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/creatures/scenes/sceneShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
// Lets Rollo idle unclickable until Giant28Step arrives, then accept the player's order. When a
// Repair order completes, OnOperationComplete looks for a path to the merman and starts the walk;
// Update steps it, and its end calls MeetMerman, which removes the merman and plays the meeting.
// One timer, stageTimer, serves both the idle cycle and the meeting, so the stage has to be set
// before it runs out. The scene's start is announced shortly after he sets off and its end after
// the meeting slot.
constexpr int kRollo28PathMode = 3;
constexpr int kRollo28IdleLow = 5;
constexpr int kRollo28IdleSpan = 5;
} // namespace

cRollo28::cRollo28()
{
    // Clicks stay off until OnEvent turns them on; IsOperable answers true throughout, so this
    // flag is what holds the order back.
    SetFlag(OBJECT_CLICKABLE, false);
    stageTimer.Stop();
    sceneStartTimer.Stop();
}

void cRollo28::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::Giant28Step, this);
}

void cRollo28::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type == GameEvent::Giant28Step)
        SetFlag(OBJECT_CLICKABLE, true);
}

bool cRollo28::UpdateAfterLevelEnd(int dt)
{
    return sceneUpdateAfterLevelEnd(*this, dt);
}

void cRollo28::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // The stage number is used directly as a slot here, so the starting stage has to be a valid
    // slot number.
    SetAnimation(stage, false);
    obstacleRunTimer(stageTimer,
                     sceneIdleLength(*this, ROLLO_SLOT_IDLE, kRollo28IdleLow, kRollo28IdleSpan));
}

bool cRollo28::Update(int dt)
{
    // Runs before the walk so that a timer started by MeetMerman in this update does not lose the
    // same dt at once.
    if (stageTimer.Update(dt))
        OnStageTimer();
    // MeetMerman leaves ROLLO28_WALKING, so the walker is not stepped again and the meeting
    // happens once per walk.
    if (stage == ROLLO28_WALKING && !IsRemoved() && walker.Step(*this, dt) == WalkerStep::Ended)
        MeetMerman();
    if (sceneStartTimer.Update(dt))
        scenePostStart();
    return cSubjectObject::Update(dt);
}

void cRollo28::OnStageTimer()
{
    // An idle timer still running when the walk begins may end during it; no branch matches
    // ROLLO28_WALKING, so it cannot put an idle slot over the walk.
    if (stage == ROLLO28_IDLE) {
        stage = ROLLO28_IDLE_ALT;
        SetAnimation(ROLLO_SLOT_IDLE_ALT, false);
        obstacleRunTimer(stageTimer, creatureSlotLength(*this, ROLLO_SLOT_IDLE_ALT));
    } else if (stage == ROLLO28_IDLE_ALT) {
        stage = ROLLO28_IDLE;
        SetAnimation(ROLLO_SLOT_IDLE, false);
        obstacleRunTimer(
            stageTimer, sceneIdleLength(*this, ROLLO_SLOT_IDLE, kRollo28IdleLow, kRollo28IdleSpan));
    } else if (stage == ROLLO28_MEETING) {
        // His scene has no timed end: it ends with the meeting, so that the player's input comes
        // back while the level is still played.
        stage = ROLLO28_DONE;
        scenePostEnd();
    }
}

void cRollo28::MeetMerman()
{
    // The answer is ignored on purpose of flow: even if the merman is gone, the meeting slot plays
    // and its timer leads to the scene's end.
    mermanMeet();
    stage = ROLLO28_MEETING;
    SetAnimation(ROLLO_SLOT_ACT, false);
    obstacleRunTimer(stageTimer, creatureSlotLength(*this, ROLLO_SLOT_ACT));
}

void cRollo28::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kSceneChildScript, out, size);
}

void cRollo28::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kSceneChildScript);
}

bool cRollo28::WantsWorkerFromHome()
{
    return operationKind == OperationKind::Repair;
}

bool cRollo28::IsOperable()
{
    return true;
}

bool cRollo28::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(operationKind, cost, true);
}

void cRollo28::GetHintKeys(const char** title, const char** spend, const char** get)
{
    sceneSpendKey(*this, operationKind, false, title, spend, get);
}

const char* cRollo28::GetHint()
{
    return operationKind == OperationKind::GetResource ? "#ROLLO_HINT1" : nullptr;
}

StartAnswer cRollo28::TryStartOperation(bool byPlayer)
{
    // The same operationKind is used for the cost, the hint and the order, so what the player is
    // shown and what is charged stay in step.
    return sceneRolloOrder(*this, byPlayer, operationKind);
}

bool cRollo28::OnOperationComplete()
{
    cSubjectObject::OnOperationComplete();
    // Other kinds of order finish here with the subject's handling alone; the walk belongs to
    // Repair.
    if (operationKind != OperationKind::Repair)
        return true;
    cPath path;
    // The start timer runs only together with a walk. Without a path he stays in his idle cycle
    // and no scene start is posted, which would otherwise have no end to match it.
    if (scenePathTo(&path, *this, sceneFind(kMermanName), kRollo28PathMode)) {
        StartWalk(path);
        obstacleRunTimer(sceneStartTimer, kRolloSceneStartMs);
    }
    return true;
}

void cRollo28::StartWalk(const cPath& path)
{
    stage = ROLLO28_WALKING;
    sceneStartWalk(*this, walker, path, ROLLO_SLOT_WALK);
}

} // namespace Map

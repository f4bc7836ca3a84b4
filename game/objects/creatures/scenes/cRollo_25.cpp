// Rollo of level 25: the order after the merman's freedom, the meeting and the way out.
#include "game/objects/creatures/scenes/cRollo_25.h"

#include "game/objects/creatures/scenes/cMerman.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/creatures/scenes/sceneShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
constexpr const char* kRollo25SoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kRollo25SoundsSection = "Merman";
constexpr int kRollo25MermanPathMode = 3;
constexpr int kRollo25ExitPathMode = 2;
constexpr int kRollo25IdleLow = 5;
constexpr int kRollo25IdleSpan = 5;
} // namespace

cRollo_25::cRollo_25()
{
    // One answer sets both flags: where it is true he can be clicked at once, yet
    // TryStartOperation refuses until the path flag is cleared. Elsewhere he waits for
    // GameEvent::MermanStep.
    mermanPath = mermanFreeLevel();
    SetFlag(OBJECT_CLICKABLE, mermanPath);
    idleTimer.Stop();
    departureTimer.Stop();
}

void cRollo_25::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (!registry)
        return;
    for (int type : {GameEvent::ObjectReachableAgain, GameEvent::MermanStep})
        registry->Subscribe(type, this);
}

void cRollo_25::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    // The name is compared because the event can concern other objects, which must leave the flag
    // alone. The flag is set only in the constructor, so once cleared it stays cleared.
    if (event.type == GameEvent::ObjectReachableAgain &&
        event.nameId == static_cast<int32_t>(mapNameId(kMermanName)))
        mermanPath = false;
    else if (event.type == GameEvent::MermanStep)
        SetFlag(OBJECT_CLICKABLE, true);
}

void cRollo_25::OnLevelLoaded()
{
    sounds.Load(kRollo25SoundsFile, kRollo25SoundsSection);
    cSubjectObject::OnLevelLoaded();
    SetAnimation(state, false);
    // The idle length is taken from currentAnim, so the slot has to be set before this call.
    obstacleRunTimer(idleTimer,
                     sceneIdleLength(*this, currentAnim, kRollo25IdleLow, kRollo25IdleSpan));
}

bool cRollo_25::UpdateAfterLevelEnd(int dt)
{
    return sceneUpdateAfterLevelEnd(*this, dt);
}

bool cRollo_25::Update(int dt)
{
    // This timer runs on during a walk; if it ends then, OnIdleTimer matches no state and does
    // nothing. It is checked before the walk, so the meeting time set by MeetMerman starts
    // counting with the next frame.
    if (idleTimer.Update(dt))
        OnIdleTimer();
    if ((state == ROLLO25_TO_MERMAN || state == ROLLO25_TO_EXIT) && !IsRemoved() &&
        walker.Step(*this, dt) == WalkerStep::Ended) {
        if (state == ROLLO25_TO_MERMAN)
            MeetMerman();
        else
            Remove();
    }
    // The departure timer does not look at the state: the scene's start is posted when the time is
    // up, however far he has walked.
    if (departureTimer.Update(dt))
        scenePostStart();
    return cSubjectObject::Update(dt);
}

// One timer drives both the idle cycle and the end of the meeting, and the state tells which of
// them has ended. Idle and gesture restart it for each other; the meeting hands over to the walk
// out.
void cRollo_25::OnIdleTimer()
{
    if (state == ROLLO25_IDLE) {
        state = ROLLO25_GESTURE;
        SetAnimation(ROLLO_SLOT_IDLE_ALT, false);
        obstacleRunTimer(idleTimer, creatureSlotLength(*this, ROLLO_SLOT_IDLE_ALT));
    } else if (state == ROLLO25_GESTURE) {
        state = ROLLO25_IDLE;
        SetAnimation(ROLLO_SLOT_IDLE, false);
        obstacleRunTimer(
            idleTimer, sceneIdleLength(*this, ROLLO_SLOT_IDLE, kRollo25IdleLow, kRollo25IdleSpan));
    } else if (state == ROLLO25_MEETING) {
        WalkToExit();
    }
}

void cRollo_25::WalkToExit()
{
    gamePostEvent(GameEvent::Rollo25Step);
    cPath path;
    if (scenePathTo(&path, *this, sceneFind(kRollo25ExitName), kRollo25ExitPathMode)) {
        StartWalk(path);
        // StartWalk sets ROLLO25_TO_MERMAN, so this has to follow it. In the other order his
        // arrival at the exit would run MeetMerman again instead of removing him.
        state = ROLLO25_TO_EXIT;
    }
    // Posted even when no path to the exit is found, so the scene ends in that case too.
    scenePostEnd();
}

void cRollo_25::MeetMerman()
{
    mermanMeet();
    sounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
    state = ROLLO25_MEETING;
    SetAnimation(ROLLO_SLOT_ACT, false);
    // The meeting lasts one length of slot 10, after which OnIdleTimer sends him to the exit.
    obstacleRunTimer(idleTimer, creatureSlotLength(*this, ROLLO_SLOT_ACT));
    if (!mermanFreeLevel())
        errandShowDialog(kRollo25QuestDialog);
}

void cRollo_25::CancelOperation()
{
    cSubjectObject::CancelOperation();
    closed = false;
}

void cRollo_25::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kSceneChildScript, out, size);
}

void cRollo_25::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kSceneChildScript);
}

bool cRollo_25::WantsWorkerFromHome()
{
    return operationKind == OperationKind::Repair;
}

bool cRollo_25::IsOperable()
{
    return true;
}

bool cRollo_25::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // While the path flag is set this returns true without touching cost, so the caller's amounts
    // stay as they were.
    return mermanPath || GetMissingResources(operationKind, cost, true);
}

void cRollo_25::GetHintKeys(const char** title, const char** spend, const char** get)
{
    sceneSpendKey(*this, operationKind, false, title, spend, get);
}

const char* cRollo_25::GetHint()
{
    return mermanPath ? "#ROLLO_MERMAN_PATH_HINT" : nullptr;
}

StartAnswer cRollo_25::TryStartOperation(bool byPlayer)
{
    if (mermanPath)
        return StartAnswer::Refused;
    return sceneRolloOrder(*this, byPlayer, operationKind);
}

bool cRollo_25::OnOperationComplete()
{
    cSubjectObject::OnOperationComplete();
    cPath path;
    // Without a path neither the walk nor the departure timer starts. He then stays in his state
    // and no scene start is posted, but the method still returns true.
    if (scenePathTo(&path, *this, sceneFind(kMermanName), kRollo25MermanPathMode)) {
        StartWalk(path);
        obstacleRunTimer(departureTimer, kRollo25DepartureMs);
    }
    return true;
}

void cRollo_25::StartWalk(const cPath& path)
{
    state = ROLLO25_TO_MERMAN;
    sceneStartWalk(*this, walker, path, ROLLO_SLOT_WALK);
}

} // namespace Map

// Ragnar of level 1: waiting, the walk to the lazy worker, rousing him and leaving by the barn.
#include "game/objects/creatures/scenes/cRagnar_lvl1.h"

#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/creatures/scenes/sceneShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {
// Plays a scripted scene without the player: Ragnar waits, walks to the lazy worker, rouses him,
// walks to the barn and is removed. OnLevelLoaded starts four timers side by side, and Update
// turns their ends and the walker's end into stage changes. The stage decides what stageTimer
// means: while he waits it swaps the two waiting stages, and at the worker it sends him to the
// barn. Each route, including a failed path, posts the scene's end.
constexpr int kRagnarPathMode = 3;
constexpr int kRagnarIdleLow = 5;
constexpr int kRagnarIdleSpan = 5;
} // namespace

cRagnar_lvl1::cRagnar_lvl1()
{
    SetFlag(OBJECT_CLICKABLE, false);
    stageTimer.Stop();
    sceneStartTimer.Stop();
    walkStartTimer.Stop();
    releaseTimer.Stop();
}

bool cRagnar_lvl1::UpdateAfterLevelEnd(int dt)
{
    return sceneUpdateAfterLevelEnd(*this, dt);
}

void cRagnar_lvl1::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    SetAnimation(RAGNAR_SLOT_IDLE, false);
    obstacleRunTimer(stageTimer,
                     sceneIdleLength(*this, RAGNAR_SLOT_IDLE, kRagnarIdleLow, kRagnarIdleSpan));
    SetAnimation(RAGNAR_SLOT_WAITING, false);
    // Slot 11 is frozen on its player's own timer, not by a stage; releaseTimer lifts the pause
    // later, and until then the animation does not advance.
    anims[RAGNAR_SLOT_WAITING].timer.flags |= Core::TIMER_PAUSED;
    obstacleRunTimer(releaseTimer, kRagnarReleaseMs);
    // The hold is added to the slot's length so that he sets off after slot 11 has played through:
    // a slot of 2000 ms gives 2000 + 1500 = 3500 ms.
    obstacleRunTimer(walkStartTimer,
                     creatureSlotLength(*this, RAGNAR_SLOT_WAITING) + kRagnarReleaseMs);
    obstacleRunTimer(sceneStartTimer, kRagnarSceneStartMs);
}

void cRagnar_lvl1::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kSceneChildScript, out, size);
}

void cRagnar_lvl1::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kSceneChildScript);
}

bool cRagnar_lvl1::WantsWorkerFromHome()
{
    // False with the default kind, GetResource; nothing in this class changes operationKind.
    return operationKind == OperationKind::Repair;
}

bool cRagnar_lvl1::IsOperable()
{
    return true;
}

bool cRagnar_lvl1::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(operationKind, cost, true);
}

void cRagnar_lvl1::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, nullptr, nullptr);
}

bool cRagnar_lvl1::OnOperationComplete()
{
    cSubjectObject::OnOperationComplete();
    return true;
}

bool cRagnar_lvl1::Update(int dt)
{
    ragnarSounds.Update(dt);
    // Checked before walkStartTimer because it unpauses the current player: if one long dt ends
    // both, slot 11 must still be current, not a walk slot.
    if (releaseTimer.Update(dt))
        CurrentPlayer().timer.flags &= static_cast<uint8_t>(~Core::TIMER_PAUSED);
    if (walkStartTimer.Update(dt))
        WalkToWorker();
    if (stageTimer.Update(dt))
        OnStageTimer();
    // IsRemoved keeps him from stepping on after he reached the barn, since the stage stays
    // RAGNAR_TO_BARN when he is removed.
    if ((stage == RAGNAR_TO_WORKER || stage == RAGNAR_TO_BARN) && !IsRemoved() &&
        walker.Step(*this, dt) == WalkerStep::Ended)
        OnWalkEnded();
    if (sceneStartTimer.Update(dt))
        scenePostStart();
    return cSubjectObject::Update(dt);
}

void cRagnar_lvl1::OnStageTimer()
{
    const int32_t length = creatureSlotLength(*this, currentAnim);
    // The two waiting stages differ in number and length, not in picture: no animation is set
    // here, so slot 11 stays. While he walks no branch applies and a late timer has no effect.
    if (stage == RAGNAR_WAIT) {
        stage = RAGNAR_WAIT_ALT;
        obstacleRunTimer(stageTimer, length);
    } else if (stage == RAGNAR_WAIT_ALT) {
        stage = RAGNAR_WAIT;
        obstacleRunTimer(stageTimer,
                         sceneIdleLength(*this, currentAnim, kRagnarIdleLow, kRagnarIdleSpan));
    } else if (stage == RAGNAR_AT_WORKER) {
        WalkToBarn();
    }
}

void cRagnar_lvl1::WalkToWorker()
{
    cPath path;
    if (scenePathTo(&path, *this, sceneFind(kRagnarWorkerName), kRagnarPathMode))
        StartWalk(path);
    else
        scenePostEnd();
}

void cRagnar_lvl1::WalkToBarn()
{
    const cObject* barn = sceneFind(kRagnarBarnName);
    const gPointF at = walker.GetPosition();
    // The start is the walker's exact position cut to whole pixels, so 120.7 becomes 120.
    const gPoint from{static_cast<int>(at.x), static_cast<int>(at.y)};
    cPath path;
    if (barn && gPathFinder &&
        gPathFinder->FindPath(&path, from, barn->GetSupportPoint(0), kRagnarPathMode, nullptr) &&
        path.Count() > 0) {
        StartWalk(path);
        // Must come after StartWalk, which sets RAGNAR_TO_WORKER; the other way round, OnWalkEnded
        // would rouse the worker again at the barn.
        stage = RAGNAR_TO_BARN;
    }
    // Posted as he sets off, not when he arrives, and also when no path was found.
    scenePostEnd();
}

void cRagnar_lvl1::StartWalk(const cPath& path)
{
    stage = RAGNAR_TO_WORKER;
    sceneStartWalk(*this, walker, path, RAGNAR_SLOT_WALK);
}

void cRagnar_lvl1::OnWalkEnded()
{
    if (stage == RAGNAR_TO_BARN) {
        Remove();
        return;
    }
    gamePostEvent(GameEvent::RagnarRousesWorker);
    stage = RAGNAR_AT_WORKER;
    SetAnimation(RAGNAR_SLOT_ROUSING, false);
    // He stays for the rousing slot plus 4500 ms; a slot of 1200 ms gives 5700 ms before
    // stageTimer calls WalkToBarn.
    obstacleRunTimer(stageTimer,
                     creatureSlotLength(*this, RAGNAR_SLOT_ROUSING) + kRagnarAtWorkerExtraMs);
}

} // namespace Map

// Ragnar's horn: unlocked by the ship's repair, blown by a Worker, heard by Rollo.
#include "game/objects/creatures/scenes/cRagnarHorn.h"

#include "core/util/Random.h"
#include "engine/config/locText.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/creatures/errands/errandShared.h"
#include "game/objects/creatures/scenes/sceneShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
// Runs two separate cycles on one horn: the paid work, which ends in OnOperationComplete and posts
// RagnarHornBlown, and the animation stages, which OnWorkerArrived starts and stageTimer moves on.
// Both stay locked until OnEvent hears that a ship was completed and sets shipRepaired. While the
// stage is HORN_IDLE, idleTimer alternates the resting slot with one of two short variants. The
// work's length is computed from the animation slots each time an order is tried, so new art
// changes the work time too.
constexpr const char* kHornHintKey = "#RAGNAR_REPAIR_THE_SHIP";
constexpr const char* kHornShipSubType = "ship";
constexpr const char* kHornSound = "RagnarHorn";
constexpr int kHornIdleAltBelow = 6; // getPeriod(0, 10) below this: slot 2, else slot 1
} // namespace

cRagnarHorn::cRagnarHorn()
{
    idleTimer.Stop();
    stageTimer.Stop();
}

void cRagnarHorn::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    // Sub-types are compared as name ids, so the text "ship" has to go through mapNameId first;
    // completed objects of other sub-types are ignored.
    if (event.type == GameEvent::ObjectCompleted &&
        event.subTypeId == static_cast<int32_t>(mapNameId(kHornShipSubType)))
        shipRepaired = true;
}

void cRagnarHorn::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::ObjectCompleted, this);
}

void cRagnarHorn::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    hint.Set(locGetTextUtf8(kHornHintKey, kHornHintKey));
    obstacleRunTimer(idleTimer, Random::getPeriod(kHornIdleMinMs, kHornIdleMaxMs, false));
}

void cRagnarHorn::GetChildScriptIni(char* out, int size)
{
    errandChildScript(kSceneChildScript, out, size);
}

void cRagnarHorn::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    errandSaveChildScript(*this, file, kSceneChildScript);
}

bool cRagnarHorn::IsOperable()
{
    // Both flags matter: the horn opens with the ship's repair and closes for good once blown, as
    // nothing here clears hornBlown.
    return shipRepaired && !hornBlown;
}

bool cRagnarHorn::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // Before the repair the left side already decides, so cost is not filled in and the answer is
    // true.
    return !shipRepaired || GetMissingResources(OperationKind::Repair, cost, true);
}

void cRagnarHorn::GetHintKeys(const char** title, const char** spend, const char** get)
{
    sceneSpendKey(*this, OperationKind::Repair, true, title, spend, get);
}

const char* cRagnarHorn::GetHint()
{
    return shipRepaired ? nullptr : hint.c_str();
}

StartAnswer cRagnarHorn::TryStartOperation(bool byPlayer)
{
    if (!shipRepaired) {
        // The subject still gets to handle the attempt, but its answer is dropped: without the
        // ship the result is Refused whatever it says.
        cSubjectObject::TryStartOperation(byPlayer);
        return StartAnswer::Refused;
    }
    // The level's own time is overwritten before the order is placed, so that the order uses this
    // one. With a slot 3 of 600 ms and a slot 5 of 400 ms the work takes 600 + 400 + 800 = 1800
    // ms.
    operationTable.times[OperationKind::Repair] = creatureSlotLength(*this, HORN_SLOT_RAISE) +
                                                  creatureSlotLength(*this, HORN_SLOT_LOWER) +
                                                  kHornWorkExtraMs;
    const StartAnswer answer =
        creatureTryStartOrder(*this, byPlayer, OperationKind::Repair, 2, 0, 2);
    // Changed after a successful start; a refused attempt leaves the operation as it was.
    if (answer == StartAnswer::Started)
        operation.workersStay = false;
    return answer;
}

bool cRagnarHorn::OnWorkerArrived(int32_t personId)
{
    // An arrival the subject turns down must not start the stages, or the horn would sound without
    // its worker.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    Close();
    stage = HORN_RAISING;
    obstacleRunTimer(stageTimer, creatureSlotLength(*this, currentAnim));
    SetAnimation(HORN_SLOT_RAISE, false);
    return true;
}

bool cRagnarHorn::OnOperationComplete()
{
    OnMouseOut(gPoint{});
    // Set before the event and the subject's completion, so whoever asks IsOperable during either
    // is already told no.
    hornBlown = true;
    creaturePostEvent(GameEvent::RagnarHornBlown, *this, true, 0);
    return cSubjectObject::OnOperationComplete();
}

bool cRagnarHorn::Update(int dt)
{
    const bool answer = cSubjectObject::Update(dt);
    if (stageTimer.Update(dt))
        OnStageTimer();
    // The stage is tested first, so idleTimer stands still while the horn is raised, blown and
    // lowered, then goes on with the time it had left.
    if (stage == HORN_IDLE && idleTimer.Update(dt))
        OnIdleTimer();
    return answer;
}

void cRagnarHorn::OnStageTimer()
{
    if (stage == HORN_RAISING) {
        PlaySound(kHornSound);
        stage = HORN_BLOWING;
        SetAnimation(HORN_SLOT_BLOW, false);
        obstacleRunTimer(stageTimer, kHornBlowMs);
    } else if (stage == HORN_BLOWING) {
        stage = HORN_LOWERING;
        SetAnimation(HORN_SLOT_LOWER, false);
        obstacleRunTimer(stageTimer, creatureSlotLength(*this, HORN_SLOT_LOWER));
    } else if (stage == HORN_LOWERING) {
        stage = HORN_IDLE;
        SetAnimation(HORN_SLOT_IDLE, false);
    }
}

void cRagnarHorn::OnIdleTimer()
{
    if (currentAnim == HORN_SLOT_IDLE) {
        // A draw of 5 gives slot 2 and a draw of 6 gives slot 1, so the limit itself belongs to
        // slot 1.
        const int slot = Random::getPeriod(0, 10, false) < kHornIdleAltBelow ? HORN_SLOT_IDLE_B
                                                                             : HORN_SLOT_IDLE_A;
        SetAnimation(slot, false);
        // The variant lasts one slot length; when this runs out the other branch returns to slot 0
        // and draws a new pause of 10 to 20 seconds.
        obstacleRunTimer(idleTimer, creatureSlotLength(*this, slot));
    } else if (currentAnim == HORN_SLOT_IDLE_A || currentAnim == HORN_SLOT_IDLE_B) {
        SetAnimation(HORN_SLOT_IDLE, false);
        obstacleRunTimer(idleTimer, Random::getPeriod(kHornIdleMinMs, kHornIdleMaxMs, false));
    }
}

} // namespace Map

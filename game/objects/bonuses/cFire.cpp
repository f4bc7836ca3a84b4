// Fires: the order through the well, the water's arrival, rain and the burn-out fade.
#include "game/objects/bonuses/cFire.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/fx/fxObjectDraw.h"
#include "game/interface/cObjectHintMarker.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/buildings/cWell.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

// Puts fires out with water fetched through the level's well. TryStartOperation hands a paid fire
// to the well, QueueIndirectOperation later takes over the carrier, and OnWorkerArrived stops the
// flames and starts the fade. Update then completes the operation and reports the end of the fade.
// Rain reaches the same burnt-out state through OnEvent without completing anything. The rose bush
// and the torch reuse this path but replace the arrival, so that neither fades after a normal
// put-out.
constexpr const char* kFireSoundsFile = "data/obstacles/sounds.ini";
constexpr int kFireWalkAction = 23;
constexpr int kFireWorkAction = 25;
constexpr int kFireReleaseMode = 2;

} // namespace

void cFire::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::DrumsBeat, this);
}

cWell* cFire::FindWell()
{
    // Looked up anew on each call, so no pointer to the well is kept; null without a map or a
    // matching object.
    return gMap ? dynamic_cast<cWell*>(gMap->FindByType("well", "well")) : nullptr;
}

bool cFire::IsWellBroken()
{
    cWell* well = FindWell();
    // A missing well does not count as broken, so it brings up neither the repair hint nor
    // Impossible.
    return well && !well->IsRepaired();
}

OperationStatus cFire::GetOperationStatus()
{
    return IsWellBroken() ? OperationStatus::Impossible : cSubjectObject::GetOperationStatus();
}

const char* cFire::GetHint()
{
    return IsWellBroken() ? "#REPAIR_THE_WELL" : nullptr;
}

void cFire::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, "#OBJECT_HINT_GET", "#OBJECT_HINT_SPEND", nullptr);
}

bool cFire::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

bool cFire::IsOperable()
{
    return true;
}

void cFire::OnPutOut() {}

const char* cFire::GetEffectName()
{
    return "MapFire";
}

void cFire::OnLevelLoaded()
{
    SetAnimation(0, false);
    // The effect is replaced, not reused, so an earlier one is deleted first.
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro(GetEffectName());
    StartEffect(0);
    if (!FindWell())
        Close();
    if (isFlipX)
        effects[0]->Mirror();
    soundSet.Load(kFireSoundsFile, "Fire");
}

StartAnswer cFire::TryStartOperation(bool byPlayer)
{
    cWell* well = FindWell();
    // Runs before the base check and whatever byPlayer is, so the arrow and highlight appear even
    // if the order is then turned down.
    if (well && !well->IsRepaired()) {
        if (gMap)
            if (auto* arrow = dynamic_cast<Icon::cObjectHintMarker*>(
                    gMap->FindByType("icon", "objectHintMarker")))
                arrow->AddTarget(well->id, false);
        well->SetHighlight(true);
    }
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (!byPlayer || answer != StartAnswer::Allowed)
        return answer;
    // An order that cannot be paid or has no repaired well also answers Allowed, but the fire
    // stays open and nothing is handed over.
    if (!gResourceStore || !CanAfford(OperationKind::Repair) || !well || !well->IsRepaired())
        return StartAnswer::Allowed;
    Close();
    well->AddFire(this);
    ShowSign(true);
    mapPostObjectEvent(GameEvent::IndirectStarted, *this);
    return StartAnswer::Allowed;
}

bool cFire::QueueIndirectOperation(int32_t personId)
{
    operation.workersStay = false;
    operation.walkAction = kFireWalkAction;
    operation.workAction = kFireWorkAction;
    operation.releaseMode = kFireReleaseMode;
    const bool started =
        operation.Start(personId, OperationKind::Repair,
                        operationTable.ScaledTime(OperationKind::Repair), Game::cResources{});
    // An object without an id is not queued, and the check keeps a fire that is already waiting
    // from being added twice.
    if (id != -1 && gOperationsQueue && !gOperationsQueue->IsQueued(id))
        gOperationsQueue->Add(id, false, false);
    return started;
}

void cFire::StartFade()
{
    // putOut switches Draw to the fading picture. The fade outlasts the put-out by 500 ms, so the
    // operation can finish and Complete can run before the fire goes: a put-out of 1000 ms fades
    // over 1500 ms.
    putOut = true;
    obstacleRunTimer(burnOutTimer,
                     operationTable.ScaledTime(OperationKind::Repair) + kFireFadeExtraMs);
}

bool cFire::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return true;
    StopEffect(0);
    StartFade();
    soundSet.Play(0, static_cast<int32_t>(x), 0, operationTable.speedFactor);
    return true;
}

void cFire::BurnOut()
{
    SetAnimation(1, false);
    SetObstacle(false);
    Close();
}

void cFire::Complete()
{
    // Done before the events, so that their receivers find the cells already freed. OnPutOut comes
    // last, for what a derived fire adds.
    BurnOut();
    mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
    mapPostObjectEvent(GameEvent::IndirectCompleted, *this);
    OnPutOut();
}

bool cFire::Update(int dt)
{
    soundSet.Update(dt);
    // Checked before the fade timer, whose end returns at once and would skip the completion.
    if (operation.state == Game::OperationState::Finished)
        Complete();
    if (burnOutTimer.Update(dt))
        return true;
    return cSubjectObject::Update(dt);
}

void cFire::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type != GameEvent::DrumsBeat)
        return;
    // The carrier on its way is released before the fire goes.
    if (gOperationsQueue && gOperationsQueue->Contains(id))
        gOperationsQueue->Cancel(id);
    else
        CancelOperation();
    // BurnOut is called instead of Complete, so there are no completion events and no OnPutOut: a
    // rose bush grows no roses and a torch does not report itself out. The fade starts for them
    // too.
    BurnOut();
    StopEffect(0);
    StartFade();
}

bool cFire::UpdateAnimation(int dt)
{
    return cSubjectObject::UpdateAnimation(dt);
}

void cFire::Draw(const sDrawContext* context)
{
    if (!putOut) {
        cSubjectObject::Draw(context);
    } else {
        if (mapContextUsable(context)) {
            sDrawContext faded = *context;
            // Opacity falls as the fade advances: at 0.25 the product is 63.75, floored to 63, and
            // alpha is 192. Only the copied context is changed, so the effect below is drawn with
            // the caller's own.
            faded.alpha =
                255 - static_cast<int32_t>(std::floor(255.0f * burnOutTimer.GetProgress()));
            DrawFrame(&faded, &CurrentPlayer(), 0, 0);
            fxRenderAtScreenPoint(effects[0], *context);
        }
    }
}

// ---- The rose bush ----------------------------------------------------------------------------

const char* cFireRoses::GetEffectName()
{
    return "FireRoses";
}

bool cFireRoses::QueueIndirectOperation(int32_t personId)
{
    const bool started = cFire::QueueIndirectOperation(personId);
    // Set after the base call, which clears it. Update relies on the kept worker, as it waits for
    // FinishedKept and not Finished.
    operation.workersStay = true;
    return started;
}

bool cFireRoses::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return true;
    // The bush is reached twice, first to put it out and then to gather; rosesMade tells the two
    // apart. No fade is started here, as the bush must stay for its roses.
    if (!rosesMade) {
        soundSet.Play(0, static_cast<int32_t>(x), 0, operationTable.speedFactor);
        StopEffect(0);
        return true;
    }
    if (gMap)
        gMap->SpawnEffect("ResourceCollecting", layer + 1,
                          operationTable.ScaledTime(OperationKind::GetResource),
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    operation.NotifyWorkers(mapNameId("roses_bush"));
    return true;
}

void cFireRoses::OnPutOut()
{
    obstacleRunTimer(rosesTimer, kFireRosesMs);
    // Set when growth begins, not when it ends. The operation stays FinishedKept during the 1000
    // ms, and without this flag Update would complete the fire again at each step.
    rosesMade = true;
}

bool cFireRoses::Update(int dt)
{
    soundSet.Update(dt);
    if (!rosesMade && operation.state == Game::OperationState::FinishedKept)
        Complete();
    if (burnOutTimer.Update(dt))
        return true;
    if (rosesTimer.Update(dt)) {
        SetAnimation(2, false);
        // The kept worker is let go and the state reset by hand before the same operation object
        // is filled in for the gathering. The 200 ms time and the work order must be in place
        // before StartOperation.
        operation.DispatchWorkers(0, 0);
        operation.state = Game::OperationState::Idle;
        operationTable.times[OperationKind::GetResource] = kFireRosesGatherMs;
        operation.deliver = true;
        operation.workersStay = false;
        operation.walkAction = 2;
        operation.workAction = 8;
        operation.releaseMode = 3;
        StartOperation(OperationKind::GetResource);
        if (id != -1 && gOperationsQueue && !gOperationsQueue->IsQueued(id))
            gOperationsQueue->Add(id, false, false);
    }
    return cSubjectObject::Update(dt);
}

void cFireRoses::Draw(const sDrawContext* context)
{
    cFire::Draw(context);
    // Once put out, cFire::Draw no longer goes through the subject's drawing, so the sign is drawn
    // here.
    if (putOut && mapContextUsable(context))
        DrawSign(gPoint{static_cast<int32_t>(std::lround(x)) + gameSideOffset() + context->x,
                        static_cast<int32_t>(std::lround(y)) + context->y});
}

// ---- The torch --------------------------------------------------------------------------------

const char* cFireTorch::GetEffectName()
{
    return "FireTorch";
}

bool cFireTorch::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return true;
    // StartFade is left out, so putOut stays false and the fade timer does not run: the torch
    // remains, and cFire::Update still completes it into the burnt-out slot.
    StopEffect(0);
    soundSet.Play(0, static_cast<int32_t>(x), 0, operationTable.speedFactor);
    if (gMap)
        gMap->SpawnEffect("ExorcistSpell", layer + 1, -1,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    return true;
}

void cFireTorch::OnPutOut()
{
    // Reached through Complete, so this event follows ObjectCompleted and IndirectCompleted.
    mapPostObjectEvent(GameEvent::FireTorchOut, *this);
}

} // namespace Map

// The indirect subject: the click that asks the actor, the queued repair and its completion.
#include "game/map/cIndirectSubjectObject.h"

#include "core/fx/cSimplePyro.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/model/cOperationsQueue.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

namespace Map {

namespace {

// Runs a repair that a player's click only requests and another actor carries out. An accepted
// click goes through CanActNow to ActOnTarget; QueueIndirectOperation later hands over the person
// who does the work, and Update notices the finished operation and completes the object. In this
// class CanActNow answers false and ActOnTarget is empty, so a derived class has to override both
// before a click has any effect.
constexpr const char* kIndirectSoundsFile = "data/obstacles/sounds.ini";
constexpr int kIndirectWalkAction = 23;
constexpr int kIndirectWorkAction = 25;
constexpr int kIndirectReleaseMode = 2;

} // namespace

bool cIndirectSubjectObject::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // Comes after the subject's own load because subType selects the section. The outcome of
    // loading the sounds does not affect the result.
    soundSet.Load(kIndirectSoundsFile, subType.c_str());
    return true;
}

bool cIndirectSubjectObject::Update(int dt)
{
    soundSet.Update(dt);
    // The obstacle is cleared and the object closed before the events are posted, so whoever
    // handles them finds it already passable and closed.
    if (operation.state == Game::OperationState::Finished) {
        SetAnimation(1, false);
        SetObstacle(false);
        Close();
        mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
        mapPostObjectEvent(GameEvent::IndirectCompleted, *this);
        OnIndirectOperationDone();
    }
    // The step that ends the fade answers true, which has the map remove the object, and skips the
    // subject's update.
    if (fadeOutTimer.Update(dt))
        return true;
    return cSubjectObject::Update(dt);
}

bool cIndirectSubjectObject::UpdateAnimation(int dt)
{
    return cSubjectObject::UpdateAnimation(dt);
}

void cIndirectSubjectObject::Draw(const sDrawContext* context)
{
    if (!fadingOut) {
        cSubjectObject::Draw(context);
        return;
    }
    if (!mapContextUsable(context))
        return;
    // The alpha is changed on a copy, so the caller's context stays as it was for the objects
    // drawn next. Progress 0.25 gives 191.
    sDrawContext faded = *context;
    faded.alpha = static_cast<int32_t>(255.0f - fadeOutTimer.GetProgress() * 255.0f);
    DrawFrame(&faded, &CurrentPlayer(), 0, 0);
    if (effects[0])
        effects[0]->Render();
}

void cIndirectSubjectObject::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    SetAnimation(0, false);
    // The old effect is released before its pointer is overwritten; afterwards nothing here could
    // reach it.
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro(GetEffectName());
    StartEffect(0);
    if (isFlipX)
        effects[0]->Mirror();
}

bool cIndirectSubjectObject::IsOperable()
{
    return CanActNow();
}

bool cIndirectSubjectObject::GetOperationCost(Game::cResources*, Game::cResources* cost,
                                              Game::cResources*)
{
    // Only cost is filled in; the other two arguments are left untouched.
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cIndirectSubjectObject::GetHintKeys(const char** title, const char** spend,
                                         const char** get)
{
    mapSetHintKeys(title, spend, get, "#OBJECT_HINT_GET", "#OBJECT_HINT_SPEND", nullptr);
}

const char* cIndirectSubjectObject::GetHint()
{
    return CanActNow() ? nullptr : "#REPAIR_THE_WELL";
}

bool cIndirectSubjectObject::OnWorkerArrived(int32_t personId)
{
    cSubjectObject::OnWorkerArrived(personId);
    StopEffect(0);
    return true;
}

StartAnswer cIndirectSubjectObject::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (!byPlayer || answer != StartAnswer::Allowed)
        return answer;
    if (!gResourceStore || !CanAfford(OperationKind::Repair))
        return answer;
    // Allowed does not tell the caller that the actor was asked: the same answer comes back when
    // it cannot act now.
    if (!CanActNow())
        return StartAnswer::Allowed;
    Close();
    ActOnTarget();
    ShowSign(true);
    mapPostObjectEvent(GameEvent::IndirectStarted, *this);
    return StartAnswer::Allowed;
}

void cIndirectSubjectObject::OnIndirectOperationDone() {}

bool cIndirectSubjectObject::QueueIndirectOperation(int32_t personId)
{
    // Read before the hand-over, so it reports an earlier queueing and not one made by this call.
    const bool queued = id != -1 && gOperationsQueue && gOperationsQueue->IsQueued(id);
    // Must precede the hand-over, which is passed the three fields this sets.
    SetWorkActions();
    const bool started = creatureHandOver(*this, personId, OperationKind::Repair,
                                          operation.walkAction, operation.workAction,
                                          operation.releaseMode);
    return started || queued;
}

const char* cIndirectSubjectObject::GetEffectName()
{
    return "MapFire";
}
bool cIndirectSubjectObject::CanActNow()
{
    return false;
}
void cIndirectSubjectObject::ActOnTarget() {}

void cIndirectSubjectObject::SetWorkActions()
{
    operation.walkAction = kIndirectWalkAction;
    operation.workAction = kIndirectWorkAction;
    operation.releaseMode = kIndirectReleaseMode;
}

} // namespace Map

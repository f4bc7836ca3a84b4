// The bonus: keys, the take and its end, the lifetime and the appearance.
#include "game/objects/bonuses/cBonus.h"

#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

#include <cstring>

namespace Map {

namespace {

constexpr int kBonusWalkAction = 2;
constexpr int kBonusTakeAction = 8;

// Chooses by kind: 1 for a worker, 2 for a bonus without a resource, 3 for any other resource.
int bonusReleaseMode(int resourceKind)
{
    if (resourceKind == ResourceKind::Worker)
        return 1;
    return resourceKind == ResourceKind::None ? 2 : 3;
}

} // namespace

void bonusHintKeys(const cSubjectObject& subject, const char** title, const char** spend)
{
    if (title)
        *title = "#OBJECT_HINT_GET";
    if (spend) {
        const Game::cResources& cost = subject.operationTable.Cost(OperationKind::GetResource);
        bool costs = false;
        // One positive cost among the kinds from Worker to Gold is enough for the spend hint; with
        // none the key becomes null.
        for (int kind = ResourceKind::Worker; kind <= ResourceKind::Gold; ++kind)
            costs = costs || cost[kind] > 0;
        *spend = costs ? "#OBJECT_HINT_SPEND" : nullptr;
    }
}

const char* bonusBlockedHint(cSubjectObject& subject, const char* baseHint, bool allowed)
{
    // The order of the tests sets the priority: a non-empty hint of the subject wins, then the
    // refusal after a click, then the work in progress.
    if (baseHint && *baseHint)
        return baseHint;
    if (subject.clicked && !allowed)
        return "#OBJECT_HINT_CANT_HARVERST";
    if (subject.operation.state == Game::OperationState::Working)
        return "#OBJECT_HINT_HARVEST";
    return baseHint;
}

StartAnswer bonusTryStart(cSubjectObject& subject, StartAnswer baseAnswer, bool byPlayer,
                          bool allowed, int resourceKind)
{
    // Only a player's order that the subject allows is handled further; in other cases the
    // subject's answer passes through unchanged.
    if (baseAnswer != StartAnswer::Allowed || !byPlayer)
        return baseAnswer;
    if (!allowed || !subject.CanAfford(OperationKind::GetResource))
        return StartAnswer::Refused;
    // An empty worker type or the exact text Worker leaves deliver as it is; any other type sets
    // it. The comparison is case-sensitive.
    if (subject.workerType.Length() > 0 && std::strcmp(subject.workerType.c_str(), "Worker") != 0)
        subject.operation.deliver = true;
    subject.operation.walkAction = kBonusWalkAction;
    subject.operation.workAction = subject.workAction;
    subject.operation.releaseMode = bonusReleaseMode(resourceKind);
    subject.StartOperation(OperationKind::GetResource);
    return StartAnswer::Started;
}

void bonusDraw(cSubjectObject& subject, const cBonusCore& core, const sDrawContext* context)
{
    if (!mapContextUsable(context)) {
        subject.cSubjectObject::Draw(context);
        return;
    }
    sDrawContext drawn = *context;
    // A negative value from the core means there is no alpha to apply, so the bonus is drawn at
    // 255. Working on a copy keeps the caller's context unchanged.
    const int32_t appear = core.AppearAlpha();
    drawn.alpha = appear >= 0 ? appear : 255;
    // The qualified call skips virtual dispatch. A plain Draw on a cBonus would come back through
    // cBonus::Draw to this function without end.
    subject.cSubjectObject::Draw(&drawn);
}

cBonus::cBonus()
{
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cBonus::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    core.ReadKeys(file, section);
    return true;
}

OperationStatus cBonus::GetOperationStatus()
{
    return core.MayBeTaken() ? cSubjectObject::GetOperationStatus() : OperationStatus::Impossible;
}

bool cBonus::Update(int dt)
{
    cSubjectObject::Update(dt);
    if (operation.state == Game::OperationState::Finished) {
        // With work action 8 RemoveIfTaken is not called here; EndTake is told instead whether the
        // bonus is one that is removed when taken. After any other action RemoveIfTaken runs at
        // once, before EndTake.
        const bool gathered = operation.workAction == kBonusTakeAction;
        if (!gathered)
            RemoveIfTaken();
        core.EndTake(*this, gathered, gathered && IsRemovedWhenTaken());
        core.PostTaken(*this);
    }
    if (core.UpdateTimers(*this, dt))
        Remove();
    return IsRemoved();
}

void cBonus::Draw(const sDrawContext* context)
{
    bonusDraw(*this, core, context);
}

void cBonus::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    core.OnLevelLoaded();
}

void cBonus::RequestWorkers()
{
    cSubjectObject::RequestWorkers();
    core.PauseLifetime();
}

void cBonus::CancelOperation()
{
    cSubjectObject::CancelOperation();
    core.ResumeLifetime();
}

bool cBonus::IsOperable()
{
    return true;
}

bool cBonus::GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                              Game::cResources*)
{
    // Sets the entry instead of adding to it, and leaves the other kinds in gain as the caller had
    // them. Gain may be null.
    if (gain && core.resourceKind != ResourceKind::None)
        (*gain)[core.resourceKind] = core.resourceValue;
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

void cBonus::GetHintKeys(const char** title, const char** spend, const char** get)
{
    bonusHintKeys(*this, title, spend);
    if (get)
        *get = nullptr;
}

bool cBonus::IsOperationAllowed()
{
    return core.MayBeTaken();
}

const char* cBonus::GetBlockedHint()
{
    return bonusBlockedHint(*this, cSubjectObject::GetBlockedHint(), core.MayBeTaken());
}

bool cBonus::OnWorkerArrived(int32_t personId)
{
    // When the subject turns the worker down, the core is not told of the arrival.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    core.OnWorkerArrived(*this, personId, true);
    return true;
}

StartAnswer cBonus::TryStartOperation(bool byPlayer)
{
    // The subject's answer is obtained before bonusTryStart runs, even for a bonus that may not be
    // taken.
    return bonusTryStart(*this, cSubjectObject::TryStartOperation(byPlayer), byPlayer,
                         core.MayBeTaken(), core.resourceKind);
}

bool cBonus::StartOperation(int kind)
{
    return cSubjectObject::StartOperation(kind);
}

void cBonus::OnOperationNotAllowed()
{
    const int32_t kind = core.resourceKind;
    gamePostEvent(GameEvent::BonusNotNow, [&](Game::cEvent& e) { e.resourceKind = kind; });
}

bool cBonus::IsRemovedWhenTaken()
{
    return true;
}

bool cBonus::RemoveIfTaken()
{
    // The question is virtual, so a derived class that answers false is not removed here; the
    // result is true either way.
    if (IsRemovedWhenTaken())
        Remove();
    return true;
}

} // namespace Map

// The triple bonus: three takes, one charge each.
#include "game/objects/bonuses/cTripleBonus.h"

#include "game/model/cProfile.h"
#include "game/objects/bonuses/cBonus.h"
#include "game/rules/cEventRegistry.h"

#include <cstring>

namespace Map {

namespace {

// Spends a three-charge pick-up one finished take at a time, leaving the common bonus work to the
// shared core and the operation itself to the subject class. Loading fills the subject first and
// the core second, and the level's start picks the picture and the hero's take. Update then turns
// finished operations into charges, and the core closes the bonus once the charges run out. The
// core's MayBeTaken answer gates status, permission, blocked hint and start alike, so these must
// keep asking the same question.
constexpr int kTripleTakeAction = 8;
constexpr int kTripleHeroAction = 9;
constexpr int32_t kTripleHeroTakeMs = 600;
constexpr int kTripleHeroLevelAbove = 46;

} // namespace

cTripleBonus::cTripleBonus()
{
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cTripleBonus::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    core.ReadKeys(file, section);
    return true;
}

OperationStatus cTripleBonus::GetOperationStatus()
{
    return core.MayBeTaken() ? cSubjectObject::GetOperationStatus() : OperationStatus::Impossible;
}

bool cTripleBonus::Update(int dt)
{
    cSubjectObject::Update(dt);
    if (operation.state == Game::OperationState::Finished) {
        // The count before the take gives the slot: 3 charges become 2 and show slot 1, then 2
        // become 1 and show slot 0. This matches the charges - 1 used at level start. Clearing
        // closed opens the bonus for the next take.
        const int32_t before = charges;
        --charges;
        if (charges > 0) {
            SetAnimation(before - 2, false);
            closed = false;
        } else {
            // The last take with action 8 leaves the removal to the core, while another action,
            // such as the hero's 9, removes the bonus before the core ends the take.
            const bool gathered = operation.workAction == kTripleTakeAction;
            if (!gathered)
                RemoveNow();
            core.EndTake(*this, gathered, gathered);
            core.PostTaken(*this);
        }
    }
    if (core.UpdateTimers(*this, dt))
        Remove();
    return IsRemoved();
}

void cTripleBonus::Draw(const sDrawContext* context)
{
    bonusDraw(*this, core, context);
}

void cTripleBonus::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    core.OnLevelLoaded();
    SetAnimation(charges - 1, false);
    const bool hero =
        workerType.Length() > 0 && std::strcmp(workerType.c_str(), "Worker") != 0;
    // The comparison is strict, so level 46 keeps the ordinary take and level 47 is the first with
    // the hero's.
    if (hero && cProfile::Instance()->GetCurrentLevel() > kTripleHeroLevelAbove) {
        workAction = kTripleHeroAction;
        operationTable.times[OperationKind::GetResource] = kTripleHeroTakeMs;
    }
}

void cTripleBonus::RequestWorkers()
{
    cSubjectObject::RequestWorkers();
    core.PauseLifetime();
}

void cTripleBonus::CancelOperation()
{
    cSubjectObject::CancelOperation();
    core.ResumeLifetime();
}

bool cTripleBonus::IsOperable()
{
    return true;
}

bool cTripleBonus::GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                                    Game::cResources* third)
{
    if (core.resourceKind != ResourceKind::None) {
        if (gain)
            (*gain)[core.resourceKind] = core.resourceValue;
        // Gain is one take and third is what remains: 2 charges of 10 give 10 and 20. Both are
        // left untouched when the bonus has no resource kind.
        if (third)
            (*third)[core.resourceKind] = charges * core.resourceValue;
    }
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

void cTripleBonus::GetHintKeys(const char** title, const char** spend, const char** get)
{
    bonusHintKeys(*this, title, spend);
    if (get)
        *get = "#OBJECT_HINT_STOCK";
}

bool cTripleBonus::IsOperationAllowed()
{
    return core.MayBeTaken();
}

const char* cTripleBonus::GetBlockedHint()
{
    return bonusBlockedHint(*this, cSubjectObject::GetBlockedHint(), core.MayBeTaken());
}

bool cTripleBonus::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    core.OnWorkerArrived(*this, personId, false);
    return true;
}

StartAnswer cTripleBonus::TryStartOperation(bool byPlayer)
{
    return bonusTryStart(*this, cSubjectObject::TryStartOperation(byPlayer), byPlayer,
                         core.MayBeTaken(), core.resourceKind);
}

bool cTripleBonus::StartOperation(int kind)
{
    return cSubjectObject::StartOperation(kind);
}

void cTripleBonus::OnOperationNotAllowed()
{
    const int32_t kind = core.resourceKind;
    gamePostEvent(GameEvent::BonusNotNow, [&](Game::cEvent& e) { e.resourceKind = kind; });
}

void cTripleBonus::RemoveNow()
{
    Remove();
}

} // namespace Map

// The subject object's click road: the order, its refusals and their feedback, the operation
// status and the hint that explains a refusal.
#include "game/map/cSubjectObject.h"

#include "game/map/mapSubjectHelpers.h"
#include "game/model/cProfile.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameModes.h"

namespace Map {

namespace {

constexpr int kSubjectRefusalWindowMs = 1500;
constexpr int kSubjectRefusalSoundsPerWindow = 2;

bool subjectInNormalMode()
{
    return cProfile::Instance()->mode == GameMode::Normal;
}

// The worker kinds that the blocked hints name.
struct sSubjectHintKind {
    int32_t kindId;
    const char* missing; // no person of the kind at all
    const char* busy;    // none of them free (null: the general rule)
};

const sSubjectHintKind* subjectHintKind(int32_t kindId)
{
    static const sSubjectHintKind kinds[] = {
        {mapNameId("Warrior"), "#OBJECT_HINT_YOUNEEDWARRIORHUT", "#OBJECT_HINT_WARRIORISBUSY"},
        {mapNameId("Exorcist"), "#OBJECT_HINT_YOUNEEDEXORCISTHUT",
         "#OBJECT_HINT_EXORCISTISBUSY"},
        {mapNameId("Cracksman"), "#OBJECT_HINT_YOUNEEDCRACKSMANHUT",
         "#OBJECT_HINT_CRACKSMANISBUSY"},
        {mapNameId("Aquaman"), "#OBJECT_HINT_YOUNEEDAQUAMANHUT", "#OBJECT_HINT_AQUAMANISBUSY"},
        {mapNameId("Dragon"), "#OBJECT_HINT_YOUNEEDDRAGONHUT", nullptr},
        {mapNameId("DaughtersSpell"), "#OBJECT_HINT_YOUNEEDDAUGHTERSTENT",
         "#OBJECT_HINT_DAUGHTERSAREBUSY"},
    };
    for (const sSubjectHintKind& kind : kinds)
        if (kind.kindId == kindId)
            return &kind;
    return nullptr;
}

} // namespace

bool cSubjectObject::OnClick(bool byPlayer)
{
    if (operation.state != Game::OperationState::Idle)
        return false;
    if (byPlayer) {
        if (closed)
            return false;
        SetOrdered(true);
        if (gEventRegistry) {
            mapPostObjectEvent(GameEvent::SubjectClicked, *this);
            if ((needsFreeWorkers && !HasEnoughWorkers(false)) || !HasEnoughWorkers(true)) {
                gamePostEvent(GameEvent::WorkerKindMissing,
                              [&](Game::cEvent& e) { e.typeId = workerKindId; });
                RefuseFeedback();
                return false;
            }
            if (!IsReachable(true, false)) {
                gamePostEvent(GameEvent::NoPathFromBarn, [&](Game::cEvent& e) {
                    e.objectId = id;
                    e.x = static_cast<int32_t>(x);
                    e.y = static_cast<int32_t>(y);
                });
                RefuseFeedback();
                return false;
            }
            if (!IsOperationAllowed()) {
                OnOperationNotAllowed();
                RefuseFeedback();
                return false;
            }
            if (LacksResources()) {
                gamePostEvent(GameEvent::OrderUnpaid, [&](Game::cEvent& e) { e.objectId = id; });
                noSign.Start(0);
                signShown = false;
                RefuseFeedback();
                return false;
            }
        }
    }
    switch (TryStartOperation(byPlayer)) {
    case StartAnswer::Started:
        ShowSign(true);
        refusalCount = 0;
        return true;
    case StartAnswer::Refused:
        RefuseFeedback();
        return false;
    default:
        return false;
    }
}

StartAnswer cSubjectObject::TryStartOperation(bool)
{
    if (!subjectInNormalMode() || !gWorkersController || HasEnoughWorkers(false))
        return operation.state == Game::OperationState::Idle ? StartAnswer::Allowed
                                                             : StartAnswer::Refused;
    return StartAnswer::Refused;
}

void cSubjectObject::RefuseFeedback()
{
    noSign.Start(0);
    signShown = false;
    ++refusalCount;
    if (refusalSoundsPlayed < kSubjectRefusalSoundsPerWindow) {
        sounds.Play(0, static_cast<int32_t>(x), 0, 1.0f);
        ++refusalSoundsPlayed;
        if (refusalSoundTimer.IsStopped()) {
            refusalSoundTimer.SetPeriod(kSubjectRefusalWindowMs);
            refusalSoundTimer.Start(0);
        }
    }
}

OperationStatus cSubjectObject::GetOperationStatus()
{
    if (operation.state != Game::OperationState::Idle &&
        operation.state != Game::OperationState::Started)
        return OperationStatus::Busy;
    if (!IsReachable(true, false))
        return OperationStatus::Impossible;
    Game::cResources gain;
    Game::cResources cost;
    Game::cResources third;
    if (!GetOperationCost(&gain, &cost, &third))
        return OperationStatus::Impossible;
    if (needsFreeWorkers && !HasEnoughWorkers(true))
        return OperationStatus::Impossible;
    return HasEnoughWorkers(false) && operation.state == Game::OperationState::Idle
               ? OperationStatus::Ready
               : OperationStatus::WaitingForWorkers;
}

const char* cSubjectObject::GetBlockedHint()
{
    if (!clicked)
        return nullptr;
    if (!IsOperable())
        return IsReachable(true, false) ? nullptr : "#OBJECT_HINT_NOPATH";
    const sSubjectHintKind* kind = subjectHintKind(workerKindId);
    if (!HasEnoughWorkers(true))
        return kind ? kind->missing : "#OBJECT_HINT_NOTENOUGHWORKERS";
    if (!IsReachable(true, false))
        return "#OBJECT_HINT_NOPATH";
    if (HasEnoughWorkers(false) || LacksResources())
        return nullptr;
    if (kind && kind->busy)
        return kind->busy;
    return subjectInNormalMode() ? "#OBJECT_HINT_NOFREEWORKER" : nullptr;
}

} // namespace Map

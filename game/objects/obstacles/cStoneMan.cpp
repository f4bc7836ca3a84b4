// The stone man: frozen, struck and awake.
#include "game/objects/obstacles/cStoneMan.h"

#include "engine/config/iniApi.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Keeps a figure frozen until a worker strikes it, then plays its wake animation and settles into
// the next slot. A player's order goes through TryStartOperation, OnWorkerArrived starts
// strikeTimer, and Update calls Wake when that timer fires. Wake sets awake, which lets
// UpdateAnimation through, and starts wakeTimer, whose firing in Update selects slot 1.
constexpr const char* kStoneManSoundsFile = "data/obstacles/sounds.ini";
constexpr int kStoneManWalkAction = 2;
constexpr int kStoneManWorkAction = 9;
constexpr int kStoneManReleaseMode = 2;

} // namespace

bool cStoneMan::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    SetFlipX(iniGetInt(file, section, "flipX", 0) != 0);
    return true;
}

void cStoneMan::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
    soundSet.Load(kStoneManSoundsFile, "StoneMan");
    SetAnimation(0, false);
}

bool cStoneMan::UpdateAnimation(int dt)
{
    // While awake is false the subject's animation update is not called at all, so slot 0 stays
    // where OnLevelLoaded put it.
    return awake && cSubjectObject::UpdateAnimation(dt);
}

bool cStoneMan::Update(int dt)
{
    // The strike is checked first: on the tick it fires, Wake starts wakeTimer and the check below
    // already passes it the same dt.
    if (strikeTimer.Update(dt))
        Wake();
    if (wakeTimer.Update(dt))
        SetAnimation(1, false);
    soundSet.Update(dt);
    return cSubjectObject::Update(dt);
}

void cStoneMan::Wake()
{
    Close();
    awake = true;
    SetAnimation(0, false);
    obstacleRunTimer(wakeTimer, anims[0].timer.period);
    obstaclePostNamedEvent(GameEvent::ObjectCompleted, *this);
    soundSet.Play(1, static_cast<int32_t>(x), 0, operationTable.speedFactor);
}

void cStoneMan::Draw(const sDrawContext* context)
{
    if (mapContextUsable(context))
        cSubjectObject::Draw(context);
}

bool cStoneMan::IsOperable()
{
    return true;
}

bool cStoneMan::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cStoneMan::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

bool cStoneMan::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // The sound's length follows the scaled work time, while the strike stays at a fixed 580 ms
    // whatever the speed factor.
    soundSet.Play(0, static_cast<int32_t>(x), operationTable.ScaledTime(OperationKind::Repair),
                  operationTable.speedFactor);
    obstacleRunTimer(strikeTimer, kStoneManStrikeMs);
    return true;
}

StartAnswer cStoneMan::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // Only a player's order that the subject allows, on a man still asleep, goes further;
    // otherwise the subject's answer is returned unchanged.
    if (!byPlayer || answer != StartAnswer::Allowed || awake)
        return answer;
    if (!CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    operation.walkAction = kStoneManWalkAction;
    operation.workAction = kStoneManWorkAction;
    operation.releaseMode = kStoneManReleaseMode;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

} // namespace Map

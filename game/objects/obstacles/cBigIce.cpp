// The big ice: all support points manned at once, the melt and the removal.
#include "game/objects/obstacles/cBigIce.h"

#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cWorkersController.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Keeps a block in place until its whole crew has arrived, then takes it away in two timed phases.
// TryStartOperation gives the player's order, and OnWorkerArrived starts meltTimer when the
// arrivals match the support points. Update runs that one timer first as a delay and then as the
// melt, with melting telling the phases apart; Draw reads the same pair to fade the block. The
// crew size is set in OnLevelLoaded, which has to run before an order can ask for the right
// number.
constexpr const char* kBigIceSoundsFile = "data/obstacles/sounds.ini";
constexpr int kBigIceWalkAction = 2;
constexpr int kBigIceWorkAction = 9;
constexpr int kBigIceReleaseMode = 2;
constexpr int32_t kBigIceWorkers = 3;

} // namespace

cBigIce::cBigIce()
{
    requiredWorkers = kBigIceWorkers;
    needsFreeWorkers = true;
}

bool cBigIce::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundSet.Load(kBigIceSoundsFile, "BigIce");
    return true;
}

void cBigIce::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // Replaces the constructor's 3 with the level's own number, the same one OnWorkerArrived waits
    // for. A block with five support points asks for five workers.
    requiredWorkers = supportsAmount;
    needsFreeWorkers = true;
    SetAnimation(0, false);
}

bool cBigIce::IsOperable()
{
    return true;
}

bool cBigIce::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return obstacleCrewCost(*this, cost);
}

void cBigIce::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleCrewHintKeys(*this, title, spend, get);
}

bool cBigIce::IsReachable(bool fromHome, bool freeOnly)
{
    // Both conditions must hold. Without a controller the answer is false and the support points
    // are not examined.
    if (!gWorkersController || !gWorkersController->CanReach(id, fromHome, workerKindId, freeOnly))
        return false;
    return obstacleHomeReachesSupports(*this);
}

const char* cBigIce::GetHint()
{
    return nullptr;
}

bool cBigIce::OnWorkerArrived(int32_t personId)
{
    const bool answer = cSubjectObject::OnWorkerArrived(personId);
    // The count matters only once the subject has accepted the arrival, so a refused worker cannot
    // start the melt.
    if (answer && operation.arrivedWorkers == supportsAmount) {
        obstacleRunTimer(meltTimer, kBigIceMeltDelayMs);
        Close();
        soundSet.Play(0, static_cast<int32_t>(x), 0, 1.0f);
        obstaclePostNamedEvent(GameEvent::DrivenAway, *this);
    }
    return answer;
}

StartAnswer cBigIce::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // With byPlayer false the subject's answer goes back unchanged and no repair is started or
    // price checked here.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (!gResourceStore || !CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    operation.walkAction = kBigIceWalkAction;
    operation.workAction = kBigIceWorkAction;
    operation.releaseMode = kBigIceReleaseMode;
    operation.waitAction = 0;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

bool cBigIce::Update(int dt)
{
    soundSet.Update(dt);
    // One timer serves both phases, so melting must change in the same step as the restart;
    // otherwise the end of the melt would be taken for the end of the delay.
    if (!melting && meltTimer.Update(dt)) {
        melting = true;
        obstacleRunTimer(meltTimer, kBigIceMeltMs);
    }
    // The step that begins the melt advances it too.
    if (melting && meltTimer.Update(dt)) {
        Remove();
        mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
    }
    return cSubjectObject::Update(dt);
}

void cBigIce::Draw(const sDrawContext* context)
{
    if (!melting) {
        cSubjectObject::Draw(context);
        return;
    }
    if (!mapContextUsable(context))
        return;
    sDrawContext faded = *context;
    // Replaces the context's own alpha. At progress 0.25 this gives 0.75 × 255 = 191.
    faded.alpha = static_cast<int32_t>((1.0f - meltTimer.GetProgress()) * 255.0f);
    DrawFrame(&faded, &CurrentPlayer(), 0, 0);
}

} // namespace Map

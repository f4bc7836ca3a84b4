// The ice statue: the break, the prize draw and its end.
#include "game/objects/bonuses/cBonusIceStatue.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/Random.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/economyShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

namespace Map {

namespace {

constexpr int kStatueWalkAction = 2;
constexpr int kStatueWorkAction = 10;
constexpr int kStatueReleaseMode = 1;
constexpr int kStatueSlotPrize = 1;
constexpr int kStatueSlotEmpty = 2;
constexpr int kStatueSlotAfterPrize = 3;
constexpr int32_t kStatuePrizeOdds = 86;

} // namespace

// Shared by all statues, because the prize depends on the order in which they are broken and not
// on which statue it is.
int32_t cBonusIceStatue::sBrokenCount = 0;
bool cBonusIceStatue::sPrizeGiven = false;

bool statueDrawWins(int32_t r)
{
    // The division drops the fraction, so a win needs 87 or more. For example, 28508 gives 86 and
    // loses, while 28509 gives 87 and wins.
    return (r * 100) / 32768 > kStatuePrizeOdds;
}

cBonusIceStatue::cBonusIceStatue()
{
    effects[0] = new FxManager::cSimplePyro("IceSparkles");
}

void cBonusIceStatue::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // Each statue's load resets the shared pair. A statue loaded after others were broken would
    // therefore start the count again.
    sBrokenCount = 0;
    sPrizeGiven = false;
    soundSet.Load("data/obstacles/sounds.ini", subType.c_str());
    StartEffect(0);
}

void cBonusIceStatue::RequestWorkers()
{
    cSubjectObject::RequestWorkers();
}

void cBonusIceStatue::CancelOperation()
{
    cSubjectObject::CancelOperation();
}

bool cBonusIceStatue::IsOperable()
{
    return true;
}

bool cBonusIceStatue::GetOperationCost(Game::cResources*, Game::cResources* cost,
                                       Game::cResources*)
{
    // The choice follows statueState, which changes when the first worker arrives, not when the
    // work is finished.
    const int kind =
        statueState == StatueState::Whole ? OperationKind::Repair : OperationKind::GetResource;
    return GetMissingResources(kind, cost, true);
}

void cBonusIceStatue::GetHintKeys(const char** title, const char** spend, const char** get)
{
    if (title)
        *title = "#OBJECT_HINT_GET";
    // The spend line appears if at least one resource has a Repair cost above 0; a free break
    // shows no such line.
    if (spend) {
        const Game::cResources& costs = operationTable.Cost(OperationKind::Repair);
        bool any = false;
        for (int kind = ResourceKind::Worker; kind <= ResourceKind::Gold; ++kind)
            any = any || costs[kind] > 0;
        *spend = any ? "#OBJECT_HINT_SPEND" : nullptr;
    }
    if (get)
        *get = nullptr;
}

StartAnswer cBonusIceStatue::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // Refusals by the base class, and starts not made by the player, pass through unchanged; no
    // order is placed for them.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (!gResourceStore || !CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    // The three order fields are filled in before StartOperation, so the operation begins with the
    // statue's own actions.
    operation.walkAction = kStatueWalkAction;
    operation.workAction = kStatueWorkAction;
    operation.releaseMode = kStatueReleaseMode;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

bool cBonusIceStatue::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    const int32_t breakMs = operationTable.ScaledTime(OperationKind::Repair);
    // The state turns to Broken inside this block, so further workers arriving at the same statue
    // neither count it again nor repeat the draw.
    if (statueState == StatueState::Whole) {
        soundSet.Play(0, static_cast<int32_t>(x), breakMs, operationTable.speedFactor);
        ++sBrokenCount;
        statueState = StatueState::Broken;
        // The first statue broken gets no draw. If the second draw loses, sPrizeGiven stays false
        // and the third statue wins without a draw; if it wins, the third is empty. From the
        // fourth on, hasPrize keeps its default of false.
        if (sBrokenCount == 2) {
            hasPrize = statueDrawWins(Random::Draw(false, "[Random - get ]:%d"));
            sPrizeGiven = hasPrize;
        } else if (sBrokenCount == 3 && !sPrizeGiven) {
            hasPrize = true;
            sPrizeGiven = true;
        }
    }
    operation.deliver = false;
    economyPostWorkStarted(*this, breakMs);
    return true;
}

bool cBonusIceStatue::Update(int dt)
{
    cSubjectObject::Update(dt);
    soundSet.Update(dt);
    // The prize was settled on arrival; here the finished work merely reveals it through the
    // event, sound and animation.
    if (operation.state == Game::OperationState::Finished && statueState == StatueState::Broken) {
        mapPostObjectEvent(hasPrize ? GameEvent::IceStatueBroken : GameEvent::FoundEmpty, *this);
        const int slot = hasPrize ? kStatueSlotPrize : kStatueSlotEmpty;
        soundSet.Play(hasPrize ? 1 : 2, static_cast<int32_t>(x), anims[slot].timer.period,
                      operationTable.speedFactor);
        SetAnimation(slot, false);
        // The timer is run for a prize only, with the length of the prize animation. Its end below
        // switches to slot 3, while an empty statue stays on slot 2.
        if (hasPrize)
            obstacleRunTimer(animTimer, anims[slot].timer.period);
        Close();
        SetFlag(OBJECT_CLICKABLE, false);
    }
    if (animTimer.Update(dt))
        SetAnimation(kStatueSlotAfterPrize, false);
    return IsRemoved();
}

void cBonusIceStatue::Draw(const sDrawContext* context)
{
    if (mapContextUsable(context))
        cSubjectObject::Draw(context);
}

} // namespace Map

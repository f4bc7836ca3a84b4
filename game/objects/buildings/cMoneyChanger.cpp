// The money changer: the exchange and the merchant's idle play.
#include "game/objects/buildings/cMoneyChanger.h"

#include "core/util/Random.h"
#include "engine/config/iniApi.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/economyShared.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <cstring>

namespace Map {

namespace {

// Trades a cost for a fixed resource pair and plays idle animations in between. LoadFromIni reads
// the pair, TryStartOperation checks the cost and sends workers, and OnWorkerArrived loads them
// with the pair, so the goods travel with them. The idle play is separate: OnLevelLoaded starts
// its timer and UpdateAnimation restarts it at each change of slot.
constexpr const char* kChangerChildScript = "data/bonus/icons.ini";
constexpr int kChangerWalkAction = 3;
constexpr int kChangerWorkAction = 14;
constexpr int kChangerReleaseMode = 3;
constexpr int kChangerIdleMultipliers = 6;
constexpr uint32_t kChangerSecondActionBit = 1u << 30;

} // namespace

bool cMoneyChanger::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    const Game::cResourcePair pair = gameReadResourceKey(file, section);
    resourceKind = pair.kind;
    amount = pair.amount;
    isOnlyOneExchange = iniGetInt(file, section, "isOnlyOneExchange", 0) != 0;
    return true;
}

void cMoneyChanger::GetChildScriptIni(char* out, int size)
{
    if (!out || size <= 0)
        return;
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
    // With a size of 11 the result is "data/bonus".
    std::strncpy(out, kChangerChildScript, static_cast<size_t>(size) - 1);
    out[size - 1] = 0;
}

bool cMoneyChanger::UpdateAnimation(int dt)
{
    // Rest and action alternate. From slot 1 or 2 it returns to slot 0 for a random number of its
    // periods: 800 ms times 3 rests for 2400 ms. From slot 0 one bit of the random state picks
    // slot 2 when set, slot 1 when clear, and the action lasts one period of its own player.
    if (idleTimer.Update(dt)) {
        if (currentAnim != 0) {
            SetAnimation(0, false);
            idleTimer.SetPeriod(anims[0].timer.period * Random::get(kChangerIdleMultipliers, true));
        } else {
            Random::Step(Random::gSilentState);
            SetAnimation((Random::gSilentState & kChangerSecondActionBit) ? 2 : 1, false);
            idleTimer.SetPeriod(CurrentPlayer().timer.period);
        }
        idleTimer.Start(0);
    }
    return cSubjectObject::UpdateAnimation(dt);
}

void cMoneyChanger::OnLevelLoaded()
{
    // A multiplier of 0 gives a zero period, so the first rest may be over at once.
    idleTimer.SetPeriod(anims[0].timer.period * Random::get(kChangerIdleMultipliers, false));
    idleTimer.Start(0);
}

bool cMoneyChanger::WantsWorkerFromHome()
{
    return true;
}

bool cMoneyChanger::IsExchange()
{
    return true;
}

bool cMoneyChanger::IsOperable()
{
    return true;
}

bool cMoneyChanger::GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                                     Game::cResources*)
{
    // Only the entry of the given kind is written; the others keep the caller's values. None is
    // never used as an index, and the returned value concerns the cost alone.
    if (gain && resourceKind != ResourceKind::None)
        (*gain)[resourceKind] = amount;
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

void cMoneyChanger::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, nullptr, nullptr);
}

bool cMoneyChanger::OnWorkerArrived(int32_t personId)
{
    // A refused arrival leaves before any cargo, event or sound.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    operation.SetWorkersCargo(resourceKind, amount);
    economyPostPointEvent(GameEvent::MoneyExchanged, *this);
    PlaySound("MerchantTrade");
    return true;
}

bool cMoneyChanger::OnOperationComplete()
{
    // Closing comes before the subject's own completion step, which therefore runs on an already
    // closed merchant.
    if (isOnlyOneExchange) {
        Close();
    }
    return cSubjectObject::OnOperationComplete();
}

StartAnswer cMoneyChanger::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (!gResourceStore || !CanAfford(OperationKind::GetResource))
        return StartAnswer::Refused;
    StartDelivery(kChangerWalkAction, kChangerWorkAction, kChangerReleaseMode);
    return StartAnswer::Started;
}

} // namespace Map

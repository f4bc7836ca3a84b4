// The bonus meter, the uses of the eight bonuses and the ends of their active periods.
#include "game/model/cBonusController.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

// Turns game events into bonus uses and runs the timers that end them. OnEvent finds a use event's
// row in the table, and the row index is the bonus kind; the use is paid from the charge and
// starts the kind's timer. Update advances that timer and hands its end to OnPeriodEnd, which
// posts the end event of the same row. The used flag joins both halves: a use sets it, and an end
// without it does nothing. During scenes timeScale holds every timer here but the quiet one.
Game::cBonusController* gBonusController = nullptr;

namespace {

constexpr float kBonusBoostStep = 0.33f;
constexpr int32_t kBonusGiftMin = 5; // the gift's amount range, both ends included
constexpr int32_t kBonusGiftMax = 10;

// Per kind: the use event and the event posted when its active period ends (0: none).
struct sBonusEvents {
    int use;
    int end;
};
// Rows must stay in BonusKind order, because the index serves as the kind both when a use is
// looked up and when an end is posted.
constexpr sBonusEvents kBonusEvents[Game::kBalanceBonuses] = {
    {GameEvent::BonusWorker, 0},
    {GameEvent::BonusSpeedOn, GameEvent::BonusSpeedOver},
    {GameEvent::BonusRespawn, 0},
    {GameEvent::BonusTimeStopOn, GameEvent::BonusTimeStopOver},
    {GameEvent::BonusFastGenOn, GameEvent::BonusFastGenOver},
    {GameEvent::BonusMoreResourcesOn, GameEvent::BonusMoreResourcesOver},
    {GameEvent::BonusFastOperationsOn, GameEvent::BonusFastOperationsOver},
    {GameEvent::BonusGift, 0},
};

bool bonusKindValid(int kind)
{
    return kind >= 0 && kind < Game::kBalanceBonuses;
}

} // namespace

namespace Game {

cBonusController::cBonusController()
{
    charge.flags = Core::TIMER_STOPPED | Core::TIMER_KEEP_END;
    if (gBalance)
        charge.SetPeriod(gBalance->bonusMaxTime);
    for (int kind = 0; kind < kBalanceBonuses; ++kind) {
        Core::cTimer& timer = bonusTimers[kind];
        timer.flags = Core::TIMER_STOPPED | Core::TIMER_KEEP_END;
        timer.SetPeriod(gBalance ? gBalance->bonusActivePeriods[kind] : 0);
        // GetProgress reads a run-out timer as 1.0, and CanActivate needs it stopped, so every
        // bonus begins in the same state as one whose period has ended.
        timer.value = timer.period; // run out: inactive
    }
    quietTimer.SetPeriod(kQuietPeriod);
}

void cBonusController::OnEvent(const cEvent& event)
{
    switch (event.type) {
    case GameEvent::LevelTimerStarted:
        // A repeated event neither resets a charge that is already growing nor drains a full one,
        // which is stopped but no longer below its period.
        if (charge.IsStopped() && charge.value < charge.period) {
            charge.Start(gBalance ? gBalance->bonusStartTime : 0);
            quietTimer.Restart();
        }
        return;
    case GameEvent::SceneStarted:
        timeScale = 0.0f;
        return;
    case GameEvent::SceneOver:
        timeScale = 1.0f;
        return;
    case GameEvent::SeidActivated:
        ++boostCount;
        return;
    case GameEvent::PersonCameOut:
        // A used flag with a stopped timer means the period ended while no Worker could be
        // dismissed. The dismissal is made now, and clearing the flag keeps the next person who
        // comes out from causing another.
        if (used[BonusKind::Worker] && bonusTimers[BonusKind::Worker].IsStopped() &&
            gameWorkerKind(event.objectId) == gameWorkerKind(0) && gWorkersController) {
            gWorkersController->RemoveIdleWorker();
            used[BonusKind::Worker] = 0;
        }
        return;
    default:
        break;
    }
    for (int kind = 0; kind < kBalanceBonuses; ++kind)
        if (kBonusEvents[kind].use == event.type) {
            OnUse(kind);
            return;
        }
}

void cBonusController::OnUse(int kind)
{
    // Without a balance a use takes only the common steps.
    const bool extra = gBalance != nullptr;
    // Must come before ActivateBonus, which sets the flag: a use while an earlier Worker is still
    // owed a dismissal adds no second one and only renews the period.
    if (extra && kind == BonusKind::Worker && !used[kind] && gWorkersController)
        gWorkersController->AddWorker(false);
    if (extra && kind == BonusKind::Gift)
        GiveGift();
    ActivateBonus(kind);
    if (extra && kind == BonusKind::TimeStop) {
        // Bonus timer and warning start together and advance by the same scaled time, so the lead
        // holds through scenes: a period of 10000 ms gives a warning at 9400 ms.
        timeStopWarning.SetPeriod(bonusTimers[kind].period - kTimeStopWarningLead);
        timeStopWarning.Restart();
    }
}

void cBonusController::FillCharge()
{
    charge.value = gBalance ? gBalance->bonusMaxTime : charge.period;
    charge.flags |= Core::TIMER_STOPPED; // full, as a charge that has run to its end
}

void cBonusController::ActivateBonus(int kind)
{
    if (!bonusKindValid(kind))
        return;
    gamePostEvent(GameEvent::BonusUsed);
    quietTimer.Restart();
    used[kind] = 1;
    if (!gBalance)
        return;
    bonusTimers[kind].Restart();
    // The price comes off the current value: a charge of 50000 ms and a wait period of 30000 ms go
    // on from 20000 ms. The charge is not tested here; CanActivate is the separate test.
    charge.Start(charge.value - gBalance->bonusWaitPeriods[kind]); // keeps running
}

void cBonusController::Update(int dt)
{
    const int32_t scaled = static_cast<int32_t>(static_cast<float>(dt) * timeScale);
    for (int kind = 0; kind < kBalanceBonuses; ++kind)
        if (bonusTimers[kind].Update(scaled))
            OnPeriodEnd(kind);
    if (timeStopWarning.Update(scaled))
        gamePostEvent(GameEvent::BonusTimeStopEnding);
    // Stones speed up the charge but not the bonus periods: with two stones the rate is 1.66, so a
    // step of 100 ms adds about 166 ms of charge.
    const float rate = static_cast<float>(boostCount) * kBonusBoostStep + 1.0f;
    charge.Update(static_cast<int32_t>(rate * static_cast<float>(dt) * timeScale));
    // Takes the unscaled dt, so the quiet period also runs on during scenes.
    if (quietTimer.Update(dt))
        gamePostEvent(GameEvent::NoBonusQuiet);
}

void cBonusController::OnPeriodEnd(int kind)
{
    if (!used[kind])
        return;
    if (kind == BonusKind::Worker) {
        // The dismissal waits for GameEvent::PersonCameOut while no Worker is idle inside the barn.
        if (!gWorkersController || gWorkersController->CountFreeWorkers(0, true) < 1)
            return;
        gWorkersController->RemoveIdleWorker();
        used[kind] = 0;
        return;
    }
    const int end = kBonusEvents[kind].end;
    // Kinds without an end event leave here with their used flag still set.
    if (end == 0)
        return;
    gamePostEvent(end);
    used[kind] = 0;
}

bool cBonusController::CanActivate(int kind) const
{
    return gBalance && bonusKindValid(kind) && gBalance->bonusWaitPeriods[kind] <= charge.value &&
           bonusTimers[kind].IsStopped();
}

float cBonusController::GetProgress(int kind) const
{
    if (!bonusKindValid(kind))
        return 0.0f;
    const Core::cTimer& timer = bonusTimers[kind];
    // Also keeps the division below from a zero divisor.
    if (timer.period == 0)
        return 1.0f;
    return static_cast<float>(timer.value) / static_cast<float>(timer.period);
}

void cBonusController::GiveGift()
{
    if (!gResourceStore)
        return;
    const int32_t kind = Random::getPeriod(ResourceKind::Food, ResourceKind::Gold, false);
    const int32_t amount = Random::getPeriod(kBonusGiftMin, kBonusGiftMax, false);
    cResources gift;
    gift[kind] = amount;
    gResourceStore->AddAmounts(gift);
    // The store already has the gift at this point; without a barn only the event that needs its
    // position is left out.
    const Map::cObject* barn = gMap ? gameFindBarn() : nullptr;
    if (!barn)
        return;
    gamePostEvent(GameEvent::BarnGift, [barn, kind, amount](cEvent& e) {
        e.x = static_cast<int32_t>(barn->x);
        e.y = static_cast<int32_t>(barn->y);
        e.resourceKind = kind;
        e.amount = amount;
    });
}

} // namespace Game

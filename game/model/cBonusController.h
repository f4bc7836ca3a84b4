// Game::cBonusController: the level's bonus meter and the eight player bonuses. A charge grows
// with game time up to BonusMaxTime; each bonus costs its wait period of charge, stays active
// for its active period and does something when used and when its period ends. The bonus panel
// reads the charge and each bonus's state and posts a bonus's use event. Reached through
// gBonusController (null outside a level). Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/rules/cBalance.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace Game {

// Bonus kinds, in the balance's index order.
namespace BonusKind {
enum : int {
    Worker = 0,
    Speed = 1,
    RespawnBonusPlaces = 2,
    TimeStop = 3,
    FastGen = 4,
    MoreResources = 5,
    FastOperations = 6,
    Gift = 7,
};
}

class cBonusController final : public cObserver {
public:
    // ms without a use before GameEvent::NoBonusQuiet
    static constexpr int32_t kQuietPeriod = 180000;
    static constexpr int32_t kTimeStopWarningLead = 600; // ms before the TimeStop's end

    // Periods from gBalance (0 without one): the charge stopped, every bonus run out.
    cBonusController();
    cBonusController(const cBonusController&) = delete;
    cBonusController& operator=(const cBonusController&) = delete;

    // 76 starts the charge at BonusStartTime; 18/19 freeze and free the game-time timers; 40 one
    // more charge boost; 71 completes a pending Worker dismissal; the use events use a bonus.
    void OnEvent(const cEvent& event) override;
    // Bonus timers (their ends), the TimeStop warning and the charge by dt x the time scale;
    // the quiet timer by dt.
    void Update(int dt);
    // A balance exists, the kind's wait period is at most the charge, the kind is not active.
    bool CanActivate(int kind) const;
    // The kind's timer value / its period; 1.0 for period 0.
    float GetProgress(int kind) const;
    // The common steps of a use: GameEvent::BonusUsed, the quiet timer restarted, the used flag
    // set; with a balance the kind's active period begins and the charge falls by its wait period.
    void ActivateBonus(int kind);
    // The charge set to BonusMaxTime and held there, as a charge grown full (the bonus sphere's
    // use); nothing else changes.
    void FillCharge();

    // ---- Data, in order -----------------------------------------------------------------------
    Core::cTimer charge; // value: the accumulated charge, ms
    Core::cTimer bonusTimers[kBalanceBonuses];
    uint8_t used[kBalanceBonuses] = {};
    Core::cTimer timeStopWarning;
    int32_t boostCount = 0; // seid stones activated
    Core::cTimer quietTimer;
    float timeScale = 1.0f; // 0 during a scripted scene

private:
    void OnUse(int kind);
    void OnPeriodEnd(int kind);
    void GiveGift();
};

} // namespace Game

extern Game::cBonusController* gBonusController; // null outside a level

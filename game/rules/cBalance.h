// The level balance record: times, resources and bonus periods of the running level, reached
// through gBalance (null when there is none). The resource store takes its caps from it.
#pragma once

#include "game/rules/cResources.h"

#include <cstdint>

namespace Game {

constexpr int kBalanceBuildingKeys = 16; // [Buildings] sawMill ... railStation
constexpr int kBalanceBonuses = 8;       // Worker, Speed, ... Gift

struct cBalance {
    int32_t levelTime = 0;           // [Main] tLevelTime, ms: beyond it the level is lost
    int32_t goldTime = 0;            // [Main] tGoldTime, ms: below it three stars
    int32_t silverTime = 0;          // [Main] tSilverTime, ms: below it two stars
    int32_t episode = 0;             // [Main] iEpisode
    int32_t scoreBonusPeriodMax = 0; // [Main] tScoreBonusPeriodMax, ms
    bool fogOn = false;              // [Main] bIsFog
    int32_t workersSkin = 0;         // [Main] iWorkersSkin
    int32_t scoreBonusPeriodMin = 0; // [Main] tScoreBonusPeriodMin, ms
    int32_t minuteTime = 0;          // [Main] MinuteTime, ms: period of the game minute
    int32_t bonusMaxTime = 0;        // [Bonuses] BonusMaxTime, ms
    int32_t bonusStartTime = 0;      // [Bonuses] BonusStartTime, ms
    int32_t catchTimeout = 0;        // [Main] tCatchTimeout
    cResources startAmounts;         // [Resources] Worker, Food, Ore, Gold
    cResources caps;                 // [ResourcesMax] Worker, Food, Ore, Gold
    cResources harvest;              // [ResourceHarvest]: 0 clears a kind's gathering flag
    int32_t buildingValues[kBalanceBuildingKeys] = {}; // [Buildings], in key order
    int32_t bonusWaitPeriods[kBalanceBonuses] = {};    // [Bonuses] WaitPeriod_<bonus>, ms
    int32_t bonusActivePeriods[kBalanceBonuses] = {};  // [Bonuses] ActPeriod_<bonus>, ms
};

} // namespace Game

// The balance record; null when there is none (then no resource cap applies).
extern Game::cBalance* gBalance;

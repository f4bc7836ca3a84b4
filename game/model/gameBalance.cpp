// The balance record's start-up values and its reading from a level's balance.ini.
#include "game/model/gameLevel.h"

#include "core/util/valueLimits.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "game/rules/cBalance.h"

#include <algorithm>

namespace {

constexpr int32_t kBalanceDefaultCap = 30;

constexpr const char* kBalanceBuildingKeyNames[Game::kBalanceBuildingKeys] = {
    "sawMill",   "waterTower", "quarry",      "barn",       "beeGarden", "cottonFarm",
    "grainFarm", "cowFarm",    "school",      "factory",    "weavery",   "goatFarm",
    "sheepFarm", "fisherman",  "boatStation", "railStation"};

constexpr const char* kBalanceBonusNames[Game::kBalanceBonuses] = {
    "Worker",  "Speed",          "Respawn_bonus_places", "TimeStop",
    "FastGen", "More_Resources", "Fast_Operations",      "Gift"};

// Times and skins are held in range where they are read: a negative time is no time, and the
// timers they start never run near the integer's end.
constexpr int32_t kBalanceLastSkin = 99;

int32_t balanceInt(const char* path, const char* section, const char* key)
{
    return iniGetInt(path, section, key, 0);
}

int32_t balanceTime(const char* path, const char* section, const char* key)
{
    return Core::LimitTime(balanceInt(path, section, key), 0);
}

// The four kinds' keys of a section (Worker, Food, Ore, Gold).
void balanceReadKinds(const char* path, const char* section, Game::cResources& out)
{
    for (int kind = 0; kind < kResourceKinds; ++kind)
        out[kind] = balanceInt(path, section, gameResourceName(kind));
}

} // namespace

void gameBalanceDefaults(Game::cBalance* balance)
{
    if (!balance)
        return;
    *balance = Game::cBalance{};
    balance->levelTime = 1000;
    balance->goldTime = 1000;
    balance->silverTime = 1000;
    balance->episode = 1;
    balance->minuteTime = 12000;
    balance->catchTimeout = 30;
    balance->caps =
        Game::cResources{{0, kBalanceDefaultCap, kBalanceDefaultCap, kBalanceDefaultCap}};
}

void gameLoadBalance(const char* path)
{
    Game::cBalance* const b = gBalance;
    if (!b)
        return;
    b->levelTime = balanceTime(path, "Main", "tLevelTime");
    b->goldTime = balanceTime(path, "Main", "tGoldTime");
    b->silverTime = balanceTime(path, "Main", "tSilverTime");
    b->episode = balanceInt(path, "Main", "iEpisode");
    b->scoreBonusPeriodMax = balanceTime(path, "Main", "tScoreBonusPeriodMax");
    b->fogOn = balanceInt(path, "Main", "bIsFog") != 0;
    b->workersSkin = std::clamp(balanceInt(path, "Main", "iWorkersSkin"), 0, kBalanceLastSkin);
    b->scoreBonusPeriodMin = balanceTime(path, "Main", "tScoreBonusPeriodMin");
    b->minuteTime = balanceTime(path, "Main", "MinuteTime");
    b->bonusMaxTime = balanceTime(path, "Bonuses", "BonusMaxTime");
    b->bonusStartTime = balanceTime(path, "Bonuses", "BonusStartTime");
    b->catchTimeout = balanceTime(path, "Main", "tCatchTimeout");
    balanceReadKinds(path, "Resources", b->startAmounts);
    // Start amounts are counts: the final loading step makes one person per Worker.
    for (int kind = 0; kind < kResourceKinds; ++kind)
        b->startAmounts[kind] = Core::LimitCount(b->startAmounts[kind]);
    balanceReadKinds(path, "ResourcesMax", b->caps);
    // Caps are counts too: the store adds the warehouse's capacity to them.
    for (int kind = 0; kind < kResourceKinds; ++kind) {
        b->caps[kind] = Core::LimitCount(b->caps[kind]);
        if (b->caps[kind] == 0)
            b->caps[kind] = kBalanceDefaultCap;
    }
    balanceReadKinds(path, "ResourceHarvest", b->harvest);
    for (int i = 0; i < Game::kBalanceBuildingKeys; ++i)
        b->buildingValues[i] = balanceInt(path, "Buildings", kBalanceBuildingKeyNames[i]);
    char key[48];
    for (int i = 0; i < Game::kBalanceBonuses; ++i) {
        strPrintf(key, sizeof(key), "WaitPeriod_%s", kBalanceBonusNames[i]);
        b->bonusWaitPeriods[i] = balanceTime(path, "Bonuses", key);
        strPrintf(key, sizeof(key), "ActPeriod_%s", kBalanceBonusNames[i]);
        b->bonusActivePeriods[i] = balanceTime(path, "Bonuses", key);
    }
}

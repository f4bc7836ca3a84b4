// The balance record's start-up values and its reading from a level's balance.ini.
#include "game/model/gameLevel.h"

#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "game/rules/cBalance.h"

namespace {

constexpr int32_t kBalanceDefaultCap = 30;

constexpr const char* kBalanceBuildingKeyNames[Game::kBalanceBuildingKeys] = {
    "sawMill",   "waterTower", "quarry",      "barn",       "beeGarden", "cottonFarm",
    "grainFarm", "cowFarm",    "school",      "factory",    "weavery",   "goatFarm",
    "sheepFarm", "fisherman",  "boatStation", "railStation"};

constexpr const char* kBalanceBonusNames[Game::kBalanceBonuses] = {
    "Worker",  "Speed",          "Respawn_bonus_places", "TimeStop",
    "FastGen", "More_Resources", "Fast_Operations",      "Gift"};

int32_t balanceInt(const char* path, const char* section, const char* key)
{
    return iniGetInt(path, section, key, 0);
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
    b->levelTime = balanceInt(path, "Main", "tLevelTime");
    b->goldTime = balanceInt(path, "Main", "tGoldTime");
    b->silverTime = balanceInt(path, "Main", "tSilverTime");
    b->episode = balanceInt(path, "Main", "iEpisode");
    b->scoreBonusPeriodMax = balanceInt(path, "Main", "tScoreBonusPeriodMax");
    b->fogOn = balanceInt(path, "Main", "bIsFog") != 0;
    b->workersSkin = balanceInt(path, "Main", "iWorkersSkin");
    b->scoreBonusPeriodMin = balanceInt(path, "Main", "tScoreBonusPeriodMin");
    b->minuteTime = balanceInt(path, "Main", "MinuteTime");
    b->bonusMaxTime = balanceInt(path, "Bonuses", "BonusMaxTime");
    b->bonusStartTime = balanceInt(path, "Bonuses", "BonusStartTime");
    b->catchTimeout = balanceInt(path, "Main", "tCatchTimeout");
    balanceReadKinds(path, "Resources", b->startAmounts);
    balanceReadKinds(path, "ResourcesMax", b->caps);
    for (int kind = 0; kind < kResourceKinds; ++kind)
        if (b->caps[kind] == 0)
            b->caps[kind] = kBalanceDefaultCap;
    balanceReadKinds(path, "ResourceHarvest", b->harvest);
    for (int i = 0; i < Game::kBalanceBuildingKeys; ++i)
        b->buildingValues[i] = balanceInt(path, "Buildings", kBalanceBuildingKeyNames[i]);
    char key[48];
    for (int i = 0; i < Game::kBalanceBonuses; ++i) {
        strPrintf(key, sizeof(key), "WaitPeriod_%s", kBalanceBonusNames[i]);
        b->bonusWaitPeriods[i] = balanceInt(path, "Bonuses", key);
        strPrintf(key, sizeof(key), "ActPeriod_%s", kBalanceBonusNames[i]);
        b->bonusActivePeriods[i] = balanceInt(path, "Bonuses", key);
    }
}

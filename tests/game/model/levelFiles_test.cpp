// A level's file paths, the balance record (start-up values, a level's balance.ini, missing keys
// and caps) and the game data loaded once.
#include "core/anim/cAnimationManager.h"
#include "core/util/debugSwitches.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "game/model/cAchievements.h"
#include "game/model/gameLevel.h"
#include "game/rules/cBalance.h"
#include "game/rules/gameScores.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LevelFiles, EachBuilderNamesItsFileInTheLevelFolder)
{
    // Levels 99 and 100 stand on either side of the change of folder from "data" to "dataTest".
    // The sounds file does not follow it: for level 100 it is still looked for under "data".
    struct Case {
        int level;
        std::string task, balance, test, mapIni, mapBin, sounds;
    } cases[] = {
        {1, "data/maps/1/task.ini", "data/maps/1/balance.ini", "data/maps/1/test.ini",
         "data/maps/1/map.ini", "data/maps/1/map.bin", "data/maps/1/sounds.ini"},
        {99, "data/maps/99/task.ini", "data/maps/99/balance.ini", "data/maps/99/test.ini",
         "data/maps/99/map.ini", "data/maps/99/map.bin", "data/maps/99/sounds.ini"},
        {100, "dataTest/maps/100/task.ini", "dataTest/maps/100/balance.ini",
         "dataTest/maps/100/test.ini", "dataTest/maps/100/map.ini", "dataTest/maps/100/map.bin",
         "data/maps/100/sounds.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The expected side is a std::string, so these checks compare the text and not the
        // pointers.
        EXPECT_EQ(gameLevelTaskPath(c.level), c.task);
        EXPECT_EQ(gameLevelBalancePath(c.level), c.balance);
        EXPECT_EQ(gameLevelTestPath(c.level), c.test);
        EXPECT_EQ(gameLevelMapPath(c.level, false), c.mapIni);
        EXPECT_EQ(gameLevelMapPath(c.level, true), c.mapBin);
        EXPECT_EQ(gameLevelSoundsPath(c.level), c.sounds);
    }
    // Each builder keeps its own buffer until its next call.
    const char* task = gameLevelTaskPath(7);
    // The task path is compared only after this call. With a buffer shared between the builders it
    // would already hold the path for level 8.
    const char* balance = gameLevelBalancePath(8);
    EXPECT_STREQ(task, "data/maps/7/task.ini");
    EXPECT_STREQ(balance, "data/maps/8/balance.ini");
    // Both map files named in one call (the map's creation takes both).
    const char* mapIni = gameLevelMapPath(5, false);
    // One function serves both forms, yet each form needs a buffer of its own. Otherwise mapIni
    // would read "map.bin" by the time it is checked.
    const char* mapBin = gameLevelMapPath(5, true);
    EXPECT_STREQ(mapIni, "data/maps/5/map.ini");
    EXPECT_STREQ(mapBin, "data/maps/5/map.bin");
}

class Balance : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loader writes through the global, so it is pointed at the fixture's own record and
        // the tests can look at the member directly.
        gBalance = &balance;
        gameBalanceDefaults(gBalance);
    }
    void TearDown() override
    {
        // The record dies with the fixture, so the global is cleared first and does not outlive
        // what it points to.
        gBalance = nullptr;
        iniFreeAll();
        appDestroySingletons();
    }
    void Read(const std::string& text)
    {
        work.Write("balance.ini", text);
        // Tests call Read several times with the same file name. Parsed files are dropped before
        // the load so that the text just written is what gets read.
        iniFreeAll();
        gameLoadBalance("balance.ini");
    }

    TempWorkFolder work;
    Game::cBalance balance;
};

TEST_F(Balance, StartUpValues)
{
    EXPECT_EQ(balance.levelTime, 1000);
    EXPECT_EQ(balance.goldTime, 1000);
    EXPECT_EQ(balance.silverTime, 1000);
    EXPECT_EQ(balance.episode, 1);
    EXPECT_EQ(balance.minuteTime, 12000);
    EXPECT_EQ(balance.catchTimeout, 30);
    EXPECT_FALSE(balance.fogOn);
    for (int kind = 0; kind < 4; ++kind) {
        // Before a file is loaded the first kind, Worker, has a cap of 0 and the others 30. After
        // a load without caps all four have 30, as CapsAbsentOrZeroRead30 shows.
        EXPECT_EQ(balance.caps[kind], kind == 0 ? 0 : 30) << kind;
        EXPECT_EQ(balance.startAmounts[kind], 0) << kind;
        EXPECT_EQ(balance.harvest[kind], 0) << kind;
    }
}

TEST_F(Balance, EveryFieldIsReadFromItsKey)
{
    // Nearly every key gets a different number, so a value stored in the wrong field shows up. The
    // keys are also written in mixed case on purpose of the check on bonusWaitPeriods[7].
    Read("[Main]\ntLevelTime=300000\ntGoldTime=150000\ntSilverTime=220000\niEpisode=3\n"
         "tScoreBonusPeriodMax=7\nbIsFog=1\niWorkersSkin=2\ntScoreBonusPeriodMin=5\n"
         "MinuteTime=9000\ntCatchTimeout=12\n"
         "[Bonuses]\nBonusMaxTime=60000\nBonusStartTime=20000\nWaitPeriod_Worker=30000\n"
         "ActPeriod_Worker=60000\nwaitperiod_gift=11\nActPeriod_Gift=12\n"
         "WaitPeriod_Respawn_bonus_places=13\n"
         "[Resources]\nWorker=2\nFood=3\nOre=4\nGold=5\n"
         "[ResourcesMax]\nWorker=10\nFood=50\nOre=60\nGold=70\n"
         "[ResourceHarvest]\nFood=1\nOre=0\nGold=1\n"
         "[Buildings]\nsawMill=4\nrailStation=9\n");
    EXPECT_EQ(balance.levelTime, 300000);
    EXPECT_EQ(balance.goldTime, 150000);
    EXPECT_EQ(balance.silverTime, 220000);
    EXPECT_EQ(balance.episode, 3);
    EXPECT_EQ(balance.scoreBonusPeriodMax, 7);
    EXPECT_TRUE(balance.fogOn);
    EXPECT_EQ(balance.workersSkin, 2);
    EXPECT_EQ(balance.scoreBonusPeriodMin, 5);
    EXPECT_EQ(balance.minuteTime, 9000);
    EXPECT_EQ(balance.catchTimeout, 12);
    EXPECT_EQ(balance.bonusMaxTime, 60000);
    EXPECT_EQ(balance.bonusStartTime, 20000);
    // The index is the kind of bonus: Worker is 0, Respawn_bonus_places is 2 and Gift is 7. Kind 1
    // has no key in the text and therefore reads 0.
    EXPECT_EQ(balance.bonusWaitPeriods[0], 30000);
    EXPECT_EQ(balance.bonusActivePeriods[0], 60000);
    EXPECT_EQ(balance.bonusWaitPeriods[2], 13);
    EXPECT_EQ(balance.bonusWaitPeriods[7], 11) << "keys match without regard to case";
    EXPECT_EQ(balance.bonusActivePeriods[7], 12);
    EXPECT_EQ(balance.bonusWaitPeriods[1], 0);
    // The arrays run in the order Worker, Food, Ore, Gold. The harvest section has no Worker key,
    // so its first entry is 0 for lack of a key, while Ore is 0 because the file says so.
    const int start[] = {2, 3, 4, 5}, caps[] = {10, 50, 60, 70}, harvest[] = {0, 1, 0, 1};
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(balance.startAmounts[kind], start[kind]) << kind;
        EXPECT_EQ(balance.caps[kind], caps[kind]) << kind;
        EXPECT_EQ(balance.harvest[kind], harvest[kind]) << kind;
    }
    // Building values are stored by building kind, not by their order in the file: sawMill is 0
    // and railStation is 15, although it is the second key. Index 1 was not named and stays 0.
    EXPECT_EQ(balance.buildingValues[0], 4);
    EXPECT_EQ(balance.buildingValues[15], 9);
    EXPECT_EQ(balance.buildingValues[1], 0);
}

// Damaged values are held in range where they are read: a negative time is no time, times and
// the skin stay far from the integer's end (the timers they start add steps to them).
TEST_F(Balance, TimesAndTheSkinAreHeldInRange)
{
    Read("[Main]\ntLevelTime=-2147483648\nMinuteTime=-5\niWorkersSkin=2147483647\n"
         "tCatchTimeout=-1\n"
         "[Bonuses]\nBonusMaxTime=2147483647\nBonusStartTime=2147483647\n"
         "ActPeriod_Worker=-7\nWaitPeriod_Gift=2147483647\n");
    EXPECT_EQ(balance.levelTime, 0);
    EXPECT_EQ(balance.minuteTime, 0) << "no game minute";
    EXPECT_EQ(balance.catchTimeout, 0);
    EXPECT_EQ(balance.bonusActivePeriods[0], 0);
    // These keys hold 2147483647 and must come out positive and at most 1000000000. Two such times
    // add up to 2000000000, which still fits in 32 bits.
    for (const int32_t time : {balance.bonusMaxTime, balance.bonusStartTime,
                               balance.bonusWaitPeriods[7]}) {
        EXPECT_GT(time, 0);
        EXPECT_LE(time, 1000000000);
    }
    // Adding 1 to an unlimited 2147483647 would overflow, so the skin has to be cut before its
    // group number is made.
    EXPECT_GE(balance.workersSkin, 0);
    EXPECT_LT(balance.workersSkin, 1000) << "its group's number is the skin plus 1";
    // The first text tried the upper end of the skin; this one tries the lower end, where a
    // negative skin becomes 0.
    Read("[Main]\niWorkersSkin=-3\n");
    EXPECT_EQ(balance.workersSkin, 0);
}

// The start amounts are counts: the final loading step makes one person per Worker, so a
// damaged count must not ask for billions of them.
TEST_F(Balance, StartAmountsAreCountsUpTo10000)
{
    // The rows step across the limit: 9999 passes unchanged, 10000 is the largest amount kept, and
    // 10001 is cut to 10000. Negative amounts become 0.
    struct {
        const char* value;
        int32_t read;
    } const rows[] = {{"2147483647", 10000}, {"10001", 10000}, {"10000", 10000},
                      {"9999", 9999},        {"0", 0},         {"-2147483648", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // The same value goes to all four keys, so one loop can check that each kind has the limit
        // and not only Worker.
        Read(std::string("[Resources]\nWorker=") + row.value + "\nFood=" + row.value +
             "\nOre=" + row.value + "\nGold=" + row.value + "\n");
        for (int kind = 0; kind < 4; ++kind)
            EXPECT_EQ(balance.startAmounts[kind], row.read) << kind;
    }
}

TEST_F(Balance, CapsAbsentOrZeroRead30)
{
    // This text has no caps section at all, which must give the same result as a section with
    // missing keys.
    Read("[Main]\ntLevelTime=5000\n");
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(balance.caps[kind], 30) << kind;
    // Worker=4 is kept although it is below 30, and Ore=45 although it is above, so 30 is a
    // stand-by value and not a limit. Food=0 counts the same as the missing Gold.
    Read("[ResourcesMax]\nWorker=4\nFood=0\nOre=45\n");
    EXPECT_EQ(balance.caps[0], 4);
    EXPECT_EQ(balance.caps[1], 30);
    EXPECT_EQ(balance.caps[2], 45);
    EXPECT_EQ(balance.caps[3], 30);
}

TEST_F(Balance, AMissingFileGivesZeroEverywhereButTheCaps)
{
    // No such file was written. The load still overwrites the start-up values, so levelTime goes
    // from 1000 to 0 and minuteTime from 12000 to 0.
    gameLoadBalance("data/maps/5/balance.ini");
    EXPECT_EQ(balance.levelTime, 0);
    EXPECT_EQ(balance.goldTime, 0);
    EXPECT_EQ(balance.episode, 0);
    EXPECT_EQ(balance.minuteTime, 0);
    EXPECT_EQ(balance.catchTimeout, 0);
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(balance.caps[kind], 30) << kind;
}

TEST(BalanceWithoutRecord, ReadingChangesNothing)
{
    // The global is cleared here so that the result does not depend on which tests ran before.
    gBalance = nullptr;
    gameLoadBalance("balance.ini"); // no record, no crash
    EXPECT_EQ(gBalance, nullptr);
}

class GameData : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The data is released first. Then an empty switch file is written, parsed files are
        // dropped and the switches are read again, in that order, so that a switch set by one test
        // does not reach the next.
        gameUnloadData();
        Core::gAnimationManager.Reset();
        work.Write("data/test.ini", "[main]\n");
        iniFreeAll();
        gameReadDebugSwitches(nullptr);
        appDestroySingletons();
    }
    TempWorkFolder work;
};

TEST_F(GameData, PartOneMakesTheRecordsAndTheReleaseDeletesThem)
{
    // Both files must exist before the loads, since the scores and achievements are checked
    // straight after part 1.
    work.Write("data/scores.ini", "[Main]\ncollected_resource=10\none_second_bonus=2\n");
    work.Write("data/interface/achievements.ini", "[ach74]\nvalueToAchieve=5\n");
    gameLoadData(0);
    EXPECT_EQ(Core::gAnimationManager.GroupLoads("always"), 1);
    gameLoadData(0); // once
    // The count stays at 1 after the second call, so part 0 can be asked for again without loading
    // the group twice.
    EXPECT_EQ(Core::gAnimationManager.GroupLoads("always"), 1);
    gameLoadData(1);
    ASSERT_NE(gBalance, nullptr);
    // No balance file was written in this test, so 12000 is the start-up value and shows that the
    // new record was filled with its defaults.
    EXPECT_EQ(gBalance->minuteTime, 12000);
    EXPECT_EQ(gameScoreTable()[ScoreKey::collected_resource], 10);
    EXPECT_EQ(gameScoreTable()[ScoreKey::one_second_bonus], 2);
    ASSERT_NE(gAchievements, nullptr);
    // The file names a single achievement, yet the list has its full length; the number of entries
    // does not depend on the file.
    EXPECT_EQ(gAchievements->entries.Count(), Game::kAchievementCount);

    gameUnloadData();
    EXPECT_EQ(gBalance, nullptr);
    EXPECT_EQ(gAchievements, nullptr);
    // The release also drops the animation group, taking its count from 1 back to 0.
    EXPECT_EQ(Core::gAnimationManager.GroupLoads("always"), 0);
}

TEST_F(GameData, DelayedAnimationsLeaveTheGroupAlone)
{
    // The switch must be written and read before gameLoadData, because part 0 is where the
    // animations would be loaded.
    work.Write("data/test.ini", "[main]\nGame_Delay_Load_Animations=1\n");
    iniFreeAll();
    gameReadDebugSwitches(nullptr);
    gameLoadData(0);
    EXPECT_EQ(Core::gAnimationManager.GroupLoads("always"), 0);
}

} // namespace

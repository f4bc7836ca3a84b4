/*
 * Checks two groups of global game values: the screen size with its side offset, and the debug
 * switches read from INI files. The switch test writes its files into a temporary work folder,
 * reads them twice and compares values and names. It ends by releasing the INI data and the
 * singletons.
 */
#include "core/util/debugSwitches.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(GameScreenValues, NarrowUntilSet)
{
    EXPECT_EQ(gameScreenWidth(), 1024);
    EXPECT_EQ(gameScreenHeight(), 768);
    EXPECT_EQ(gameSideOffset(), 0);
    gameSetScreenValues(1366, 768, 171);
    EXPECT_EQ(gameScreenWidth(), 1366);
    EXPECT_EQ(gameSideOffset(), 171);
    // The values are global and outlive the test, so the starting ones are put back for tests that
    // run later.
    gameSetScreenValues(1024, 768, 0);
}

TEST(GameDebugSwitches, ReadAsSixteenBitValuesAndAbsentOnesBecomeZero)
{
    TempWorkFolder work;
    work.Write("data/test.ini", "[main]\nGame_3Speed=1\nGame_No_Time=70000\n"
                                "Came_Map_Ignore_Path_Obstacles=-2\nGame_Collection=5\n");
    work.Write("level.ini", "[main]\nGame_No_Time=1\n");
    // Without a level file the values come from data/test.ini, so Game_No_Time is 70000 - 65536 =
    // 4464, not the 1 in level.ini.
    gameReadDebugSwitches(nullptr);
    EXPECT_EQ(gameDebugSwitch(DebugSwitch::Game_3Speed), 1);
    EXPECT_EQ(gameDebugSwitch(DebugSwitch::Game_No_Time), int16_t(70000 - 65536));
    EXPECT_EQ(gameDebugSwitch(DebugSwitch::Came_Map_Ignore_Path_Obstacles), -2);
    EXPECT_EQ(gameDebugSwitch(DebugSwitch::Game_Collection), 5);
    EXPECT_EQ(gameDebugSwitch(DebugSwitch::Game_Profile), 0);
    EXPECT_EQ(gameDebugSwitch(-1), 0);
    EXPECT_EQ(gameDebugSwitch(DebugSwitch::Count), 0);

    gameReadDebugSwitches("level.ini");
    EXPECT_EQ(gameDebugSwitch(DebugSwitch::Game_No_Time), 1);
    EXPECT_EQ(gameDebugSwitch(DebugSwitch::Game_3Speed), 0) << "a level file clears the rest";

    EXPECT_STREQ(gameDebugSwitchName(0), "Game_No_Binary_Load");
    EXPECT_STREQ(gameDebugSwitchName(41), "Game_3Speed");
    EXPECT_STREQ(gameDebugSwitchName(42), "Game_Collection");
    // Valid indexes run from 0 to 42.
    EXPECT_EQ(gameDebugSwitchName(43), nullptr);
    iniFreeAll();
    appDestroySingletons();
}

} // namespace

/*
 * Starts the game under different test switches and checks which log file appears, when it closes
 * and what the random generator writes into it. Both tests start through Launch, which writes the
 * switches before GameInit runs, and both call GameDone before they read the file.
 */
#include "core/util/Random.h"
#include "core/util/dbgLog.h"
#include "game/model/gameMain.h"
#include "gameStartKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GameLogStart = GameStartTest;

TEST_F(GameLogStart, SwitchesPickTheLogFile)
{
    const struct {
        const char* switches;
        const char* file; // null: no log
    } cases[] = {
        {"", nullptr},
        {"Game_Dump_Animations=1\n", "log.txt"},
        {"Game_Dump_Memory_Statistics=1\n", "log.txt"},
        {"Game_Log_On_Playback=1\n", "log.txt"},
        {"Game_Playback=1\n", nullptr},
        {"Game_Log_On_Playback=1\nGame_Playback=1\n", "log_playback.txt"},
    };
    for (const auto& c : cases) {
        // Each row begins with neither file present, so a log left by the row before cannot pass
        // the check.
        work.Remove("log.txt");
        work.Remove("log_playback.txt");
        ASSERT_TRUE(Launch(c.switches));
        EXPECT_EQ(dbgLogIsEnabled(), c.file != nullptr) << c.switches;
        // TearDown runs once for the whole test, so each row ends its own game and window before
        // the next Launch.
        GameDone();
        osWindowDestroy();
        EXPECT_FALSE(dbgLogIsEnabled()) << "GameDone closes the log";
        for (const char* name : {"log.txt", "log_playback.txt"}) {
            const bool expected = c.file && std::string(c.file) == name;
            EXPECT_EQ(work.Exists(name), expected) << c.switches << name;
            if (expected) {
                const std::string text = work.Read(name);
                EXPECT_EQ(text.rfind("[Random]:Init ", 0), 0u) << text;
            }
        }
    }
}

TEST_F(GameLogStart, StepsAdvanceTheRandomLogTimeBeforeTheWindowsUpdate)
{
    ASSERT_TRUE(Launch("Game_Dump_Animations=1\n"));
    EXPECT_EQ(Random::gLogTime, 0) << "Init starts it at 0";
    // From -25, an advance of 100 runs four steps and moves the log time to 100, so a step is
    // worth 25.
    gameSetAccumulator(-25.0f);
    EXPECT_EQ(gameAdvance(100.0f), 4);
    EXPECT_EQ(Random::gLogTime, 100);
    Random::get(10, false);
    Random::get(10, true);
    GameDone();
    const std::string text = work.Read("log.txt");
    EXPECT_NE(text.find("\n[Random - get ]:100\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("[Random - get ]", text.find("]:100") + 1), std::string::npos)
        << "the silent draw writes nothing";
}

} // namespace

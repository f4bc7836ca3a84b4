/*
 * Checks a log that holds its lines in memory and writes them out on a flush, on closing, on
 * opening another file or when the next line does not fit. Opening and enabling are separate
 * steps: a line printed before dbgLogEnable is dropped. The tests work in a temporary folder and
 * mostly read the file back after dbgLogClose, when nothing is held any more. The log is shared
 * state, so the fixture closes it after each test.
 */
#include "core/util/dbgLog.h"
#include "engine/base/cSingleton.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GameLog : public ::testing::Test {
protected:
    void TearDown() override
    {
        dbgLogClose();
        appDestroySingletons();
    }
    TempWorkFolder work;
};

TEST_F(GameLog, OffKeepsNothing)
{
    dbgLogOpen("log.txt");
    EXPECT_FALSE(dbgLogIsEnabled());
    dbgLogPrintf(0, "[Test]:%d", 1);
    EXPECT_EQ(dbgLogHeldBytes(), 0);
    dbgLogClose();
    // Opening creates the file even while the log is off.
    EXPECT_TRUE(work.Exists("log.txt"));
    EXPECT_EQ(work.Read("log.txt"), "");
}

TEST_F(GameLog, LinesAreHeldUntilFlushAndReplaceAnOldFile)
{
    work.Write("log.txt", "old contents");
    dbgLogOpen("log.txt");
    dbgLogEnable();
    dbgLogPrintf(3, "[Random]:Init %d", 42);
    dbgLogPrintf(0, "%s", "second");
    // "[Random]:Init 42" is 16 bytes and "second" 6, each with a line feed: 17 + 7 = 24. The first
    // argument, 3 or 0, leaves no trace in the text.
    EXPECT_EQ(dbgLogHeldBytes(), 24);
    dbgLogFlush();
    EXPECT_EQ(dbgLogHeldBytes(), 0);
    dbgLogPrintf(0, "third");
    dbgLogClose();
    EXPECT_EQ(work.Read("log.txt"), "[Random]:Init 42\nsecond\nthird\n");
    EXPECT_FALSE(dbgLogIsEnabled()) << "closing turns the log off";
}

TEST_F(GameLog, AFullBufferIsWrittenBeforeTheLineThatDoesNotFit)
{
    dbgLogOpen("log.txt");
    dbgLogEnable();
    const std::string text(221, 'x'); // 222 bytes with the line feed
    for (int i = 0; i < 45; ++i)
        dbgLogPrintf(0, "%s", text.c_str());
    ASSERT_EQ(dbgLogHeldBytes(), 9990);
    // 19 characters and the line feed. 45 * 222 = 9990 bytes are held, and 20 more would not fit.
    dbgLogPrintf(0, "%s", "a line of 20 bytes.");
    EXPECT_EQ(dbgLogHeldBytes(), 20) << "the 9990 bytes went to the file first";
    dbgLogClose();
    const std::string written = work.Read("log.txt");
    ASSERT_EQ(written.size(), 10010u);
    EXPECT_EQ(written.substr(9990), "a line of 20 bytes.\n");
}

TEST_F(GameLog, LongLinesAreCutBeforeTheLineFeed)
{
    dbgLogOpen("log.txt");
    dbgLogEnable();
    const std::string exact(kDbgLogLineText, 'e');
    const std::string longer(600, 'l');
    dbgLogPrintf(0, "%s", exact.c_str());
    dbgLogPrintf(0, "%s", longer.c_str());
    // A null format adds no line, not even an empty one.
    dbgLogPrintf(0, nullptr);
    dbgLogClose();
    EXPECT_EQ(work.Read("log.txt"), exact + "\n" + std::string(kDbgLogLineText, 'l') + "\n");
}

TEST_F(GameLog, AFileThatCannotBeOpenedStillKeepsLines)
{
    dbgLogOpen("missing/folder/log.txt");
    dbgLogEnable();
    dbgLogPrintf(0, "kept");
    EXPECT_EQ(dbgLogHeldBytes(), 5);
    // The flush empties the buffer although there is no file to take the line.
    dbgLogFlush();
    EXPECT_EQ(dbgLogHeldBytes(), 0);
    EXPECT_FALSE(work.Exists("missing/folder/log.txt"));
}

TEST_F(GameLog, OpeningAnotherFileWritesTheFirstOne)
{
    dbgLogOpen("first.txt");
    dbgLogEnable();
    dbgLogPrintf(0, "one");
    // Writes the held "one" to the first file before switching. The log stays enabled, whereas
    // dbgLogClose turns it off.
    dbgLogOpen("second.txt");
    EXPECT_TRUE(dbgLogIsEnabled());
    dbgLogPrintf(0, "two");
    dbgLogClose();
    EXPECT_EQ(work.Read("first.txt"), "one\n");
    EXPECT_EQ(work.Read("second.txt"), "two\n");
}

} // namespace

// Positional reads: the bytes at a place, whatever the stream's own position, which they
// leave alone.
#include "osTestSupport.h"
#include "platform/os/osFileStream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

TEST(OsFileStream, ReadAtLeavesTheStreamPositionAlone)
{
    TempDir dir;
    const std::string path = dir / "digits.bin";
    std::ofstream(path, std::ios::binary) << "0123456789";
    osFileStream* file = osFileOpen(path.c_str(), kOsFileRead);
    ASSERT_NE(file, nullptr);
    char bytes[8] = {};
    ASSERT_EQ(osFileRead(file, bytes, 2), 2);
    EXPECT_EQ(osFileReadAt(file, 5, bytes, 3), 3);
    EXPECT_EQ(std::string(bytes, 3), "567");
    // Still 2 from the first read. Had ReadAt moved it to 8, the next read would give "89" and not
    // "23".
    EXPECT_EQ(osFileTell(file), 2);
    ASSERT_EQ(osFileRead(file, bytes, 2), 2);
    EXPECT_EQ(std::string(bytes, 2), "23");

    EXPECT_EQ(osFileReadAt(file, 8, bytes, 4), 2); // cut at the end of the file
    EXPECT_EQ(std::string(bytes, 2), "89");
    // Starting at the end, a negative offset, a null buffer and a null stream all return 0, so a
    // caller cannot tell them apart by the result.
    EXPECT_EQ(osFileReadAt(file, 10, bytes, 4), 0);
    EXPECT_EQ(osFileReadAt(file, -1, bytes, 4), 0);
    EXPECT_EQ(osFileReadAt(file, 0, nullptr, 4), 0);
    EXPECT_EQ(osFileReadAt(nullptr, 0, bytes, 4), 0);
    osFileClose(file);
}

TEST(OsFileStream, SyncReportsWhetherEveryWriteReachedTheFile)
{
    TempDir dir;
    const std::string path = dir / "synced.bin";
    osFileStream* file = osFileOpen(path.c_str(), kOsFileWrite);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(osFileWrite(file, "abc", 3), 3);
    EXPECT_TRUE(osFileSync(file));
    EXPECT_EQ(osFileSize(file), 3);
    osFileClose(file);

    osFileStream* readOnly = osFileOpen(path.c_str(), kOsFileRead);
    ASSERT_NE(readOnly, nullptr);
    // The write fails with a count of 0, and the stream keeps that failure until osFileSync
    // reports it. A caller can therefore make several writes and check once at the end.
    EXPECT_EQ(osFileWrite(readOnly, "x", 1), 0);
    EXPECT_FALSE(osFileSync(readOnly)) << "the failed write is remembered";
    osFileClose(readOnly);
    // A null stream counts as a failed sync, so a file that never opened is not taken for a saved
    // one.
    EXPECT_FALSE(osFileSync(nullptr));
}

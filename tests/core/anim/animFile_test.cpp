// animations.bin in start-up stages: ten records per stage, the last stage loads the rest, sorts
// and closes; short counts, empty and truncated files; the record fields.
#include "animTestKit.h"

#include "core/util/strHash.h"

#include <algorithm>

namespace {

using namespace frameanim;
using Core::gAnimationManager;

// Gives n records named Anim_0, Anim_1 and so on, which tests can look up by the hash of the name.
std::vector<sRecord> FileRecords(int n)
{
    std::vector<sRecord> records;
    for (int i = 0; i < n; ++i)
        records.push_back(Numbered("Anim_", i));
    return records;
}

// Keeps the stream as a member because a later stage goes on reading where the one before stopped.
class AnimFileStages : public FrameAnimTest {
protected:
    // Opens the file and reads the count as the application flow does.
    int32_t Open(const std::string& bytes)
    {
        // Reading the count leaves the stream at the first record, where stage 1 has to begin.
        work.Write("data/animations.bin", bytes);
        EXPECT_TRUE(stream.Open("data/animations.bin"));
        return stream.ReadInt();
    }
    bool IsSorted() const
    {
        // Compares neighbours by id, the hash of the name, not by the text. Equal ids pass, and so
        // do lists of 0 or 1 records.
        for (int i = 1; i < gAnimationManager.Count(); ++i)
            if (gAnimationManager.RecordAt(i - 1).player.id > gAnimationManager.RecordAt(i).player.id)
                return false;
        return true;
    }
    Core::cBinaryStream stream;
};

// 25 records make two stages, not three: the first takes 10 and the last takes the other 15. A
// stage returns true when it ends the loading, which is also when the sort and the close happen.
TEST_F(AnimFileStages, TwentyFiveRecordsLoadTenThenFifteenWithTheSortAndTheClose)
{
    const int32_t n = Open(FileBytes(FileRecords(25)));
    ASSERT_EQ(n, 25);
    ASSERT_EQ(Core::animFileStageCount(n), 2);
    EXPECT_FALSE(Core::animLoadFileStage(stream, n, 1, gAnimationManager));
    EXPECT_EQ(gAnimationManager.Count(), 10);
    // The buffer must outlive stage 1, since stage 2 still reads from it.
    EXPECT_TRUE(stream.HasBuffer());
    EXPECT_TRUE(Core::animLoadFileStage(stream, n, 2, gAnimationManager));
    EXPECT_EQ(gAnimationManager.Count(), 25);
    EXPECT_TRUE(IsSorted());
    EXPECT_FALSE(stream.HasBuffer());
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(stream.Size(), 0);
    // A stage past the last must neither add records nor report the end a second time, even though
    // the stream is already closed.
    EXPECT_FALSE(Core::animLoadFileStage(stream, n, 3, gAnimationManager)) << "past the last";
    EXPECT_EQ(gAnimationManager.Count(), 25);
}

// Below ten records the stage count is still 1 and not 0; otherwise short files would never be
// loaded.
TEST_F(AnimFileStages, FewerThanTenRecordsStillLoadSortAndClose)
{
    for (int n : {1, 7, 9}) {
        SCOPED_TRACE(n);
        // The manager is global, so records of the previous pass would spoil the count.
        gAnimationManager.Reset();
        const int32_t count = Open(FileBytes(FileRecords(n)));
        ASSERT_EQ(Core::animFileStageCount(count), 1);
        EXPECT_TRUE(Core::animLoadFileStage(stream, count, 1, gAnimationManager));
        EXPECT_EQ(gAnimationManager.Count(), n);
        EXPECT_TRUE(IsSorted());
        EXPECT_FALSE(stream.HasBuffer());
        EXPECT_NE(gAnimationManager.FindIndex(strHashSafe("Anim_0")), -1);
    }
}

TEST_F(AnimFileStages, ACountOfZeroOrBelowLoadsNothingAndCloses)
{
    for (int32_t count : {0, -3}) {
        SCOPED_TRACE(count);
        // The second argument replaces the stored count: the file holds two whole records but
        // claims 0 or -3, and the count wins.
        const int32_t n = Open(FileBytes(FileRecords(2), count));
        EXPECT_TRUE(Core::animLoadFileStage(stream, n, 1, gAnimationManager));
        EXPECT_EQ(gAnimationManager.Count(), 0);
        EXPECT_FALSE(stream.HasBuffer());
    }
}

TEST_F(AnimFileStages, ATruncatedFileStopsAtTheBrokenRecordAndStillSortsAndCloses)
{
    // Twelve whole records and the first 9 bytes of a thirteenth, under a count of 45. Stage 1
    // takes ten; stage 2 takes two more, hits the cut record and ends the loading early.
    std::string bytes = FileBytes(FileRecords(12), 45);
    bytes += RecordBytes(Numbered("Cut_", 0)).substr(0, 9);
    const int32_t n = Open(bytes);
    EXPECT_FALSE(Core::animLoadFileStage(stream, n, 1, gAnimationManager));
    EXPECT_TRUE(Core::animLoadFileStage(stream, n, 2, gAnimationManager)) << "the loading is over";
    EXPECT_EQ(gAnimationManager.Count(), 12) << "the record that ran out is not added";
    EXPECT_TRUE(IsSorted());
    EXPECT_FALSE(stream.HasBuffer());
    // The half-read record must not be findable either.
    EXPECT_EQ(gAnimationManager.FindIndex(strHashSafe("Cut_0")), -1);
    // These stages would be due for a count of 45, but the loading already ended, so they return
    // false and add nothing.
    for (int stage : {3, 4})
        EXPECT_FALSE(Core::animLoadFileStage(stream, n, stage, gAnimationManager));
    EXPECT_EQ(gAnimationManager.Count(), 12);
}

TEST_F(AnimFileStages, AHugeCountOverAShortFileEndsInTheFirstStage)
{
    // With the largest positive count, the end of the data has to stop the loading. Three records
    // are fewer than a stage holds, so stage 1 is already the one that finishes.
    const int32_t n = Open(FileBytes(FileRecords(3), 0x7FFFFFFF));
    EXPECT_TRUE(Core::animLoadFileStage(stream, n, 1, gAnimationManager));
    EXPECT_EQ(gAnimationManager.Count(), 3);
    EXPECT_FALSE(stream.HasBuffer());
}

TEST_F(AnimFileStages, RecordFieldsAndTheSignedLengthByte)
{
    sRecord r;
    r.name = "Lamp_Glow";
    r.group = "skin3";
    r.path = "data/anim/lamp_glow.png";
    r.alpha = "data/anim/_lamp.tga";
    r.period = 640;
    // The top bit is set to show that it is dropped: 0x85 & 0x7F is 5.
    r.frames = 0x85; // low 7 bits: 5
    std::string bytes = FileBytes({r});
    // A second record whose group length byte is 200: an empty group, one byte taken.
    std::string second;
    PutString(second, "Second");
    // As a signed byte 200 is -56, so no text follows it and the path starts at the very next
    // byte.
    second.push_back(char(200));
    PutString(second, "p.png");
    PutString(second, "");
    PutInt(second, 100);
    // A frames byte of 2 and seven zero flag bytes. The length is given because a plain C string
    // would end at the first zero.
    second += std::string("\x02\0\0\0\0\0\0\0", 8);
    bytes += second;
    // The count was written as 1 for the single record; its low byte comes first, so this makes it
    // 2.
    bytes[0] = 2;
    const int32_t n = Open(bytes);
    EXPECT_TRUE(Core::animLoadFileStage(stream, n, 1, gAnimationManager));
    ASSERT_EQ(gAnimationManager.Count(), 2);

    // Looked up by hash, since the sort by id decides which record comes first.
    const Core::cAnimationDesc& a = gAnimationManager.RecordAt(gAnimationManager.FindIndex(strHashSafe("Lamp_Glow")));
    EXPECT_STREQ(a.name, "Lamp_Glow");
    EXPECT_STREQ(a.group, "skin3");
    EXPECT_EQ(a.groupId, strHashSafe("skin3"));
    EXPECT_STREQ(a.path, "data/anim/lamp_glow.png");
    ASSERT_NE(a.alpha, nullptr);
    EXPECT_STREQ(a.alpha, "data/anim/_lamp.tga");
    EXPECT_EQ(a.player.timer.period, 640);
    EXPECT_EQ(a.player.frames, 5);
    EXPECT_EQ(a.refCount, 0);
    EXPECT_EQ(a.player.sprite, nullptr) << "sprites load on demand";

    const Core::cAnimationDesc& b = gAnimationManager.RecordAt(gAnimationManager.FindIndex(strHashSafe("Second")));
    EXPECT_STREQ(b.group, "");
    // An empty group has id 0 and an empty string, whereas an empty alpha path below is a null
    // pointer.
    EXPECT_EQ(b.groupId, 0u);
    EXPECT_STREQ(b.path, "p.png");
    EXPECT_EQ(b.alpha, nullptr);
    EXPECT_EQ(b.player.frames, 2);
}

// Each record has just one flag byte set, so two swapped bytes can't go unnoticed.
TEST_F(AnimFileStages, FlagBytesSetTheirPlayerFlags)
{
    const struct {
        int byte;
        uint8_t flag;
    } table[] = {{0, Core::ANIM_FLIP_X},  {1, Core::ANIM_FLIP_Y},   {2, Core::ANIM_STICK_ON_END},
                 {3, Core::ANIM_LOOP},    {4, Core::ANIM_REVERSE},  {5, Core::ANIM_CENTRED},
                 {6, Core::ANIM_ADDITIVE}};
    std::vector<sRecord> records;
    for (const auto& row : table) {
        sRecord r = Numbered("Flag_", row.byte);
        // Clears whatever Numbered put there, so the flag under test is the only one.
        std::fill(std::begin(r.flagBytes), std::end(r.flagBytes), 0);
        r.flagBytes[row.byte] = 1;
        records.push_back(r);
    }
    LoadAll(records);
    for (const auto& row : table) {
        SCOPED_TRACE(row.byte);
        const Core::cAnimationPlayer& p =
            gAnimationManager.RecordAt(gAnimationManager.FindIndex(strHashSafe(("Flag_" + std::to_string(row.byte)).c_str()))).player;
        // Compares the whole flag value, so an extra flag fails too.
        EXPECT_EQ(p.flags, row.flag);
        // Only the record with byte 2 set may have the timer flag; the other six must be without
        // it.
        EXPECT_EQ((p.timer.flags & Core::TIMER_KEEP_END) != 0, row.flag == Core::ANIM_STICK_ON_END)
            << "keep-end mirrors stick on end";
    }
}

// Texts over the limit are dropped whole, not cut short, and the record itself still counts. A
// name of 49 characters is kept and one of 50 is not; a group of 10 and a path of 100 are dropped
// as well.
TEST_F(AnimFileStages, OverLongTextsAreNotStored)
{
    sRecord longName = Numbered("x", 0);
    longName.name = std::string(50, 'n');
    sRecord fortyNine = Numbered("y", 0);
    fortyNine.name = std::string(49, 'm');
    fortyNine.group = std::string(10, 'g');
    fortyNine.path = std::string(100, 'p');
    LoadAll({longName, fortyNine});
    ASSERT_EQ(gAnimationManager.Count(), 2);
    const Core::cAnimationDesc& first = gAnimationManager.RecordAt(0); // id 0 sorts first
    // Without a stored name the id is 0.
    EXPECT_EQ(first.player.id, 0u);
    EXPECT_STREQ(first.name, "");
    const Core::cAnimationDesc& kept = gAnimationManager.RecordAt(1);
    EXPECT_EQ(std::string(kept.name), std::string(49, 'm'));
    // The group id follows the stored text, so a dropped group has no id either.
    EXPECT_EQ(kept.groupId, 0u);
    EXPECT_STREQ(kept.group, "");
    EXPECT_STREQ(kept.path, "");
}

} // namespace

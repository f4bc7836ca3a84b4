// The heap report with a fake sampler: absolute and delta lines in the game log, the label.
#include "core/util/dbgLog.h"
#include "core/util/memHeapReport.h"
#include "engine/base/cSingleton.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The sample the fake sampler hands out: blocks, size and overhead. The sampler lambda reads this
// global at each call, so a test only has to assign new numbers before a dump.
sHeapSample gFakeHeap = {0, 0, 0};

class HeapReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        memSetHeapSampler([] { return gFakeHeap; });
        dbgLogOpen("log.txt");
        dbgLogEnable();
        gFakeHeap = {0, 0, 0};
        // A delta line is measured against the sample of the dump before it, which may come from
        // another test, so this dump sets the baseline.
        memDumpHeapStatistics("reset", false); // the previous numbers start at 0
        dbgLogFlush();
    }
    void TearDown() override
    {
        // Null puts the platform's own sampler back, so the fake does not reach other tests.
        memSetHeapSampler(nullptr);
        dbgLogClose();
        appDestroySingletons();
    }
    // The lines logged since the set-up.
    std::vector<std::string> Lines()
    {
        dbgLogFlush();
        std::vector<std::string> lines;
        std::istringstream in(work.Read("log.txt"));
        // The set-up line is recognised by its label alone, so a test label that contains "reset"
        // would be dropped as well.
        for (std::string line; std::getline(in, line);)
            if (line.find("reset") == std::string::npos)
                lines.push_back(line);
        return lines;
    }
    TempWorkFolder work;
};

TEST_F(HeapReport, AbsoluteThenDelta)
{
    gFakeHeap = {120, 5432109, 77999};
    memDumpHeapStatistics("[OnAppInit:Start]", false);
    // The subtraction comes before the division by 1000: 5500000 - 5432109 = 67891 gives 67, while
    // 5500 - 5432 would give 68.
    gFakeHeap = {125, 5500000, 76000};
    memDumpHeapStatistics("[OnAppInit:Stage0", true);
    // The reference is the Stage0 sample, not the last absolute line: 100 - 125 = -25 blocks and
    // -500000 / 1000 = -500.
    gFakeHeap = {100, 5000000, 76000};
    memDumpHeapStatistics("[OnAppInit:Stage1", true);
    memDumpHeapStatistics("[OnAppInit:Fin]", false);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "[Heap][ [OnAppInit:Start] ][Total] blocks: 120, size:5432, overhead:77",
                  "[Heap][ [OnAppInit:Stage0 ][Total] blocks: 5, size:67, overhead:-1",
                  "[Heap][ [OnAppInit:Stage1 ][Total] blocks: -25, size:-500, overhead:0",
                  "[Heap][ [OnAppInit:Fin] ][Total] blocks: 100, size:5000, overhead:76"}));
}

TEST_F(HeapReport, ThousandsAreTruncatedTowardZero)
{
    gFakeHeap = {0, 1999, 999};
    memDumpHeapStatistics("a", false);
    // The differences are -1999 and -999. Dividing toward zero gives -1 and 0, where rounding down
    // would give -2 and -1.
    gFakeHeap = {0, 0, 0};
    memDumpHeapStatistics("b", true);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[Heap][ a ][Total] blocks: 0, size:1, overhead:0",
                                                 "[Heap][ b ][Total] blocks: 0, size:-1, overhead:0"}));
}

TEST_F(HeapReport, ANullLabelAndALongLabel)
{
    gFakeHeap = {1, 2000, 3000};
    memDumpHeapStatistics(nullptr, false);
    // The prefix "[Heap][ " takes 8 characters, so 245 of the 400 label characters fit into 253
    // and the totals are cut off.
    const std::string longLabel(400, 'x');
    memDumpHeapStatistics(longLabel.c_str(), false);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[Heap][  ][Total] blocks: 1, size:2, overhead:3");
    EXPECT_EQ(lines[1], "[Heap][ " + std::string(245, 'x')) << "the log keeps 253 characters";
}

TEST_F(HeapReport, WithoutTheLogNothingIsWritten)
{
    dbgLogClose();
    gFakeHeap = {9, 9000, 9000};
    memDumpHeapStatistics("quiet", false);
    EXPECT_TRUE(Lines().empty());
}

TEST(HeapReportPlatform, ThePlatformSamplerAnswers)
{
    TempWorkFolder work;
    memSetHeapSampler(nullptr);
    dbgLogOpen("log.txt");
    dbgLogEnable();
    memDumpHeapStatistics("platform", false);
    dbgLogClose();
    // Real heap numbers differ from run to run, so only the start of the line is compared.
    EXPECT_EQ(work.Read("log.txt").rfind("[Heap][ platform ][Total] blocks: ", 0), 0u);
    appDestroySingletons();
}

} // namespace

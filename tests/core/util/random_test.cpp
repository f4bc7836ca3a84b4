/*
 * Checks the random generator with its two streams, the game stream and the silent one, which Init
 * starts from the same seed. Game draws write a line with the log time when the log is on, and
 * silent draws leave both the log and the game stream alone. Some tests compare whole sequences
 * from a seed. Others set the game state directly, so that the next draw value is known and the
 * scaling formulas can be checked at their limits.
 */
#include "core/util/Random.h"
#include "core/util/dbgLog.h"
#include "engine/base/cSingleton.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The game-stream state whose next draw value is r (the step run backwards).
uint32_t StateBeforeDraw(int r)
{
    // An odd number is its own inverse modulo 8, so the start has 3 correct bits. Each round
    // doubles them to 6, 12, 24 and 48, so five rounds more than cover 32 bits.
    uint32_t inverse = 214013u; // Newton's iteration for the inverse modulo 2^32
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 214013u * inverse;
    // The draw value is taken from bit 16 upwards, so r from 0 to 32767 goes there and the low
    // half can be 0.
    const uint32_t next = static_cast<uint32_t>(r) << 16;
    // Undoes next = state * 214013 + 2531011. It relies on unsigned arithmetic wrapping modulo
    // 2^32.
    return (next - 2531011u) * inverse;
}

// Gives each test a work folder for the log, and closes the log before that folder is removed.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        dbgLogClose();
        appDestroySingletons();
    }
    // Opens and enables the game log in the work folder.
    void OpenLog()
    {
        dbgLogOpen("random.txt");
        dbgLogEnable();
    }
    std::string LogText()
    {
        dbgLogFlush();
        return work.Read("random.txt");
    }

    TempWorkFolder work;
};

TEST_F(RandomTest, SeedOneGivesTheKnownSequence)
{
    Random::Init(1);
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i)
        draws.push_back(Random::Step(Random::gGameState));
    EXPECT_EQ(draws, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

    Random::Init(1);
    std::vector<int> hundred;
    // get(100) scales the known draws by 100 / 32768: 41 gives 0.1 and so 0, 18467 gives 56.4 and
    // so 56.
    for (int i = 0; i < 5; ++i) {
        hundred.push_back(Random::get(100, false));
        Random::get(100, true); // silent draws leave the game stream alone
        Random::getf(1.0f, true);
    }
    EXPECT_EQ(hundred, (std::vector<int>{0, 56, 19, 80, 58}));
}

TEST_F(RandomTest, SameSeedSameValues)
{
    // Draws from both streams, so a second run matches only if Init restarts the silent stream as
    // well.
    auto run = [] {
        Random::Init(20240);
        std::vector<float> values;
        values.push_back(static_cast<float>(Random::get(1000, false)));
        values.push_back(Random::getf(3.0f, false));
        values.push_back(static_cast<float>(Random::getPeriod(-7, 7, false)));
        values.push_back(Random::getPeriodf(2.0f, 4.0f, false));
        values.push_back(Random::getPeriodf(2, 4));
        values.push_back(static_cast<float>(Random::get(9, true)));
        return values;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(RandomTest, DrawFormulasAtChosenDrawValues)
{
    // get computes r * n / 32768 and cuts toward zero, so n itself is not reached: -10 * 32767 /
    // 32768 gives -9. getPeriod divides by 32767 and rounds, so both ends can come up. For a
    // million the product is about 3.3e10, too large for 32 bits.
    const struct {
        const char* name;
        int r;
        double (*draw)();
        double expected;
    } cases[] = {
        {"get(1)", 32767, [] { return double(Random::get(1, false)); }, 0.0},
        {"get(0)", 32767, [] { return double(Random::get(0, false)); }, 0.0},
        {"get(-10) top", 32767, [] { return double(Random::get(-10, false)); }, -9.0},
        {"get(-10) zero", 0, [] { return double(Random::get(-10, false)); }, 0.0},
        {"get(1e6) no overflow", 32767, [] { return double(Random::get(1000000, false)); },
         999969.0},
        {"get(INT_MAX)", 16384, [] { return double(Random::get(INT_MAX, false)); }, 1073741823.0},
        {"getPeriod(5,5)", 20000, [] { return double(Random::getPeriod(5, 5, false)); }, 5.0},
        {"getPeriod(0,10) r=0", 0, [] { return double(Random::getPeriod(0, 10, false)); }, 0.0},
        {"getPeriod(0,10) r=32767", 32767, [] { return double(Random::getPeriod(0, 10, false)); },
         10.0},
        {"getPeriod(10,0) r=32767", 32767, [] { return double(Random::getPeriod(10, 0, false)); },
         0.0},
        // 2 * (8192 / 32767) is just above a half.
        {"getPeriod(0,2) r=8192", 8192, [] { return double(Random::getPeriod(0, 2, false)); }, 1.0},
        {"getf(2)", 16384, []() -> double { return Random::getf(2.0f, false); }, 1.0},
        {"getf(1) top", 32767, []() -> double { return Random::getf(1.0f, false); },
         32767.0f / 32768.0},
        {"getPeriodf(1,3)", 16384, []() -> double { return Random::getPeriodf(1.0f, 3.0f, false); },
         2.0},
        {"getPeriodf int", 8192, []() -> double { return Random::getPeriodf(-4, 4); }, -2.0},
    };
    for (const auto& c : cases) {
        // Set anew for each case, because every draw moves the state on.
        Random::gGameState = StateBeforeDraw(c.r);
        EXPECT_EQ(c.draw(), c.expected) << c.name;
    }
}

TEST_F(RandomTest, GetPeriodRoundsTiesToEven)
{
    // Single-precision products landing exactly on a half (found by search).
    const struct {
        int range, r, expected;
    } cases[] = {{278, 31883, 270}, {311, 31450, 298}, {264, 31712, 256}, {263, 19872, 160}};
    // 278 * 31883 / 32767 lands on 270.5 in single precision and goes to the even 270, while 264 *
    // 31712 / 32767 lands on 255.5 and goes to 256. Rounding halves up would give 271 in the first
    // case.
    for (const auto& c : cases) {
        Random::gGameState = StateBeforeDraw(c.r);
        EXPECT_EQ(Random::getPeriod(1000, 1000 + c.range, false), 1000 + c.expected) << c.range;
    }
}

TEST_F(RandomTest, GameStreamDrawsLogOneLineEachWithTheLogTime)
{
    OpenLog();
    Random::Init(77);
    Random::get(10, false);
    // Adds 25 to the log time, as the next line in the log shows.
    Random::AdvanceLogTime();
    Random::getf(1.0f, false);
    Random::gLogTime += 25;
    Random::getPeriod(1, 2, false);
    Random::getPeriodf(1.0f, 2.0f, false);
    Random::getPeriodf(1, 2);
    // The four silent draws must add no line to the expected text.
    Random::get(10, true);
    Random::getf(1.0f, true);
    Random::getPeriod(1, 2, true);
    Random::getPeriodf(1.0f, 2.0f, true);
    EXPECT_EQ(LogText(), "[Random]:Init 77\n"
                         "[Random - get ]:0\n"
                         "[Random - getf ]:25\n"
                         "[Random - getPeriod ]:50\n"
                         "[Random - getPeriodf ]:50\n"
                         "[Random - getPeriodf ]:50\n");
}

TEST_F(RandomTest, WithTheLogOffNothingIsKeptButTheStateAdvances)
{
    dbgLogOpen("random.txt"); // opened, not enabled
    Random::Init(5);
    const uint32_t before = Random::gGameState;
    Random::get(10, false);
    EXPECT_NE(Random::gGameState, before);
    // Nothing may wait in memory either, or it could turn up in the file at a later flush.
    EXPECT_EQ(dbgLogHeldBytes(), 0);
    EXPECT_EQ(LogText(), "");
}

TEST_F(RandomTest, InitResetsTheLogTimeAndBothStreams)
{
    Random::gLogTime = 500;
    // A negative seed is taken modulo 2^32, so -3 becomes 4294967293.
    Random::Init(-3);
    EXPECT_EQ(Random::gLogTime, 0);
    EXPECT_EQ(Random::gGameState, static_cast<uint32_t>(-3));
    EXPECT_EQ(Random::gSilentState, static_cast<uint32_t>(-3));
    // With a range of 32768 the scaling cancels out and get returns the bare draw value.
    const int game = Random::get(32768, false);
    const int silent = Random::get(32768, true);
    EXPECT_EQ(game, silent) << "both streams start from the seed";
}

} // namespace

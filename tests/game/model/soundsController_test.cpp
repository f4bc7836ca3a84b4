// The sounds controller: the feedback sound of every event row with its conditions, plain or
// panned at the event's point, and the level's ambient sounds with their random intervals.
#include "modelSoundCapture.h"

#include "core/anim/sndSettings.h"
#include "core/util/Random.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "game/map/cObject.h"
#include "game/model/cSoundsController.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh controller and work folder, but the recorded sound calls, the pan factor,
// the ini cache and the singletons outlive a test. SetUp and TearDown reset them so that no test
// depends on the one before it.
class SoundsController : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Panned plays: pan = (x - 512) / 512 on the 1024-wide screen.
        work.Write("data/snd/sounds.ini", "[main]\npan_factor=1\n");
        // Comes after the write, so that the next panned play takes its factor from this test's
        // sounds.ini and not from a value kept earlier.
        sndForgetPanFactor();
        modelSoundCalls().clear();
    }
    void TearDown() override
    {
        // The factor came from this test's folder, so it must not stay for tests that run later in
        // the same process.
        sndForgetPanFactor();
        iniFreeAll();
        appDestroySingletons();
    }
    // Advances the controller in 25 ms steps and returns the names played during this call alone,
    // since the record is cleared first. A time that is no multiple of 25 is rounded up: Run(30)
    // makes two updates, 50 ms in all.
    std::vector<std::string> Run(int ms)
    {
        modelSoundCalls().clear();
        for (int t = 0; t < ms; t += 25)
            controller.Update(25);
        return modelPlayedNames();
    }

    // Declared before the controller, so it is destroyed after it.
    TempWorkFolder work;
    Game::cSoundsController controller;
};

struct sFeedbackCase {
    int type;
    const char* typeName; // typeId
    int param0;
    int param1;
    int resourceKind;
    // Names in playing order; an empty list means the event must stay silent.
    std::vector<std::string> played;
    // Checked per recorded call, so it has no effect in a row whose list is empty.
    bool panned;
};

// Rows of one type differ in a single condition where the sound depends on it. Type 36, for
// instance, sounds with both parameters at 1 and is silent when either is 0, while type 83 picks
// its sound by the resource kind.
TEST_F(SoundsController, EveryEventRowWithItsConditions)
{
    // clang-format off
    const sFeedbackCase cases[] = {
        {2,   "", 0, 0, 4, {"TaskCompleted"}, false},
        {4,   "", 0, 0, 4, {"TaskCompleted"}, false},
        {6,   "", 0, 0, 4, {"AllTasksCompleted"}, false},
        {8,   "", 0, 0, 4, {"HurryUp"}, false},
        {9,   "", 0, 0, 4, {"HurryUp"}, false},
        {10,  "", 0, 0, 4, {"HurryUp"}, false},
        {11,  "", 0, 0, 4, {"3StarsLost"}, false},
        {12,  "", 0, 0, 4, {"2StarsLost"}, false},
        {13,  "", 0, 0, 4, {"GameOver", "GameOverVoice"}, false},
        {16,  "", 0, 0, 4, {"LevelWin"}, false},
        {27,  "building", 0, 0, 4, {"ObjectUpgraded"}, true},
        {27,  "brokenPath", 0, 0, 4, {"ActionComplete"}, true},
        {27,  "building", 1, 0, 4, {}, true},
        {30,  "building", 0, 0, 4, {"ObjectUpgraded"}, true},
        {30,  "", 0, 0, 4, {"ActionComplete"}, true},
        {30,  "building", 1, 0, 4, {}, true},
        {31,  "building", 0, 0, 4, {"ObjectUpgraded"}, true},
        {31,  "mine", 0, 0, 4, {"ActionComplete"}, true},
        {31,  "mine", 1, 0, 4, {}, true},
        {29,  "", 0, 0, 4, {"ObjectPlanUpgrade"}, true},
        {33,  "", 0, 0, 4, {"ObjectBroken"}, true},
        {33,  "", 1, 0, 4, {}, true},
        {35,  "", 0, 0, 4, {"ForestReborn"}, false},
        {36,  "", 1, 1, 4, {"ForestDead"}, false},
        {36,  "", 1, 0, 4, {}, false},
        {36,  "", 0, 1, 4, {}, false},
        {39,  "", 0, 0, 4, {"TotemDestroyed"}, true},
        {48,  "", 0, 0, 4, {"BonusPlacedInBonusPlace"}, true},
        {70,  "", 1, 0, 4, {"WorkerOut"}, true},
        {70,  "", 0, 0, 4, {}, true},
        {76,  "", 0, 0, 4, {"LevelStart"}, false},
        {83,  "", 0, 0, 3, {"PickGold"}, true},
        {83,  "", 0, 0, 1, {"PickBonus"}, true},
        {83,  "", 0, 0, 4, {"PickBonus"}, true},
        {147, "", 0, 0, 4, {"TimeBarFreeze"}, false},
        {149, "", 0, 0, 4, {"TimeBarIceBreak"}, false},
        // Types outside the table.
        {1,   "building", 0, 0, 3, {}, false},
        {3,   "", 0, 0, 4, {}, false},
        {7,   "", 0, 0, 4, {}, false},
        {14,  "", 0, 0, 4, {}, false},
        {15,  "", 0, 0, 4, {}, false},
        {28,  "building", 0, 0, 4, {}, false},
        {32,  "building", 0, 0, 4, {}, false},
        {71,  "", 1, 1, 4, {}, false},
        {148, "", 0, 0, 4, {}, false},
        {150, "", 0, 0, 4, {}, false},
    };
    // clang-format on
    for (const sFeedbackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.type << " " << c.typeName << " param0 "
                                        << c.param0 << " param1 " << c.param1 << " kind "
                                        << c.resourceKind);
        // One controller and one record serve all the rows; without this, a row would also see the
        // sounds of the rows before it.
        modelSoundCalls().clear();
        Game::cEvent event(c.type);
        event.typeId = Map::mapNameId(c.typeName);
        event.param0 = c.param0;
        event.param1 = c.param1;
        event.resourceKind = c.resourceKind;
        // With the factor 1 this gives the pan (256 - 512) / 512 = -0.5, a value that neither a
        // centred sound nor a swapped side would match.
        event.x = 256;
        event.y = 300;
        controller.OnEvent(event);
        EXPECT_EQ(modelPlayedNames(), c.played);
        for (const sModelSoundCall& call : modelSoundCalls()) {
            EXPECT_EQ(call.panned, c.panned) << call.name;
            if (!call.panned)
                continue;
            EXPECT_FLOAT_EQ(call.volume, 1.0f) << call.name;
            EXPECT_FLOAT_EQ(call.pan, -0.5f) << call.name << ": at the event's x";
        }
    }
}

// Without periodMin and periodMax there is no wait: 100 ms is four updates of 25 ms, hence four
// plays.
TEST_F(SoundsController, AnEntryWithoutPeriodsPlaysOnEveryUpdate)
{
    work.Write("data/maps/9/sounds.ini", "[Wind]\nsound=Wind\n");
    controller.LoadAmbient("data/maps/9/sounds.ini");
    ASSERT_EQ(controller.ambient.Count(), 1);
    EXPECT_EQ(Run(100), (std::vector<std::string>{"Wind", "Wind", "Wind", "Wind"}));
}

TEST_F(SoundsController, TheDemoIntervalsComeFromTheSilentStream)
{
    namespace fs = std::filesystem;
    fs::create_directories(work.Path() / "data/maps/1");
    fs::copy_file(fs::path(BRASK_DATA_DIR) / "maps/1/sounds.ini",
                  work.Path() / "data/maps/1/sounds.ini");
    Random::gGameState = 77;
    Random::gSilentState = 12345;
    // A local copy of the seed, which the lambda steps by reference. It replays the controller's
    // draws without touching the global stream, so the two states can be compared afterwards.
    uint32_t silent = Random::gSilentState;
    const auto expectedInterval = [&silent] {
        const int32_t r = Random::Step(silent);
        // Scales the draw onto periodMin..periodMax: 0 gives 8000 and 32767 gives 8000 + 7000 =
        // 15000, rounded to the nearest millisecond.
        return 8000 + static_cast<int32_t>(std::lrint(7000.0f * (static_cast<float>(r) / 32767.0f)));
    };
    const int32_t first = expectedInterval();

    controller.LoadAmbient("data/maps/1/sounds.ini");
    ASSERT_EQ(controller.ambient.Count(), 1);
    const Game::sAmbientSound& birds = controller.ambient.At(0);
    EXPECT_STREQ(birds.section, "Birds");
    EXPECT_STREQ(birds.sound, "Birds");
    EXPECT_EQ(birds.periodMin, 8000);
    EXPECT_EQ(birds.periodMax, 15000);
    EXPECT_EQ(birds.timer.period, first);
    EXPECT_FALSE(birds.timer.IsStopped());
    // Equal states prove that loading drew exactly once for the single entry.
    EXPECT_EQ(Random::gSilentState, silent);
    EXPECT_EQ(Random::gGameState, 77u) << "the logged stream is not drawn";

    // Silent until the interval is over, then once, with a new interval.
    const int before = (first + 24) / 25 * 25 - 25;
    // The time run here is the last whole step before the interval ends. With first = 8010 it is
    // 8025 - 25 = 8000, still short; with first = 8000 it is 7975, as reaching the interval
    // exactly already plays.
    EXPECT_TRUE(Run(before).empty());
    EXPECT_EQ(Run(25), std::vector<std::string>{"Birds"});
    // The second draw of the local copy, matching the one the controller makes when the sound
    // plays.
    EXPECT_EQ(controller.ambient.At(0).timer.period, expectedInterval());
    // The time past the interval is dropped, not carried over: a play at 8025 for an interval of
    // 8010 still restarts from 0.
    EXPECT_EQ(controller.ambient.At(0).timer.value, 0);
    EXPECT_EQ(Random::gGameState, 77u);
}

TEST_F(SoundsController, IncludedFilesAddTheirSectionsWithTheirOwnKeys)
{
    work.Write("data/maps/9/sounds.ini",
               "[Birds]\nsound=Birds\nperiodMin=8000\nperiodMax=15000\n"
               "[Include]\n0=data/maps/9/night.ini\n");
    work.Write("data/maps/9/night.ini", "[Owl]\nsound=Owl\nperiodMin=300\nperiodMax=300\n");
    controller.LoadAmbient("data/maps/9/sounds.ini");
    ASSERT_EQ(controller.ambient.Count(), 3);
    const char* sections[] = {"Birds", "Include", "Owl"};
    // The [Include] section becomes an entry too, with an empty sound name, and the included
    // file's section follows it.
    const char* sounds[] = {"Birds", "", "Owl"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(controller.ambient.At(i).section, sections[i]);
        EXPECT_STREQ(controller.ambient.At(i).sound, sounds[i]);
    }
    // Equal limits leave one possible interval, whatever is drawn.
    EXPECT_EQ(controller.ambient.At(2).timer.period, 300);
    // Twelve updates: the Owl's 300 ms end on the last one, while Birds needs at least 8000. Names
    // are counted one by one, so the result does not depend on what the Include entry does.
    const std::vector<std::string> played = Run(300);
    EXPECT_EQ(std::count(played.begin(), played.end(), "Owl"), 1);
    EXPECT_EQ(std::count(played.begin(), played.end(), "Birds"), 0);
}

TEST_F(SoundsController, AMissingFileGivesAnEmptyList)
{
    controller.LoadAmbient("data/maps/8/sounds.ini");
    EXPECT_EQ(controller.ambient.Count(), 0);
    // A null path is accepted like a missing file and leaves nothing to play in the 40 updates
    // below.
    controller.LoadAmbient(nullptr);
    EXPECT_EQ(controller.ambient.Count(), 0);
    EXPECT_TRUE(Run(1000).empty());
}

} // namespace

// The fireworks show: launches in turn every delay, cycles, the soft end, the boom from 1.5 s
// on, the rockets' paths from the silent random stream, a show without rockets and the rockets'
// count held at 10,000.
#include "core/anim/sndSettings.h"
#include "core/util/Random.h"
#include "gameFxKit.h"

#include <memory>

namespace {

using namespace gamefxtest;
using FxManager::cBezierPyro;
using FxManager::cFireWorks;

// Plays the fireworks show in fixed steps of 0.025 s and reads off what it did. Each test writes a
// section with its own rocket and cycle counts, loads a show from it and steps it, so a moment in
// the show is a number of steps. Launches are counted from the restarts the fake particle
// instances record, booms come from the captured sound calls, and paths are worked out again from
// a copy of the random state. The fake instances stay alive until a test says otherwise, which
// decides when a softly stopped show may go idle.
class FireWorksTest : public GameFxTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it fills the particle registry and clears the recorded
        // sound calls.
        GameFxTest::SetUp();
        folder.Write("data/snd/sounds.ini", "[main]\npan_factor=0.5\n");
        sndForgetPanFactor();
        // The silent seed makes the paths repeatable. The game seed is only a marker: a test
        // checks that it is still 99 after the launches.
        Random::gSilentState = 1234;
        Random::gGameState = 99;
    }
    // A show of the given keys (bounds 100, 120).
    std::unique_ptr<cFireWorks> Show(int rockets, int cycles, const char* delay = "0.4")
    {
        folder.Write("data/fx/effects.ini", "[fireWorks]\nboundX=100\nboundY=120\nrocketsCount=" +
                                                std::to_string(rockets) + "\niterationsCount=" +
                                                std::to_string(cycles) + "\ndelay=" + delay + "\n");
        // One test can build several shows, each writing the same path, so the ini files already
        // read are dropped before Load.
        iniFreeAll();
        auto show = std::make_unique<cFireWorks>();
        show->Load("data/fx/effects.ini", "fireWorks");
        return show;
    }
    // Launches of each rocket so far (its restarts).
    static std::vector<size_t> Launches(const cFireWorks& show)
    {
        std::vector<size_t> out;
        // Instance 0 alone is counted, so the number stands for launches and not for launches
        // times instances.
        for (int i = 0; i < show.GetRocketCount(); ++i)
            out.push_back(Instance(show.GetRocket(i))->Named("Restart").size());
        return out;
    }
    // With the default delay of 0.4 s, 16 steps lead from one launch to the next.
    static void Steps(cFireWorks& show, int n)
    {
        for (int i = 0; i < n; ++i)
            show.Update(0.025f);
    }
};

TEST_F(FireWorksTest, RocketsLaunchInTurnAndTheShowEndsSoftlyAfterItsCycles)
{
    auto show = Show(3, 1);
    ASSERT_EQ(show->GetRocketCount(), 3);
    EXPECT_STREQ(show->GetRocket(0)->GetName(), "FireWork");
    EXPECT_EQ(show->Update(0.025f), 0) << "idle";
    show->Start();
    EXPECT_TRUE(show->IsRunning());
    EXPECT_EQ(Launches(*show), (std::vector<size_t>{1, 0, 0})) << "rocket 0 at Start";
    // 15 steps make 0.375 s, one short of the delay. The update made while idle does not count
    // towards it.
    Steps(*show, 15);
    EXPECT_EQ(Launches(*show), (std::vector<size_t>{1, 0, 0})) << "0.375 s";
    // Update answers 1 on the step that reaches the delay and 0 while the show is idle.
    EXPECT_EQ(show->Update(0.025f), 1);
    EXPECT_EQ(Launches(*show), (std::vector<size_t>{1, 1, 0})) << "0.4 s";
    Steps(*show, 16);
    EXPECT_EQ(Launches(*show), (std::vector<size_t>{1, 1, 1})) << "0.8 s";
    // The third delay takes the index from 2 past the last rocket. That completes the only cycle,
    // so the show begins to stop and rocket 0 is not launched again.
    Steps(*show, 16);
    EXPECT_EQ(Launches(*show), (std::vector<size_t>{1, 1, 1})) << "1.2 s: the index wraps";
    EXPECT_EQ(show->GetState(), FxManager::FireWorksState::Stopping) << "stopping";
    EXPECT_FALSE(show->IsRunning());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(show->GetRocket(i)->GetState(), FxManager::PyroState::Stopping)
            << "rocket " << i << " stops softly";
    // Five more seconds change nothing, because the wait is for the instances to die and not for a
    // time to pass.
    Steps(*show, 200);
    EXPECT_EQ(show->GetState(), FxManager::FireWorksState::Stopping) << "a rocket still burns";
    for (int i = 0; i < 3; ++i)
        SetAlive(show->GetRocket(i), 0);
    show->Update(0.025f);
    EXPECT_EQ(show->GetState(), FxManager::FireWorksState::Idle)
        << "idle once every rocket has stopped";
    EXPECT_TRUE(fxSoundCalls().empty()) << "no launch after 1.5 s";
}

TEST_F(FireWorksTest, BoomFromOneAndAHalfSecondsPannedForTheRelaunchedRocket)
{
    auto show = Show(3, 3);
    show->Start();
    Steps(*show, 63); // 1.575 s: launches at 0, 0.4, 0.8 and 1.2 s
    EXPECT_TRUE(fxSoundCalls().empty()) << "no boom within the first 1500 ms";
    // Read before the next step, since the relaunch writes a new path over this one. Record 1 ends
    // at the burst point.
    const float burstX = show->GetRocket(1)->GetPath()[1].end.x;
    show->Update(0.025f); // 1.6 s: rocket 1 again
    ASSERT_EQ(fxSoundCalls().size(), 1u);
    const float lastX = show->GetRocket(1)->GetPosition().x; // not moved by the relaunch yet
    EXPECT_NEAR(lastX, burstX, 1.0f) << "where it burst";
    EXPECT_EQ(fxSoundCalls()[0].name, "FireWorksBoom");
    EXPECT_EQ(fxSoundCalls()[0].volume, 1.0f);
    EXPECT_EQ(fxSoundCalls()[0].frequency, -1.0f);
    EXPECT_EQ(fxSoundCalls()[0].pan, sndPanForX(int(lastX)));
    // Without this the pan check above would also pass if both sides were 0.
    EXPECT_NE(fxSoundCalls()[0].pan, 0.0f);
    Steps(*show, 16 * 5); // launches at 2.0, 2.4, 2.8 and 3.2 s; at 3.6 s the third cycle ends
    EXPECT_EQ(fxSoundCalls().size(), 5u) << "one boom with every later launch";
    EXPECT_EQ(show->GetState(), FxManager::FireWorksState::Stopping);
}

TEST_F(FireWorksTest, PathsComeFromTheSilentStream)
{
    auto show = Show(3, 1);
    // Copied once the show is loaded, so only the draws made by launches have to match.
    uint32_t silent = Random::gSilentState;
    show->Start();
    Steps(*show, 32);
    for (int i = 0; i < 3; ++i) {
        // The order of the draws matters: start y, start x, burst y, burst x. Separate declarators
        // are evaluated left to right; inside one expression the order would not be fixed.
        const float r1 = float(Random::Step(silent)), r2 = float(Random::Step(silent));
        const float r3 = float(Random::Step(silent)), r4 = float(Random::Step(silent));
        // A draw of 16384 is half the range: start y is 648 - 137.5 = 510.5, start x 100 + 412 =
        // 512 and burst y 120 + 137.5 = 257.5.
        const float startY = (768.0f - 120.0f) - 275.0f * r1 / 32768.0f;
        const float startX = 100.0f + (1024.0f - 200.0f) * r2 / 32768.0f;
        const float burstY = 120.0f + 275.0f * r3 / 32768.0f;
        const float burstX = 100.0f + (1024.0f - 200.0f) * r4 / 32768.0f;
        // The control point lies 40% of the way from the burst back to the start: from 512 to 200
        // it is 312 * 0.4 + 200 = 324.8.
        const float controlX = (startX - burstX) * 0.4f + burstX;
        const cBezierPyro* rocket = show->GetRocket(i);
        ASSERT_EQ(rocket->GetPathCount(), 3) << i;
        const sBezierRecord* path = rocket->GetPath();
        // Record 0 places the rocket at its start, record 1 curves up to the burst, and record 2
        // stays there.
        const float expected[3][4] = {{0, 0, startX, startY},
                                      {controlX, burstY, burstX, burstY},
                                      {burstX, burstY, burstX, burstY}};
        for (int r = 0; r < 3; ++r) {
            EXPECT_FLOAT_EQ(path[r].control.x, expected[r][0]) << i << "/" << r;
            EXPECT_FLOAT_EQ(path[r].control.y, expected[r][1]) << i << "/" << r;
            EXPECT_FLOAT_EQ(path[r].end.x, expected[r][2]) << i << "/" << r;
            EXPECT_FLOAT_EQ(path[r].end.y, expected[r][3]) << i << "/" << r;
        }
        EXPECT_EQ(const_cast<cBezierPyro*>(rocket)->GetDuration(), 2400);
    }
    EXPECT_EQ(Random::gSilentState, silent) << "four draws per launch";
    EXPECT_EQ(Random::gGameState, 99u) << "the game stream does not move";
}

TEST_F(FireWorksTest, StartIsRefusedWhileRunningAndAcceptedWhileStopping)
{
    auto show = Show(3, 1);
    show->Start();
    show->Start();
    EXPECT_EQ(Launches(*show), (std::vector<size_t>{1, 0, 0})) << "one launch";
    Steps(*show, 16);
    show->Stop(false);
    EXPECT_EQ(show->GetState(), FxManager::FireWorksState::Stopping);
    // A start while stopping begins again at rocket 0, although rocket 1 was the last one
    // launched.
    show->Start();
    EXPECT_EQ(show->GetState(), FxManager::FireWorksState::Running);
    EXPECT_EQ(Launches(*show), (std::vector<size_t>{2, 1, 0})) << "rocket 0 again";
    // A hard stop goes straight to idle, even though the fake instances are still alive.
    show->Stop(true);
    EXPECT_EQ(show->GetState(), FxManager::FireWorksState::Idle);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(show->GetRocket(i)->IsStopped(true)) << i;
    show->Render();
    EXPECT_TRUE(Instance(show->GetRocket(0))->Named("Render").empty()) << "idle draws nothing";
}

// The count is held where it is read: a damaged one does not ask for billions of rockets.
TEST_F(FireWorksTest, TheRocketsCountIsHeldAt10000)
{
    const struct {
        // The lowest int is written as a subtraction because 2147483648 does not fit in an int.
        // Negative counts become 0.
        int count, made;
    } rows[] = {{-2147483647 - 1, 0}, {-1, 0}, {10000, 10000}, {10001, 10000}};
    for (const auto& row : rows) {
        auto show = Show(row.count, 1);
        EXPECT_EQ(show->GetRocketCount(), row.made) << row.count;
    }
}

TEST_F(FireWorksTest, ShowWithoutRocketsEndsAtItsFirstDelay)
{
    auto show = Show(0, 3);
    EXPECT_EQ(show->GetRocketCount(), 0);
    show->Start();
    EXPECT_TRUE(show->IsRunning());
    // The delay is still waited for without rockets: 15 steps leave the show running and the 16th
    // ends it, with two of its three cycles unused.
    Steps(*show, 15);
    EXPECT_TRUE(show->IsRunning());
    EXPECT_EQ(show->Update(0.025f), 1);
    EXPECT_EQ(show->GetState(), FxManager::FireWorksState::Idle)
        << "idle at once, nothing launched";
    EXPECT_EQ(show->Update(0.025f), 0);
    show->Render();
}

} // namespace

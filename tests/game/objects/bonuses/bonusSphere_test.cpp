// Bonus spheres and ice statues: a sphere's use fills the bonus charge and it regrows; the
// statues' prize drawn from the game stream at the second break, given at the third.
#include "game/objects/economyTestKit.h"

#include "core/util/Random.h"
#include "game/model/cBonusController.h"
#include "game/objects/bonuses/cBonusIceStatue.h"
#include "game/objects/bonuses/cBonusRespawn.h"
#include "game/rules/cBalance.h"

namespace {

// The game stream set so that its next draw is r.
void sphereTestNextDraw(int32_t r)
{
    // The generator's multiplier inverted modulo 2^32 (Newton's iteration).
    uint32_t inverse = 214013u;
    // Since an odd number squared is 1 modulo 8, the start value is already a right inverse in its
    // low 3 bits. A pass doubles the right bits: 6, 12, 24, 48. The fourth pass thus covers the 32
    // bits and the fifth leaves the value as it is.
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 214013u * inverse;
    // The draw is read from the bits from 16 up, so r goes there and the low half stays 0. r has
    // to lie in 0 to 32767, the range of a draw.
    const uint32_t next = static_cast<uint32_t>(r) << 16;
    // One step of the generator is state * 214013 + 2531011, so going back takes the addend off
    // first and then multiplies by the inverse. Unsigned wrap-around does the modulo.
    Random::gGameState = (next - 2531011u) * inverse;
}

// Fixture that puts a balance and a bonus controller of its own behind the globals, so the charge
// a sphere fills can be read straight from the controller.
class BonusSphereTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // Posted and Last read from the recorder, so the event types these tests ask for are
        // subscribed before an object is loaded.
        for (int type :
             {GameEvent::FoundEmpty, GameEvent::IceStatueBroken, GameEvent::RespawnBonusUsed})
            registry.Subscribe(type, &recorder);
        balance.bonusMaxTime = 60000;
        // gBalance will point into this fixture, which dies with the test, so the former pointer
        // is kept for TearDown to put back.
        savedBalance = gBalance;
        gBalance = &balance;
        bonus = std::make_unique<Game::cBonusController>();
        gBonusController = bonus.get();
    }
    void TearDown() override
    {
        // The map goes first, while the controller and the balance are still there for its
        // objects. The global controller pointer is cleared before the controller itself is freed.
        cMap::Destroy();
        gBonusController = nullptr;
        bonus.reset();
        gBalance = savedBalance;
        EconomyTest::TearDown();
    }
    // A take by the worker carried to the end of the operation (the game stream set to draw
    // next at the arrival, from 0 up).
    void UseUp(Map::cSubjectObject* subject, int32_t nextDraw = -1)
    {
        // A fatal assertion in a helper leaves just the helper. The calling test goes on, and its
        // own checks then fail as well.
        ASSERT_TRUE(subject->OnClick(true));
        subject->RequestWorkers();
        ASSERT_EQ(worker->target, subject->id);
        // Set between the order and the arrival, so that draws made while ordering cannot use up
        // the chosen value. With the default of -1 the stream is left as it is.
        if (nextDraw >= 0)
            sphereTestNextDraw(nextDraw);
        worker->ResetAction(); // GameEvent::PersonArrived at the subject
        RunUntil([&] { return subject->operation.state == Game::OperationState::Finished; }, 5000);
        // One more step after the operation has finished, so that the checks see the subject after
        // an update in that state.
        gMap->Update(25);
    }
    Game::cBalance balance;
    Game::cBalance* savedBalance = nullptr;
    std::unique_ptr<Game::cBonusController> bonus;
};

TEST_F(BonusSphereTest, AUseFillsTheChargeAndTheSphereRegrows)
{
    ClearLevelAndWorker();
    auto* sphere = Load<Map::cBonusRespawn>("Sphere1", "bonusrespawn", "sphere",
                                            "x=600\ny=400\nsupportY=30\ngrowingPeriod=10000\n"
                                            "Person_Get_Resource_Time=1000\n",
                                            20);
    EXPECT_TRUE(sphere->IsOperable());
    EXPECT_STREQ(sphere->GetHint(), "#BONUS_RESPAWN_HINT");
    // Partly filled at the start, so the 60000 expected below can come neither from an untouched
    // charge nor from a plain addition, which would give 61000.
    bonus->charge.value = 1000;
    UseUp(sphere);
    EXPECT_EQ(sphere->sphereState, Map::SphereState::Regrowing);
    EXPECT_EQ(bonus->charge.value, 60000) << "the balance's BonusMaxTime";
    const Game::cEvent* used = Last(GameEvent::RespawnBonusUsed);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->nameId, sphere->nameId);
    EXPECT_EQ(used->param0, 1);
    EXPECT_EQ(used->x, 600);
    ASSERT_EQ(Effects("BonusRespawnUse").size(), 1u);
    EXPECT_EQ(Effects("BonusRespawnUse")[0]->layer, sphere->layer + 2);

    EXPECT_EQ(sphere->GetOperationStatus(), Map::OperationStatus::Busy);
    EXPECT_FALSE(sphere->IsOperable());
    ClearWorkers();
    EXPECT_FALSE(sphere->OnClick(true)) << "no use while regrowing";
    // The condition is never true, so this runs the whole 5000 ms, half of growingPeriod. The
    // tolerance of 0.01 stands for 100 ms and takes in the step UseUp ran after the finish.
    Play([] { return false; }, 5000);
    float fraction = 0.0f;
    bool shown = false;
    sphere->GetProgress(nullptr, &fraction, &shown);
    EXPECT_TRUE(shown);
    EXPECT_NEAR(fraction, 0.5f, 0.01f);

    // The other half of the 10000 ms. It may come out one 25 ms step off, because regrowing had
    // already begun inside UseUp.
    int ms = Play([&] { return sphere->sphereState != Map::SphereState::Regrowing; }, 10000);
    EXPECT_NEAR(ms, 5000, 25);
    EXPECT_EQ(sphere->sphereState, Map::SphereState::Reappearing);
    EXPECT_EQ(sphere->GetOperationStatus(), Map::OperationStatus::Busy);
    ms = Play([&] { return sphere->sphereState != Map::SphereState::Reappearing; }, 3000);
    EXPECT_EQ(ms, 1000);
    EXPECT_EQ(sphere->sphereState, Map::SphereState::Ready);
    EXPECT_NE(sphere->GetOperationStatus(), Map::OperationStatus::Busy);
    // Growing back posts no second event: the one from the use is still alone.
    EXPECT_EQ(Posted({GameEvent::RespawnBonusUsed}).size(), 1u);
}

TEST_F(BonusSphereTest, ThePrizeDrawOfTheSecondStatue)
{
    struct Case {
        int32_t r;
        bool wins;
    };
    // The two ends of the range and the two values next to the limit. Winning from 28509 up leaves
    // 4259 of 32768 values, about 13 percent.
    const Case cases[] = {{0, false}, {28508, false}, {28509, true}, {32767, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(Map::statueDrawWins(c.r), c.wins) << c.r;
        sphereTestNextDraw(c.r);
        EXPECT_EQ(Random::Step(Random::gGameState), c.r) << "the stream set up";
    }
}

TEST_F(BonusSphereTest, ThreeStatuesBrokenInTurnGiveOnePrize)
{
    struct Case {
        int32_t secondDraw;
        std::vector<int> events; // 137 or 199 per statue, in order
    };
    // 199 marks the statue with the prize. A draw of 28509 wins at the second statue, so the third
    // is empty; 28508 loses there and the third gives the prize without a winning draw.
    const Case cases[] = {{28509, {137, 199, 137}}, {28508, {137, 137, 199}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondDraw);
        ClearLevelAndWorker();
        recorder.events.clear();
        std::vector<Map::cBonusIceStatue*> statues;
        // The three statues are loaded before the first is broken, because loading a statue sets
        // sBrokenCount back to 0, as the next test shows.
        for (int i = 0; i < 3; ++i)
            statues.push_back(Load<Map::cBonusIceStatue>(
                "Statue" + std::to_string(i + 1), "bonusicestatue", "icestatue",
                "x=" + std::to_string(500 + 50 * i) +
                    "\ny=400\nsupportY=30\nPerson_Repair_Time=800\nPerson_Get_Resource_Time=300\n",
                20 + i));
        for (int i = 0; i < 3; ++i) {
            UseUp(statues[i], i == 1 ? c.secondDraw : 0); // 0 would win nothing anywhere
            EXPECT_EQ(Map::cBonusIceStatue::sBrokenCount, i + 1);
            EXPECT_TRUE(statues[i]->closed);
            EXPECT_FALSE(statues[i]->HasFlag(Map::OBJECT_CLICKABLE));
            // Slot 1 shows a broken statue with the prize, slot 2 an empty one.
            EXPECT_EQ(statues[i]->currentAnim, statues[i]->hasPrize ? 1 : 2);
            ClearWorkers();
        }
        EXPECT_EQ(Posted({GameEvent::FoundEmpty, GameEvent::IceStatueBroken}), c.events);
        // Both times are given in the keys, 800 and 300, so the value tells which one the break
        // used.
        const Game::cEvent* started = Last(GameEvent::TimedWorkStarted);
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(started->param0, 800) << "the break's own time";
    }
}

TEST_F(BonusSphereTest, AStatueIsCountedOnceAndTheCounterStartsAgainWithTheLevel)
{
    ClearLevelAndWorker();
    auto* statue = Load<Map::cBonusIceStatue>("Statue1", "bonusicestatue", "icestatue",
                                              "x=500\ny=400\nsupportY=30\nPerson_Repair_Time=800\n",
                                              20);
    UseUp(statue);
    EXPECT_EQ(Map::cBonusIceStatue::sBrokenCount, 1);
    // The statue is already broken and closed, so another arrival must not count it again.
    statue->OnWorkerArrived(-1);
    EXPECT_EQ(Map::cBonusIceStatue::sBrokenCount, 1) << "a refused arrival";
    // Set by hand so that the load below has a flag to reset as well as a count.
    Map::cBonusIceStatue::sPrizeGiven = true;
    auto* next = Load<Map::cBonusIceStatue>("Statue2", "bonusicestatue", "icestatue", "x=700\n", 21);
    EXPECT_EQ(Map::cBonusIceStatue::sBrokenCount, 0);
    EXPECT_FALSE(Map::cBonusIceStatue::sPrizeGiven);
    EXPECT_EQ(next->statueState, Map::StatueState::Whole);

    gResourceStore = nullptr;
    EXPECT_EQ(next->TryStartOperation(true), Map::StartAnswer::Refused) << "no store";
    // The store is put back for whatever still uses it. The check before it is a non-fatal one, so
    // this line is reached even when that check fails.
    gResourceStore = &store;
}

} // namespace

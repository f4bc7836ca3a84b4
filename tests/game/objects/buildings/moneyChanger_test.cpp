// The money changer: an exchange from the order to the resource reaching the store, the one
// exchange it may allow, and the merchant's idle play with its random periods.
#include "game/objects/economyTestKit.h"

#include "core/util/Random.h"
#include "core/util/dbgLog.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/buildings/cMoneyChanger.h"

namespace {

// Follows an exchange from the click, through the operations queue and the worker's trip, to the
// store, and checks the merchant's idle animation against predicted random draws. LoadChanger
// builds the merchant, and Exchange plays an accepted order until the worker turns for home,
// leaving the arrival there to the test. The queue and both random streams are globals: the
// fixture installs its own queue and puts the saved stream states back afterwards. Walks are
// replaced by setting the position and calling ResetAction, which makes the worker act on its
// arrival.
class MoneyChangerTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        gOperationsQueue = &queue;
        registry.Subscribe(GameEvent::MoneyExchanged, &recorder);
        // Three different lengths, so a timer period alone tells which animation was chosen.
        AddAnimations({{"Merchant_Idle", 400}, {"Merchant_Count", 900}, {"Merchant_Bow", 1300}});
        // Saved because the idle test overwrites the game stream and loading or playing a merchant
        // draws from the streams; otherwise later tests would depend on this one.
        savedStates[0] = Random::gGameState;
        savedStates[1] = Random::gSilentState;
    }
    void TearDown() override
    {
        Random::gGameState = savedStates[0];
        Random::gSilentState = savedStates[1];
        // The map's objects are destroyed while the queue is still reachable through its global
        // pointer.
        cMap::Destroy();
        gOperationsQueue = nullptr;
        EconomyTest::TearDown();
    }
    // The extra lines come last in the section, after the defaults: 7 Gold for 4 Food, with 500 ms
    // of work.
    Map::cMoneyChanger* LoadChanger(const std::string& extra = "")
    {
        return Load<Map::cMoneyChanger>("Changer1", "moneyChanger", "merchant",
                                        "x=600\ny=400\nresource=Gold\nresourceValue=7\n"
                                        "Person_Get_Resource_Time=500\n"
                                        "Person_Get_Resource_Time_Food=4\n"
                                        "anim0=Merchant_Idle\nanim1=Merchant_Count\n"
                                        "anim2=Merchant_Bow\n" +
                                            extra,
                                        5);
    }
    // An order, the worker sent from home and arriving; the exchange worked through until the
    // worker walks home.
    void Exchange(Map::cMoneyChanger* changer)
    {
        ASSERT_TRUE(changer->OnClick(true));
        queue.Add(changer->id, false, false); // as the model does with an accepted order
        // The update is what picks the worker and sends it out; Add alone only puts the order in
        // line.
        queue.Update();
        ASSERT_EQ(worker->target, changer->id);
        worker->SetPosition(gPointF{560, 400});
        worker->ResetAction(); // at the merchant
        // The operation is idle again once the work is done, but the worker still carries the
        // resource.
        Play([&] { return changer->operation.state == Game::OperationState::Idle; }, 2000);
        ASSERT_EQ(worker->state, Map::PersonState::WalkingHome);
    }
    // A game-stream state whose next draw gives the idle multiplier (0..5).
    static uint32_t StateForMultiplier(int multiplier)
    {
        // Tries seeds in turn and returns the state before the draw, so the caller's next draw
        // gives the wanted value. Only 0 to 5 can be found; any other argument would never match
        // and the loop would not end.
        for (uint32_t seed = 1;; ++seed) {
            uint32_t state = seed;
            // Scales a draw below 32768 to 0..5 by integer division: 16384 * 6 / 32768 = 3, and
            // 32767 gives 5. Step changes its argument, so it works on a copy.
            if (Random::Step(state) * 6 / 32768 == multiplier)
                return seed;
        }
    }

    Game::cOperationsQueue queue;
    uint32_t savedStates[2] = {};
};

TEST_F(MoneyChangerTest, TheExchangedResourceReachesTheStoreWithTheWorkerHome)
{
    ClearLevel();
    worker = AddWorker(10, 100, 340, true); // inside the barn
    Map::cMoneyChanger* changer = LoadChanger();
    EXPECT_EQ(changer->resourceKind, ResourceKind::Gold);
    EXPECT_EQ(changer->amount, 7);
    EXPECT_FALSE(changer->isOnlyOneExchange);
    // Exactly the price of 4 Food, and 1 Gold so that a delivery shows as an addition, not an
    // overwrite.
    store.amounts = Game::cResources{{0, 4, 0, 1}};

    ASSERT_TRUE(changer->OnClick(true));
    EXPECT_EQ(store.amounts[ResourceKind::Food], 0) << "the order takes the cost of kind 1";
    EXPECT_EQ(changer->operation.kind, OperationKind::GetResource);
    EXPECT_TRUE(changer->operation.deliver);
    EXPECT_EQ(changer->operation.walkAction, 3);
    EXPECT_EQ(changer->operation.workAction, 14);
    EXPECT_EQ(changer->operation.releaseMode, 3);
    queue.Add(changer->id, false, false); // as the model does with an accepted order
    queue.Update();
    EXPECT_EQ(worker->target, changer->id) << "sent from home";

    worker->SetPosition(gPointF{560, 400}); // walked to the merchant
    worker->ResetAction();
    EXPECT_EQ(worker->GetCargo().kind, ResourceKind::Gold);
    EXPECT_EQ(worker->GetCargo().amount, 7);
    const Game::cEvent* traded = Last(GameEvent::MoneyExchanged);
    ASSERT_NE(traded, nullptr);
    EXPECT_EQ(traded->x, 600);
    EXPECT_EQ(traded->y, 400);
    EXPECT_EQ(mapPlayedSounds(), std::vector<std::string>{"MerchantTrade"});
    // The worker already holds the 7 Gold and the trade event is out, but the store changes only
    // once the worker is home: 1 + 7 = 8.
    EXPECT_EQ(store.amounts[ResourceKind::Gold], 1) << "not yet";

    Play([&] { return changer->operation.state == Game::OperationState::Idle; }, 2000);
    EXPECT_EQ(worker->state, Map::PersonState::WalkingHome);
    EXPECT_EQ(worker->target, barn->id);
    worker->ResetAction(); // home
    EXPECT_EQ(store.amounts[ResourceKind::Gold], 8);
    EXPECT_FALSE(changer->closed);
}

TEST_F(MoneyChangerTest, OnlyOneExchangeRefusesTheSecondOrder)
{
    for (const bool onlyOne : {false, true}) {
        SCOPED_TRACE(onlyOne ? "isOnlyOneExchange=1" : "no limit");
        ClearLevel();
        worker = AddWorker(10, 100, 340, true);
        Map::cMoneyChanger* changer =
            LoadChanger(std::string("isOnlyOneExchange=") + (onlyOne ? "1" : "0") + "\n");
        // Enough for two exchanges at 4 each, so a refusal of the second cannot come from a lack
        // of Food. The store ends at 8 - 4 - 4 = 0, or at 4 when the second is refused.
        store.amounts = Game::cResources{{0, 8, 0, 0}};
        Exchange(changer);
        worker->ResetAction();
        // Frees the worker and puts it back at home, so that closed is the only thing left to
        // refuse the second click.
        ClearWorkers();
        worker->atHome = true;
        EXPECT_EQ(changer->closed, onlyOne);
        EXPECT_EQ(changer->OnClick(true), !onlyOne);
        EXPECT_EQ(store.amounts[ResourceKind::Food], onlyOne ? 4 : 0);
    }
}

TEST_F(MoneyChangerTest, TheOrderNeedsAStoreAndTheCostOfKindOne)
{
    ClearLevel();
    worker = AddWorker(10, 100, 340, true);
    Map::cMoneyChanger* changer = LoadChanger();
    store.amounts = Game::cResources{{0, 3, 0, 0}};
    EXPECT_EQ(changer->TryStartOperation(true), Map::StartAnswer::Refused);
    Game::cResources gain;
    Game::cResources cost;
    // Gain and cost are filled in although 3 Food cannot pay 4, and null is accepted for the part
    // not wanted.
    EXPECT_FALSE(changer->GetOperationCost(&gain, &cost, nullptr));
    EXPECT_EQ(gain[ResourceKind::Gold], 7);
    EXPECT_EQ(cost[ResourceKind::Food], 4);
    gResourceStore = nullptr;
    EXPECT_EQ(changer->TryStartOperation(true), Map::StartAnswer::Refused) << "no store";
    gResourceStore = &store;
    // Neither refusal may leave the operation half started.
    EXPECT_EQ(changer->operation.state, Game::OperationState::Idle);
    EXPECT_TRUE(changer->WantsWorkerFromHome());
    EXPECT_TRUE(changer->IsExchange());
    EXPECT_TRUE(changer->IsOperable());
    // Non-null starting values prove that all three keys are set to null, not merely left alone.
    const char* keys[3] = {"x", "x", "x"};
    changer->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[0], nullptr);
    EXPECT_EQ(keys[1], nullptr);
    EXPECT_EQ(keys[2], nullptr);
    char script[64] = "x";
    changer->GetChildScriptIni(script, sizeof(script));
    EXPECT_STREQ(script, "data/bonus/icons.ini");
}

TEST_F(MoneyChangerTest, IdlePlayTakesItsFirstMultiplierFromTheGameStreamThenSilently)
{
    for (int multiplier : {0, 3, 5}) {
        SCOPED_TRACE(multiplier);
        ClearLevel();
        const uint32_t game = StateForMultiplier(multiplier);
        // Set before the merchant is loaded, because loading makes the first draw.
        Random::gGameState = game;
        const uint32_t silent = Random::gSilentState;
        // Opened before loading too, so that the draw made there lands in the log.
        dbgLogOpen("log.txt");
        dbgLogEnable();
        Map::cMoneyChanger* changer = LoadChanger();
        uint32_t expectedGame = game;
        Random::Step(expectedGame);
        EXPECT_EQ(Random::gGameState, expectedGame) << "one draw of the game stream";
        EXPECT_EQ(Random::gSilentState, silent);
        // The pause is the idle animation's length times the multiplier: 0, 1200 or 2000 ms for 0,
        // 3 and 5.
        EXPECT_EQ(changer->idleTimer.period, 400 * multiplier);
        EXPECT_FALSE(changer->idleTimer.IsStopped());
        EXPECT_EQ(changer->currentAnim, 0);

        // The action: slot 2 when bit 30 of the silent stream's next state is set, else 1.
        uint32_t next = Random::gSilentState;
        // Predicts the draw on a copy, leaving the real stream for the merchant to advance.
        Random::Step(next);
        const int action = (next & (1u << 30)) ? 2 : 1;
        // Counts time in 25 ms steps until the idle animation ends. The 3000 ms bound is above the
        // longest pause of 2000.
        const int ms = [&] {
            int run = 0;
            while (changer->currentAnim == 0 && run < 3000) {
                changer->UpdateAnimation(25);
                run += 25;
            }
            return run;
        }();
        EXPECT_EQ(ms, multiplier == 0 ? 25 : 400 * multiplier) << "0: at the next update";
        EXPECT_EQ(changer->currentAnim, action);
        EXPECT_EQ(changer->idleTimer.period, action == 2 ? 1300 : 900);
        // Choosing the action costs exactly one silent draw; a second would leave the stream past
        // the predicted state.
        EXPECT_EQ(Random::gSilentState, next);

        // Back to idle with a silent multiplier.
        uint32_t silentNext = Random::gSilentState;
        // Predicted before the action plays out, as its end is when the merchant draws the next
        // pause.
        const int silentMultiplier = Random::Step(silentNext) * 6 / 32768;
        for (int run = 0; changer->currentAnim != 0 && run < 3000; run += 25)
            changer->UpdateAnimation(25);
        EXPECT_EQ(changer->currentAnim, 0);
        EXPECT_EQ(changer->idleTimer.period, 400 * silentMultiplier);
        EXPECT_EQ(Random::gSilentState, silentNext);
        EXPECT_EQ(Random::gGameState, expectedGame) << "the game stream untouched";
        dbgLogClose();
        const std::string log = work.Read("log.txt");
        const size_t first = log.find("[Random - get ]");
        EXPECT_NE(first, std::string::npos) << log;
        // The silent stream has been drawn from twice by now, so a single entry also shows that
        // silent draws are not logged.
        EXPECT_EQ(log.find("[Random", first + 1), std::string::npos) << "one logged draw";
    }
}

} // namespace

// The big wolf: its orders (work orders, the click sound, the hunger paused and let run on by a
// cancel, the order it cannot pay), the feedings that move its stages with GameEvent::BigWolfFed
// and GameEvent::BigWolfStep, hunger that drops it back, eat periods of 0, the closing sequence
// without orders, the catch at the second support point with GameEvent::WolfCaught, and the idle
// cycles of stages 0, 1 and 3.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/objects/creatures/wild/cBigWolf.h"

namespace {

using Map::BigWolfStage;
using Map::cBigWolf;

// Slot lengths of the wolf's pictures (ms).
constexpr int kWolfHungryMs = 1200;
// The lengths are whole multiples of the 25 ms step, so the times Play returns match them without
// rounding. No two of these constants are equal, so a timer set from the wrong slot would show.
constexpr int kWolfFidgetMs = 600;
constexpr int kWolfFedMs = 800;
constexpr int kWolfFed2Ms = 700;
constexpr int kWolfStaggerMs = 1000;
constexpr int kWolfSinkMs = 900;
constexpr int kWolfFallMs = 1100;
constexpr int kWolfCaughtMs = 500;

// One worker serves all orders here, so he has to be brought home between two of them; Feed does
// this, and tests that call Order do it themselves when they go on.
class BigWolfTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        AddAnimations({{"W_Hungry", kWolfHungryMs}, {"W_Fidget", kWolfFidgetMs},
                       {"W_Fed", kWolfFedMs},       {"W_FedIdle", 1000},
                       {"W_Fed2", kWolfFed2Ms},     {"W_Fed2Idle", 1100},
                       {"W_Stagger", kWolfStaggerMs}, {"W_Sink", kWolfSinkMs},
                       {"W_Fall", kWolfFallMs},     {"W_Tame", 1200},
                       {"W_Caught", kWolfCaughtMs}});
        for (int type : {GameEvent::BigWolfFed, GameEvent::BigWolfStep, GameEvent::WolfCaught})
            registry.Subscribe(type, &recorder);
        worker = AddWorker(10, 300, 400, true);
        store.amounts = Game::cResources{{5, 50, 0, 0}};
    }
    // At (400, 300), fed with Food 2, 3 and 4 (OperationKind::Repair, Upgrade, Upgrade2), caught
    // for 1 (OperationKind::GetResource), with two support points.
    cBigWolf* Wolf(const std::string& keys = "eat1period=8000\neat2period=6000\n", int id = 30)
    {
        // The eat periods are in the default argument and not among the fixed keys, so a caller
        // that gives its own keys gets periods of 0 unless it names them.
        return Load<cBigWolf>(
            "Wolf1", "bigwolf", "bigwolf",
            "x=400\ny=300\nanim4=W_Hungry\nanim5=W_Fidget\nanim6=W_Fed\nanim7=W_FedIdle\n"
            "anim8=W_Fed2\nanim9=W_Fed2Idle\nanim10=W_Stagger\nanim11=W_Sink\nanim12=W_Fall\n"
            "anim13=W_Tame\nanim14=W_Caught\nsupportsAmount=2\nsupportX=-50\nsupportY=30\n"
            "support1X=50\nsupport1Y=30\nPerson_Repair_Time=1000\nPerson_Repair_Time_Food=2\n"
            "Person_Uprade_Time=1000\nPerson_Uprade_Time_Food=3\nPerson_Uprade2_Time=1000\n"
            "Person_Uprade2_Time_Food=4\nPerson_Get_Resource_Time=1000\n"
            "Person_Get_Resource_Time_Food=1\n" +
                keys,
            id);
    }
    // The player's order, the worker sent and arrived; the worker free at home again when the
    // work is over.
    void Order(cBigWolf* wolf)
    {
        // Order leaves the work running: the click starts the order, RequestWorkers sends the
        // worker and ResetAction ends his walk, which counts as his arrival. Each step depends on
        // the one before, and the worker must be free at home at the start.
        ASSERT_TRUE(wolf->OnClick(true));
        wolf->RequestWorkers();
        ASSERT_EQ(worker->target, wolf->id);
        worker->ResetAction();
    }
    void Feed(cBigWolf* wolf)
    {
        Order(wolf);
        Play([&] { return wolf->operation.state == Game::OperationState::Idle; });
        // The walk home is not played; the worker is put back by hand so that the next Order can
        // send him again.
        ClearWorkers();
        worker->atHome = true;
    }
    std::vector<int> WolfEvents() const
    {
        // The result holds event numbers in the order they were posted: 250 for BigWolfFed, 252
        // for BigWolfStep and 254 for WolfCaught.
        return Posted({GameEvent::BigWolfFed, GameEvent::BigWolfStep, GameEvent::WolfCaught});
    }
};

TEST_F(BigWolfTest, AnOrderPausesTheHungerAndACancelLetsItRunOn)
{
    cBigWolf* wolf = Wolf();
    EXPECT_EQ(wolf->stage, BigWolfStage::Hungry);
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_HUNGRY);
    EXPECT_EQ(wolf->feedKind, OperationKind::Repair);
    mapPlayedSounds().clear();
    Order(wolf);
    EXPECT_EQ(wolf->operation.kind, OperationKind::Repair);
    EXPECT_EQ(wolf->operation.walkAction, 3);
    EXPECT_EQ(wolf->operation.workAction, 1);
    EXPECT_EQ(wolf->operation.releaseMode, 2);
    EXPECT_EQ(mapSoundCount("Wolf45Click"), 1);
    EXPECT_EQ(mapSoundCount("Wolf45Feed"), 1) << "at the worker's arrival";
    // The order itself pauses the hunger, so the wolf can't drop back a stage while it is being
    // fed. Here the end of the work clears the flag again, now with the period of the new stage.
    EXPECT_TRUE(wolf->hungerTimer.flags & Core::TIMER_PAUSED);
    Play([&] { return wolf->operation.state == Game::OperationState::Idle; });
    ClearWorkers();
    worker->atHome = true;

    EXPECT_EQ(wolf->stage, BigWolfStage::Fed);
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_FED_REACT);
    EXPECT_EQ(wolf->feedKind, OperationKind::Upgrade);
    EXPECT_EQ(wolf->hungerTimer.period, 8000);
    EXPECT_FALSE(wolf->hungerTimer.flags & (Core::TIMER_PAUSED | Core::TIMER_STOPPED));
    ASSERT_EQ(Heard(GameEvent::BigWolfFed).size(), 1u);
    const Game::cEvent fed = Heard(GameEvent::BigWolfFed)[0];
    EXPECT_EQ(fed.nameId, wolf->nameId);
    EXPECT_EQ(fed.typeId, wolf->typeId);
    EXPECT_EQ(fed.subTypeId, wolf->subTypeId);
    EXPECT_EQ(fed.x, 400);
    EXPECT_EQ(fed.y, 300);
    EXPECT_NE(fed.objectId, wolf->id) << "no object id";

    Play([] { return false; }, 3000);
    // If 3000 ms are used up, the pause keeps the value at 3000, and after the cancel 8000 - 3000
    // = 5000 ms are left. The cancel does not start the hunger afresh.
    const int32_t hungry = wolf->hungerTimer.value;
    EXPECT_GE(hungry, 3000);
    Order(wolf);
    EXPECT_EQ(wolf->operation.kind, OperationKind::Upgrade);
    Play([] { return false; }, 200);
    EXPECT_EQ(wolf->hungerTimer.value, hungry) << "paused while the feeding runs";
    wolf->CancelOperation();
    EXPECT_EQ(wolf->operation.state, Game::OperationState::Idle);
    EXPECT_FALSE(wolf->hungerTimer.flags & Core::TIMER_PAUSED);
    mapPlayedSounds().clear();
    EXPECT_EQ(Play([&] { return wolf->stage == BigWolfStage::Hungry; }), 8000 - hungry)
        << "from where it stood";
    EXPECT_EQ(mapSoundCount("Wolf45Unfeed"), 1);
    EXPECT_EQ(wolf->feedKind, OperationKind::Repair);
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_HUNGRY);
    EXPECT_EQ(WolfEvents(), (std::vector<int>{250}));
}

TEST_F(BigWolfTest, AnOrderTheStoreCannotPayIsRefused)
{
    cBigWolf* wolf = Wolf();
    store.amounts = Game::cResources{{3, 1, 0, 0}};
    Game::cResources missing;
    EXPECT_FALSE(wolf->GetOperationCost(nullptr, &missing, nullptr));
    EXPECT_EQ(missing[ResourceKind::Food], 1) << "2 wanted, 1 held";
    EXPECT_EQ(wolf->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(wolf->operation.state, Game::OperationState::Idle);
    // A refused start must leave no trace: had the hunger been paused, there would be no order
    // whose end or cancel lets it run on.
    EXPECT_FALSE(wolf->hungerTimer.flags & Core::TIMER_PAUSED);
    EXPECT_EQ(mapSoundCount("Wolf45Click"), 0);
    EXPECT_FALSE(wolf->OnClick(true));
    EXPECT_EQ(Heard(GameEvent::OrderUnpaid).size(), 1u) << "the click's unpaid refusal";
    EXPECT_EQ(wolf->GetOperationStatus(), Map::OperationStatus::Impossible);

    // The keys are filled with x beforehand, so a null afterwards shows that GetHintKeys wrote it.
    const char* keys[3] = {"x", "x", "x"};
    wolf->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[0], nullptr);
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    EXPECT_EQ(keys[2], nullptr);
}

TEST_F(BigWolfTest, EatPeriodsOfZeroDropItBackAtTheFirstUpdate)
{
    // Without the keys both eat periods are 0, so the hunger runs out in the first update after
    // the feeding. Event 250 is posted all the same.
    cBigWolf* wolf = Wolf("");
    Feed(wolf);
    ASSERT_EQ(wolf->stage, BigWolfStage::Hungry) << "dropped back at once";
    EXPECT_EQ(wolf->feedKind, OperationKind::Repair);
    EXPECT_EQ(WolfEvents(), (std::vector<int>{250}));

    // The stage and feedKind are set by hand as a pair, so the order is the Upgrade that leads
    // from HungryAgain to FedTwice. A period of 0 drops the wolf back again, so HungryAgain is
    // what is seen when the work is over.
    wolf->SetStage(BigWolfStage::HungryAgain, false);
    wolf->feedKind = OperationKind::Upgrade;
    wolf->Update(0);
    Order(wolf);
    ASSERT_TRUE(wolf->operation.state != Game::OperationState::Idle);
    Play([&] { return wolf->operation.state == Game::OperationState::Idle; });
    EXPECT_EQ(wolf->stage, BigWolfStage::HungryAgain) << "stage 3 for one update only";
    EXPECT_EQ(wolf->feedKind, OperationKind::Upgrade);
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_FED_IDLE);
}

TEST_F(BigWolfTest, TheThirdFeedingRunsTheClosingSequenceWithoutOrdersAndTheCatchEndsIt)
{
    cBigWolf* wolf = Wolf();
    Map::cObject* child = new Map::cObject();
    child->id = 40;
    child->parentId = wolf->id;
    gMap->AddObject(child);
    wolf->SetStage(BigWolfStage::FedTwice, false);
    wolf->feedKind = OperationKind::Upgrade2;
    Order(wolf);
    EXPECT_EQ(wolf->operation.kind, OperationKind::Upgrade2);
    mapPlayedSounds().clear();
    Play([&] { return wolf->stage == BigWolfStage::Stagger; });
    // The third feeding posts 250 first and 252 after it; feedKind keeps Upgrade2 until the wolf
    // waits for the catch.
    EXPECT_EQ(WolfEvents(), (std::vector<int>{250, 252}));
    EXPECT_EQ(wolf->feedKind, OperationKind::Upgrade2);
    EXPECT_TRUE(wolf->closed);
    EXPECT_TRUE(child->IsHidden());
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_CLOSING);
    EXPECT_FALSE(wolf->fadeTimer.IsStopped());
    EXPECT_EQ(wolf->fadeTimer.period, 1000);
    EXPECT_FALSE(wolf->WantsWorkerFromHome());
    Play([&] { return wolf->operation.state == Game::OperationState::Idle; });
    ClearWorkers();
    worker->atHome = true;

    const struct {
        BigWolfStage stage;
        int slot;
        int ms;
    } steps[] = {{BigWolfStage::Stagger, 10, kWolfStaggerMs},
                 {BigWolfStage::Sink, 11, kWolfSinkMs},
                 {BigWolfStage::Fall, 12, kWolfFallMs}};
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.stage));
        // The Play to Idle above may have run into the first stage already, while each later stage
        // has just been entered when the loop gets here.
        if (wolf->stage != step.stage)
            Play([&] { return wolf->stage == step.stage; });
        // Time spent in the stage before the measuring starts is read from its timer: if 50 ms
        // have passed, Play gives 950 more and the sum is Stagger's 1000.
        const int entered = wolf->stageTimer.value;
        EXPECT_EQ(wolf->currentAnim, step.slot);
        EXPECT_FALSE(wolf->OnClick(true)) << "children hidden: no orders";
        EXPECT_EQ(wolf->operation.state, Game::OperationState::Idle);
        EXPECT_EQ(Play([&] { return wolf->stage != step.stage; }) + entered, step.ms);
    }
    EXPECT_EQ(mapSoundCount("Wolf45Fall"), 1);
    EXPECT_EQ(wolf->stage, BigWolfStage::Waiting);
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_WAITING);
    EXPECT_EQ(wolf->feedKind, OperationKind::GetResource);
    // Support point 0 moves from x offset -50 to 50, so the worker is sent to x 450 instead of
    // 350.
    EXPECT_EQ(wolf->GetSupportOffset(0).x, 50) << "the second support point";
    EXPECT_EQ(wolf->GetSupportOffset(0).y, 30);
    EXPECT_FALSE(wolf->closed);
    EXPECT_TRUE(wolf->hungerTimer.flags & Core::TIMER_PAUSED) << "never runs again";

    const int food = store.amounts[ResourceKind::Food];
    Order(wolf);
    EXPECT_EQ(store.amounts[ResourceKind::Food], food - 1) << "the catch's cost";
    EXPECT_EQ(wolf->operation.walkAction, 2);
    EXPECT_EQ(wolf->operation.workAction, 8);
    // The pose, the sound and the closing come with the worker's arrival, before the work time has
    // run.
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_CAUGHT);
    EXPECT_EQ(mapSoundCount("Wolf45Catch"), 1);
    EXPECT_TRUE(wolf->closed);
    const Core::cAnimationPlayer& caught = wolf->anims[Map::WOLF_SLOT_CAUGHT];
    EXPECT_FALSE(caught.flags & Core::ANIM_LOOP);
    EXPECT_TRUE(caught.flags & Core::ANIM_STICK_ON_END);
    Play([&] { return wolf->operation.state == Game::OperationState::Idle; });
    EXPECT_EQ(WolfEvents(), (std::vector<int>{250, 252, 254}));
    EXPECT_EQ(wolf->stage, BigWolfStage::Waiting);
    // These 2000 ms are four times the length of the pose, so a loop or a return to another pose
    // would show; the held time is 500 - 1 = 499.
    Play([] { return false; }, 2000);
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_CAUGHT) << "held";
    EXPECT_EQ(caught.GetTime(), kWolfCaughtMs - 1);
    EXPECT_EQ(WolfEvents().size(), 3u);
}

TEST_F(BigWolfTest, IdleCyclesRestAndGesture)
{
    // A hunger of 100000 ms is far longer than the cycles played here, so no stage change cuts
    // into them.
    cBigWolf* wolf = Wolf("eat1period=100000\neat2period=100000\n");
    const struct {
        BigWolfStage stage;
        int rest, gesture, gestureMs;
        int restMin, restMax;
        int feedLowSounds;
    } cases[] = {
        {BigWolfStage::Hungry, 4, 5, kWolfFidgetMs, 7000, 10000, 0},
        {BigWolfStage::Fed, 7, 6, kWolfFedMs, 4000, 5000, 1},
        {BigWolfStage::FedTwice, 9, 8, kWolfFed2Ms, 4000, 5000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        // With false the stage starts in its resting pose; with true, as in the last test, the
        // reaction comes first.
        wolf->SetStage(c.stage, false);
        mapPlayedSounds().clear();
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(wolf->currentAnim, c.rest);
            const int rest = wolf->idleTimer.period;
            EXPECT_GE(rest, c.restMin);
            EXPECT_LE(rest, c.restMax);
            // The rest is picked from a range and need not be a multiple of 25, so the formula
            // rounds it up to whole steps: 7010 gives 7034 / 25 = 281, and 281 * 25 = 7025.
            EXPECT_EQ(Play([&] { return wolf->currentAnim == c.gesture; }),
                      (rest + 24) / 25 * 25);
            EXPECT_EQ(wolf->idleTimer.period, c.gestureMs);
            Play([&] { return wolf->currentAnim == c.rest; });
        }
        EXPECT_EQ(mapSoundCount("Wolf45FeedLow"), 2 * c.feedLowSounds);
    }
}

// A wolf whose operations are not allowed now.
class RefusingWolf : public cBigWolf {
public:
    bool IsOperationAllowed() override { return false; }
};

TEST_F(BigWolfTest, AReadyStatusBecomesImpossibleWhenTheOperationIsNotAllowed)
{
    EXPECT_EQ(Wolf()->GetOperationStatus(), Map::OperationStatus::Ready)
        << "a free worker, reachable, payable";
    // This wolf is not loaded from keys, so what the status depends on is set by hand: an id of
    // its own, a place the worker can reach and a support point.
    auto* refusing = new RefusingWolf();
    refusing->id = 31;
    refusing->x = 400;
    refusing->y = 300;
    refusing->supports[0] = gPoint{0, 30};
    gMap->AddObject(refusing);
    EXPECT_EQ(refusing->GetOperationStatus(), Map::OperationStatus::Impossible);
    refusing->operation.state = Game::OperationState::Working;
    EXPECT_EQ(refusing->GetOperationStatus(), Map::OperationStatus::Busy) << "other answers stay";
}

TEST_F(BigWolfTest, ItsKeysAndAFedStageReactionFirst)
{
    // The two keys contradict each other on purpose: if isFlipX were the one that counted, the
    // wolf would be flipped.
    cBigWolf* wolf = Wolf("isFlipX=1\nflipX=0\neat1period=8000\neat2period=6000\n");
    EXPECT_FALSE(wolf->isFlipX) << "flipX in place of isFlipX";
    EXPECT_EQ(wolf->eat1period, 8000);
    EXPECT_EQ(wolf->eat2period, 6000);
    EXPECT_TRUE(Wolf("flipX=1\n", 31)->isFlipX);
    EXPECT_TRUE(wolf->WantsWorkerFromHome());

    wolf->SetStage(BigWolfStage::FedTwice, true);
    EXPECT_EQ(wolf->currentAnim, Map::WOLF_SLOT_FED2_REACT);
    // The reaction runs for the length of its own slot, 700 ms or 28 steps, and then gives way to
    // the idle pose; the stage stays the same.
    EXPECT_EQ(wolf->reactTimer.period, kWolfFed2Ms);
    EXPECT_EQ(Play([&] { return wolf->currentAnim == Map::WOLF_SLOT_FED2_IDLE; }), kWolfFed2Ms);
    EXPECT_EQ(wolf->stage, BigWolfStage::FedTwice);
}

} // namespace

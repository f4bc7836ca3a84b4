// Multi-step objects: the orders of each step with their kinds and looks, the cross-fade of the
// worked steps, the finish (GameEvent::ObjectCompleted, the path freed, the logged draws of the
// glow) and the refused order.
#include "game/objects/economyTestKit.h"

#include "core/util/dbgLog.h"
#include "core/anim/N_Animation.h"
#include "game/objects/obstacles/cMultiStep.h"
#include "game/objects/obstacles/cShip.h"
#include "game/rules/cEventRegistry.h"
#include "tools/demodata/anm2Writer.h"

#include <string>
#include <utility>

namespace {

// Builds obstacle objects from key text, pays for and runs their orders in simulated time, and
// checks fields, posted events and the path map after each stage. multiKeys supplies the shared
// keys, Multi turns them into a loaded object, and Blocked looks up the spot those keys place it
// on. The step counter ties the checks together: it is even while an order is awaited, odd while
// one is worked on, and equal to maxState when the object is finished. The key text ends with a
// newline, so the ship test can append its own keys to it.
std::string multiKeys(int maxState)
{
    return "x=510\ny=390\nlayer=10\nisObstacle=1\nobstacleXS=45\nobstacleYS=35\nboundXS=45\n"
           "boundYS=40\nsupportX=-80\nmaxState=" +
           std::to_string(maxState) +
           "\nPerson_Repair_Time=1400\nPerson_Repair_Time_Food=5\n"
           "Person_Uprade_Time=2100\nPerson_Uprade_Time_Food=5\n"
           "Person_Uprade2_Time=700\nPerson_Uprade2_Time_Food=5\n";
}

class MultiStepTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The section name matches the object's sub-type; the order test later expects sound entry
        // 0 to have a running timer during the work.
        work.Write("data/buildings/sounds.ini", "[multistep]\nsound0=Hammer\n");
    }
    // The id becomes part of the name, so Multi(4, 5) loads "Multi5"; the completion checks
    // rebuild the same name to compare name ids.
    Map::cMultiStep* Multi(int maxState, int id = 3)
    {
        return Load<Map::cMultiStep>("Multi" + std::to_string(id), "multistep", "multistep",
                                     multiKeys(maxState), id);
    }
    // Looks up the cell holding x=510, y=390, the position written in multiKeys. The two must be
    // changed together, or this would test an unrelated cell.
    bool Blocked() const
    {
        return (gPathFinder->Record(cPathFinder::ColumnOf(510), cPathFinder::RowOf(390), 0)
                    .walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        // The search resumes one character after the last hit, so overlapping matches would count
        // too: "aa" is found twice in "aaa".
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

// Plays each case from load to finish. An order adds two to step, one when the work starts and one
// when it ends, so maxState 4 means two orders, 6 means three, and 0 is finished without a worker.
TEST_F(MultiStepTest, EachOrderTakesItsKindAndLookUntilTheObjectIsFinished)
{
    struct Order {
        int kind;
        int look;     // the look being worked on
        int workMs;
    };
    struct Case {
        const char* name;
        int maxState;
        std::vector<Order> orders;
    };
    const Case cases[] = {
        {"finished at load", 0, {}},
        {"two orders", 4, {{2, 0, 1400}, {4, 1, 2100}}},
        {"three orders", 6, {{2, 0, 1400}, {4, 1, 2100}, {5, 2, 700}}},
    };
    int id = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevel();
        // Last() looks through the recorded events, so those of the previous case must go before
        // this object loads; with no orders, ObjectCompleted has to come from the load itself.
        recorder.events.clear();
        worker = AddWorker(10, 400, 390);
        // Raised before use, so the cases load Multi4, Multi5 and Multi6 and their events can be
        // told apart by id and name.
        ++id;
        // The log is opened before the load because an object with maxState 0 makes its glow draws
        // while loading.
        dbgLogOpen("log.txt");
        dbgLogEnable();
        Map::cMultiStep* multi = Multi(c.maxState, id);
        gMap->Sort();
        // At the finish: the glow's period and step drawn from the logged stream.
        auto checkFinish = [&] {
            dbgLogClose();
            const int draws = Count(work.Read("log.txt"), "[Random - getPeriod ]");
            // With no orders the two glow draws are the whole log. Once orders have run, other
            // draws may be logged as well, so only a lower bound holds.
            if (c.orders.empty())
                EXPECT_EQ(draws, 2) << "nothing else drew at the load";
            else
                EXPECT_GE(draws, 2);
            EXPECT_GE(multi->stepTimer.period, 200);
            EXPECT_LE(multi->stepTimer.period, 500);
            // The glow starts from fully transparent, so its first step of 200 to 255 lands at the
            // bright end. This holds only until the glow's first tick, which is why the check runs
            // as soon as the last step is reached.
            EXPECT_EQ(multi->alpha, 0);
            EXPECT_GE(multi->alphaStep, 200);
            EXPECT_LE(multi->alphaStep, 255);
        };
        if (c.orders.empty())
            checkFinish();
        int step = 0;
        for (const Order& order : c.orders) {
            SCOPED_TRACE(order.kind);
            EXPECT_TRUE(Blocked());
            EXPECT_TRUE(multi->IsOperable());
            EXPECT_TRUE(std::as_const(*multi).IsOperable()) << "the added operation: the same";
            EXPECT_EQ(multi->step, step);
            EXPECT_EQ(multi->operationKind, order.kind);
            EXPECT_EQ(multi->currentAnim, order.look);
            // Exactly the price of one order, 5 food, is put in the store again for each order, so
            // no order depends on what an earlier one left.
            store.amounts = Game::cResources{{0, 5, 0, 0}};
            // Cleared for each order so that the TimedWorkStarted found below cannot be the one
            // from the previous order.
            recorder.events.clear();
            OrderAndArrive(multi, worker);
            EXPECT_EQ(multi->operation.kind, order.kind);
            EXPECT_EQ(multi->operation.walkAction, 2);
            EXPECT_EQ(multi->operation.workAction, 7);
            EXPECT_EQ(multi->operation.releaseMode, 2);
            ASSERT_NE(Last(GameEvent::TimedWorkStarted), nullptr);
            EXPECT_EQ(Last(GameEvent::TimedWorkStarted)->param0, order.workMs);
            EXPECT_EQ(multi->step, step + 1) << "worked on: an odd step";
            EXPECT_FALSE(multi->IsOperable());
            EXPECT_FALSE(std::as_const(*multi).IsOperable());
            // The work time is cut into seven fades: 1400 ms gives a tick every 200 ms, 2100 gives
            // 300 and 700 gives 100. The alpha step is 255 / 7 = 36 in whole numbers.
            EXPECT_EQ(multi->stepTimer.period, order.workMs / 7);
            EXPECT_EQ(multi->alpha, 255);
            EXPECT_EQ(multi->alphaStep, 36);
            const std::vector<Map::cEffect*> dust = Effects("RepairDust_verybig");
            ASSERT_FALSE(dust.empty());
            // One layer above the object, which multiKeys puts on layer 10. The last effect is
            // taken because dust from earlier orders may still be listed.
            EXPECT_EQ(dust.back()->layer, 11);
            EXPECT_EQ(dust.back()->lifetime, order.workMs);
            EXPECT_FALSE(multi->stepSounds.entries[0].actionTimer.IsStopped());
            // The old look fades out step by step over the work.
            RunUntil([&] { return multi->alpha < 255; }, order.workMs);
            // The run stops at the first change, so exactly one tick has passed and alpha is 219.
            EXPECT_EQ(multi->alpha, 255 - 36);
            RunUntil([&] { return multi->step != step + 1; }, order.workMs + 1000);
            // Six ticks bring alpha down to 39. The seventh falls due just as the work ends, so it
            // is not demanded here.
            EXPECT_LE(multi->alpha, 255 - 36 * 6);
            step += 2;
            EXPECT_EQ(multi->step, step);
            if (step == c.maxState)
                checkFinish();
            // The step changes before the operation is necessarily over. Waiting for Idle lets the
            // next order start from a free operation once the workers are cleared.
            RunUntil([&] { return multi->operation.state == Game::OperationState::Idle; }, 1000);
            ClearWorkers();
        }
        EXPECT_EQ(multi->step, c.maxState);
        EXPECT_FALSE(multi->IsOperable());
        // The finished look is 3 however many orders there were; with two orders the object goes
        // from look 1 straight to 3 and never shows look 2.
        EXPECT_EQ(multi->currentAnim, 3) << "the finished look";
        EXPECT_TRUE(multi->closed);
        EXPECT_FALSE(Blocked()) << "the path freed";
        const Game::cEvent* done = Last(GameEvent::ObjectCompleted);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->objectId, id);
        EXPECT_EQ(done->nameId, Map::mapNameId(("Multi" + std::to_string(id)).c_str()));
        EXPECT_EQ(done->subTypeId, Map::mapNameId("multistep"));
        EXPECT_EQ(done->x, 510);
        EXPECT_EQ(done->y, 390);
    }
}

// Checks that each tick applies the step chosen before it and then picks a new one aimed at the
// opposite end of the range. From 230 the next target lies in 164 to 199, say 180 with a step of
// -50; from 180 it lies in 245 to 255.
TEST_F(MultiStepTest, TheFinishedGlowFlickersWithinItsRange)
{
    Map::cMultiStep* multi = Multi(0);
    EXPECT_TRUE(multi->stepTimer.IsStopped()) << "finished at load: the glow holds still";
    // The timer is stopped after such a load, so it has to be started by hand before the glow can
    // tick.
    multi->stepTimer.Start(0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const int before = multi->alpha + multi->alphaStep;
        // Advancing by just the time left in the period gives one tick per pass, although the
        // period is drawn anew each time.
        multi->Update(multi->stepTimer.period - multi->stepTimer.value);
        EXPECT_EQ(multi->alpha, std::min(255, std::max(0, before)));
        EXPECT_FALSE(multi->stepTimer.IsStopped());
        EXPECT_GE(multi->stepTimer.period, 200);
        EXPECT_LE(multi->stepTimer.period, 500);
        const int target = multi->alpha + multi->alphaStep;
        if (multi->alpha <= 200)
            EXPECT_TRUE(target >= 245 && target <= 255) << target;
        else
            EXPECT_TRUE(target >= 164 && target <= 199) << target;
    }
}

TEST_F(MultiStepTest, TheOrderIsRefusedWhileItCannotBePaid)
{
    // A worker is at hand, so the refusal below comes from the missing food: 4 in the store
    // against a price of 5.
    AddWorker(10, 400, 390);
    Map::cMultiStep* multi = Multi(4);
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    EXPECT_EQ(multi->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(multi->operation.state, Game::OperationState::Idle);
    Game::cResources cost;
    // The price is filled in even when the answer is false, so a caller can still show what is
    // needed.
    EXPECT_FALSE(multi->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 5);
    // Title and get start non-null and spend starts null, so the checks prove that the call writes
    // all three, clearing the two that do not apply.
    const char* title = "x";
    const char* spend = nullptr;
    const char* get = "x";
    multi->GetHintKeys(&title, &spend, &get);
    EXPECT_EQ(title, nullptr);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(get, nullptr);
    EXPECT_EQ(multi->GetHint(), nullptr);
    // The state is set by hand to reach the hint of an object already being worked on, then put
    // back so that it does not affect the cost check.
    multi->operation.state = Game::OperationState::Working;
    EXPECT_STREQ(multi->GetBlockedHint(), "#OBJECT_HINT_REPAIR");
    multi->operation.state = Game::OperationState::Idle;
    multi->SetStep(4);
    EXPECT_TRUE(multi->GetOperationCost(nullptr, &cost, nullptr)) << "finished: nothing to pay";
}

// Covers the ship's additions to the multi-step object: it can be repaired while hidden, and its
// play time stands still until ShipDown is posted.
TEST_F(MultiStepTest, TheShipIsRepairedHiddenAndPlaysItsNodeAnimationOnceLaunched)
{
    for (int i = 0; i < 3; ++i) {
        sAnm2Node root;
        root.name = "Ship" + std::to_string(i);
        sAnm2Key start;
        sAnm2Key end;
        end.time = 2.0f;
        end.value = 10.0f;
        root.keys[0] = {start, end};
        sAnm2Node sail;
        sail.name = "Sail";
        // Written as hidden in the file so that the later check for m_visible 1 shows that loading
        // turns the part on.
        sail.hidden = true;
        root.children.push_back(sail);
        work.Write("data/ship/ship" + std::to_string(i) + ".anm2", anm2EncodeNode(root));
    }
    AddWorker(10, 400, 390);
    Map::cShip* ship = Load<Map::cShip>(
        "Ship1", "ship", "ship",
        multiKeys(2) + "animationDirectory=data/ship/\nnewAnim0=ship0.anm2\n"
                       "newAnim1=ship1.anm2\nnewAnim2=ship2.anm2\n",
        3);
    EXPECT_EQ(ship->maxState, 2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(ship->nodeAnims[i], nullptr);
        N_Animation* sail = ship->nodeAnims[i]->FindNode("Sail");
        ASSERT_NE(sail, nullptr);
        EXPECT_EQ(sail->m_visible, 1) << "every part shown";
    }
    EXPECT_TRUE(ship->hidden);
    EXPECT_TRUE(ship->IsOperable()) << "repaired as a multi-step object while hidden";
    // The condition is never true, so the full 500 ms always run.
    Play([] { return false; }, 500);
    EXPECT_EQ(ship->time, 0.0f) << "the play time waits for the launch";

    gamePostEvent(GameEvent::ShipDown, [](Game::cEvent&) {});
    EXPECT_FALSE(ship->hidden);
    Play([] { return false; }, 500);
    // Play time is in seconds and counts from the launch: the 500 ms before ShipDown add nothing.
    EXPECT_NEAR(ship->time, 0.5f, 0.001f);
    const Map::sDrawContext context;
    ship->Draw(&context); // node animation 0 only

    // This ship lacks maxState and newAnim0, so it shows the default and a null first animation,
    // which Draw has to cope with after the launch.
    Map::cShip* bare = Load<Map::cShip>("Ship2", "ship", "ship",
                                        "x=1\ny=1\nnewAnim1=ship1.anm2\n"
                                        "animationDirectory=data/ship/\n",
                                        4);
    EXPECT_EQ(bare->maxState, 4) << "the default";
    EXPECT_EQ(bare->nodeAnims[0], nullptr) << "an empty key leaves that animation out";
    EXPECT_NE(bare->nodeAnims[1], nullptr);
    gamePostEvent(GameEvent::ShipDown, [](Game::cEvent&) {});
    bare->Draw(&context); // launched without animation 0: nothing drawn
}

} // namespace

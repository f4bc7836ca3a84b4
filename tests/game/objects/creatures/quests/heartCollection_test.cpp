// The heart collection: the bags and the second operation a subject starts by itself once its
// first one ended with the workers kept.
#include "game/objects/economyTestKit.h"

#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/quests/heartCollection.h"

namespace {

// Checks the helpers shared by the quest hearts: which bag the workers take, how a heart is
// closed, and how a second order follows a first one that kept its workers. KeptSubject brings a
// subject to that point by running a repair to FinishedKept. The last test then hands it to
// heartStartSecondOrder with different times, queue rules and stores. The operations queue is a
// fixture member reached through the global gOperationsQueue, so the global is cleared before the
// base tear-down.
class HeartCollectionTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        gOperationsQueue = &queue;
        ClearLevelAndWorker();
    }
    void TearDown() override
    {
        gOperationsQueue = nullptr;
        EconomyTest::TearDown();
    }
    // A subject whose 600 ms repair ended with the worker kept (record in state 1);
    // OperationKind::GetResource takes 1000 ms and costs 2 Gold.
    NotingSubject* KeptSubject(int id)
    {
        NotingSubject* subject = AddSubject(id, 300, 300, 600);
        subject->operationTable.times[OperationKind::GetResource] = 1000;
        // The fourth amount is Gold, the same slot the cases below fill in the store.
        subject->operationTable.costs[OperationKind::GetResource] = Game::cResources{{0, 0, 0, 2}};
        // With this set the finished repair ends in FinishedKept with the worker still listed,
        // which is the state the second order starts from.
        subject->operation.workersStay = true;
        EXPECT_TRUE(subject->StartOperation(OperationKind::Repair));
        subject->RequestWorkers();
        // Stands for the worker's arrival: heartAllIn turns from false to true across this call in
        // the first test. Without it the repair would have nobody at work.
        worker->ResetAction();
        RunUntil([&] { return subject->operation.state == Game::OperationState::FinishedKept; },
                 2000);
        // RunUntil also returns when its time is up, so the state is checked again here.
        EXPECT_EQ(subject->operation.state, Game::OperationState::FinishedKept);
        EXPECT_TRUE(subject->operation.HasWorker(worker->id));
        return subject;
    }

    Game::cOperationsQueue queue;
};

TEST_F(HeartCollectionTest, TheWorkersTakeTheHeartOrTheKeyBag)
{
    EXPECT_EQ(heartBagId(HEART_BAG_HEART), Map::mapNameId("heart"));
    EXPECT_EQ(heartBagId(HEART_BAG_KEY), Map::mapNameId("Key"));
    EXPECT_NE(heartBagId(HEART_BAG_HEART), heartBagId(HEART_BAG_KEY));

    for (int bag : {HEART_BAG_HEART, HEART_BAG_KEY}) {
        SCOPED_TRACE(bag);
        // Each pass reuses id 30 and expects exactly one collecting effect, so the previous pass
        // has to be cleared away.
        ClearLevelAndWorker();
        NotingSubject* subject = AddSubject(30, 300, 300, 600);
        subject->operationTable.times[OperationKind::GetResource] = 800;
        ASSERT_TRUE(subject->StartOperation(OperationKind::Repair));
        subject->RequestWorkers();
        EXPECT_FALSE(heartAllIn(*subject));
        worker->ResetAction();
        EXPECT_TRUE(heartAllIn(*subject));
        heartCollectWithEffect(*subject, bag);
        EXPECT_EQ(worker->bagKind, heartBagId(bag));
        ASSERT_EQ(Effects("ResourceCollecting").size(), 1u);
        EXPECT_EQ(Effects("ResourceCollecting")[0]->layer, subject->layer + 1);
    }
}

TEST_F(HeartCollectionTest, AFinishedHeartIsClosedAndUnclickable)
{
    NotingSubject* subject = AddSubject(30, 300, 300, 600);
    // Without this the last check would also pass for a subject that was never clickable.
    ASSERT_TRUE(subject->HasFlag(Map::OBJECT_CLICKABLE));
    heartFinish(*subject);
    EXPECT_TRUE(subject->closed);
    EXPECT_FALSE(subject->HasFlag(Map::OBJECT_CLICKABLE));
}

TEST_F(HeartCollectionTest, TheSecondOrderReleasesTheKeptWorkersAndQueuesByTheRule)
{
    const struct {
        const char* what;
        // A negative time leaves the operation table's own time in place.
        int32_t timeMs;
        bool direct;
        bool deliver;
        int queueRule;
        // The crew rule goes by this number: the two ice cases that start differ only here, though
        // one worker was kept in both.
        int required;
        int gold; // in the store
        bool started;
        // The order's time divided by the speed factor of 2: 200 gives 100, and the table's 1000
        // gives 500.
        int duration;
        bool atFront;
    } cases[] = {
        {"chest: direct, 200 ms, front", 200, true, true, HEART_QUEUE_FRONT, 1, 5, true, 100, true},
        {"cave: the table's time", -1, true, false, HEART_QUEUE_FRONT, 1, 5, true, 500, true},
        {"ice: one worker goes to the back", 200, false, true, HEART_QUEUE_FRONT_IF_CREW, 1, 5,
         true, 100, false},
        {"ice: a crew goes to the front", 200, false, true, HEART_QUEUE_FRONT_IF_CREW, 2, 5, true,
         100, true},
        {"ice: the store short", 200, false, true, HEART_QUEUE_FRONT_IF_CREW, 1, 1, false, 0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLevelAndWorker();
        queue.Clear();
        // An entry already in the queue makes front and back differ: the subject lands at index 0
        // or at index 1.
        queue.Add(50, false, false);
        store.amounts = Game::cResources{{0, 0, 0, c.gold}};
        NotingSubject* subject = KeptSubject(30);
        // Set after the repair has ended, so it shortens only the second order.
        subject->operationTable.speedFactor = 2.0f;
        subject->requiredWorkers = c.required;

        sHeartSecondOrder order;
        order.timeMs = c.timeMs;
        order.direct = c.direct;
        order.deliver = c.deliver;
        order.queue = c.queueRule;
        EXPECT_EQ(heartStartSecondOrder(*subject, order), c.started);

        // These checks hold for the refused order too: the kept worker is released and the record
        // prepared whether or not the store can pay.
        EXPECT_EQ(worker->state, Map::PersonState::Released);
        EXPECT_FALSE(subject->operation.HasWorker(worker->id));
        EXPECT_FALSE(subject->operation.workersStay);
        EXPECT_EQ(subject->operation.deliver, c.deliver);
        EXPECT_EQ(subject->operation.walkAction, 2);
        EXPECT_EQ(subject->operation.workAction, 8);
        EXPECT_EQ(subject->operation.releaseMode, 3);
        // The table holds the time before the speed factor, so it reads 200 where the duration is
        // 100.
        EXPECT_EQ(subject->operationTable.Time(OperationKind::GetResource),
                  c.timeMs >= 0 ? c.timeMs : 1000);
        if (c.started) {
            EXPECT_EQ(subject->operation.state, Game::OperationState::Started);
            EXPECT_EQ(subject->operation.kind, OperationKind::GetResource);
            EXPECT_EQ(subject->operation.duration, c.duration);
            EXPECT_EQ(store.amounts[ResourceKind::Gold], c.gold - 2) << "the cost reserved";
        } else {
            // The store has 1 Gold and the order costs 2, so nothing is reserved and the operation
            // falls back to Idle.
            EXPECT_EQ(subject->operation.state, Game::OperationState::Idle);
            EXPECT_EQ(store.amounts[ResourceKind::Gold], c.gold);
        }
        // The refused order is queued as well, so the count is 2 with the entry added above.
        ASSERT_EQ(queue.Count(), 2) << "queued once in any case";
        EXPECT_EQ(queue.At(c.atFront ? 0 : 1).objectId, subject->id);
    }
}

} // namespace

// The creature kit: the order policy, the hand-over, slot lengths and held slots, and the walker
// on an L-shaped path in both of its modes.
#include "game/objects/economyTestKit.h"

#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/wild/cCreatureWalker.h"
#include "game/objects/creatures/creatureShared.h"

namespace {

// Runs the creature order, hand-over and animation-slot helpers, then the path walker, and checks
// the state they leave in the subject's operation record, the store, the queue and the slot
// timers. The first fixture lends its own queue to the global pointer and makes subjects with a
// known price and duration; the second adds an owner, an attached child and a path with one
// corner. The walker tests call Start, then repeat fixed steps, advancing the slot's time before
// the walker's position, until Step reports the corner, where the old and new slots are compared.
class CreatureKitTest : public EconomyTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, and the level and worker are cleared last, once the global
        // queue is in place.
        EconomyTest::SetUp();
        gOperationsQueue = &queue;
        ClearLevelAndWorker();
    }
    void TearDown() override
    {
        // The queue is a member of the fixture and dies with it, so the global pointer must not
        // outlive the test.
        gOperationsQueue = nullptr;
        EconomyTest::TearDown();
    }
    // A subject whose repair takes 1200 ms and costs 3 Food.
    NotingSubject* Subject(int id = 30)
    {
        return AddSubject(id, 300, 300, 1200, Game::cResources{{0, 3, 0, 0}});
    }

    Game::cOperationsQueue queue;
};

TEST_F(CreatureKitTest, OrderPolicyAnswersAsTheTableSays)
{
    // A repair costs 3 Food, so 2 is just short and 3 is just enough, leaving 0. The script's
    // click holds 10 and still pays nothing: Allowed means neither refused nor started here.
    const struct {
        const char* what;
        bool byPlayer;
        bool busy;     // the record runs already: the base answer is Refused
        bool store;    // a resource store exists
        int foodHeld;
        Map::StartAnswer answer;
        bool started;
    } cases[] = {
        {"base answer Refused", true, true, true, 10, Map::StartAnswer::Refused, false},
        {"a script's click", false, false, true, 10, Map::StartAnswer::Allowed, false},
        {"no store", true, false, false, 10, Map::StartAnswer::Refused, false},
        {"store short", true, false, true, 2, Map::StartAnswer::Refused, false},
        {"payable", true, false, true, 3, Map::StartAnswer::Started, true},
    };
    int id = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new subject under its own id, so a record started or made busy by one
        // row cannot affect the next.
        NotingSubject* subject = Subject(id++);
        if (c.busy)
            subject->operation.state = Game::OperationState::Arrived;
        store.amounts = Game::cResources{{0, c.foodHeld, 0, 0}};
        gResourceStore = c.store ? &store : nullptr;
        const Map::StartAnswer answer =
            creatureTryStartOrder(*subject, c.byPlayer, OperationKind::Repair, 23, 25, 2);
        // The pointer is put back before the checks, so the row without a store does not leave
        // null behind for the following rows.
        gResourceStore = &store;
        EXPECT_EQ(answer, c.answer);
        if (c.started) {
            EXPECT_EQ(subject->operation.state, Game::OperationState::Started);
            EXPECT_EQ(subject->operation.kind, OperationKind::Repair);
            EXPECT_EQ(subject->operation.walkAction, 23);
            EXPECT_EQ(subject->operation.workAction, 25);
            EXPECT_EQ(subject->operation.releaseMode, 2);
            EXPECT_EQ(store.amounts[ResourceKind::Food], 0) << "paid";
        } else {
            // A busy record must keep Arrived and an idle one Idle: an order that does not start
            // leaves the state as it found it.
            EXPECT_EQ(subject->operation.state,
                      c.busy ? Game::OperationState::Arrived : Game::OperationState::Idle);
            EXPECT_EQ(subject->operation.walkAction, 0) << "the triple is left alone";
            EXPECT_EQ(store.amounts[ResourceKind::Food], c.foodHeld) << "nothing paid";
        }
    }
}

TEST_F(CreatureKitTest, HandOverStartsWithThePersonUnpaidAtTheFrontOnce)
{
    NotingSubject* subject = Subject();
    subject->operationTable.speedFactor = 2.0f;
    // Set to true beforehand so that the check for false below proves the hand-over resets it.
    subject->operation.workersStay = true;
    store.amounts = Game::cResources{{0, 10, 0, 0}};
    // Another object waits in the queue already; without it, adding at the front and adding at the
    // back would look the same.
    queue.Add(50, false, false);

    EXPECT_TRUE(creatureHandOver(*subject, worker->id, OperationKind::Repair, 23, 25, 2));
    EXPECT_EQ(subject->operation.state, Game::OperationState::Started);
    EXPECT_EQ(subject->operation.givenPerson, worker->id);
    EXPECT_EQ(subject->operation.kind, OperationKind::Repair);
    EXPECT_EQ(subject->operation.duration, 600) << "1200 ms at speed 2";
    EXPECT_FALSE(subject->operation.workersStay);
    EXPECT_EQ(subject->operation.walkAction, 23);
    EXPECT_EQ(subject->operation.workAction, 25);
    EXPECT_EQ(subject->operation.releaseMode, 2);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 10) << "nothing paid";
    ASSERT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.At(0).objectId, subject->id) << "at the front";

    // Again while the record runs: nothing starts, the subject stays queued once.
    EXPECT_FALSE(creatureHandOver(*subject, worker->id, OperationKind::Repair, 23, 25, 2));
    // Still object 50 and the subject, one entry each.
    EXPECT_EQ(queue.Count(), 2);
}

TEST_F(CreatureKitTest, SlotLengthAndHeldSlot)
{
    AddAnimations({{"Kit_Idle", 900}, {"Kit_Fall", 600}});
    auto* object = new Map::cObject();
    object->id = 40;
    object->SetAnimationSlot(0, Core::gAnimationManager.Get("Kit_Idle"));
    object->SetAnimationSlot(5, Core::gAnimationManager.Get("Kit_Fall"));
    gMap->AddObject(object);
    EXPECT_EQ(creatureSlotLength(*object, 0), 900);
    EXPECT_EQ(creatureSlotLength(*object, 5), 600);
    EXPECT_EQ(creatureSlotLength(*object, 3), 0) << "empty";
    EXPECT_EQ(creatureSlotLength(*object, 21), 0) << "outside the slots";

    creaturePlayOnceHeld(*object, 5);
    EXPECT_EQ(object->currentAnim, 5);
    // 700 ms is longer than the 600 ms slot: a loop would have wrapped round to 100, while a held
    // slot stops on its last millisecond, 599.
    object->UpdateAnimation(700);
    const Core::cAnimationPlayer& held = object->anims[5];
    EXPECT_TRUE(held.timer.IsStopped());
    EXPECT_EQ(held.GetTime(), 599) << "the last frame is held";
    EXPECT_FALSE(held.flags & Core::ANIM_LOOP);
}

// The walker on an L: right 64 pixels, then down 64, at 0.0625 px/ms in steps of 32 ms (exact
// in floats: each leg takes 1024 ms); walking slots from 10 (right is slot 12, down slot 14),
// each 4 frames of 800 ms.
class CreatureWalkerTest : public CreatureKitTest {
protected:
    void SetUp() override
    {
        CreatureKitTest::SetUp();
        AddAnimations({{"Kit_Walk", 800}, {"Kit_Stand", 1000}});
        // Four frames over 800 ms give 200 ms a frame, the unit in which the corner checks below
        // count.
        Core::gAnimationManager.Get("Kit_Walk")->frames = 4;
        owner = new Map::cObject();
        owner->id = 60;
        owner->x = 100;
        owner->y = 100;
        owner->SetAnimationSlot(0, Core::gAnimationManager.Get("Kit_Stand"));
        // Slots 10 to 17 are the base slot plus a direction from 0 to 7, so direction 2 shows slot
        // 12 and direction 4 slot 14.
        for (int slot = 10; slot < 18; ++slot)
            owner->SetAnimationSlot(slot, Core::gAnimationManager.Get("Kit_Walk"));
        gMap->AddObject(owner);
        child = new Map::cObject();
        child->id = 61;
        // The parent id ties the child to the owner; it stands 10 right of and 20 above it, an
        // offset that must survive the walk.
        child->parentId = owner->id;
        child->x = 110;
        child->y = 80;
        gMap->AddObject(child);
        path.PushBack(sPathPoint{100, 100, 0});
        path.PushBack(sPathPoint{164, 100, 0});
        path.PushBack(sPathPoint{164, 164, 0});
    }
    // Steps of 32 ms until the walker reports something other than Walking; that report.
    Map::WalkerStep StepToNext(Map::cCreatureWalker& walker, int* ms)
    {
        // The limit of 1000 steps keeps a walker that never arrives from hanging the test; Walking
        // is then returned and the caller's comparison fails. The time is added to the caller's
        // total, so it runs on across legs.
        for (int i = 0; i < 1000; ++i) {
            *ms += kStepMs;
            const Map::WalkerStep step = walker.Step(*owner, kStepMs);
            if (step != Map::WalkerStep::Walking)
                return step;
        }
        return Map::WalkerStep::Walking;
    }

    static constexpr int kStepMs = 32;
    // One step covers 0.0625 x 32 = 2 px, so a leg of 64 px takes 32 steps with no rounding.
    static constexpr float kSpeed = 0.0625f;
    Map::cObject* owner = nullptr;
    Map::cObject* child = nullptr;
    cPath path;
};

TEST_F(CreatureWalkerTest, SwitchModeCarriesTheReachedFrameAtTheCornerAndMovesTheGroup)
{
    Map::cCreatureWalker walker(kSpeed, 10, Map::WalkerMode::Switch, true);
    EXPECT_EQ(walker.direction, Map::kWalkerStartDirection);
    walker.Start(*owner, path);
    EXPECT_EQ(walker.direction, 2) << "right";
    EXPECT_EQ(owner->currentAnim, 12);
    EXPECT_EQ(owner->anims[12].timer.value, 0) << "the first slot from its start";

    // The owner's own update plays the slot (a loop restarts at 0); at the corner, after
    // 1024 ms, it stands at 224 ms: frame 1 of 4, which starts at 200 ms.
    int ms = 0;
    Map::WalkerStep step = Map::WalkerStep::Walking;
    for (int i = 0; i < 1000 && step == Map::WalkerStep::Walking; ++i) {
        // The slot is advanced before the walker steps. In the other order it would have had only
        // 31 updates at the corner, 992 ms or 192 into the loop, which is still frame 0, and 0
        // would be carried instead of 200.
        owner->UpdateAnimation(kStepMs);
        step = walker.Step(*owner, kStepMs);
        ms += kStepMs;
        // Halfway along the first leg: 16 steps of 2 px take the owner from 100 to 132 and the
        // child from 110 to 142.
        if (ms == 512) {
            EXPECT_FLOAT_EQ(owner->x, 132.0f);
            EXPECT_FLOAT_EQ(child->x, 142.0f) << "the group moves with the owner";
            EXPECT_FLOAT_EQ(child->y, 80.0f);
        }
    }
    ASSERT_EQ(step, Map::WalkerStep::Waypoint);
    EXPECT_EQ(ms, 1024);
    EXPECT_EQ(owner->anims[12].timer.value, 224);
    EXPECT_EQ(walker.direction, 4) << "down";
    EXPECT_EQ(owner->currentAnim, 14);
    EXPECT_EQ(owner->anims[14].timer.value, 200) << "frame 1 carried: 1 x 800 / 4";
    EXPECT_FALSE(owner->anims[14].timer.IsStopped());

    // Only the walker is stepped on the second leg, without animation updates; the movement does
    // not depend on them.
    EXPECT_EQ(StepToNext(walker, &ms), Map::WalkerStep::Ended);
    EXPECT_EQ(ms, 2048);
    EXPECT_FLOAT_EQ(owner->x, 164.0f);
    EXPECT_FLOAT_EQ(owner->y, 164.0f);
    EXPECT_FLOAT_EQ(child->x, 174.0f);
    EXPECT_FLOAT_EQ(child->y, 144.0f);
    EXPECT_TRUE(walker.HasEnded());
}

TEST_F(CreatureWalkerTest, OwnModeCarriesItsOwnTimerWhileTheOwnerShowsAnotherSlot)
{
    Map::cCreatureWalker walker(kSpeed, 10, Map::WalkerMode::Own, false);
    // The standing slot is shown first, so a walker that switched the owner's slot would be
    // noticed.
    owner->SetAnimation(0, false);
    owner->anims[12].timer.value = 333; // a stale phase: the first segment restarts it
    walker.Start(*owner, path);
    EXPECT_EQ(owner->currentAnim, 0) << "the owner keeps its slot";
    EXPECT_EQ(owner->anims[12].timer.value, 0);

    int ms = 0;
    Map::WalkerStep step = Map::WalkerStep::Walking;
    while (step == Map::WalkerStep::Walking && ms < 5000) {
        // The walking slot is not the one shown, so AdvanceOwn gives it its time here in place of
        // the owner's UpdateAnimation. It too comes before Step, so the slot reaches 224 at the
        // corner and frame 1 is carried.
        walker.AdvanceOwn(*owner, kStepMs);
        step = walker.Step(*owner, kStepMs);
        ms += kStepMs;
    }
    ASSERT_EQ(step, Map::WalkerStep::Waypoint);
    EXPECT_EQ(owner->currentAnim, 0);
    EXPECT_EQ(walker.Slot(), 14);
    EXPECT_EQ(owner->anims[14].timer.value, 200) << "frame 1 carried";
    EXPECT_FLOAT_EQ(owner->x, 100.0f) << "the owner stays";
    // The 64 px of the first leg show in the walker's own position, from 100 to 164, and not in
    // the owner's.
    EXPECT_FLOAT_EQ(walker.GetPosition().x, 164.0f);
    EXPECT_FLOAT_EQ(walker.GetPosition().y, 100.0f);

    // A countdown timer restarts from its period.
    Map::cCreatureWalker again(kSpeed, 10, Map::WalkerMode::Own, false);
    // The flag has to be set before Start, which does the restart: a timer that counts down begins
    // at its period of 800, not at 0.
    owner->anims[12].timer.flags |= Core::TIMER_COUNTDOWN;
    again.Start(*owner, path);
    EXPECT_EQ(owner->anims[12].timer.value, 800);

    // The first walker still has its second leg to go, and starting another on the same owner and
    // path has not disturbed it.
    EXPECT_EQ(StepToNext(walker, &ms), Map::WalkerStep::Ended);
}

TEST_F(CreatureWalkerTest, CopyModeHandsTheOldTimerOnAsItStands)
{
    Map::cCreatureWalker walker(kSpeed, 10, Map::WalkerMode::Copy, true);
    walker.Start(*owner, path);
    EXPECT_EQ(owner->currentAnim, 12) << "the first slot shown as in switch mode";
    EXPECT_EQ(owner->anims[12].timer.value, 0);
    // Changed after Start and different from the 800 of slot 12, so equal periods at the end can
    // only come from the copy.
    owner->anims[14].timer.period = 500; // the new slot's own period is dropped
    int ms = 0;
    Map::WalkerStep step = Map::WalkerStep::Walking;
    while (step == Map::WalkerStep::Walking && ms < 5000) {
        owner->UpdateAnimation(kStepMs);
        step = walker.Step(*owner, kStepMs);
        ms += kStepMs;
    }
    ASSERT_EQ(step, Map::WalkerStep::Waypoint);
    EXPECT_EQ(owner->currentAnim, 14);
    const Core::cTimer& before = owner->anims[12].timer;
    const Core::cTimer& after = owner->anims[14].timer;
    // Switch mode would round the same 224 down to 200, the start of frame 1.
    EXPECT_EQ(after.value, 224) << "the value itself, not the start of the frame reached";
    EXPECT_EQ(after.period, before.period);
    EXPECT_EQ(after.flags, before.flags);
}

} // namespace

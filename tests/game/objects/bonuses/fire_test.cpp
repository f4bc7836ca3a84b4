// Fires: closed on a level without a well, pointed at a broken well, put out with the water a
// repaired well sends (events, timing, the fade), rain that puts every fire out at once and
// releases a carrier on its way, the rose bush's roses and the torch that stays.
#include "game/objects/obstacleTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/objects/fakeParticlesKit.h"
#include "game/interface/cObjectHintMarker.h"
#include "game/objects/bonuses/cFire.h"
#include "game/objects/buildings/cWell.h"
#include "game/hintArrowTargets.h"

namespace {

using Map::cFire;
using Map::cWell;

// Shared ground for the fire tests: wells and fires are loaded from key text, clicked or rained
// on, then driven by Run in 25 ms updates while the recorder keeps the posted events. A test that
// needs a well creates it before its fire, because a fire loaded on a level without one is closed
// from the start.
class FireTest : public ObstacleTest {
protected:
    void SetUp() override
    {
        ObstacleTest::SetUp();
        // Written before any object is loaded, so a fire finds its sound 0, "Splash", when it
        // reads its keys.
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[Fire]\nsound0=Splash\n");
        iniFreeAll();
        for (int type : {GameEvent::CargoDelivered, GameEvent::RosesBroughtHome})
            registry.Subscribe(type, &recorder);
    }
    // The well at (200, 400), repaired unless told otherwise.
    cWell* Well(bool repaired = true)
    {
        cWell* well = Load<cWell>("Well1", "well", "well",
                                  "x=200\ny=400\nboundXS=30\nboundYS=30\nsupportY=40\n"
                                  "Person_Repair_Time=1000\n",
                                  5);
        // The repaired state is set straight into the fields, so no test has to play the 1000 ms
        // repair first. Both the stage and a worker kind are filled in.
        if (repaired) {
            well->stage = 1;
            well->workerKindId = Map::mapNameId("Worker");
        }
        return well;
    }
    // One helper serves the plain fire, the rose bush and the torch. T and the type text are given
    // separately and must match. The id goes into the name as well ("Fire20"), so two fires on one
    // level need different ids, and putOutMs becomes the work time from which the later delays
    // follow.
    template <class T = cFire>
    T* Fire(int id = 20, int x = 500, int putOutMs = 3000, const char* type = "fireforwell")
    {
        return Load<T>("Fire" + std::to_string(id), type, type,
                       "x=" + std::to_string(x) +
                           "\ny=400\nboundXS=30\nboundYS=30\nsupportY=40\nisObstacle=1\n"
                           "obstacleXS=20\nobstacleYS=20\nPerson_Repair_Time=" +
                           std::to_string(putOutMs) + "\n",
                       id);
    }
    // Built by hand instead of from keys, so the type text, the type id and the sub type each have
    // to be set before the map gets it. Id 90 keeps clear of the well's 5 and the fires' 20 and
    // up.
    Icon::cObjectHintMarker* Arrow()
    {
        auto* arrow = new Icon::cObjectHintMarker();
        arrow->id = 90;
        arrow->type.Set("icon");
        arrow->typeId = Map::mapNameId("icon");
        arrow->SetSubType("objectHintMarker");
        gMap->AddObject(arrow);
        return arrow;
    }
    // Looks at the whole grid cell that holds the point, and only at its obstacle bit, so other
    // walk bits in the same cell do not affect the answer.
    bool Blocked(int x, int y) const
    {
        return (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0).walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }

    // A member and not a local, so it lasts until the fixture itself is destroyed, after the test
    // body has ended.
    FakeParticles particles;
};

// The flames show at the fire's screen point in every frame, burning and put out, on both
// screens; put out they follow the map's shake.
TEST_F(FireTest, TheFlamesAreDrawnAtTheFire)
{
    particles.Use(work, {"MapFire"});
    // Counts up because the level is not cleared between the two screens: the second fire must not
    // share id 20 with the first.
    int id = 20;
    // The wide screen has a margin of (1366 - 1024) / 2 = 171 on each side, so a fire at map x 300
    // is expected at screen x 471 there and at 300 on the narrow one.
    for (const auto& [width, side] : {std::pair<int, int>{1024, 0}, {1366, 171}}) {
        SCOPED_TRACE(width);
        gameSetScreenValues(width, 768, side);
        cFire* fire = Fire(id++, 300);
        Map::sDrawContext context;
        float x = 0, y = 0;
        // Several frames are drawn because an offset that piles up, or a position given only once,
        // would still pass on the first.
        for (int frame = 0; frame < 3; ++frame) {
            fire->UpdateAnimation(25);
            fire->Draw(&context);
            ASSERT_TRUE(FakeParticles::DrawnAt(fire->effects[0], x, y));
            EXPECT_EQ(x, float(300 + side)) << "frame " << frame;
            EXPECT_EQ(y, 400.0f) << "frame " << frame;
        }
        // Set directly, without water or rain, so only the drawing changes here: no fade timer is
        // started and the fire stays on the map for the next three frames.
        fire->putOut = true;
        // The shake is set only now, so the first loop tells nothing about burning flames under a
        // shake. On the wide screen the expected point becomes 300 + 171 + 7 = 478 and 400 - 3 =
        // 397.
        context.x = 7;
        context.y = -3;
        for (int frame = 0; frame < 3; ++frame) {
            fire->UpdateAnimation(25);
            fire->Draw(&context);
            ASSERT_TRUE(FakeParticles::DrawnAt(fire->effects[0], x, y));
            EXPECT_EQ(x, float(300 + side + 7)) << "put out, frame " << frame;
            EXPECT_EQ(y, 397.0f) << "put out, frame " << frame;
        }
    }
    // The screen values are global, so the last case would otherwise leave its 1366 width to the
    // tests that run afterwards.
    gameSetScreenValues(1024, 768, 0);
}

TEST_F(FireTest, WithoutAWellEveryFireIsClosed)
{
    ClearLevelAndWorker("Worker", 500, 460);
    cFire* fire = Fire();
    // Closed by the load alone, before any click. The click that follows must then have no effect
    // at all: no operation and no event 209.
    EXPECT_TRUE(fire->closed);
    EXPECT_EQ(fire->GetHint(), nullptr);
    EXPECT_FALSE(fire->OnClick(true));
    EXPECT_EQ(fire->operation.state, Game::OperationState::Idle);
    EXPECT_TRUE(All(209).empty());
    EXPECT_EQ(fire->currentAnim, 0);
    ASSERT_NE(fire->effects[0], nullptr);
    EXPECT_STREQ(fire->effects[0]->GetName(), "MapFire");
    // Being closed concerns orders only; the flames still burn, and the fire still listens for the
    // drums that bring rain.
    EXPECT_EQ(fire->effects[0]->GetState(), FxManager::PyroState::Playing);
    EXPECT_STREQ(fire->soundSet.Entry(0).name.c_str(), "Splash");
    EXPECT_TRUE(Subscribed(GameEvent::DrumsBeat, fire));
    EXPECT_EQ(fire->workerKindId, 0) << "the subject's step is not run";
}

TEST_F(FireTest, ABrokenWellIsPointedAtByAClick)
{
    ClearLevelAndWorker("Worker", 500, 460);
    // The marker has to be on the map before the click, which gives it the well as its target.
    Icon::cObjectHintMarker* arrow = Arrow();
    cWell* well = Well(false);
    cFire* fire = Fire();
    EXPECT_FALSE(fire->closed);
    EXPECT_EQ(fire->GetOperationStatus(), Map::OperationStatus::Impossible);
    EXPECT_STREQ(fire->GetHint(), "#REPAIR_THE_WELL");
    // False here means that nothing was ordered. The click only points the arrow at the well and
    // highlights it, and the fire stays open so that it can be clicked again later.
    EXPECT_FALSE(fire->OnClick(true));
    EXPECT_EQ(hintLastTarget(*arrow), well->id);
    EXPECT_TRUE(well->HasFlag(Map::OBJECT_HIGHLIGHTED));
    EXPECT_FALSE(fire->closed);
    EXPECT_TRUE(All(209).empty());
    EXPECT_EQ(well->waitingFires.Count(), 0);

    // Only the well changes, yet the fire's hint and status follow at once: both are worked out
    // from the well's stage at the time of the call.
    well->stage = 1;
    EXPECT_EQ(fire->GetHint(), nullptr);
    EXPECT_EQ(fire->GetOperationStatus(), Map::OperationStatus::Ready);
}

TEST_F(FireTest, WaterFromTheWellPutsTheFireOut)
{
    WalkersAt(1.0f);
    ClearLevelAndWorker("Worker", 300, 460);
    cWell* well = Well();
    cFire* fire = Fire();
    // Sorting marks the obstacle rectangles in the path grid. Without a blocked cell to start
    // from, the check at the end that the cell is free would prove nothing.
    gMap->Sort();
    ASSERT_TRUE(Blocked(500, 400));
    // False although the click did take effect: the order shows in the closed flag, the sign, a
    // single event 209 and the well's list of waiting fires.
    EXPECT_FALSE(fire->OnClick(true)) << "nothing started: the well sends the water";
    EXPECT_TRUE(fire->closed);
    EXPECT_TRUE(fire->signShown);
    const std::vector<Game::cEvent> ordered = About(209, fire->id);
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(ordered[0].x, 500);
    EXPECT_EQ(well->waitingFires.Count(), 1);

    Run([&] { return fire->operation.state == Game::OperationState::Walking; }, 10000);
    // Run also returns when its time limit passes, so the state is asserted before the operation's
    // fields and its worker are read.
    ASSERT_EQ(fire->operation.state, Game::OperationState::Walking) << "the carrier handed over";
    EXPECT_EQ(fire->operation.walkAction, 23);
    EXPECT_EQ(fire->operation.workAction, 25);
    EXPECT_EQ(fire->operation.releaseMode, 2);
    EXPECT_FALSE(fire->operation.workersStay);
    // The id is copied while the operation still holds its worker; after the release the person is
    // looked up on the map by this number.
    const int32_t carrierId = fire->operation.workers.At(0);
    Run([&] { return fire->operation.state == Game::OperationState::Working; }, 5000);
    ASSERT_TRUE(fire->putOut);
    // The fade lasts the put-out time plus 500 ms, here 3000 + 500, and it starts when the water
    // arrives, not when the work is done.
    EXPECT_EQ(fire->burnOutTimer.period, 3500);
    EXPECT_TRUE(fire->effects[0]->IsStopped(false));

    const int32_t fireId = fire->id; // the fire is deleted below
    int ms = 25;                     // the update that took the arrival
    int completedAt = -1;
    // Each check raises ms after looking, so the time of the last check is ms - 25. The work ends
    // first, and the deletion follows while the fade runs out.
    Run([&] {
        if (completedAt < 0 && !About(27, fireId).empty())
            completedAt = ms;
        ms += 25;
        return gMap->FindById(fireId) == nullptr;
    });
    EXPECT_EQ(completedAt, 3025) << "in the update after the work ended at 3000";
    EXPECT_EQ(ms - 25, 3500) << "deleted 3500 ms after the water arrived";
    // The result is in the order of posting, not in the order of the filter, which names
    // ObjectCompleted first.
    EXPECT_EQ(TypesAbout(fireId, {GameEvent::ObjectCompleted, GameEvent::IndirectStarted,
                                  GameEvent::IndirectCompleted}),
              (std::vector<int>{GameEvent::IndirectStarted, GameEvent::ObjectCompleted,
                                GameEvent::IndirectCompleted}));
    EXPECT_FALSE(Blocked(500, 400));
    auto* carrier = dynamic_cast<Map::cPerson*>(gMap->FindById(carrierId));
    ASSERT_NE(carrier, nullptr);
    EXPECT_NE(carrier->state, Map::PersonState::Working) << "released";
}

TEST_F(FireTest, RainPutsEveryFireOutWithoutEvents)
{
    // Slow walkers, so the carrier is still on its way when the rain starts.
    WalkersAt(0.05f);
    ClearLevelAndWorker("Worker", 300, 460);
    cWell* well = Well();
    // Different put-out times let the two fades be told apart: 1000 gives 1500 ms and 2000 gives
    // 2500 ms. Only the first fire is ordered; the second shows that rain needs no order.
    cFire* ordered = Fire(20, 500, 1000);
    cFire* idle = Fire(21, 800, 2000);
    gMap->Sort();
    ordered->OnClick(true);
    Run([&] { return ordered->operation.state == Game::OperationState::Walking; }, 10000);
    ASSERT_EQ(ordered->operation.state, Game::OperationState::Walking) << "a carrier on its way";
    const int32_t carrierId = ordered->operation.workers.At(0);
    // Emptied after the order, so whatever is found about the two fires later was posted from the
    // rain on.
    recorder.events.clear();

    // The checks follow without an update in between, so the fires must react inside the post
    // itself.
    gamePostEvent(GameEvent::DrumsBeat);
    for (cFire* fire : {ordered, idle}) {
        EXPECT_TRUE(fire->putOut);
        EXPECT_TRUE(fire->closed);
        EXPECT_EQ(fire->currentAnim, 1);
        // The flag and the path grid are two records of the same obstacle. Both must be released
        // at once, though the fires stay on the map until their fades end.
        EXPECT_FALSE(fire->HasFlag(Map::OBJECT_OBSTACLE));
        EXPECT_TRUE(fire->effects[0]->IsStopped(false));
        EXPECT_EQ(fire->operation.state, Game::OperationState::Idle);
    }
    EXPECT_FALSE(Blocked(500, 400));
    EXPECT_FALSE(Blocked(800, 400));
    // The fire is about to be deleted, so its order may not remain in the queue under an id that
    // no longer exists.
    EXPECT_FALSE(queue.Contains(ordered->id));
    auto* carrier = dynamic_cast<Map::cPerson*>(gMap->FindById(carrierId));
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->state, Map::PersonState::Released) << "released, not lost";

    // Starts at 0 and not at 25 as in the water test, because the rain is posted between updates
    // and no part of the fade has run yet.
    int ms = 0;
    int firstGone = -1;
    Run([&] {
        if (firstGone < 0 && !gMap->FindById(20))
            firstGone = ms;
        ms += 25;
        return !gMap->FindById(21);
    });
    EXPECT_EQ(firstGone, 1500);
    EXPECT_EQ(ms - 25, 2500);
    // Asked by number, since both fires are deleted by now and their pointers may not be used.
    EXPECT_TRUE(TypesAbout(20, {GameEvent::ObjectCompleted, GameEvent::IndirectCompleted}).empty());
    EXPECT_TRUE(TypesAbout(21, {GameEvent::ObjectCompleted, GameEvent::IndirectCompleted}).empty());
    (void)well;
}

TEST_F(FireTest, TheRoseBushKeepsItsWorkerAndGathersRoses)
{
    WalkersAt(1.0f);
    ClearLevelAndWorker("Worker", 300, 460);
    Well();
    auto* bush = Fire<Map::cFireRoses>(20, 500, 1000, "fireroses");
    EXPECT_STREQ(bush->effects[0]->GetName(), "FireRoses");
    bush->OnClick(true);
    Run([&] { return bush->operation.state == Game::OperationState::Working; }, 10000);
    ASSERT_EQ(bush->operation.state, Game::OperationState::Working);
    EXPECT_TRUE(bush->operation.workersStay);
    EXPECT_FALSE(bush->putOut) << "only rain starts the bush's fade";
    const int32_t carrierId = bush->operation.workers.At(0);
    // rosesMade marks the end of the putting out. The operation then rests in FinishedKept, with
    // its worker still in the Working state, instead of going idle.
    Run([&] { return bush->rosesMade; });
    EXPECT_EQ(TypesAbout(20, {GameEvent::ObjectCompleted, GameEvent::IndirectStarted,
                              GameEvent::IndirectCompleted}),
              (std::vector<int>{GameEvent::IndirectStarted, GameEvent::ObjectCompleted,
                                GameEvent::IndirectCompleted}));
    EXPECT_EQ(bush->currentAnim, 1);
    EXPECT_EQ(bush->operation.state, Game::OperationState::FinishedKept) << "the worker kept";
    auto* carrier = dynamic_cast<Map::cPerson*>(gMap->FindById(carrierId));
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->state, Map::PersonState::Working);

    // The timer starts inside an update that already counts 25 ms, so 975 more make 1000.
    const int grown = Run([&] { return bush->currentAnim == 2; });
    EXPECT_EQ(grown, 975) << "the roses timer runs from the update of the put-out";
    // No second click is made: the bush sets up and queues the gathering itself, with its own time
    // and its own walk, work and release values in place of those of the putting out.
    EXPECT_EQ(bush->operation.kind, OperationKind::GetResource);
    EXPECT_EQ(bush->operationTable.times[OperationKind::GetResource], 200);
    EXPECT_TRUE(bush->operation.deliver);
    EXPECT_EQ(bush->operation.walkAction, 2);
    EXPECT_EQ(bush->operation.workAction, 8);
    EXPECT_EQ(bush->operation.releaseMode, 3);
    EXPECT_TRUE(queue.Contains(bush->id));
    Run([&] { return bush->operation.state == Game::OperationState::Working; }, 5000);
    ASSERT_EQ(bush->operation.state, Game::OperationState::Working);
    const std::vector<Map::cEffect*> gathering = Effects("ResourceCollecting");
    ASSERT_EQ(gathering.size(), 1u);
    // The effect lasts as long as the gathering, 200 ms.
    EXPECT_EQ(gathering[0]->lifetime, 200);
    // Read anew from the second operation, as nothing here requires the gatherer to be the carrier
    // of the water.
    const int32_t gatherer = bush->operation.workers.At(0);
    auto* picker = dynamic_cast<Map::cPerson*>(gMap->FindById(gatherer));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->bagKind, Map::mapNameId("roses_bush"));
    Run([&] { return bush->operation.state == Game::OperationState::Idle; });
    // 3000 ms is twice the 1500 ms after which a plain fire with this put-out time would be gone.
    Run([&] { return false; }, 3000);
    EXPECT_NE(gMap->FindById(20), nullptr) << "the bush stays";
}

TEST_F(FireTest, TheTorchStaysBurntOut)
{
    WalkersAt(1.0f);
    ClearLevelAndWorker("Worker", 300, 460);
    Well();
    auto* torch = Fire<Map::cFireTorch>(20, 500, 1000, "firetorch");
    EXPECT_STREQ(torch->effects[0]->GetName(), "FireTorch");
    torch->OnClick(true);
    Run([&] { return torch->operation.state == Game::OperationState::Working; }, 10000);
    ASSERT_EQ(torch->operation.state, Game::OperationState::Working);
    // The flames stop on arrival as with a plain fire, but putOut stays false, and so does the
    // deletion that comes with it.
    EXPECT_FALSE(torch->putOut);
    EXPECT_TRUE(torch->effects[0]->IsStopped(false));
    EXPECT_EQ(Effects("ExorcistSpell").size(), 1u);
    // Waits for the event that comes last, so the whole sequence is recorded before its order is
    // compared.
    Run([&] { return !About(211, 20).empty(); });
    EXPECT_EQ(TypesAbout(20, {GameEvent::ObjectCompleted, GameEvent::IndirectStarted,
                              GameEvent::IndirectCompleted, GameEvent::FireTorchOut}),
              (std::vector<int>{GameEvent::IndirectStarted, GameEvent::ObjectCompleted,
                                GameEvent::IndirectCompleted, GameEvent::FireTorchOut}));
    EXPECT_EQ(torch->currentAnim, 1);
    Run([&] { return false; }, 3000);
    EXPECT_NE(gMap->FindById(20), nullptr) << "the torch stays";
}

} // namespace

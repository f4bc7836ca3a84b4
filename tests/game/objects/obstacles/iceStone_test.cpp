// Ice stones: the fire brother who must be able to act, the thaw by his person, the break by
// the stone's workers with its effects, overlays and events, and the broken stone that stays.
#include "game/objects/obstacleTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/objects/creatures/errands/cFireBrother.h"
#include "game/objects/obstacles/cIceStone.h"

namespace {

using Map::cIceStone;

// Fixture for the ice stone, which needs two parties: a fire brother whose person thaws it and
// workers who then break it. Stone() loads the stone as a level would, while Brother() builds its
// helper by hand in whatever state the test wants.
class IceStoneTest : public ObstacleTest {
protected:
    void SetUp() override
    {
        // First, because the base prepares the work directory and the map that the following lines
        // write to and fill.
        ObstacleTest::SetUp();
        work.Write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=Refuse\n"
                                                "[icestone]\nsound0=Hiss\nsound1=Crack\n");
        // Drops descriptions already read, so that the sounds file just written is the one the
        // stone gets.
        iniFreeAll();
        AddAnimations({{"IceFrozen", 1000}, {"IceThawed", 1000}, {"IceBroken", 1000}});
    }
    cIceStone* Stone(const std::string& keys = "", int id = 20)
    {
        // The extra keys are appended after the basic ones and must bring their own line ends.
        // Without them the stone is no obstacle. The 5000 ms repair time is deliberately different
        // from the 1000 ms that the thaw has to use.
        return Load<cIceStone>("Ice" + std::to_string(id), "icestone", "icestone",
                               "x=400\ny=300\nlayer=10\nboundXS=30\nboundYS=30\nsupportY=40\n"
                               "anim0=IceFrozen\nanim1=IceThawed\nanim2=IceBroken\n"
                               "Person_Repair_Time=5000\n" +
                                   keys,
                               id);
    }
    // The fire brother (the creatures' class) in the state.
    Map::cFireBrother* Brother(Map::FireBrotherState state)
    {
        // Made without the factory, so type, type id and subtype have to be set here; the id must
        // match the text, or a search by type would not find him.
        auto* brother = new Map::cFireBrother();
        brother->id = 50;
        brother->type.Set("firebrother");
        brother->typeId = Map::mapNameId("firebrother");
        brother->SetSubType("firebrother");
        brother->x = 100;
        brother->y = 500;
        brother->state = state;
        // Gives the worker's stop at the brother a known length, well inside the 5000 ms the thaw
        // test waits for the handover.
        brother->operationTable.times[OperationKind::GetResource] = 1000; // taking fire
        gMap->AddObject(brother);
        brother->RegisterInLists(&registry); // hears his Worker arrive
        return brother;
    }
};

// Tries both ways of lacking help, no brother at all and one still waiting for his dialog. The
// stone must give the same answers in both.
TEST_F(IceStoneTest, WithoutAFireBrotherWhoCanActTheStoneWaits)
{
    // The number is only a switch: below zero no brother is added. The level is cleared in each
    // round, so the second does not inherit the first one's stone.
    for (int brotherState : {-1, 0}) {
        SCOPED_TRACE(brotherState < 0 ? "no fire brother" : "a fire brother who cannot act");
        ClearLevelAndWorker("Worker", 400, 360);
        recorder.events.clear();
        cIceStone* stone = Stone();
        if (brotherState >= 0)
            Brother(Map::FireBrotherState::WaitingForDialog);
        EXPECT_FALSE(stone->CanActNow());
        EXPECT_FALSE(stone->IsOperable());
        EXPECT_STREQ(stone->GetHint(), "#NO_PATH_TO_FIRE_BROTHER");
        // The start check itself allows the order, so it is the click that must hold back: it
        // returns false, leaves the stone open and starts nothing.
        EXPECT_EQ(stone->TryStartOperation(true), Map::StartAnswer::Allowed);
        EXPECT_FALSE(stone->OnClick(true));
        EXPECT_FALSE(stone->closed);
        EXPECT_EQ(stone->operation.state, Game::OperationState::Idle);
        EXPECT_TRUE(All(209).empty());
    }
}

// Checks the state right after loading, once in the open and once with a dome on the map. The dome
// is added before the stone, as the light is already expected when the stone has loaded.
TEST_F(IceStoneTest, LoadedFrozenAndLitUnderADome)
{
    for (bool dome : {false, true}) {
        SCOPED_TRACE(dome ? "under a dome" : "in the open");
        ClearLevel();
        if (dome) {
            Map::cObject* cover = Add("dome", 60);
            cover->type.Set("dome");
            cover->typeId = Map::mapNameId("dome");
            cover->SetSubType("dome");
        }
        cIceStone* stone = Stone();
        EXPECT_EQ(stone->stoneState, Map::ICE_FROZEN);
        EXPECT_EQ(stone->currentAnim, 0);
        EXPECT_TRUE(stone->anims[0].timer.IsStopped()) << "held on its first frame";
        EXPECT_STREQ(stone->effects[0]->GetName(), dome ? "IceStoneLight" : "");
        EXPECT_STREQ(stone->soundSet.Entry(1).name.c_str(), "Crack");
        // Half the length of the 1000 ms frozen animation, so one that ran would show a value
        // other than 0 afterwards.
        Play([&] { return false; }, 500);
        EXPECT_EQ(stone->anims[0].timer.value, 0);
    }
}

// Follows the stone through both of its operations: click, handover by the brother, thaw, release
// of that person, a second operation for the workers, break, and the delayed events. Each stage
// waits for a state before measuring, so walking times do not enter the checked times.
TEST_F(IceStoneTest, TheBrothersPersonThawsItAndWorkersBreakIt)
{
    WalkersAt(1.0f);
    ClearLevelAndWorker("Worker", 400, 420);
    Map::cPerson* second = AddWorker(11, 420, 420);
    cIceStone* stone = Stone("isObstacle=1\nobstacleXS=20\nobstacleYS=20\n");
    gMap->Sort();
    Map::cFireBrother* brother = Brother(Map::FireBrotherState::Ready);
    ASSERT_TRUE(stone->IsOperable());
    EXPECT_EQ(stone->GetHint(), nullptr);

    // False although the click was accepted: the return value tells that no operation of the stone
    // began. What shows the acceptance is that the stone is closed and its id waits in the
    // brother's list.
    EXPECT_FALSE(stone->OnClick(true)) << "handed to the fire brother, nothing started";
    EXPECT_TRUE(stone->closed);
    ASSERT_EQ(brother->waitingTargets.Count(), 1);
    EXPECT_EQ(brother->waitingTargets.At(0), stone->id);
    EXPECT_TRUE(stone->operation.workersStay);
    EXPECT_TRUE(All(209).empty());

    // The brother calls a Worker, lets it take fire and hands it over: the thaw of 1000 ms with
    // walk action 26.
    Run([&] { return stone->operation.state == Game::OperationState::Walking; }, 5000);
    ASSERT_EQ(stone->operation.state, Game::OperationState::Walking);
    // The thaw puts its own 1000 ms in place of the 5000 from the description.
    EXPECT_EQ(stone->operationTable.times[OperationKind::Repair], 1000);
    EXPECT_EQ(stone->operation.walkAction, 26);
    EXPECT_EQ(stone->operation.workAction, 27);
    EXPECT_EQ(stone->operation.duration, 1000);
    // The id is kept because the operation gives its workers up later, and this person must then
    // be found again to see that he was released.
    const int32_t thawer = stone->operation.workers.At(0);
    Run([&] { return stone->operation.state == Game::OperationState::Working; }, 3000);
    EXPECT_FALSE(stone->thawTimer.IsStopped());
    int ms = Run([&] { return stone->overlaySlot == 0; });
    // The update in which Working is first seen has already used 25 of the 500 ms, so 475 remain
    // to be counted. The two later checks for 475 work the same way.
    EXPECT_EQ(ms, 475) << "the thaw 500 ms after the arrival";
    ASSERT_EQ(Effects("Unice").size(), 1u);
    // The stone lies on layer 10: the thaw effect goes one above it, and the break effect below
    // goes two above, on 12.
    EXPECT_EQ(Effects("Unice")[0]->layer, 11);
    EXPECT_EQ(stone->currentAnim, 1);

    ms = Run([&] { return stone->stoneState == Map::ICE_THAWED; });
    // The work is over but the person still belongs to the operation; he is let go only when the
    // stone turns to breaking, checked a few lines on.
    EXPECT_EQ(stone->operation.state, Game::OperationState::FinishedKept) << "the person kept";
    ms = Run([&] { return stone->stoneState == Map::ICE_BREAKING; });
    EXPECT_EQ(ms, 475);
    // The break is a second operation of another kind, with its own time and actions, and this
    // time the stone stands in the common queue instead of the brother's list.
    EXPECT_EQ(stone->operation.kind, OperationKind::GetResource);
    EXPECT_EQ(stone->operationTable.times[OperationKind::GetResource], 1000);
    EXPECT_EQ(stone->operation.walkAction, 2);
    EXPECT_EQ(stone->operation.workAction, 9);
    EXPECT_TRUE(queue.Contains(stone->id));
    Map::cObject* person = gMap->FindById(thawer);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(dynamic_cast<Map::cPerson*>(person)->state, Map::PersonState::Released);

    Run([&] { return stone->operation.state == Game::OperationState::Working; }, 3000);
    ASSERT_EQ(stone->operation.state, Game::OperationState::Working);
    EXPECT_EQ(stone->soundSet.Entry(1).actionTimer.period, 1000);
    ms = Run([&] { return stone->overlaySlot == 1; });
    EXPECT_EQ(ms, 475) << "the break 500 ms after the arrival";
    ASSERT_EQ(Effects("TotemExplosionSnow").size(), 1u);
    EXPECT_EQ(Effects("TotemExplosionSnow")[0]->layer, 12);
    EXPECT_EQ(stone->currentAnim, 2);

    // Cleared before the break ends, so the lists below hold only what its end posts.
    recorder.events.clear();
    Run([&] { return stone->stoneState == Map::ICE_BROKEN; });
    EXPECT_TRUE(All(27).empty());
    ms = Run([&] { return !All(27).empty(); });
    // The full 500 this time: the state changes in one update and the delay counts from the next.
    EXPECT_EQ(ms, 500) << "500 ms after the break's end";
    // The two indirect types are asked for so that their absence is checked too; the result must
    // be the remaining two in exactly this order.
    EXPECT_EQ(TypesAbout(stone->id, {GameEvent::ObjectCompleted, GameEvent::IndirectStarted,
                                     GameEvent::IndirectCompleted, GameEvent::IceStoneBroken}),
              (std::vector<int>{GameEvent::ObjectCompleted, GameEvent::IceStoneBroken}));
    EXPECT_EQ(Last(GameEvent::IceStoneBroken)->objectId, stone->id);
    EXPECT_EQ(stone->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(stone->operation.workers.Count(), 0);
    EXPECT_FALSE(stone->HasFlag(Map::OBJECT_OBSTACLE));
    EXPECT_FALSE(stone->IsOperable());
    // All three outputs may be null, and a broken stone has nothing left to pay for.
    EXPECT_FALSE(stone->GetOperationCost(nullptr, nullptr, nullptr));
    // Long enough for the 1000 ms broken animation to pass twice, so a late removal would be
    // noticed, and the overlay has time to end.
    Run([&] { return false; }, 2000);
    EXPECT_FALSE(stone->IsRemoved()) << "the broken stone stays";
    EXPECT_EQ(stone->overlaySlot, -1);
    (void)second;
}

} // namespace

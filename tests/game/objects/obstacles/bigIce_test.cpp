// Big ice: one worker per support point, GameEvent::DrivenAway at the last arrival, the melt and
// the removal, and the reachability of every support point.
#include "game/objects/obstacleTestKit.h"

#include "game/objects/obstacles/cBigIce.h"

namespace {

using Map::cBigIce;

// Puts a block of ice on a small map and drives its work by hand, from the click through the
// workers' arrivals to the melt and the removal. Ice() loads it with two support points; the tests
// add workers, call RequestWorkers once per worker and end each walk with ResetAction, then let
// Play count the milliseconds to the next state. The second test checks reachability and cost
// without running any work.
class BigIceTest : public ObstacleTest {
protected:
    void SetUp() override
    {
        ObstacleTest::SetUp();
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[BigIce]\nsound0=IceCrack\n");
        iniFreeAll();
    }
    // At (400, 300) with support points left and right of it.
    cBigIce* Ice(const std::string& keys = "", int id = 30)
    {
        // The extra keys come last, so a key given again replaces the default: support1X=-5000
        // overrides support1X=40. Support offsets count from the ice, which puts the two points at
        // (360, 330) and (440, 330).
        return Load<cBigIce>("Ice1", "bigice", "bigice",
                             "x=400\ny=300\nsupportsAmount=2\nsupportX=-40\nsupportY=30\n"
                             "support1X=40\nsupport1Y=30\nPerson_Repair_Time=2000\n" + keys,
                             id);
    }
};

TEST_F(BigIceTest, BothSupportPointsMannedMeltTheIce)
{
    cBigIce constructed;
    // The constructor's 3 is only a starting value; loading replaces it with supportsAmount, here
    // 2.
    EXPECT_EQ(constructed.requiredWorkers, 3);
    EXPECT_TRUE(constructed.needsFreeWorkers);
    cBigIce* ice = Ice();
    EXPECT_EQ(ice->requiredWorkers, 2) << "as many as support points";
    EXPECT_TRUE(ice->IsOperable());
    Map::cPerson* first = AddWorker(10, 300, 400);
    Map::cPerson* second = AddWorker(11, 500, 400);
    Game::cResources cost;
    ice->GetOperationCost(nullptr, &cost, nullptr);
    EXPECT_EQ(cost[ResourceKind::Worker], 2);

    ASSERT_TRUE(ice->OnClick(true));
    ice->RequestWorkers(); // one worker each
    ice->RequestWorkers();
    ASSERT_EQ(first->target, ice->id);
    ASSERT_EQ(second->target, ice->id);
    EXPECT_EQ(ice->operation.workAction, 9);
    EXPECT_EQ(ice->operation.waitAction, 0);
    // Ending the walk counts as the worker's arrival.
    first->ResetAction();
    EXPECT_TRUE(About(108, -1).empty());
    EXPECT_EQ(All(108).size(), 0u) << "one of two in";
    second->ResetAction();
    ASSERT_EQ(All(108).size(), 1u) << "at the second arrival";
    EXPECT_EQ(All(108)[0].nameId, ice->nameId);
    EXPECT_EQ(All(108)[0].param0, 1);
    EXPECT_TRUE(ice->closed);
    // Kept because the ice must not be touched once it has left the map.
    const int id = ice->id;
    const int toMelt = Play([&] { return ice->melting; });
    // 23 steps give 575 ms, just short of 580, so the melt starts on the 24th, at 600 ms.
    EXPECT_EQ(toMelt, 600) << "580 ms, in 25 ms steps";
    EXPECT_EQ(mapSoundCount("IceCrack"), 1);
    const int toGone = Play([&] { return gMap->FindById(id) == nullptr; });
    EXPECT_EQ(toGone, 975) << "the step that began the melt counts";
    // The ice reports its removal before its completion.
    EXPECT_EQ(TypesAbout(id, {GameEvent::ObjectRemoved, GameEvent::ObjectCompleted}),
              (std::vector<int>{GameEvent::ObjectRemoved, GameEvent::ObjectCompleted}));
}

TEST_F(BigIceTest, EverySupportPointMustBeReachable)
{
    AddWorker(10, 300, 400);
    cBigIce* ice = Ice();
    EXPECT_TRUE(ice->IsReachable(true, false));
    // The second point lies at 400 - 5000 = -4600. The general reach test is content with one
    // point; the ice's own asks for all of them.
    cBigIce* cut = Ice("support1X=-5000\n", 31); // off the map
    EXPECT_TRUE(controller.CanReach(cut->id, true, cut->workerKindId, false))
        << "the first point is reachable";
    EXPECT_FALSE(cut->IsReachable(true, false));

    store.amounts = Game::cResources{{0, 0, 0, 0}};
    cBigIce* costly = Ice("Person_Repair_Time_Food=4\n", 32);
    EXPECT_EQ(costly->TryStartOperation(true), Map::StartAnswer::Refused);
    const char* keys[3] = {"x", "x", "x"};
    costly->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[0], nullptr);
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    // The array still holds the spend key from the costly ice, so the null below shows that the
    // call overwrites its outputs.
    ice->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[1], nullptr) << "free";
}

} // namespace

// The autumn rock: the silent refusal, the break 580 ms after the arrival and the rubble.
#include "game/objects/obstacleTestKit.h"

#include "game/objects/obstacles/cAutumnRock.h"

namespace {

using Map::cAutumnRock;

// Fixture for the rock, which needs a Worker's order to go from whole through breaking to rubble.
// The recorder is subscribed to AutumnRockBroken, so that the tests can see when the break is
// reported and where.
class AutumnRockTest : public ObstacleTest {
protected:
    void SetUp() override
    {
        ObstacleTest::SetUp();
        registry.Subscribe(GameEvent::AutumnRockBroken, &recorder);
    }
    cAutumnRock* Rock(const std::string& keys = "", int id = 30)
    {
        cAutumnRock* rock = Load<cAutumnRock>("Rock1", "AutumnRock", "AutumnRock",
                                              "x=400\ny=300\nsupportY=30\nisObstacle=1\n"
                                              "obstacleXS=20\nobstacleYS=20\n"
                                              "Person_Repair_Time=1000\n" + keys,
                                              id);
        // The length of slot 1 decides how long the rock stays in ROCK_BREAKING.
        rock->anims[1].SetPeriod(700);
        return rock;
    }
};

TEST_F(AutumnRockTest, AnUnpaidOrderIsAllowedWithoutFeedback)
{
    AddWorker(10, 400, 400);
    cAutumnRock* rock = Rock("Person_Repair_Time_Food=5\n");
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    // With 4 Food against a cost of 5 nothing starts, yet the answer is Allowed, with no refusal
    // sound or event. A caller must look at the operation's state to know whether work began.
    EXPECT_EQ(rock->TryStartOperation(true), Map::StartAnswer::Allowed);
    EXPECT_EQ(rock->operation.state, Game::OperationState::Idle);
    EXPECT_FALSE(rock->closed);
    EXPECT_EQ(mapSoundCount("Refuse"), 0);
    EXPECT_TRUE(All(116).empty() && All(112).empty() && All(113).empty());
    gResourceStore = nullptr;
    EXPECT_EQ(rock->TryStartOperation(true), Map::StartAnswer::Allowed) << "no store";
    // The store is put back before the costs are asked for, since the shortfall is worked out from
    // its 4 Food: 5 - 4 = 1.
    gResourceStore = &store;
    Game::cResources cost;
    EXPECT_FALSE(rock->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 5) << "the cost while not clicked";
    rock->clicked = true;
    rock->GetOperationCost(nullptr, &cost, nullptr);
    EXPECT_EQ(cost[ResourceKind::Food], 1) << "the shortfall once clicked";
}

TEST_F(AutumnRockTest, ItBreaksToRubbleAndStays)
{
    Map::cPerson* worker = AddWorker(10, 400, 400);
    cAutumnRock* rock = Rock();
    OrderAndArrive(rock, worker);
    EXPECT_EQ(rock->operation.workAction, 9);
    EXPECT_EQ(rock->operation.releaseMode, 1);
    EXPECT_TRUE(rock->closed);
    EXPECT_EQ(mapSoundCount("RockDestroy"), 1);
    // The break is due at 580 ms, and in steps of 25 ms the first update to reach it is the 24th,
    // at 600.
    EXPECT_EQ(Play([&] { return rock->rockState == Map::ROCK_BREAKING; }), 600);
    EXPECT_EQ(rock->currentAnim, 1);
    ASSERT_EQ(All(45).size(), 1u);
    EXPECT_EQ(All(45)[0].x, 400);
    EXPECT_EQ(Play([&] { return rock->rockState == Map::ROCK_RUBBLE; }), 700)
        << "the breaking slot's length";
    EXPECT_EQ(rock->currentAnim, 2);
    const int id = rock->id;
    // The condition is never true, so this plays the full 3000 ms, long after the rubble appeared.
    Play([] { return false; }, 3000);
    EXPECT_EQ(gMap->FindById(id), rock) << "never removed";
    EXPECT_EQ(rock->rockState, Map::ROCK_RUBBLE);
}

} // namespace

// Test level 105 played through: the arm opens the door to the gold across the river, which
// closes only once the Workers are back; the appearing obstacle waits for them, blocks and is
// taken; the big ice is melted by two Workers; the autumn rock breaks to rubble; the dry tree
// is sawn and falls across the way.
#include "game/scenario/levelScenario.h"

#include "game/objects/obstacles/cAppearObstacle.h"
#include "game/objects/obstacles/cArm.h"
#include "game/objects/obstacles/cArmDoor.h"
#include "game/objects/obstacles/cAutumnRock.h"
#include "game/objects/obstacles/cBigIce.h"
#include "game/objects/obstacles/cDryTree.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace {

class ArmDoorLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(105);
        ASSERT_TRUE(LoadLevel(105));
        ASSERT_TRUE(StartPlay());
    }
    // No Worker in the door's rectangle (x 466..554) or beyond it.
    bool AllOnTheNearSide() const
    {
        for (const Map::cPerson* person : Persons())
            if (person->x >= 466.0f)
                return false;
        return true;
    }
};

TEST_F(ArmDoorLevel, TheDoorClosesOnlyOnceTheWorkersAreHome)
{
    auto* door = Get<Map::cArmDoor>("Door1");
    auto* arm = Get<Map::cArm>("Arm1");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(door->armId, arm->id);
    EXPECT_FALSE(Click("Gold1")) << "behind the closed door";

    ASSERT_TRUE(Click("Arm1"));
    ASSERT_TRUE(RunUntil([&] { return door->doorState != Map::DOOR_CLOSED; }, 20000,
                         "Door1 opening"));
    const int opened = Now();
    ASSERT_EQ(PostedAbout("Arm1", GameEvent::ObjectCompleted).size(), 1u);
    EXPECT_EQ(PostedAbout("Arm1", GameEvent::ObjectCompleted)[0].event.param0, 1);
    ASSERT_TRUE(RunUntil([&] { return door->doorState == Map::DOOR_OPEN; }, 2000, "Door1 open"));
    EXPECT_NEAR(Now() - opened, 1000, 25);

    ASSERT_TRUE(Click("Gold1"));
    bool closedOnSomeone = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (door->doorState == Map::DOOR_CLOSING && !AllOnTheNearSide())
                closedOnSomeone = true;
            return door->doorState == Map::DOOR_CLOSING;
        },
        60000, "Door1 closing"));
    EXPECT_FALSE(closedOnSomeone);
    EXPECT_GE(Now() - opened, 4000);
    EXPECT_FALSE(PostedAbout("Gold1", GameEvent::ObjectGathered).empty()) << "taken before";
    EXPECT_EQ(arm->armState, Map::ARM_READY);
    EXPECT_TRUE(door->HasFlag(Map::OBJECT_OBSTACLE));
    ASSERT_TRUE(RunUntil([&] { return door->doorState == Map::DOOR_CLOSED; }, 2000,
                         "Door1 closed"));
    ASSERT_TRUE(RunUntil([] { return gResourceStore->amounts[ResourceKind::Gold] == 10; }, 20000,
                         "the gold at the barn"));

    // Gold1's gathering named Appear1's handler: it appears once nobody has to pass.
    auto* appear = Get<Map::cAppearObstacle>("Appear1");
    ASSERT_NE(appear, nullptr);
    ASSERT_TRUE(RunUntil([&] { return appear->appearState == Map::APPEAR_STANDING; }, 20000,
                         "Appear1 standing"));
    const int gathered = PostedAbout("Gold1", GameEvent::ObjectGathered).front().ms;
    EXPECT_GE(Now() - gathered, 5000);
    EXPECT_TRUE(appear->watch.WaysEmpty());
    EXPECT_TRUE(appear->HasFlag(Map::OBJECT_OBSTACLE));
    ASSERT_TRUE(Click("Appear1"));
    ASSERT_TRUE(RunUntil([] { return Gone("Appear1"); }, 30000, "Appear1 taken"));
    EXPECT_TRUE(PostedAbout("Appear1", GameEvent::ObjectRemoved).empty());

    // The arm can be pulled again: the door opens at the Worker's arrival.
    ASSERT_TRUE(Click("Arm1"));
    ASSERT_TRUE(RunUntil([&] { return door->doorState != Map::DOOR_CLOSED; }, 20000,
                         "Door1 opened by the pull"));
    EXPECT_EQ(arm->operation.state, Game::OperationState::Arrived)
        << "the pull's work still running";
}

TEST_F(ArmDoorLevel, IceRockAndTreeAreCleared)
{
    auto* ice = Get<Map::cBigIce>("Ice1");
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->requiredWorkers, 2);
    ASSERT_TRUE(Click("Ice1"));
    ASSERT_TRUE(RunUntil([] { return Gone("Ice1"); }, 30000, "Ice1 melted"));
    EXPECT_EQ(TypesAbout("Ice1", {GameEvent::DrivenAway, GameEvent::ObjectRemoved,
                                  GameEvent::ObjectCompleted}),
              (std::vector<int>{GameEvent::DrivenAway, GameEvent::ObjectRemoved,
                                GameEvent::ObjectCompleted}));
    const int in = PostedAbout("Ice1", GameEvent::DrivenAway).front().ms;
    EXPECT_NEAR(PostedAbout("Ice1", GameEvent::ObjectRemoved).front().ms - in, 1580, 50);

    auto* rock = Get<Map::cAutumnRock>("Rock1");
    ASSERT_NE(rock, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Click("Rock1"); }, 20000, "Rock1 ordered"));
    ASSERT_TRUE(RunUntil([&] { return rock->rockState == Map::ROCK_RUBBLE; }, 30000,
                         "Rock1 rubble"));
    EXPECT_FALSE(Posted(GameEvent::AutumnRockBroken).empty());
    EXPECT_FALSE(Gone("Rock1"));

    auto* tree = Get<Map::cDryTree>("Tree1");
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Click("Tree1"); }, 20000, "Tree1 ordered"));
    ASSERT_TRUE(RunUntil([&] { return tree->currentAnim == 3; }, 30000, "Tree1 lying"));
    EXPECT_EQ(PostedAbout("Tree1", GameEvent::ObjectCompleted).size(), 1u);
    EXPECT_FALSE(tree->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_FALSE(Click("Tree1"));
    // Walkers over the trunk (x 350..500 at y 260) are lifted, 10 pixels at its middle.
    EXPECT_NEAR(gMap->GetWalkHeightAt(gPoint{425, 260}), 10.0f, 1e-3);
    Run(2000);
    EXPECT_NEAR(gMap->GetWalkHeightAt(gPoint{425, 260}), 10.0f, 1e-3) << "the bump stays";
}

} // namespace

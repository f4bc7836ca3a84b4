// The dry tree: the bump over the trunk, the sawing slot stretched over the work, the fall with
// its event, bound box and branches, and the tree no longer clickable.
#include "game/objects/obstacleTestKit.h"

#include "game/objects/obstacles/cDryTree.h"

#include <typeinfo>

namespace {

using Map::cDryTree;

// Supplies the sounds and the branches' layer from small files in the work folder, and loads trees
// whose timings are known, so that the tests can count milliseconds.
class DryTreeTest : public ObstacleTest {
protected:
    void SetUp() override
    {
        ObstacleTest::SetUp();
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[dryTree]\nsound0=Saw\nsound1=TreeFall\n");
        work.Write("data/maps/tiles/drytree/branches.ini", "[branches]\nlayer=7\n");
        // Comes after the writes so that the new files are read, not settings kept from an earlier
        // read.
        iniFreeAll();
    }
    // Loads a tree at (400, 300) whose work takes 1500 ms. Further keys are appended to the common
    // ones, so each must end with a line break.
    cDryTree* Tree(const std::string& keys = "", int id = 30)
    {
        cDryTree* tree = Load<cDryTree>("Tree1", "brokenPath", "dryTree",
                                        "x=400\ny=300\nsupportY=30\nisObstacle=1\n"
                                        "obstacleXS=20\nobstacleYS=20\nboundXS=20\nboundYS=40\n"
                                        "personVisibleState=7\nPerson_Repair_Time=1500\n" + keys,
                                        id);
        if (tree->HasFlag(Map::OBJECT_OBSTACLE))
            tree->SetObstacle(true); // as the level's loading marks it
        // Slot 1 is the sawing and slot 2 the fall. The fall's 800 ms are set here because the
        // fall test measures them.
        tree->anims[1].SetFrames(6);
        tree->anims[2].SetPeriod(800);
        return tree;
    }
    // The plain object on the map on layer 7 (the branches of the test's file).
    static Map::cObject* Branches()
    {
        // The exact type is compared, so objects of derived classes do not count even on layer 7.
        // The result is null while no branches are on the map.
        for (int i = 0; i < gMap->Count(); ++i)
            if (typeid(*gMap->At(i)) == typeid(Map::cObject) && gMap->At(i)->layer == 7)
                return gMap->At(i);
        return nullptr;
    }
    bool Blocked(int x, int y) const
    {
        // The walk class is a set of flags, so only the obstacle bit of the cell under the pixel
        // is tested.
        return (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0).walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
};

TEST_F(DryTreeTest, TheBumpOverTheTrunk)
{
    // The expected bump is 2 * sag * t * (1 - t), with t the fraction of the way along the trunk.
    // Halfway that is 2 * 20 * 0.5 * 0.5 = 10, and at both ends 0.
    struct Case {
        const char* name;
        int boundXS, boundX, sag;
        int px;
        float expected;
    };
    // Centre x = 400 + boundX; the trunk spans centre ± boundXS.
    const Case cases[] = {
        {"middle peaks at half the sag", 75, 75, 20, 475, 10.0f},
        {"left end", 75, 75, 20, 400, 0.0f},
        {"right end", 75, 75, 20, 550, 0.0f},
        {"a quarter", 75, 75, 20, 437, 2.0f * 20 * (37.0f / 150) * (113.0f / 150)},
        {"mirrored", 75, -75, 20, 325, 10.0f},
        {"no sag", 75, 75, 0, 475, 0.0f},
        {"no width: no division by 0", 0, 0, 20, 400, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cDryTree tree;
        // The fraction in x must be dropped: the expected values count from 400, so the trunk
        // spans 400 to 550, or 250 to 400 when mirrored.
        tree.x = 400.9f;
        tree.y = 300.0f;
        tree.boundXS = c.boundXS;
        tree.boundX = c.boundX;
        tree.sag = c.sag;
        EXPECT_NEAR(tree.GetHeightOffsetAt(gPoint{c.px, 360}), c.expected, 1e-3);
    }
}

TEST_F(DryTreeTest, SawnItFallsAcrossTheWay)
{
    Map::cPerson* worker = AddWorker(10, 400, 400);
    cDryTree* tree = Tree();
    EXPECT_EQ(tree->workAction, 12) << "whatever personVisibleState says";
    EXPECT_TRUE(Blocked(400, 300));
    EXPECT_TRUE(tree->IsActive());
    // Work starts when the worker arrives. From then on the tree is closed, and the start event
    // names it as both objects.
    OrderAndArrive(tree, worker);
    EXPECT_EQ(tree->operation.workAction, 12);
    EXPECT_TRUE(tree->closed);
    const Game::cEvent* started = Last(GameEvent::TimedWorkStarted);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->objectId, tree->id);
    EXPECT_EQ(started->objectId2, tree->id);
    EXPECT_EQ(started->param0, 1500);
    EXPECT_EQ(tree->currentAnim, 1);
    // The sawing's period is replaced by the length of the work while its six frames are kept, so
    // it plays through once in 1500 ms.
    EXPECT_EQ(tree->anims[1].timer.period, 1500) << "the sawing spans the work";
    EXPECT_EQ(tree->anims[1].FrameCount(), 6);

    // The end of the sawing only starts the fall. The completion event, the second sound and the
    // freed way wait until the trunk lies.
    Play([&] { return tree->currentAnim == 2; });
    EXPECT_EQ(Last(GameEvent::ObjectCompleted), nullptr) << "falling, not yet lying";
    EXPECT_EQ(mapSoundCount("Saw"), 1);
    // Play returns the time it ran. The step that ended the work already gave the fall its first
    // 25 ms, which leaves 800 - 25 = 775.
    const int falling = Play([&] { return tree->currentAnim == 3; });
    EXPECT_EQ(falling, 775) << "800 ms from the step that completed the work";
    const Game::cEvent* fell = Last(GameEvent::ObjectCompleted);
    ASSERT_NE(fell, nullptr);
    EXPECT_EQ(fell->objectId, tree->id);
    EXPECT_EQ(mapSoundCount("TreeFall"), 1);
    EXPECT_FALSE(Blocked(400, 300));
    EXPECT_FALSE(tree->HasFlag(Map::OBJECT_CLICKABLE));
    // The bound box now covers the lying trunk: its centre is at 400 + 75 = 475 and 300 + 60 =
    // 360, the very point where the walk height is asked for below.
    EXPECT_EQ(tree->boundXS, 75);
    EXPECT_EQ(tree->boundYS, 30);
    EXPECT_EQ(tree->boundY, 60);
    EXPECT_EQ(tree->boundX, 75);
    EXPECT_TRUE(tree->IsActive()) << "the flag stays";
    Map::cObject* branches = Branches();
    ASSERT_NE(branches, nullptr);
    EXPECT_FLOAT_EQ(branches->x, tree->x);
    EXPECT_EQ(branches->layer, 7);
    // Walkers cross the bump: the map lifts them over the trunk, 10 pixels at its middle.
    EXPECT_NEAR(gMap->GetWalkHeightAt(gPoint{475, 360}), 10.0f, 1e-3);
    // A condition that is never met makes Play run the full 2000 ms.
    Play([] { return false; }, 2000);
    EXPECT_NEAR(gMap->GetWalkHeightAt(gPoint{475, 360}), 10.0f, 1e-3) << "it stays";
}

TEST_F(DryTreeTest, MirroredCancelledAndRefused)
{
    cDryTree* tree = Tree("isFlipX=1\nPerson_Repair_Time_Food=5\n");
    // The second amount is Food, and 4 is one short of the cost of 5. A refused start must leave
    // the tree open for another try.
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    EXPECT_EQ(tree->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_FALSE(tree->closed);
    gResourceStore = nullptr;
    EXPECT_EQ(tree->TryStartOperation(true), Map::StartAnswer::Refused) << "no store";
    // The store is put back at once, since the global pointer is shared with the rest of the test.
    gResourceStore = &store;
    // The closed mark is set by hand here, as no start succeeded, to show that cancelling takes it
    // off.
    tree->closed = true;
    tree->CancelOperation();
    EXPECT_FALSE(tree->closed);
    tree->operation.state = Game::OperationState::Working;
    EXPECT_STREQ(tree->GetBlockedHint(), "#OBJECT_HINT_REPAIR");
    tree->operation.state = Game::OperationState::Idle;
    // Called directly, without any sawing. For a flipped tree the trunk falls to the other side,
    // so boundX is -75 and the branches are mirrored as well.
    tree->Fell();
    EXPECT_EQ(tree->boundX, -75);
    Map::cObject* branches = Branches();
    ASSERT_NE(branches, nullptr);
    EXPECT_TRUE(branches->isFlipX);
}

} // namespace

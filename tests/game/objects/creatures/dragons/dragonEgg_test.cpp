// The dragon's egg: its order, the carrier's bag, the hand-over to the dragon of level 23 at the
// finish, the fade and the freed cells; an egg without a dragon; the hint and the cost.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/map/cPerson.h"
#include "game/map/mapSoundCapture.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/dragons/cDragon23.h"
#include "game/objects/creatures/dragons/cDragonEgg.h"

#include <string>

namespace {

// Follows one Worker from the egg's order to the hand-over to the dragon, and checks what is left
// on the map and in the store. Egg and Dragon load the two objects from ini text, Egg also blocks
// its cells and fills the store, and Blocked reads the path grid at the egg's point. The base
// fixture's worker takes the orders, while the queue installed in SetUp receives the dragon's
// operation. Amounts a test wants for itself must be set after the call to Egg.
class DragonEggTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        gOperationsQueue = &queue;
        ClearLevelAndWorker();
        AddAnimations({{"Egg_Idle", 800}});
    }
    void TearDown() override
    {
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    // The keys decide the price: the default costs 2 Food, and an empty string leaves the egg free
    // of charge.
    Map::cDragonEgg* Egg(const std::string& keys = "Person_Get_Resource_Time_Food=2\n")
    {
        auto* egg = Load<Map::cDragonEgg>(
            "Egg1", "egg23", "egg23",
            "x=600\ny=400\nsupportY=30\nisObstacle=1\nobstacleXS=10\nobstacleYS=10\nanim0=Egg_Idle\n"
            "workerType=Worker\nPerson_Get_Resource_Time=1000\n" + keys,
            20);
        gMap->Sort();
        // The cells are blocked explicitly, so that a later reading of free cells shows a real
        // change.
        gMap->MarkObstacle(egg->id, true);
        store.amounts = Game::cResources{{0, 10, 0, 0}};
        return egg;
    }
    // No Food key is given, so serving this dragon costs nothing and the store must not move after
    // the egg is paid.
    Map::cDragon23* Dragon()
    {
        return Load<Map::cDragon23>("Dragon23", "dragon23", "dragon23",
                                    "x=300\ny=300\nworkerType=Worker\nPerson_Repair_Time=1000\n",
                                    30);
    }
    // Uses the fixed point rather than the egg, so it can still be asked after the egg has been
    // deleted.
    bool Blocked() const
    {
        return gPathFinder->Record(cPathFinder::ColumnOf(600), cPathFinder::RowOf(400), 0)
                   .walkClass &
               PATH_WALK_OBSTACLE;
    }

    Game::cOperationsQueue queue;
};

TEST_F(DragonEggTest, TheCarrierIsHandedToTheDragonAndTheEggFadesAndLeaves)
{
    // Loaded before the order, since the finish of the egg's operation looks for a dragon to hand
    // the Worker to.
    Map::cDragon23* dragon = Dragon();
    Map::cDragonEgg* egg = Egg();
    ASSERT_TRUE(Blocked());
    OrderAndArrive(egg, worker);
    EXPECT_EQ(egg->operation.kind, OperationKind::GetResource);
    EXPECT_EQ(egg->operation.walkAction, 2);
    EXPECT_EQ(egg->operation.workAction, 8);
    EXPECT_EQ(egg->operation.releaseMode, 3);
    // 10 held - 2 for the egg = 8, taken by the time the Worker has arrived.
    EXPECT_EQ(store.amounts[ResourceKind::Food], 8) << "paid";
    EXPECT_EQ(worker->bagKind, egg->subTypeId) << "the Worker carries the egg";
    EXPECT_EQ(mapSoundCount("KeyFound"), 1);
    ASSERT_EQ(Effects("ResourceCollecting").size(), 1u);
    EXPECT_EQ(Effects("ResourceCollecting")[0]->layer, egg->layer + 1);
    EXPECT_EQ(egg->carrierId, worker->id);
    EXPECT_FALSE(egg->operation.deliver);

    // Kept because the pointer may not be used once the egg has left the map; from then on only
    // the id is looked up.
    const int eggId = egg->id;
    Play([&] { return dragon->operation.state != Game::OperationState::Idle; }, 3000);
    EXPECT_EQ(dragon->operation.givenPerson, worker->id) << "the same Worker";
    EXPECT_EQ(dragon->operation.kind, OperationKind::Repair);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 8) << "nothing paid for the dragon";
    // Asserted first, as the next line reads entry 0.
    ASSERT_GT(queue.Count(), 0);
    EXPECT_EQ(queue.At(0).objectId, dragon->id) << "at the front";
    // The egg is still on the map while it fades, and this must hold before its fields are read
    // below.
    ASSERT_EQ(gMap->FindById(eggId), egg);
    EXPECT_TRUE(egg->closed);
    // The cells are freed at the start of the fade, not at the removal, so the way is open while
    // the egg is still visible.
    EXPECT_FALSE(Blocked()) << "its cells free";
    EXPECT_EQ(egg->disappearTimer.period, Map::kDragonEggFadeMs);
    const int ms = Play([&] { return gMap->FindById(eggId) == nullptr; }, 1000);
    // One 25 ms step of slack, because the removal is only noticed at the end of a step.
    EXPECT_LE(ms, Map::kDragonEggFadeMs + 25);
    EXPECT_EQ(gMap->FindById(eggId), nullptr);
}

TEST_F(DragonEggTest, WithoutADragonTheEggStillLeaves)
{
    Map::cDragonEgg* egg = Egg();
    const int eggId = egg->id;
    OrderAndArrive(egg, worker);
    // The 3000 ms cover the 1000 ms of work and the fade, with no dragon to take the Worker over.
    Play([&] { return gMap->FindById(eggId) == nullptr; }, 3000);
    EXPECT_EQ(gMap->FindById(eggId), nullptr);
    EXPECT_FALSE(Blocked());
}

TEST_F(DragonEggTest, HintAndCost)
{
    // 10 Food covers the price of 2, 1 Food does not, and an egg without a price starts even from
    // an empty store and shows no spend key.
    const struct {
        const char* keys;
        int foodHeld;
        bool spendKey;
        Map::StartAnswer answer;
    } cases[] = {
        {"Person_Get_Resource_Time_Food=2\n", 10, true, Map::StartAnswer::Started},
        {"Person_Get_Resource_Time_Food=2\n", 1, true, Map::StartAnswer::Refused},
        {"", 0, false, Map::StartAnswer::Started},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ClearLevelAndWorker();
        Map::cDragonEgg* egg = Egg(c.keys);
        // Must follow Egg, which sets 10 Food itself.
        store.amounts = Game::cResources{{0, c.foodHeld, 0, 0}};
        const char* title = nullptr;
        // Filled with a text so that a null afterwards proves that the call wrote it.
        const char* spend = "unset";
        const char* get = "unset";
        egg->GetHintKeys(&title, &spend, &get);
        EXPECT_STREQ(title, "#OBJECT_HINT_GET");
        EXPECT_EQ(spend != nullptr, c.spendKey);
        if (spend) {
            EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
        }
        EXPECT_EQ(get, nullptr);
        EXPECT_EQ(egg->TryStartOperation(true), c.answer);
        EXPECT_EQ(egg->operation.state, c.answer == Map::StartAnswer::Started
                                            ? Game::OperationState::Started
                                            : Game::OperationState::Idle);
    }
}

} // namespace

// The dragon of level 26: its stages from the first run of slot 0 to GameEvent::Dragon26Step, the
// one stage that takes the order, the work's sound and the overlay's alpha by stage.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/anim/cAnimationManager.h"
#include "game/map/mapSoundCapture.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/dragons/cDragon26.h"
#include "game/rules/gameEvents.h"

namespace {

class Dragon26Test : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        gOperationsQueue = &queue;
        registry.Subscribe(GameEvent::Dragon26Step, &recorder);
        work.Write("data/obstacles/sounds.ini", "[dragon26]\nsound0=DragonWork\n");
        AddAnimations({{"Dragon26_0", 1200}, {"Dragon26_1", 1000}, {"Dragon26_4", 900},
                       {"Dragon26_5", 1000}});
        ClearLevelAndWorker();
    }
    void TearDown() override
    {
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    Map::cDragon26* Dragon()
    {
        auto* dragon = Load<Map::cDragon26>(
            "Dragon26", "dragon26", "dragon26",
            "x=300\ny=300\nanim0=Dragon26_0\nanim1=Dragon26_1\nanim4=Dragon26_4\n"
            "anim5=Dragon26_5\nworkerType=Worker\nPerson_Repair_Time=1000\n"
            "Person_Repair_Time_Food=2\n",
            30);
        store.amounts = Game::cResources{{0, 10, 0, 0}};
        return dragon;
    }

    Game::cOperationsQueue queue;
};

TEST_F(Dragon26Test, StagesFromTheFirstRunToTheClosingEvent)
{
    Map::cDragon26* dragon = Dragon();
    EXPECT_EQ(dragon->stage, 0);
    EXPECT_EQ(dragon->currentAnim, 0);
    EXPECT_TRUE(dragon->closed) << "children hidden at link";
    EXPECT_EQ(dragon->TryStartOperation(true), Map::StartAnswer::Refused);

    // The first run of slot 0 ends: the overlay fades in; 1000 ms later stage 2 reopens.
    int ms = Play([&] { return dragon->stage == 1; }, 3000);
    EXPECT_EQ(ms, 1200);
    EXPECT_EQ(dragon->TryStartOperation(true), Map::StartAnswer::Refused);
    ms = Play([&] { return dragon->stage == 2; }, 3000);
    EXPECT_EQ(ms, 1000);
    EXPECT_FALSE(dragon->closed);
    Game::cResources cost{};
    EXPECT_TRUE(dragon->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 2);

    // The order (OperationKind::Repair, triple 2 10 2) and its sound at the arrival.
    OrderAndArrive(dragon, worker);
    EXPECT_EQ(dragon->operation.kind, OperationKind::Repair);
    EXPECT_EQ(dragon->operation.walkAction, 2);
    EXPECT_EQ(dragon->operation.workAction, 10);
    EXPECT_EQ(dragon->operation.releaseMode, 2);
    gMap->Update(25); // the sound set starts what was ordered
    EXPECT_EQ(mapSoundCount("DragonWork"), 1);

    // Finished: 3 fades the overlay out with the children hidden; then 4 (slot 4), then 5.
    Play([&] { return dragon->stage == 3; }, 3000);
    ClearWorkers();
    EXPECT_TRUE(dragon->closed);
    EXPECT_EQ(dragon->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_FALSE(dragon->GetOperationCost(nullptr, &cost, nullptr));
    Play([&] { return dragon->stage == 4; }, 3000);
    EXPECT_EQ(dragon->currentAnim, 4);
    EXPECT_EQ(Last(GameEvent::Dragon26Step), nullptr);
    // Slot 4's timer ran its first 25 ms in the step that entered stage 4.
    ms = Play([&] { return dragon->stage == 5; }, 3000);
    EXPECT_EQ(ms, 900 - 25);
    EXPECT_EQ(dragon->currentAnim, 5);
    ASSERT_NE(Last(GameEvent::Dragon26Step), nullptr);
    EXPECT_EQ(Last(GameEvent::Dragon26Step)->nameId, dragon->nameId);
}

TEST_F(Dragon26Test, OverlayAlphaByStage)
{
    Map::cDragon26* dragon = Dragon();
    const struct {
        int stage;
        int fadeValue; // of 1000
        int alpha;     // -1: not drawn
    } cases[] = {{0, 0, -1}, {1, 500, 128}, {2, 0, 255}, {3, 250, 191}, {4, 0, -1}, {5, 0, -1}};
    for (const auto& c : cases) {
        dragon->stage = c.stage;
        dragon->fadeTimer.SetPeriod(Map::kDragon26FadeMs);
        dragon->fadeTimer.value = c.fadeValue;
        EXPECT_EQ(dragon->OverlayAlpha(), c.alpha) << "stage " << c.stage;
    }
}

} // namespace

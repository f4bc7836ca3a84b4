// The food bush: its stages from the gather through the regrowth and the growing in, the order
// and its refusals, the progress, and its drawing by stage.
#include "game/objects/economyTestKit.h"

#include "game/fx/fxQuadCapture.h"
#include "game/objects/buildings/cFoodBush.h"

namespace {

using Map::cFoodBush;
namespace Stage = Map::SourceStage;

// Plays a food bush through its life in a small level with one worker: an order and the worker's
// arrival start the gather, then updates alone carry it through the regrowth and the growing in
// until it is ripe again. Step drives that clock for the bush only, so the times it returns are
// the lengths of the stages. Tests about prices, progress and drawing set the stage and the timer
// by hand instead of playing up to them. Each bush is loaded after ClearLevelAndWorker, and the
// drawing fixture adds sprites of known size on top of this setup.
class FoodBush : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        ClearLevelAndWorker("Worker", 400, 390);
    }
    // The extra lines follow the shared keys, so each one needs its own line end. A test that
    // loads several bushes passes a new id for each.
    cFoodBush* LoadBush(const std::string& lines, int id = 30)
    {
        return Load<cFoodBush>("Food1", "FoodBush", "bush",
                               "x=400\ny=400\ngatherValue=5\nPerson_Get_Resource_Time=2000\n" +
                                   lines,
                               id);
    }
    // 25 ms steps of the bush alone until the condition holds; the ms run.
    template <class Condition> int Step(cFoodBush* bush, Condition done, int limit = 20000)
    {
        // The condition is tested before the first update, so one that already holds gives 0.
        // Reaching the limit is not reported as a failure, which is why callers check the stage
        // afterwards.
        int ms = 0;
        while (!done() && ms < limit) {
            bush->Update(25);
            ms += 25;
        }
        return ms;
    }
};

TEST_F(FoodBush, GatherRegrowGrowIn)
{
    struct Case {
        const char* lines;
        int regrowMs; // stage 2's length, in 25 ms steps rounded up
    };
    // Without a growingPeriod the regrowth ends at its first update. Step counts that update too,
    // so the expected time is 25 and not 0; 8000 ms take 320 updates.
    const std::vector<Case> cases = {{"growingPeriod=8000\n", 8000}, {"", 25}};
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        ClearLevelAndWorker("Worker", 400, 390);
        cFoodBush* bush = LoadBush(c.lines, id++);
        EXPECT_EQ(bush->GetResourceKind(), ResourceKind::Food);
        EXPECT_EQ(bush->GetOperationStatus(), Map::OperationStatus::Ready);
        OrderAndArrive(bush, worker);
        EXPECT_EQ(bush->operation.walkAction, 2);
        EXPECT_EQ(bush->operation.workAction, 8);
        EXPECT_EQ(bush->operation.releaseMode, 3);
        EXPECT_EQ(bush->stage, Stage::Gathering);
        // The worker holds the Food as soon as the gather starts, while the event that announces
        // it comes at the stage's end.
        EXPECT_EQ(worker->GetCargo().kind, ResourceKind::Food);
        EXPECT_EQ(worker->GetCargo().amount, 5);
        EXPECT_EQ(bush->timer.period, 2000);
        EXPECT_EQ(bush->GetOperationStatus(), Map::OperationStatus::Busy);
        EXPECT_FALSE(bush->IsOperable());

        // Comparing with the count taken here keeps the check independent of gathers recorded in
        // the earlier case.
        const size_t gathered = Posted({GameEvent::ObjectGathered}).size();
        Step(bush, [&] { return bush->stage != Stage::Gathering; });
        EXPECT_EQ(bush->stage, Stage::Regrowing);
        ASSERT_EQ(Posted({GameEvent::ObjectGathered}).size(), gathered + 1);
        const Game::cEvent* event = Last(GameEvent::ObjectGathered);
        EXPECT_EQ(event->resourceKind, ResourceKind::Food);
        EXPECT_EQ(event->amount, 5);
        EXPECT_EQ(event->objectId, bush->id);
        EXPECT_EQ(event->nameId, Map::mapNameId("Food1"));
        // During the regrowth the two answers part: the status is still Busy, but the bush counts
        // as operable again, unlike in the gather stage.
        EXPECT_EQ(bush->GetOperationStatus(), Map::OperationStatus::Busy);
        EXPECT_TRUE(bush->IsOperable());

        // Emptied so that the one BerryGrow counted below belongs to the step from regrowing to
        // growing in.
        mapPlayedSounds().clear();
        const int regrowMs = Step(bush, [&] { return bush->stage != Stage::Regrowing; });
        EXPECT_EQ(regrowMs, c.regrowMs);
        EXPECT_EQ(bush->stage, Stage::GrowingIn);
        EXPECT_EQ(mapSoundCount("BerryGrow"), 1);
        const int growMs = Step(bush, [&] { return bush->stage != Stage::GrowingIn; });
        EXPECT_EQ(growMs, 200);
        EXPECT_EQ(bush->stage, Stage::Ripe);
        EXPECT_EQ(Posted({GameEvent::ObjectGathered}).size(), gathered + 1)
            << "one event per gather";
    }
}

TEST_F(FoodBush, OrdersOnlyWhenRipeAndPaid)
{
    // An order costs 2 Food and brings 5, so a stock of 1 is one short.
    cFoodBush* bush = LoadBush("growingPeriod=8000\nPerson_Get_Resource_Time_Food=2\n");
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    EXPECT_FALSE(bush->OnClick(true)) << "the gather's Food is short";
    EXPECT_EQ(Posted({GameEvent::OrderUnpaid}).size(), 1u);
    Game::cResources gain;
    Game::cResources cost;
    EXPECT_FALSE(bush->GetOperationCost(&gain, &cost, nullptr));
    EXPECT_EQ(gain[ResourceKind::Food], 5);
    // The refused click leaves the bush marked as ordered, and the cost is then what is missing: 2
    // - 1 = 1. Clearing the mark brings back the full 2.
    EXPECT_EQ(cost[ResourceKind::Food], 1) << "the shortfall once clicked";
    bush->SetOrdered(false);
    EXPECT_FALSE(bush->GetOperationCost(&gain, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 2) << "the whole cost otherwise";

    // The stock now covers the cost exactly, so the refusal can come from the stage alone, and a
    // balance of 0 later proves the payment.
    store.amounts = Game::cResources{{0, 2, 0, 0}};
    bush->stage = Stage::Regrowing;
    EXPECT_EQ(bush->TryStartOperation(true), Map::StartAnswer::Refused) << "not ripe";
    EXPECT_EQ(bush->operation.state, Game::OperationState::Idle);
    bush->stage = Stage::Ripe;
    EXPECT_EQ(bush->TryStartOperation(true), Map::StartAnswer::Started);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 0) << "paid at the order";

    const char* title = nullptr;
    // Both start non-null so that the null results show that the call wrote them.
    const char* spend = "x";
    const char* stock = "x";
    bush->GetHintKeys(&title, &spend, &stock);
    EXPECT_STREQ(title, "#OBJECT_HINT_GET");
    EXPECT_EQ(spend, nullptr);
    EXPECT_EQ(stock, nullptr);
    char script[64];
    bush->GetChildScriptIni(script, sizeof script);
    EXPECT_STREQ(script, "data/bonus/icons.ini");
}

TEST_F(FoodBush, ProgressIsShownWhileRegrowing)
{
    cFoodBush* bush = LoadBush("growingPeriod=8000\n");
    // The text starts non-empty to prove that GetProgress clears it even when no progress is
    // shown.
    char16_t text[8] = u"x";
    float fraction = -1.0f;
    bool shown = true;
    bush->GetProgress(text, &fraction, &shown);
    EXPECT_FALSE(shown);
    EXPECT_EQ(text[0], 0);
    bush->stage = Stage::Regrowing;
    // With the countdown flag off the fraction is value over period, here 2000 / 8000 = 0.25.
    bush->timer.flags &= static_cast<uint8_t>(~Core::TIMER_COUNTDOWN);
    bush->timer.SetPeriod(8000);
    bush->timer.Start(2000);
    bush->GetProgress(text, &fraction, &shown);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(fraction, 0.25f);
    // A period of 0 must give a fraction of 0 instead of a division by zero.
    bush->timer.SetPeriod(0);
    bush->GetProgress(text, &fraction, &shown);
    EXPECT_FLOAT_EQ(fraction, 0.0f) << "a period of 0";
}

TEST_F(FoodBush, WithoutARegistryTheGatherStaysInStageOne)
{
    cFoodBush* bush = LoadBush("growingPeriod=8000\n");
    OrderAndArrive(bush, worker);
    // Taken away after the arrival, so that the order itself runs as usual and the gather's end is
    // what meets the missing registry.
    gEventRegistry = nullptr;
    Step(
        bush, [&] { return bush->operation.state == Game::OperationState::Idle; }, 3000);
    // One more update after the operation went idle would show a stage change that comes a step
    // late.
    bush->Update(25);
    gEventRegistry = &registry;
    EXPECT_EQ(bush->stage, Stage::Gathering);
}

// Tells the two layers of a drawn bush apart by sprite width, 40 for the bare bush and 20 for the
// fruit, and so reads each layer's alpha from the captured quads.
class FoodBushDraw : public FoodBush {
protected:
    void SetUp() override
    {
        FoodBush::SetUp();
        capture.Start(work, 1024);
        const imgtest::Bytes png = imgtest::writePng(imgtest::solidRgba(40, 80, 255));
        work.Write("frame.png", std::string(png.begin(), png.end()));
        bare = grLoadSprite("frame.png");
        ASSERT_NE(bare, nullptr);
    }
    void TearDown() override
    {
        // The sprites are only lent to the players, so they are taken back before the map and the
        // capture go.
        for (cFoodBush* bush : shown)
            for (Core::cAnimationPlayer& player : bush->anims)
                player.sprite = nullptr;
        cMap::Destroy();
        capture.Stop();
        FoodBush::TearDown();
    }
    // The alphas of the bare bush (40 x 80) and of the fruit (20 x 10) drawn; -1 for none.
    std::pair<int, int> Alphas(cFoodBush* bush)
    {
        Map::sDrawContext context;
        // The start value -1 keeps a layer that was not drawn apart from one drawn with alpha 0.
        std::pair<int, int> alphas{-1, -1};
        for (const gamefxtest::sDrawnQuad& q : capture.Frame([&] { bush->Draw(&context); })) {
            // The alpha is the top byte of the colour.
            const int alpha = static_cast<int>(q.colour >> 24);
            if (q.width == 40)
                alphas.first = alpha;
            else if (q.width == 20)
                alphas.second = alpha;
        }
        return alphas;
    }

    gamefxtest::QuadCapture capture;
    CBaseSprite* bare = nullptr;
    std::vector<cFoodBush*> shown;
};

TEST_F(FoodBushDraw, TheFruitFadesByStage)
{
    struct Case {
        int stage;
        int32_t period;
        int32_t value;
        int fruitAlpha;
    };
    // The fruit's alpha is 255 * value / period, cut to a whole number: 1000 of 2000 gives 127,
    // 150 of 200 gives 191. A ripe bush ignores the timer, a regrowing one draws no fruit at all,
    // and a period of 0 gives alpha 0 in the timed stages.
    const std::vector<Case> cases = {
        {Stage::Ripe, 0, 0, 255},         {Stage::Gathering, 2000, 1000, 127},
        {Stage::Gathering, 2000, 0, 0},   {Stage::Regrowing, 8000, 4000, -1},
        {Stage::GrowingIn, 200, 150, 191}, {Stage::GrowingIn, 0, 0, 0},
        {Stage::Gathering, 0, 0, 0},
    };
    cFoodBush* bush = LoadBush("growingPeriod=8000\n");
    // Listed before it gets its sprites, so that TearDown can take them back even if a check
    // fails.
    shown.push_back(bush);
    bush->anims[0].sprite = capture.sprite;
    bush->anims[1].sprite = bare;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.period << " " << c.value);
        bush->stage = c.stage;
        bush->timer.period = c.period;
        bush->timer.value = c.value;
        EXPECT_EQ(Alphas(bush), std::make_pair(255, c.fruitAlpha));
    }
}

} // namespace

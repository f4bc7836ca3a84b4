// The unfaced's three kinds of deeds (every mask, the third hydra, the fourth torch and every
// one after) and its spell; a click gives it no order. The winter ice's stages: two cracks, the
// heart brought by workers out on the map, the girl's return; its replays between orders.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/fx/cBezierPyro.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/errands/cUnfaced.h"
#include "game/objects/creatures/errands/cWinterIce.h"

namespace {

using Map::cUnfaced;
using Map::cWinterIce;

// A fixture with one unfaced whose deeds are posted as events. The recorder listens to the three
// answers only, so the deeds themselves do not appear in the lists compared.
class UnfacedTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // The three lengths serve as measures: 700 ms belongs to the spell alone, so a timer
        // period of 700 shows which animation set it.
        AddAnimations({{"U_Wait", 1000}, {"U_Spell", 700}, {"U_After", 1000}});
        for (int type :
             {GameEvent::UnfacedGotMasks, GameEvent::UnfacedAsksMasks, GameEvent::SoulFreed})
            registry.Subscribe(type, &recorder);
        work.Write("data/obstacles/sounds.ini", "[Unfaced]\nsound0=UnfacedCast\n");
    }
    // The event, then one step (the sound set plays on its update).
    void Deed(int type)
    {
        gamePostEvent(type);
        // The predicate never holds, so the play runs its full 25 ms, which is exactly one step.
        Play([] { return false; }, 25);
    }
    cUnfaced* Unfaced()
    {
        // Layer 2 and the Food price of 3 are the values the tests measure against: the spell's
        // effect is expected on layer 3, and the hint's cost on 3 Food.
        return Load<cUnfaced>("Unfaced1", "unfaced", "unfaced",
                              "x=300\ny=400\nlayer=2\nanim0=U_Wait\nanim1=U_Spell\n"
                              "anim2=U_After\nPerson_Repair_Time_Food=3\n",
                              40);
    }
};

TEST_F(UnfacedTest, EachCompleteKindCastsTheSpellAndIsReported)
{
    cUnfaced* unfaced = Unfaced();
    // The count already stands at 1 after the load, before any deed; the soul event below carries
    // the same 1 in param0.
    EXPECT_EQ(unfaced->masks, 1);
    EXPECT_EQ(unfaced->currentAnim, Map::UNFACED_SLOT_WAITING);

    Deed(200);
    // Posted gives the types in the order they were heard, and the comparison covers order as well
    // as content. One mask event is enough for the single 222.
    EXPECT_EQ(
        Posted({GameEvent::UnfacedGotMasks, GameEvent::UnfacedAsksMasks, GameEvent::SoulFreed}),
        (std::vector<int>{222}))
        << "every mask completes";
    EXPECT_EQ(unfaced->currentAnim, Map::UNFACED_SLOT_SPELL);
    EXPECT_EQ(unfaced->spellTimer.period, 700);
    ASSERT_EQ(Effects("UnfacedSpell").size(), 1u);
    EXPECT_EQ(Effects("UnfacedSpell")[0]->layer, 3);
    EXPECT_EQ(mapSoundCount("UnfacedCast"), 1);
    const Game::cEvent* soul = Last(GameEvent::SoulFreed);
    EXPECT_EQ(soul->nameId, unfaced->nameId);
    EXPECT_EQ(soul->typeId, unfaced->typeId);
    EXPECT_EQ(soul->x, 300);
    EXPECT_EQ(soul->param0, 1);
    // Deed has already played one 25 ms step of the 700 ms spell, so 675 ms are left.
    EXPECT_EQ(Play([&] { return unfaced->currentAnim == Map::UNFACED_SLOT_AFTER; }), 700 - 25)
        << "the spell's length from the event";

    // Clearing the recorder makes each later list hold only the answers to the deeds that follow.
    recorder.events.clear();
    // Two hydras must stay silent; only the third completes the kind.
    Deed(206);
    Deed(206);
    EXPECT_TRUE(
        Posted({GameEvent::UnfacedGotMasks, GameEvent::UnfacedAsksMasks, GameEvent::SoulFreed})
            .empty());
    Deed(206);
    // Here the report 207 comes before the soul's 222, while for the torches the soul comes first
    // and 208 after it. The order is part of what is checked.
    EXPECT_EQ(
        Posted({GameEvent::UnfacedGotMasks, GameEvent::UnfacedAsksMasks, GameEvent::SoulFreed}),
        (std::vector<int>{207, 222}))
        << "the third hydra";

    recorder.events.clear();
    // Torches need one more than hydras: three pass in silence and the fourth completes the kind.
    for (int torch = 0; torch < 3; ++torch)
        Deed(211);
    EXPECT_TRUE(
        Posted({GameEvent::UnfacedGotMasks, GameEvent::UnfacedAsksMasks, GameEvent::SoulFreed})
            .empty());
    Deed(211);
    EXPECT_EQ(
        Posted({GameEvent::UnfacedGotMasks, GameEvent::UnfacedAsksMasks, GameEvent::SoulFreed}),
        (std::vector<int>{222, 208}))
        << "the fourth torch";
    // The recorder is not cleared before the fifth torch, so the expected list holds the fourth's
    // pair and then the same pair again. The torch count does not start over after a completion.
    Deed(211);
    EXPECT_EQ(
        Posted({GameEvent::UnfacedGotMasks, GameEvent::UnfacedAsksMasks, GameEvent::SoulFreed}),
        (std::vector<int>{222, 208, 222, 208}))
        << "a fifth repeats both";
    // One cast for the mask, one for the third hydra and one each for the fourth and fifth torch
    // make four.
    EXPECT_EQ(mapSoundCount("UnfacedCast"), 4);
}

TEST_F(UnfacedTest, AClickGivesNoOrderButItShowsWhatItWouldSpend)
{
    Game::cOperationsQueue queue;
    // The global points at a queue on this test's stack for as long as the click is tried, so an
    // order wrongly queued would show in its count.
    gOperationsQueue = &queue;
    cUnfaced* unfaced = Unfaced();
    AddWorker(10, 500, 400);
    // The object is clickable and operable and a worker stands ready, so the refused click cannot
    // be put down to any of these.
    EXPECT_TRUE(unfaced->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_FALSE(unfaced->OnClick(true));
    EXPECT_EQ(unfaced->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_TRUE(unfaced->IsOperable());
    // The title starts as a non-null string, so finding null afterwards proves the call wrote it;
    // the spend key starts as null for the same reason.
    const char* title = "x";
    const char* spend = nullptr;
    unfaced->GetHintKeys(&title, &spend, nullptr);
    EXPECT_EQ(title, nullptr);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    Game::cResources cost;
    unfaced->GetOperationCost(nullptr, &cost, nullptr);
    EXPECT_EQ(cost[ResourceKind::Food], 3);
    // The queue dies with this test, so the global must let go of it first. The checks above are
    // all EXPECT, which carry on after a failure, so this line is reached.
    gOperationsQueue = nullptr;
}

// A fixture for the ice, which has one animation per stage. Stages 1, 3 and 5 pass by themselves
// as their animation ends; 0, 2 and 4 wait for an order, and 6 is the last.
class WinterIceTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // The stages that pass by themselves have the lengths 600, 700 and 800 ms, each different,
        // so a measured time tells which one ran.
        AddAnimations({{"WI_0", 1000},
                       {"WI_1", 600},
                       {"WI_2", 1000},
                       {"WI_3", 700},
                       {"WI_4", 1000},
                       {"WI_5", 800},
                       {"WI_6", 1000}});
        for (int type : {GameEvent::FrozenGirlStep, GameEvent::WinterIceUncharmed})
            registry.Subscribe(type, &recorder);
        // The second amount is Food: 20 covers both cracks at 2 each and the heart at 1.
        store.amounts = Game::cResources{{0, 20, 0, 0}};
    }
    cWinterIce* Ice()
    {
        // Two kinds of work have their own price, 2 Food for the repair and 1 for getting the
        // resource, so the cost shows which kind a stage uses. The support point lies at 340, 460.
        return Load<cWinterIce>("WinterIce1", "WinterIce", "WinterIce",
                                "x=300\ny=400\nlayer=2\nsupportX=40\nsupportY=60\n"
                                "anim0=WI_0\nanim1=WI_1\nanim2=WI_2\nanim3=WI_3\nanim4=WI_4\n"
                                "anim5=WI_5\nanim6=WI_6\nPerson_Repair_Time=1000\n"
                                "Person_Repair_Time_Food=2\nPerson_Get_Resource_Time=1000\n"
                                "Person_Get_Resource_Time_Food=1\n",
                                40);
    }
    // One crack: the order, the arrival, the 580 ms, the crack's animation.
    void Crack(cWinterIce* ice, int expectedStage)
    {
        // The worker is released by hand, because the same one is sent again for the second crack
        // and would otherwise still hold its earlier target.
        worker->state = Map::PersonState::Free;
        worker->target = -1;
        OrderAndArrive(ice, worker);
        EXPECT_EQ(ice->operation.kind, OperationKind::Repair);
        EXPECT_EQ(ice->operation.walkAction, 2);
        EXPECT_EQ(ice->operation.workAction, 9);
        EXPECT_EQ(ice->operation.releaseMode, 1);
        // Time passes in steps of 25 ms: 23 steps make 575, still short of 580, so the crack shows
        // at the 24th, at 600.
        EXPECT_EQ(Play([&] { return ice->stage == expectedStage; }), 600) << "580 ms";
    }
};

TEST_F(WinterIceTest, OrdersOnlyInStagesZeroTwoAndFour)
{
    cWinterIce* ice = Ice();
    AddWorker(10, 500, 400);
    // Indexed by stage. The last stage is even like the ones that take orders, yet takes none.
    const bool operable[7] = {true, false, true, false, true, false, false};
    for (int stage = 0; stage < 7; ++stage) {
        // The stage is set directly, so the answers are tested without playing the stages through.
        ice->stage = stage;
        EXPECT_EQ(ice->IsOperable(), operable[stage]) << "stage " << stage;
        if (!operable[stage]) {
            // The answer is Allowed even where nothing starts, so it cannot tell a started order
            // from an ignored one; the operation still being Idle is what proves it.
            EXPECT_EQ(ice->TryStartOperation(true), Map::StartAnswer::Allowed) << "stage " << stage;
            EXPECT_EQ(ice->operation.state, Game::OperationState::Idle);
        }
    }
    ice->stage = 4;
    Game::cResources cost;
    ice->GetOperationCost(nullptr, &cost, nullptr);
    EXPECT_EQ(cost[ResourceKind::Food], 1) << "the heart's kind";
    // Going back from 4 to 2 changes the price from 1 to 2, so the kind is chosen from the current
    // stage at each query.
    ice->stage = 2;
    ice->GetOperationCost(nullptr, &cost, nullptr);
    EXPECT_EQ(cost[ResourceKind::Food], 2) << "the repair's kind";
    // One Food would pay for the heart but not for the crack, which costs 2 at this stage. Again
    // the answer is Allowed and only the Idle state shows that no order began.
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    EXPECT_EQ(ice->TryStartOperation(true), Map::StartAnswer::Allowed) << "he cannot pay";
    EXPECT_EQ(ice->operation.state, Game::OperationState::Idle);
}

TEST_F(WinterIceTest, TwoCracksThenTheHeartBringsTheGirlBack)
{
    cWinterIce* ice = Ice();
    worker = AddWorker(10, 500, 400);
    EXPECT_EQ(ice->effects[0]->GetState(), FxManager::PyroState::Playing) << "the sparkles";

    Crack(ice, 1);
    ASSERT_EQ(Effects("IceExplode1").size(), 1u);
    // The burst is drawn one layer above the ice, which was loaded on layer 2.
    EXPECT_EQ(Effects("IceExplode1")[0]->layer, 3);
    EXPECT_EQ(mapSoundCount("IceExplode"), 1);
    EXPECT_EQ(ice->currentAnim, 1);
    EXPECT_EQ(ice->animTimer.period, 600);
    Play([&] { return ice->stage == 2; });
    EXPECT_EQ(ice->currentAnim, 2);
    EXPECT_FALSE(ice->closed);

    // The stage moves on before the worker's operation is over, so the next order has to wait for
    // Idle and not just for the new stage.
    Play([&] { return ice->operation.state == Game::OperationState::Idle; });
    Crack(ice, 3);
    EXPECT_EQ(Effects("IceExplode2").size(), 1u);
    Play([&] { return ice->stage == 4; });
    EXPECT_TRUE(ice->WantsWorkerFromHome()) << "the heart comes from home";

    Play([&] { return ice->operation.state == Game::OperationState::Idle; });
    worker->state = Map::PersonState::Free;
    worker->target = -1;
    // This time the worker starts at home, where the heart is fetched.
    worker->atHome = true;
    // The steps of the order are made one by one here, so the worker's target and bag can be
    // checked between the request and the reset of his action.
    ASSERT_TRUE(ice->OnClick(true));
    ice->RequestWorkers();
    ASSERT_EQ(worker->target, ice->id);
    EXPECT_EQ(worker->bagKind, Map::mapNameId("heart")) << "the heart bag";
    worker->ResetAction();
    EXPECT_EQ(ice->operation.kind, OperationKind::GetResource);
    EXPECT_EQ(ice->operation.walkAction, 3);
    EXPECT_EQ(ice->operation.workAction, 15);
    EXPECT_EQ(Posted({GameEvent::WinterIceUncharmed}).size(), 1u);
    EXPECT_EQ(ice->heartState, 1);

    // Effect slot 1 must hold the heart's curve effect, since the static_cast does not check it;
    // slot 0 holds the sparkles.
    auto* heart = static_cast<FxManager::cBezierPyro*>(ice->effects[1]);
    // The return runs on heartState: 1400 ms in state 1, 2000 ms of flight in state 2 and 1900 ms
    // in state 3, so the girl is back 5300 ms after the heart is given.
    EXPECT_EQ(Play([&] { return ice->heartState == 2; }), 1400);
    EXPECT_TRUE(heart->IsFlying());
    EXPECT_EQ(mapSoundCount("HeartFly"), 1);
    const float side = static_cast<float>(gameSideOffset());
    ASSERT_EQ(heart->GetPathCount(), 2);
    // The end of the first path is the ice's x of 300 plus its supportX of 40; the second path
    // ends over the ice itself at 300. Both carry the screen's side offset.
    EXPECT_FLOAT_EQ(heart->GetPath()[0].end.x, 340 + side) << "from support point 0";
    EXPECT_FLOAT_EQ(heart->GetPath()[1].control.y, 400 + 30 - 50);
    EXPECT_FLOAT_EQ(heart->GetPath()[1].end.x, 300 + side);
    EXPECT_EQ(Play([&] { return ice->heartState == 3; }), 2000);
    ASSERT_EQ(Effects("IceGirlAppear").size(), 1u);
    EXPECT_EQ(Effects("IceGirlAppear")[0]->layer, 52);
    // The girl's step must not be posted as her appearance effect begins, only when stage 5 is
    // reached.
    EXPECT_TRUE(Posted({GameEvent::FrozenGirlStep}).empty());
    EXPECT_EQ(Play([&] { return ice->stage == 5; }), 1900);
    EXPECT_EQ(Posted({GameEvent::FrozenGirlStep}).size(), 1u);
    EXPECT_EQ(Effects("SunShine").size(), 1u);
    EXPECT_EQ(mapSoundCount("WinterUncharmed"), 1);
    EXPECT_FALSE(ice->HasFlag(Map::OBJECT_FOG_AREA));
    EXPECT_NE(ice->effects[0]->GetState(), FxManager::PyroState::Playing) << "the sparkles stop";
    EXPECT_EQ(ice->currentAnim, 5);
    // Stage 5 began inside the step that ended the previous play, so 25 of its 800 ms are already
    // spent.
    EXPECT_EQ(Play([&] { return ice->stage == 6; }), 800 - 25) << "from the step it began in";
    EXPECT_EQ(ice->currentAnim, 6);
}

// Once the heart is given, the girl takes no second order until she is back: a new heart would
// restart her return from the start, again and again under a player's clicks.
TEST_F(WinterIceTest, NoSecondHeartOrderWhileTheFirstBringsHerBack)
{
    cWinterIce* ice = Ice();
    worker = AddWorker(10, 500, 400);
    // Starting at stage 4 skips the two cracks, which are not the subject here.
    ice->stage = 4;
    worker->atHome = true;
    OrderAndArrive(ice, worker);
    ASSERT_EQ(ice->heartState, 1);
    // The worker finishes well before the return ends. In this gap the stage is still 4, so the
    // stage alone would allow an order and heartState has to hold it back.
    Play([&] { return ice->operation.state == Game::OperationState::Idle; });
    ASSERT_EQ(ice->stage, 4) << "the work is done before she is back";
    EXPECT_FALSE(ice->IsOperable());
    // A free worker at home and enough Food are provided, so the order can only be held back by
    // the heart already given.
    ClearWorkers();
    worker->atHome = true;
    EXPECT_EQ(ice->TryStartOperation(true), Map::StartAnswer::Allowed);
    EXPECT_EQ(ice->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(Posted({GameEvent::WinterIceUncharmed}).size(), 1u) << "one heart ordered";
    // The ignored attempt must not disturb the running return: stage 5 still comes, and the step
    // is posted once.
    Play([&] { return ice->stage == 5; });
    EXPECT_EQ(ice->stage, 5);
    EXPECT_EQ(Posted({GameEvent::FrozenGirlStep}).size(), 1u);
}

TEST_F(WinterIceTest, BetweenOrdersTheAnimationIsReplayedEveryTwoToThreeSeconds)
{
    cWinterIce* ice = Ice();
    // The first wait after the load may lie anywhere from 1000 to 4000 ms, wider than the 2000 to
    // 3000 expected after a replay.
    EXPECT_GE(ice->animTimer.period, 1000);
    EXPECT_LE(ice->animTimer.period, 4000);
    Play([&] { return ice->replaying; });
    EXPECT_EQ(ice->animTimer.period, 1000) << "the stage's animation once";
    // The log covers the replay up to its end, and its single entry shows that the next wait takes
    // exactly one random draw. A second draw would shift every later value of the sequence.
    const std::vector<std::string> draws = LoggedDraws([&] { Play([&] { return !ice->replaying; }); });
    EXPECT_EQ(draws, (std::vector<std::string>{"getf"}));
    EXPECT_GE(ice->animTimer.period, 2000);
    EXPECT_LE(ice->animTimer.period, 3000);
}

} // namespace

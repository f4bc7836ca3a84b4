// The witch of level 47: her idle lengths, her fireballs at the obstacle creatures, her flight
// once both necromancers are done, the order that sends a Warrior and an Exorcist, and her
// defeat by the exorcist's end.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/fx/cBezierPyro.h"
#include "game/objects/creatures/witches/cWitch_47lvl.h"

#include <algorithm>

namespace {

using Map::cWitch_47lvl;

// Runs her on round slot lengths. Her modes, as the tests walk through them, are 0 idle, 1
// gesture, 2 cast, 3 flight to her place, and 4 to 6 for her defeat and departure.
class Witch47Test : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        AddAnimations({{"W47_Idle", 1000},
                       {"W47_Gesture", 600},
                       {"W47_Cast", 800},
                       {"W47_Fly", 400}});
        for (int type :
             {GameEvent::Witch47FlewAway, GameEvent::Witch47Step, GameEvent::WolvesAppear})
            registry.Subscribe(type, &recorder);
        work.Write("data/flyingwitch/sounds.ini",
                   "[Witch_47lvl]\nsound0=W47Laugh\nsound1=W47Throw\n");
        store.amounts = Game::cResources{{0, 10, 0, 0}};
    }
    cWitch_47lvl* Witch()
    {
        // Slots 0 to 3 serve her at the start and slots 4 to 6 repeat idle, gesture and cast for
        // her place after the flight. The order costs 5 of the 10 food and lasts 1000 ms.
        return Load<cWitch_47lvl>(
            "Witch47", "Witch_47lvl", "Witch_47lvl",
            "x=300\ny=400\nlayer=5\ntargetX=600\ntargetY=300\nboundXS=20\nboundYS=20\n"
            "workerType=Warrior\n"
            "anim0=W47_Idle\nanim1=W47_Gesture\nanim2=W47_Cast\nanim3=W47_Fly\n"
            "anim4=W47_Idle\nanim5=W47_Gesture\nanim6=W47_Cast\n"
            "Person_Get_Resource_Time=1000\nPerson_Get_Resource_Time_Food=5\n",
            40);
    }
    // Posts the end of a creature by name. She counts the two Necro_SE names and ignores others,
    // such as Wolf1.
    void Necro(const char* text)
    {
        gamePostEvent(GameEvent::DrivenAway,
                      [&](Game::cEvent& e) { e.nameId = Map::mapNameId(text); });
    }
    // The position sent here becomes the end point of the fireball's second path.
    void Wolves(int px, int py)
    {
        gamePostEvent(GameEvent::WolvesAppear, [&](Game::cEvent& e) {
            e.x = px;
            e.y = py;
        });
    }
    // Both necromancers done and the flight flown.
    cWitch_47lvl* LandedWitch()
    {
        // Mode 0 is also her idle mode before the flight. The wait works because the second Necro
        // call has already put her into mode 3 by the time Play first looks.
        cWitch_47lvl* witch = Witch();
        Necro("Necro_SE1");
        Necro("Necro_SE2");
        Play([&] { return witch->mode == 0; });
        return witch;
    }
};

TEST_F(Witch47Test, SheIdlesSixToTenLengthsAtFirstThenTwentyToThirty)
{
    cWitch_47lvl* witch = nullptr;
    const std::vector<std::string> draws = LoggedDraws([&] { witch = Witch(); });
    // One random draw picks the number of idle lengths, and a further draw here would shift the
    // random sequence for whatever draws after her.
    EXPECT_EQ(draws, (std::vector<std::string>{"getf"}));
    EXPECT_FALSE(witch->HasFlag(Map::OBJECT_CLICKABLE));
    // The period is a whole number of W47_Idle's 1000 ms, so 6 to 10 lengths give 6000 to 10000.
    // Such a period is also a multiple of the 25 ms step, which lets the wait below match it
    // exactly.
    EXPECT_EQ(witch->stateTimer.period % 1000, 0);
    EXPECT_GE(witch->stateTimer.period, 6000);
    EXPECT_LE(witch->stateTimer.period, 10000);
    const int32_t firstIdle = witch->stateTimer.period;
    EXPECT_EQ(Play([&] { return witch->mode == 1; }), firstIdle);
    EXPECT_EQ(witch->currentAnim, Map::WITCH47_SLOT_GESTURE);
    EXPECT_EQ(mapSoundCount("W47Laugh"), 1);
    const std::vector<std::string> later =
        LoggedDraws([&] { Play([&] { return witch->mode == 0; }); });
    EXPECT_EQ(later, (std::vector<std::string>{"getf"}));
    EXPECT_GE(witch->stateTimer.period, 20000);
    EXPECT_LE(witch->stateTimer.period, 30000);
}

// Two fireballs are shared by all the calls. Which one is taken, and whether any is, depends on
// what still flies or waits, so the three Wolves calls build on each other.
TEST_F(Witch47Test, EachObstacleCreatureDrawsAFireballWhileOneIsFree)
{
    cWitch_47lvl* witch = Witch();
    Wolves(500, 200);
    EXPECT_EQ(witch->mode, 2);
    EXPECT_EQ(witch->currentAnim, Map::WITCH47_SLOT_CAST);
    EXPECT_EQ(witch->stateTimer.period, 800);
    FxManager::cBezierPyro* ball = witch->fireballs[0].effect;
    // The path is set at the call, before the launch. The first piece ends at her own x of 300,
    // and the second bends at x 400, halfway between 300 and the target's 500. The side offset is
    // added to x but not to y.
    ASSERT_EQ(ball->GetPathCount(), 2);
    const float side = static_cast<float>(gameSideOffset());
    EXPECT_FLOAT_EQ(ball->GetPath()[0].end.x, 300 + side);
    EXPECT_FLOAT_EQ(ball->GetPath()[1].control.x, 400 + side);
    EXPECT_FLOAT_EQ(ball->GetPath()[1].control.y, 200);
    EXPECT_FLOAT_EQ(ball->GetPath()[1].end.x, 500 + side);
    EXPECT_EQ(mapSoundCount("W47Throw"), 0);
    EXPECT_EQ(Play([&] { return ball->IsFlying(); }), 1000) << "launched 1000 ms later";
    EXPECT_EQ(mapSoundCount("W47Throw"), 1);

    // The busy first fireball costs one throw sound at once, and the second one adds its own at
    // its launch. Of the 1000 ms delay 25 have been played already, which leaves 975.
    Wolves(100, 500); // the first flies: busy
    Play([] { return false; }, 25);
    EXPECT_EQ(mapSoundCount("W47Throw"), 2) << "entry 1 for the busy one";
    EXPECT_FALSE(witch->fireballs[1].timer.IsStopped()) << "the second launched";
    EXPECT_EQ(Play([&] { return witch->fireballs[1].effect->IsFlying(); }), 975);
    EXPECT_EQ(mapSoundCount("W47Throw"), 3);

    // The first fireball is started by hand because its flight may have ended during the waits.
    // With both busy the call must leave the second path's end at 100, not move it to 700.
    witch->fireballs[0].effect->Start(); // both still busy
    Wolves(700, 500);
    EXPECT_TRUE(witch->fireballs[0].timer.IsStopped()) << "neither launched again";
    EXPECT_TRUE(witch->fireballs[1].timer.IsStopped());
    EXPECT_FLOAT_EQ(witch->fireballs[1].effect->GetPath()[1].end.x, 100 + side);
    Play([] { return false; }, 25);
    // The count rises from 3 to 4 although two fireballs were busy, as two plays of a set within
    // one step are heard as one.
    EXPECT_EQ(mapSoundCount("W47Throw"), 4) << "entry 1 (both plays in one step)";
}

TEST_F(Witch47Test, BothNecromancersSendHerFlyingToHerPlace)
{
    cWitch_47lvl* witch = Witch();
    Necro("Necro_SE1");
    Necro("Wolf1");
    EXPECT_EQ(witch->necroCount, 1);
    EXPECT_NE(witch->mode, 3);
    Necro("Necro_SE2");
    EXPECT_EQ(witch->mode, 3);
    EXPECT_EQ(Posted({GameEvent::Witch47Step}).size(), 1u);
    EXPECT_EQ(witch->currentAnim, Map::WITCH47_SLOT_FLIGHT);
    EXPECT_FLOAT_EQ(witch->x, 300) << "placed back at her start";
    EXPECT_EQ(witch->effects[0]->GetState(), FxManager::PyroState::Playing) << "the bats";
    EXPECT_FALSE(witch->HasFlag(Map::OBJECT_CLICKABLE));

    // The flight takes 3000 ms, so this stops halfway and the other 1500 are measured below. A
    // straight line from 400 to 300 would pass y 350 here, and a smaller y is higher on the
    // screen.
    Play([&] { return witch->stateTimer.value >= 1500; });
    EXPECT_GT(witch->x, 300);
    EXPECT_LT(witch->y, 350) << "the arc rises over the mid-point";
    EXPECT_EQ(Play([&] { return witch->mode == 0; }), 1500);
    EXPECT_NEAR(witch->x, 600, 5) << "the last step of the arc";
    EXPECT_NEAR(witch->y, 300, 5);
    EXPECT_TRUE(witch->HasFlag(Map::OBJECT_CLICKABLE));
    // The base of 4 is added to her slots from now on: idle moves from 0 to 4, and the cast slot
    // seen at her defeat is 6.
    EXPECT_EQ(witch->animBase, 4);
    EXPECT_EQ(witch->currentAnim, 4);
    EXPECT_EQ(witch->layer, 4);
    EXPECT_GE(witch->stateTimer.period, 20000);

    Necro("Necro_SE1");
    EXPECT_EQ(witch->mode, 0) << "a third necromancer starts nothing";
    EXPECT_EQ(Posted({GameEvent::Witch47Step}).size(), 1u);
}

// The editor's key '1' moves her place; the necromancers' end then sends her there.
TEST_F(Witch47Test, TheEditorKeyOneMovesHerPlace)
{
    cWitch_47lvl* witch = Witch();
    witch->EditSupportPoint('2', gPoint{10, 10});
    EXPECT_FLOAT_EQ(witch->target.x, 600) << "another key";
    EXPECT_FLOAT_EQ(witch->target.y, 300);
    witch->EditSupportPoint('1', gPoint{800, 250});
    EXPECT_FLOAT_EQ(witch->target.x, 800);
    EXPECT_FLOAT_EQ(witch->target.y, 250);
    Necro("Necro_SE1");
    Necro("Necro_SE2");
    Play([&] { return witch->mode == 0; });
    EXPECT_NEAR(witch->x, 800, 5) << "landed at the edited place";
    EXPECT_NEAR(witch->y, 250, 5);
}

// Goes through the whole defeat in order: landing, payment, both workers' arrival, then the
// departure. She can be clicked only after the landing, so the test starts from LandedWitch.
TEST_F(Witch47Test, TheWarriorAndTheExorcistBeatHerAndSheFliesAway)
{
    cWitch_47lvl* witch = LandedWitch();
    Map::cPerson* warrior = AddWorker(10, 650, 300, false, "Warrior");
    // The Warrior alone is not enough, since each of the two records needs a worker of its own
    // type.
    EXPECT_FALSE(witch->HasEnoughWorkers(false)) << "no exorcist yet";
    Map::cPerson* exorcist = AddWorker(11, 550, 300, false, "Exorcist");
    EXPECT_TRUE(witch->HasEnoughWorkers(false));
    EXPECT_TRUE(witch->WaitsForAllWorkers());

    ASSERT_TRUE(witch->OnClick(true));
    // Two records are started but the cost is taken once: 10 - 5 = 5.
    EXPECT_EQ(store.amounts[ResourceKind::Food], 5) << "the cost on the warrior's record";
    for (const Game::cOperation* record : {&witch->operation, &witch->exorcistOp}) {
        EXPECT_EQ(record->state, Game::OperationState::Started);
        EXPECT_EQ(record->kind, 1);
        EXPECT_TRUE(record->deliver);
        EXPECT_EQ(record->walkAction, 2);
        EXPECT_EQ(record->workAction, 8);
        EXPECT_EQ(record->releaseMode, 2);
        EXPECT_EQ(record->duration, 1000);
    }
    EXPECT_TRUE(witch->closed);
    // The Warrior is called in this very call, while the Exorcist's call waits for 500 ms of
    // updates.
    witch->RequestWorkers();
    EXPECT_EQ(warrior->target, witch->id) << "the Warrior at once";
    EXPECT_EQ(exorcist->target, -1);
    EXPECT_EQ(Play([&] { return exorcist->target == witch->id; }), 500);

    // Ending the worker's walk by hand marks his record as arrived. The records advance
    // separately, so the Warrior's arrival must not bring the Exorcist's spell.
    warrior->ResetAction();
    EXPECT_EQ(witch->operation.state, Game::OperationState::Arrived);
    EXPECT_EQ(Effects("WarriorAttack").size(), 1u);
    EXPECT_EQ(Effects("WarriorAttack")[0]->layer, witch->layer);
    EXPECT_TRUE(Effects("ExorcistSpell").empty());
    exorcist->ResetAction();
    EXPECT_EQ(witch->exorcistOp.state, Game::OperationState::Arrived);
    EXPECT_EQ(Effects("ExorcistSpell").size(), 1u);

    Play([&] { return witch->mode == 4; });
    EXPECT_EQ(Posted({GameEvent::Witch47FlewAway}).size(), 1u);
    EXPECT_EQ(witch->currentAnim, 6);
    EXPECT_FALSE(witch->HasFlag(Map::OBJECT_FOG_AREA));
    // The bats' 800 ms and the 200 after them make up the 1000 ms of mode 4.
    EXPECT_EQ(Play([&] { return witch->batsTimer.IsStopped(); }), 800) << "the bats";
    EXPECT_EQ(Play([&] { return witch->mode == 5; }), 200);
    EXPECT_FALSE(witch->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_FLOAT_EQ(witch->target.y, 1000);
    // She flies for 3000 ms to x 512 and y 1000, then stays on the map for another 2000 in mode 6.
    EXPECT_EQ(Play([&] { return witch->mode == 6; }), 3000);
    EXPECT_NEAR(witch->x, 512, 5);
    // Once the name is no longer found she has left the map, so the witch pointer must not be used
    // after this line.
    EXPECT_EQ(Play([] { return gMap->FindByName("Witch47") == nullptr; }), 2000);
    EXPECT_EQ(Posted({GameEvent::Witch47FlewAway}).size(), 1u);
}

TEST_F(Witch47Test, TheOrderIsRefusedWhenTheCostCannotBePaid)
{
    // Both workers are present, so the missing food is the only thing that can refuse the order: 4
    // against a cost of 5.
    cWitch_47lvl* witch = LandedWitch();
    AddWorker(10, 650, 300, false, "Warrior");
    AddWorker(11, 550, 300, false, "Exorcist");
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    EXPECT_FALSE(witch->GetOperationCost(nullptr, nullptr, nullptr));
    EXPECT_EQ(witch->TryStartOperation(true), Map::StartAnswer::Refused);
    // Both records are checked, because a refusal that left one of them started would have a
    // worker come for an order that was never paid.
    EXPECT_EQ(witch->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(witch->exorcistOp.state, Game::OperationState::Idle);
    const char* spend = nullptr;
    witch->GetHintKeys(nullptr, &spend, nullptr);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
}

} // namespace

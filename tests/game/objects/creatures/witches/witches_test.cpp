// The ice witch's stages from her link to her defeat (the wind holes that open her, the dragon's
// attack, the exorcist's spell), her cast on GameEvent::ObstacleFell; the horse witch's cast, idle
// cycle and sound on every click.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/objects/creatures/witches/cHorseWitch.h"
#include "game/objects/creatures/witches/cIceWitch.h"

namespace {

using Map::cHorseWitch;
using Map::cIceWitch;

// Drives the two witches with posted events, orders and elapsed time, then compares their stages,
// slots and effects. Each fixture registers animations of known length and loads its witch from a
// short text of settings; Play advances in 25 ms steps until a condition holds. The ice witch
// climbs to stage 4: at 1 and 3 she waits for a worker's order, while the way to 1 and the way
// from 2 to 3 take the length of an animation. The wind holes are counted apart from the stage,
// and her first order needs both.
class IceWitchTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        AddAnimations({{"Ice_Idle", 1000},
                       {"Ice_Fidget", 600},
                       {"Ice_Hit", 800},
                       {"Ice_Defeat", 900},
                       {"Ice_Cast", 1500},
                       {"Ice_Overlay", 700}});
        for (int type :
             {GameEvent::ShowQuestDialog, GameEvent::Dragon23GotEgg, GameEvent::IceWitchDefeated})
            registry.Subscribe(type, &recorder);
    }
    cIceWitch* Witch()
    {
        return Load<cIceWitch>("IceWitch1", "icewitch", "icewitch",
                               "x=400\ny=300\nanim0=Ice_Idle\nanim1=Ice_Fidget\nanim2=Ice_Hit\n"
                               "anim3=Ice_Defeat\nanim4=Ice_Cast\nanim5=Ice_Overlay\n"
                               "Person_Repair_Time=1000\n",
                               30);
    }
    // Event 27 of an object of the type.
    void Completed(const char* typeText)
    {
        // Only the type is filled in, because the holes are counted by typeId; the test needs no
        // wind hole objects on the map.
        gamePostEvent(GameEvent::ObjectCompleted,
                      [&](Game::cEvent& e) { e.typeId = Map::mapNameId(typeText); });
    }
    void CastOn(int32_t nameId)
    {
        gamePostEvent(GameEvent::ObstacleFell, [&](Game::cEvent& e) { e.nameId = nameId; });
    }
};

TEST_F(IceWitchTest, TheFourthWindHoleBreaksTheCircleAndOpensHerToOrders)
{
    cIceWitch* witch = Witch();
    EXPECT_EQ(witch->currentAnim, Map::ICEWITCH_SLOT_CAST);
    EXPECT_EQ(Effects("IceWitchCast").size(), 1u);
    ASSERT_NE(witch->effects[0], nullptr);
    EXPECT_TRUE(witch->closed);

    Completed("windhole");
    Completed("stone"); // another type is not counted
    Completed("windhole");
    Completed("windhole");
    EXPECT_EQ(witch->windHoleCount, 3);
    EXPECT_TRUE(witch->closed);
    Completed("windhole");
    EXPECT_EQ(witch->windHoleCount, 4);
    EXPECT_FALSE(witch->closed);
    // The count has no cap at four: a further hole takes it to 5.
    Completed("windhole");
    EXPECT_EQ(witch->windHoleCount, 5);
}

TEST_F(IceWitchTest, ClicksOutsideStagesOneAndThreeAreRefused)
{
    cIceWitch* witch = Witch();
    for (int stage : {0, 2, 4}) {
        // The stage is set by hand to skip the fight. A refused click must leave the operation
        // Idle, and the cost query must answer false as well.
        witch->stage = stage;
        EXPECT_EQ(witch->TryStartOperation(true), Map::StartAnswer::Refused) << "stage " << stage;
        EXPECT_EQ(witch->operation.state, Game::OperationState::Idle);
        EXPECT_FALSE(witch->GetOperationCost(nullptr, nullptr, nullptr));
    }
}

TEST_F(IceWitchTest, TheDragonThenTheExorcistDefeatHer)
{
    // Posted before she is loaded, these four reach no witch; the four after Witch() are the ones
    // that open her.
    for (int i = 0; i < 4; ++i)
        Completed("windhole");
    cIceWitch* witch = Witch();
    for (int i = 0; i < 4; ++i)
        Completed("windhole");
    Map::cPerson* dragon = AddWorker(10, 500, 300, false, "Dragon"); // right of her
    // Stage 1 follows the 1500 ms cast begun on load, so the dragon is ordered only after this
    // wait.
    Play([&] { return witch->stage == 1; });
    EXPECT_EQ(witch->stage, 1) << "after the cast's length";
    EXPECT_EQ(witch->currentAnim, Map::ICEWITCH_SLOT_IDLE);
    EXPECT_EQ(witch->workerKindId, Map::mapNameId("Dragon"));

    OrderAndArrive(witch, dragon);
    EXPECT_EQ(witch->operation.kind, 2);
    EXPECT_EQ(mapSoundCount("IcewitchLaugh"), 1);
    EXPECT_EQ(mapSoundCount("BabyDragonAttack"), 1);
    EXPECT_EQ(Effects("Dragon_l").size(), 1u) << "the dragon faces left";
    ASSERT_NE(Last(GameEvent::DragonBreathesFire), nullptr);
    EXPECT_EQ(Last(GameEvent::DragonBreathesFire)->x, 400);
    EXPECT_EQ(Last(GameEvent::DragonBreathesFire)->y, 300);
    EXPECT_TRUE(witch->overlayShown);
    // Equal to the Person_Repair_Time of 1000 she was loaded with, not to the 700 ms of the
    // overlay's own slot.
    EXPECT_EQ(witch->overlayTimer.period, 1000);
    EXPECT_TRUE(witch->operation.deliver);

    Play([&] { return witch->stage == 2; });
    EXPECT_EQ(witch->stage, 2);
    ASSERT_NE(Last(GameEvent::ObjectCompleted), nullptr);
    EXPECT_EQ(Last(GameEvent::ObjectCompleted)->nameId, witch->nameId);
    EXPECT_EQ(witch->currentAnim, Map::ICEWITCH_SLOT_HIT);
    // Stage 2 closes her again while the hit plays, so no new order can start in that time. Stage
    // 3 reopens her without any further wind hole.
    EXPECT_TRUE(witch->closed);
    EXPECT_EQ(witch->TryStartOperation(true), Map::StartAnswer::Refused);

    const int hitMs = Play([&] { return witch->stage == 3; });
    EXPECT_EQ(witch->stage, 3);
    // The 800 ms of Ice_Hit and at most one 25 ms step more.
    EXPECT_LE(hitMs, 825) << "slot 2's length";
    EXPECT_FALSE(witch->closed);
    // Reaching stage 3 prepares the second order: 3000 ms for the Upgrade, and an Exorcist wanted
    // in place of the Dragon.
    EXPECT_EQ(witch->operationTable.Time(OperationKind::Upgrade), 3000);
    EXPECT_EQ(witch->workerKindId, Map::mapNameId("Exorcist"));

    Map::cPerson* exorcist = AddWorker(11, 300, 300, false, "Exorcist");
    OrderAndArrive(witch, exorcist);
    EXPECT_EQ(witch->operation.kind, 4);
    ASSERT_NE(Last(GameEvent::ShowQuestDialog), nullptr);
    EXPECT_EQ(Last(GameEvent::ShowQuestDialog)->param0, 26);
    EXPECT_EQ(Effects("ExorcistSpell").size(), 1u);
    EXPECT_EQ(mapSoundCount("ExorcistAttack"), 1);

    // Stage 2 has already posted this event, so the defeat is measured as exactly one more.
    const size_t completedBefore = Heard(GameEvent::ObjectCompleted).size();
    Play([&] { return witch->stage == 4; });
    EXPECT_EQ(witch->stage, 4);
    EXPECT_EQ(Heard(GameEvent::ObjectCompleted).size(), completedBefore + 1);
    ASSERT_NE(Last(GameEvent::IceWitchDefeated), nullptr);
    EXPECT_EQ(Last(GameEvent::IceWitchDefeated)->param1, 1);
    EXPECT_EQ(Last(GameEvent::IceWitchDefeated)->nameId, witch->nameId);
    EXPECT_EQ(witch->currentAnim, Map::ICEWITCH_SLOT_DEFEAT);
    // Without ANIM_LOOP the defeat plays through once instead of starting over.
    EXPECT_EQ(witch->anims[Map::ICEWITCH_SLOT_DEFEAT].flags & Core::ANIM_LOOP, 0);
    EXPECT_TRUE(witch->closed);
    // IceWitchDefeated comes with stage 4 itself, this event only later: none has been heard yet,
    // and one follows after a further wait in which the stage stays 4.
    EXPECT_TRUE(Heard(GameEvent::Dragon23GotEgg).empty());
    Play([&] { return !Heard(GameEvent::Dragon23GotEgg).empty(); });
    ASSERT_EQ(Heard(GameEvent::Dragon23GotEgg).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::Dragon23GotEgg)[0].nameId, witch->nameId);
    EXPECT_EQ(witch->stage, 4);
}

TEST_F(IceWitchTest, ACastNamingHerPlaysSlotFourForItsLengthAtAnyStage)
{
    cIceWitch* witch = Witch();
    witch->stage = 2;
    witch->SetAnimation(Map::ICEWITCH_SLOT_HIT, false);
    // A running stage timer could change the stage and the slot in mid-cast; with it stopped, the
    // cast alone decides what is shown.
    witch->stageTimer.Stop();
    CastOn(Map::mapNameId("Someone"));
    EXPECT_EQ(witch->currentAnim, Map::ICEWITCH_SLOT_HIT);
    EXPECT_EQ(Effects("IceWitchCast").size(), 1u) << "only the link's";

    CastOn(witch->nameId);
    EXPECT_EQ(witch->currentAnim, Map::ICEWITCH_SLOT_CAST);
    EXPECT_EQ(Effects("IceWitchCast").size(), 2u);
    const int ms = Play([&] { return witch->currentAnim != Map::ICEWITCH_SLOT_CAST; });
    // After the cast she goes back to the hit slot she showed before it, not to the idle one.
    EXPECT_EQ(witch->currentAnim, Map::ICEWITCH_SLOT_HIT);
    EXPECT_GE(ms, 1500);
    EXPECT_LE(ms, 1525);
}

// The three slots have different lengths, 1000, 700 and 900 ms, so a timer's period tells which
// slot set it. The settings name Worker as workerType, which the witch must overrule with
// Exorcist.
class HorseWitchTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        AddAnimations({{"Horse_Idle", 1000}, {"Horse_Fidget", 700}, {"Horse_Cast", 900}});
    }
    cHorseWitch* Witch()
    {
        return Load<cHorseWitch>("HorseWitch1", "horsewitch", "horsewitch",
                                 "x=400\ny=300\nanim0=Horse_Idle\nanim1=Horse_Fidget\n"
                                 "anim2=Horse_Cast\nworkerType=Worker\n",
                                 30);
    }
};

TEST_F(HorseWitchTest, SheWantsTheExorcistAndIdlesBetweenHerTwoSlots)
{
    cHorseWitch* witch = Witch();
    EXPECT_EQ(witch->workerKindId, Map::mapNameId("Exorcist")) << "whatever workerType says";
    // Between fidgets the timer holds a period from 5000 to 10000 ms; during a fidget the same
    // timer holds that slot's 700 ms.
    EXPECT_GE(witch->idleTimer.period, 5000);
    EXPECT_LE(witch->idleTimer.period, 10000);
    Play([&] { return witch->currentAnim == Map::HORSEWITCH_SLOT_FIDGET; });
    EXPECT_EQ(witch->currentAnim, Map::HORSEWITCH_SLOT_FIDGET);
    EXPECT_EQ(witch->idleTimer.period, 700);
    // The limit of 1000 ms leaves room for the 700 ms fidget.
    Play([&] { return witch->currentAnim == Map::HORSEWITCH_SLOT_IDLE; }, 1000);
    EXPECT_EQ(witch->currentAnim, Map::HORSEWITCH_SLOT_IDLE);
}

TEST_F(HorseWitchTest, ACastNamingHerLightsHerSwordAndAnotherNameDoesNothing)
{
    cHorseWitch* witch = Witch();
    gamePostEvent(GameEvent::ObstacleFell,
                  [&](Game::cEvent& e) { e.nameId = Map::mapNameId("Other"); });
    EXPECT_EQ(witch->currentAnim, Map::HORSEWITCH_SLOT_IDLE);
    EXPECT_TRUE(witch->castTimer.IsStopped());
    EXPECT_TRUE(Effects("SwordCastLight").empty());

    gamePostEvent(GameEvent::ObstacleFell, [&](Game::cEvent& e) { e.nameId = witch->nameId; });
    EXPECT_EQ(witch->currentAnim, Map::HORSEWITCH_SLOT_CAST);
    ASSERT_EQ(Effects("SwordCastLight").size(), 1u);
    EXPECT_EQ(Effects("SwordCastLight")[0]->layer, witch->layer + 2);
    const int ms = Play([&] { return witch->currentAnim != Map::HORSEWITCH_SLOT_CAST; });
    EXPECT_EQ(witch->currentAnim, Map::HORSEWITCH_SLOT_IDLE);
    // The 900 ms of Horse_Cast and at most one 25 ms step more.
    EXPECT_LE(ms, 925);
}

// The sound belongs to the check, not to its success: the refused click plays it once, and the
// accepted one brings the count to 2.
TEST_F(HorseWitchTest, EveryClickReachingHerCheckPlaysHerSound)
{
    cHorseWitch* witch = Witch();
    EXPECT_EQ(witch->TryStartOperation(true), Map::StartAnswer::Refused)
        << "no exorcist on the level";
    EXPECT_EQ(mapSoundCount("horsewitch"), 1);
    AddWorker(10, 500, 300, false, "Exorcist");
    EXPECT_EQ(witch->TryStartOperation(true), Map::StartAnswer::Started);
    EXPECT_EQ(mapSoundCount("horsewitch"), 2);
}

} // namespace

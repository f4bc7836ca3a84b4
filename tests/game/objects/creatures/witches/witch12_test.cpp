// The totem of level 12: the blast order only while it stands, the explosion 580 ms after the
// worker's arrival (GameEvent::ObjectCompleted and GameEvent::WitchTotemExploded), the witch's
// stages and their timings.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/objects/creatures/witches/cWitch12.h"

namespace {

using Map::cWitch12;

// Loads one totem with short, made-up slot lengths and a single worker, so that the waits in the
// tests can be worked out from the lengths in SetUp and the keys in Witch().
class Witch12Test : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // Each length differs from its neighbours in the sequence, so a stage that ended on the
        // wrong slot's length would show in the measured time.
        AddAnimations({{"W12_Totem", 1000},
                       {"W12_Explode", 600},
                       {"W12_Rise", 700},
                       {"W12_Laugh", 800},
                       {"W12_Appear", 900},
                       {"W12_Under", 1000},
                       {"W12_Stay", 1200}});
        for (int type : {GameEvent::ShowQuestDialog, GameEvent::WitchTotemExploded})
            registry.Subscribe(type, &recorder);
        // The second amount is the food: 10 against a cost of 4 leaves 6 after one order. Tests of
        // the refusal lower it to 3.
        store.amounts = Game::cResources{{0, 10, 0, 0}};
        worker = AddWorker(10, 600, 460);
    }
    cWitch12* Witch()
    {
        return Load<cWitch12>("Witch12", "witch12", "witch12",
                              "x=600\ny=400\nlayer=2\nsupportY=40\nflipX=1\n"
                              "anim0=W12_Totem\nanim1=W12_Totem\nanim2=W12_Totem\n"
                              "anim3=W12_Explode\nanim4=W12_Rise\nanim5=W12_Laugh\n"
                              "anim6=W12_Appear\nanim7=W12_Under\nanim10=W12_Stay\n"
                              "Person_Repair_Time=2000\nPerson_Repair_Time_Food=4\n",
                              40);
    }
};

// Follows one order from payment to the last picture. Each Play call returns the time since the
// previous wait ended, so the steps can't be reordered without changing the expected numbers.
TEST_F(Witch12Test, TheTotemExplodesAndTheWitchAppearsInStages)
{
    cWitch12* witch = Witch();
    EXPECT_TRUE(witch->isFlipX);
    EXPECT_GE(witch->idleTimer.period, 10000);
    EXPECT_LE(witch->idleTimer.period, 20000);
    OrderAndArrive(witch, worker);
    EXPECT_EQ(witch->operation.walkAction, 2);
    EXPECT_EQ(witch->operation.workAction, 9);
    EXPECT_EQ(witch->operation.releaseMode, 2);
    EXPECT_EQ(witch->operation.kind, OperationKind::Repair);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 6);

    // Time moves in steps of 25 ms: 23 steps give 575, still short of 580, so the 24th step at 600
    // is the first to see the explosion. The order's own 2000 ms don't delay it.
    EXPECT_EQ(Play([&] { return witch->stage == 1; }), 600) << "580 ms, in whole steps";
    EXPECT_TRUE(witch->closed);
    EXPECT_EQ(witch->currentAnim, Map::WITCH12_SLOT_EXPLODE);
    ASSERT_EQ(Effects("TotemExplosionWB").size(), 1u);
    EXPECT_EQ(Effects("TotemExplosionWB")[0]->layer, 4);
    EXPECT_EQ(Effects("TotemExplosionWB")[0]->lifetime, 0);
    EXPECT_EQ(Posted({GameEvent::ObjectCompleted, GameEvent::WitchTotemExploded}),
              (std::vector<int>{27, 28}));
    EXPECT_EQ(Heard(GameEvent::WitchTotemExploded)[0].x, 600);
    EXPECT_EQ(Heard(GameEvent::ObjectCompleted)[0].nameId, witch->nameId);

    // Each slot's length (the first counted from the explosion's step, which runs the timer).
    const struct {
        // A row holds the stage being entered and its slot, but the time is the length of the slot
        // before it: 700 ms of W12_Rise lead to stage 3 and the laugh. The first is 600 - 25 =
        // 575.
        int stage;
        int slot;
        int ms;
    } stages[] = {{2, Map::WITCH12_SLOT_RISE, 575},
                  {3, Map::WITCH12_SLOT_LAUGH, 700},
                  {4, Map::WITCH12_SLOT_APPEAR, 800}};
    for (const auto& s : stages) {
        EXPECT_EQ(Play([&] { return witch->stage == s.stage; }), s.ms) << s.stage;
        EXPECT_EQ(witch->currentAnim, s.slot) << s.stage;
    }
    ASSERT_EQ(Heard(GameEvent::ShowQuestDialog).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::ShowQuestDialog)[0].param0, 12);
    EXPECT_EQ(mapSoundCount("WitchLaugh"), 1);

    // The 900 ms are W12_Appear's length. Its player then stays stopped on the picture for 500 ms
    // more before the slot changes to W12_Stay.
    EXPECT_EQ(Play([&] { return witch->stage == 5; }), 900);
    EXPECT_TRUE(witch->CurrentPlayer().timer.IsStopped()) << "the picture held";
    EXPECT_EQ(mapSoundCount("WitchAppear"), 1);
    ASSERT_EQ(Effects("WitchBatsExplosion").size(), 1u);
    EXPECT_EQ(Effects("WitchBatsExplosion")[0]->lifetime, 1000);
    EXPECT_EQ(Play([&] { return witch->currentAnim == Map::WITCH12_SLOT_STAY; }), 500);

    // The workers and the closed flag are reset by hand, so neither can be what holds the order
    // back. The answer is Allowed all the same, and only the idle record shows that nothing was
    // started.
    ClearWorkers();
    witch->closed = false;
    EXPECT_EQ(witch->TryStartOperation(true), Map::StartAnswer::Allowed) << "never ordered again";
    EXPECT_EQ(witch->operation.state, Game::OperationState::Idle);
}

TEST_F(Witch12Test, TheBlastIsRefusedWhenItCannotBePaid)
{
    cWitch12* witch = Witch();
    // One food short of the cost of 4, and the record must stay idle.
    store.amounts = Game::cResources{{0, 3, 0, 0}};
    EXPECT_EQ(witch->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(witch->operation.state, Game::OperationState::Idle);
}

TEST_F(Witch12Test, TheTotemsSoundsLeaveTheRefusalSoundAlone)
{
    // The sounds must be written and the ini data freed before the witch is loaded.
    work.Write("data/obstacles/sounds.ini",
               "[CantDoOperation]\nsound0=Refuse\n[Totem]\nsound0=Hammer\n");
    iniFreeAll();
    cWitch12* witch = Witch();
    store.amounts = Game::cResources{{0, 3, 0, 0}};
    mapPlayedSounds().clear();
    EXPECT_FALSE(witch->OnClick(true));
    Play([] { return false; }, 50); // the sets play in their update
    EXPECT_EQ(mapSoundCount("Refuse"), 1);
    EXPECT_EQ(mapSoundCount("Hammer"), 0);

    store.amounts = Game::cResources{{0, 10, 0, 0}};
    OrderAndArrive(witch, worker);
    // Two steps are run, so a sound started again at each step would be counted twice.
    Play([] { return false; }, 50);
    EXPECT_EQ(mapSoundCount("Hammer"), 1) << "the set's entry 0 at the arrival, once";
    EXPECT_EQ(mapSoundCount("Refuse"), 1);
}

} // namespace

// The merman under water (the fourth freed mermaid sends him away; a caught worker makes him
// cast; clickable on level 36 only) and the octopus (one tavern link per support point, the
// drinkers handed over work together, the attack's stages and the fall; it stays).
#include "game/objects/creatures/superBonusTestKit.h"

#include "game/objects/creatures/sea/cMermanUnderwater.h"
#include "game/objects/creatures/sea/cOctopus.h"

namespace {

using Map::cMermanUnderwater;
using Map::cOctopus;
using Map::cTavern;

// Covers two creatures built on the super bonus kit that replace parts of its behaviour. The
// merman reacts to posted events: freed mermaids count down to his departure, and a caught worker
// makes him cast. The octopus needs several drinkers, who are handed over one by one and sent by
// RequestWorkers, and its work starts when the last has arrived. The animation lengths registered
// in SetUp are the source of most expected times, so changing one shifts the numbers in the tests.
class TavernCreatures : public SuperBonusTest {
protected:
    void SetUp() override
    {
        SuperBonusTest::SetUp();
        AddAnimations({{"Merman_Idle", 1000},
                       {"Merman_Act", 800},
                       {"Merman_Cast", 900},
                       {"Merman_Act2", 700},
                       {"Octopus_Idle", 1000},
                       {"Octopus_Act", 800},
                       {"Octopus_Work", 2000},
                       {"Octopus_Stage1", 300},
                       {"Octopus_Stage2", 400},
                       {"Octopus_Stage3", 500},
                       {"Octopus_Fallen", 1000}});
        // Level 5 is the default for these tests. A test that needs another level sets it before
        // it loads its creature.
        cProfile::Instance()->SetCurrentLevel(5, false);
    }
    // The creature gets the kit's default id 60, so an earlier one has to be deleted before this
    // is called again in the same test.
    cMermanUnderwater* Merman()
    {
        return Creature<cMermanUnderwater>(
            "mermanunderwater", "workerType=Warrior\nanim0=Merman_Idle\nanim1=Merman_Act\n"
                                "anim2=Merman_Cast\nanim3=Merman_Act2\n");
    }
    // Two support points, taken by Workers; nothing to gain.
    cOctopus* Octopus()
    {
        // The repair time of 9000 ms is far from slot 3's 2000 ms, so the work's duration shows
        // which of the two was used.
        return Creature<cOctopus>(
            "octopus", "workerType=Worker\nsupportsAmount=2\nsupportY=40\nsupport1Y=-40\n"
                       "anim0=Octopus_Idle\nanim1=Octopus_Act\nanim2=Octopus_Act\n"
                       "anim3=Octopus_Work\nanim4=Octopus_Stage1\nanim5=Octopus_Stage2\n"
                       "anim6=Octopus_Stage3\nanim7=Octopus_Fallen\n"
                       "Person_Get_Resource_Time=1000\nPerson_Get_Resource_Time_Food=1\n"
                       "Person_Repair_Time=9000\n");
    }
};

TEST_F(TavernCreatures, TheFourthFreedMermaidSendsTheMermanAway)
{
    cMermanUnderwater* merman = Merman();
    EXPECT_FALSE(merman->idleActive) << "the super bonus's idle is off";
    EXPECT_FALSE(merman->mermanIdleTimer.IsStopped());
    // Three of the four mermaids are freed here, which leaves one on the counter and must not
    // start the departure yet.
    for (int i = 0; i < 3; ++i)
        gamePostEvent(GameEvent::JailedMermaidFreed);
    EXPECT_EQ(merman->mermaidsLeft, 1);
    EXPECT_TRUE(merman->leaveTimer.IsStopped());
    EXPECT_TRUE(Effects("MermanDisappear").empty());

    gamePostEvent(GameEvent::JailedMermaidFreed);
    EXPECT_FALSE(merman->mermanIdle);
    EXPECT_EQ(merman->currentAnim, 2);
    EXPECT_FALSE(merman->anims[2].flags & Core::ANIM_LOOP);
    EXPECT_TRUE(merman->anims[2].flags & Core::ANIM_STICK_ON_END) << "held on its last frame";
    ASSERT_EQ(Effects("MermanDisappear").size(), 1u);
    EXPECT_EQ(Effects("MermanDisappear")[0]->lifetime, 4000);
    EXPECT_EQ(Effects("MermanDisappear")[0]->layer, merman->layer + 2);
    // Slot 2 holds Merman_Cast with 900 ms, so the timer runs 900 + 1000 = 1900 ms. The animation
    // ends first and its last frame is held for the remaining second.
    EXPECT_EQ(merman->leaveTimer.period, 1900) << "slot 2's length + 1000 ms";

    // Moving the timer to 100 makes a restart visible: the fifth event would set it back to 0. It
    // also leaves 1900 - 100 = 1800 ms until the removal.
    merman->Update(100);
    gamePostEvent(GameEvent::JailedMermaidFreed);
    EXPECT_EQ(Effects("MermanDisappear").size(), 1u) << "a fifth: nothing";
    EXPECT_EQ(merman->leaveTimer.value, 100) << "not restarted";
    EXPECT_EQ(StepUntil(merman, [merman] { return merman->IsRemoved(); }), 1800);
}

TEST_F(TavernCreatures, ACaughtWorkerMakesTheMermanCastWithHisIdlePaused)
{
    cMermanUnderwater* merman = Merman();
    merman->Update(25);
    // The idle timer's value is kept so that the test can measure how far it moves during the
    // cast.
    const int32_t idleAt = merman->mermanIdleTimer.value;
    gamePostEvent(GameEvent::TrapCaught);
    EXPECT_EQ(merman->currentAnim, 2);
    EXPECT_EQ(mapSoundCount("MermanHorn"), 1);
    ASSERT_EQ(Effects("MermanCast").size(), 1u);
    EXPECT_EQ(Effects("MermanCast")[0]->layer, merman->layer + 2);
    EXPECT_LE(Effects("MermanCast")[0]->lifetime, 0) << "no limit";
    // The cast lasts for slot 2's 900 ms, which is 36 updates of 25 ms. The idle timer stands
    // still for 35 of them and counts again in the last, hence the + 25 below.
    EXPECT_EQ(StepUntil(merman, [merman] { return merman->mermanIdle; }), 900);
    EXPECT_EQ(merman->currentAnim, 0);
    EXPECT_EQ(merman->mermanIdleTimer.value, idleAt + 25) << "paused until the cast's last step";
}

TEST_F(TavernCreatures, TheMermanIsClickableOnLevel36Only)
{
    // Level 36 comes first, so the later rounds also show that the clickable state does not carry
    // over to the next merman.
    for (const int level : {36, 5, 17}) {
        cProfile::Instance()->SetCurrentLevel(level, false);
        cMermanUnderwater* merman = Merman();
        EXPECT_EQ(merman->HasFlag(Map::OBJECT_CLICKABLE), level == 36) << level;
        EXPECT_EQ(merman->clickableHere, level == 36) << level;
        // All rounds use the same id, so the old merman has to be off the map before the next one
        // is loaded.
        gMap->DeleteWithChildren(merman->id);
        gMap->PurgeRemoved();
    }
}

TEST_F(TavernCreatures, TheOctopusAsksTheTavernOncePerSupportPoint)
{
    store.amounts[ResourceKind::Food] = 20;
    AddWorker(50, 100, 340, true);
    AddWorker(51, 120, 340, true);
    cTavern* tavern = LoadTavern();
    cOctopus* octopus = Octopus();
    EXPECT_EQ(octopus->requiredWorkers, 2);
    EXPECT_EQ(octopus->TryStartOperation(true), Map::StartAnswer::Allowed);
    // One order links the octopus twice, once for each of its supportsAmount=2 points, and so asks
    // for two drinkers.
    EXPECT_EQ(tavern->waiting.Count(), 2);
    EXPECT_TRUE(octopus->closed);
    EXPECT_TRUE(octopus->signShown);
    // Unlike the super bonus, the octopus neither sets ordered nor posts the step event. Its
    // closed flag is what keeps a second click from linking it again.
    EXPECT_FALSE(octopus->ordered);
    EXPECT_TRUE(Events(GameEvent::MermanUnderwaterStep).empty());
    EXPECT_FALSE(octopus->OnClick(true)) << "closed";
    EXPECT_EQ(tavern->waiting.Count(), 2);
    EXPECT_EQ(octopus->refusalCount, 0);
}

TEST_F(TavernCreatures, TheOctopusDrinkersWorkTogetherAndItFallsAndStays)
{
    AddWorker(50, 100, 340, true);
    AddWorker(51, 120, 340, true);
    LoadTavern();
    cOctopus* octopus = Octopus();
    // A value other than 0 is put in first, so that the check below proves that
    // QueueWarriorOperation resets it.
    octopus->operation.waitAction = 1;

    ASSERT_TRUE(octopus->QueueWarriorOperation(50));
    const Game::cOperation& work = octopus->operation;
    EXPECT_EQ(work.duration, 2000) << "slot 3's length";
    EXPECT_EQ(work.waitAction, 0) << "early arrivals stand";
    EXPECT_TRUE(work.revert);
    EXPECT_EQ(queue.Count(), 1);
    octopus->RequestWorkers();
    octopus->RequestWorkers(); // nobody new handed over: nobody sent
    ASSERT_EQ(work.workers.Count(), 1);
    EXPECT_EQ(work.workers.At(0), 50);
    EXPECT_EQ(work.state, Game::OperationState::Walking);

    // The second drinker joins the operation already under way: the queue keeps its single entry,
    // and the next RequestWorkers sends only person 51.
    ASSERT_TRUE(octopus->QueueWarriorOperation(51));
    EXPECT_EQ(queue.Count(), 1) << "queued once";
    octopus->RequestWorkers();
    ASSERT_EQ(work.workers.Count(), 2);
    EXPECT_EQ(work.workers.At(1), 51);

    // The first arrival already brings the sound and the two side effects, but the operation stays
    // Walking until both workers are there.
    ASSERT_TRUE(octopus->OnWorkerArrived(50));
    EXPECT_EQ(mapSoundCount("OctopusAttack"), 1);
    EXPECT_TRUE(octopus->closed);
    ASSERT_EQ(Effects("OctopusLeft").size(), 1u);
    ASSERT_EQ(Effects("OctopusRight").size(), 1u);
    EXPECT_EQ(Effects("OctopusLeft")[0]->layer, octopus->layer + 1);
    EXPECT_EQ(work.state, Game::OperationState::Walking) << "waits for the second";
    ASSERT_TRUE(octopus->OnWorkerArrived(51));
    EXPECT_EQ(work.state, Game::OperationState::Arrived) << "the work starts with the last";

    // After 1000 ms slots 4, 5 and 6, each for its length, then the fall.
    const int toStage1 = StepUntil(octopus, [octopus] { return octopus->attackStage == 1; });
    // No time passes between the arrivals and this point. The fall therefore starts 1000 + 300 +
    // 400 + 500 = 2200 ms after them, each stage lasting as long as its own animation.
    EXPECT_EQ(toStage1, 1000);
    EXPECT_EQ(octopus->currentAnim, 4);
    EXPECT_EQ(StepUntil(octopus, [octopus] { return octopus->attackStage == 2; }), 300);
    EXPECT_EQ(octopus->currentAnim, 5);
    EXPECT_EQ(StepUntil(octopus, [octopus] { return octopus->attackStage == 3; }), 400);
    EXPECT_EQ(octopus->currentAnim, 6);
    EXPECT_EQ(StepUntil(octopus, [octopus] { return octopus->currentAnim == 7; }), 500);
    EXPECT_EQ(mapSoundCount("OctopusFall"), 1);
    EXPECT_EQ(gMap->shakeAmplitude, 3);
    EXPECT_FLOAT_EQ(gMap->shakeDamping, 0.8f);
    ASSERT_EQ(Effects("OctopusFall").size(), 1u);
    // The fall effect lies one layer below the octopus, while the side effects of the attack lie
    // one above it.
    EXPECT_EQ(Effects("OctopusFall")[0]->layer, octopus->layer - 1);

    StepUntil(octopus, [this] { return !Events(GameEvent::SuperBonusTaken).empty(); });
    ASSERT_EQ(Events(GameEvent::SuperBonusTaken).size(), 1u);
    EXPECT_EQ(Events(GameEvent::ObjectCompleted).size(), 1u);
    EXPECT_EQ(Events(GameEvent::DrivenAway).size(), 1u) << "driven away";
    // One more update after the end shows that the completed octopus is not removed and keeps its
    // fallen animation, and that it no longer takes clicks.
    octopus->Update(25);
    EXPECT_FALSE(octopus->IsRemoved()) << "it stays";
    EXPECT_EQ(octopus->currentAnim, 7);
    EXPECT_FALSE(octopus->OnClick(true));
}

} // namespace

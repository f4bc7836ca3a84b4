// The errand characters: the girls in red hoods of levels 13 and 16, the mushroom king, the monks
// (their errands, their events and dialogs, the idle cycles, the monks' joy on
// GameEvent::AllTasksCompleted) and the sick deer (its order while sick, the arrival, the healing
// and the healed idle).
#include "game/objects/creatures/creatureTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/objects/creatures/errands/cMonk.h"
#include "game/objects/creatures/errands/cMushroomKing.h"
#include "game/objects/creatures/errands/cRedhood13.h"
#include "game/objects/creatures/errands/cRedhood16.h"
#include "game/objects/creatures/errands/cSickAnimal.h"

namespace {

using Map::cMonk;
using Map::cMushroomKing;
using Map::cRedhood13;
using Map::cRedhood16;
using Map::cSickAnimal;

// Runs each errand character from order to finish and checks its operation codes, events, dialogs,
// sounds and animations. Character loads any of the classes on these six shared slots, whose
// lengths all differ, so a timer's period tells which slot set it. RunErrand orders, waits for the
// arrival and plays the work out, while ExpectTriple and ExpectCompleted compare the operation and
// its completion event. The recorder gathers events for a whole test, so a second errand needs it
// emptied first.
constexpr const char* kErrandTestSlots = "anim0=Errand_Idle\nanim1=Errand_A\nanim2=Errand_B\n"
                                         "anim3=Errand_C\nanim4=Errand_D\nanim5=Errand_E\n";

class ErrandsTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        AddAnimations({{"Errand_Idle", 400},
                       {"Errand_A", 700},
                       {"Errand_B", 900},
                       {"Errand_C", 600},
                       {"Errand_D", 500},
                       {"Errand_E", 800}});
        for (int type : {GameEvent::AllTasksCompleted, GameEvent::ShowQuestDialog,
                         GameEvent::QuestAddressesSubjects, GameEvent::RedhoodStep,
                         GameEvent::MushroomKingStep, GameEvent::MonksTalked})
            registry.Subscribe(type, &recorder);
        // Ten of each kind: enough for the cheap errands, too little for the prices of 30 and 50
        // used to provoke a refusal.
        store.amounts = Game::cResources{{10, 10, 10, 10}};
    }
    // A character of class T at (600, 400) with a work point below it; extra lines follow.
    template <class T> T* Character(const char* name, const char* type, const std::string& more = "")
    {
        // The two work times and their costs have separate keys, because a character uses either
        // the get-resource kind or the repair kind; the girl of level 16 uses one after the other.
        return Load<T>(name, type, type,
                       std::string("x=600\ny=400\nlayer=2\nsupportY=40\n") + kErrandTestSlots +
                           "Person_Get_Resource_Time=1000\nPerson_Repair_Time=1500\n" + more,
                       40);
    }
    // The player's order, the arrival and the work run to its end (the record finished).
    void RunErrand(Map::cSubjectObject* subject, Map::cPerson* person)
    {
        OrderAndArrive(subject, person);
        Play([&] { return subject->operation.state == Game::OperationState::Finished; });
        // Play may also stop at its limit, so the end is asserted. A failed assertion leaves only
        // this helper, and the calling test goes on.
        ASSERT_EQ(subject->operation.state, Game::OperationState::Finished);
    }
    static void ExpectTriple(const Map::cSubjectObject& s, int walk, int work, int release, int kind)
    {
        EXPECT_EQ(s.operation.walkAction, walk);
        EXPECT_EQ(s.operation.workAction, work);
        EXPECT_EQ(s.operation.releaseMode, release);
        EXPECT_EQ(s.operation.kind, kind);
    }
    // The dialog numbers in the order they were posted, so one comparison covers the count, the
    // order and the values.
    std::vector<int> DialogsShown() const
    {
        std::vector<int> dialogs;
        for (const Game::cEvent& e : Heard(GameEvent::ShowQuestDialog))
            dialogs.push_back(e.param0);
        return dialogs;
    }
    // Event 27 names the subject by its ids and point, or by its name id alone.
    void ExpectCompleted(const Map::cSubjectObject& s, bool nameOnly) const
    {
        // Exactly one is required, so events of an earlier errand must have been cleared from the
        // recorder.
        ASSERT_EQ(Heard(GameEvent::ObjectCompleted).size(), 1u);
        const Game::cEvent e = Heard(GameEvent::ObjectCompleted)[0];
        EXPECT_EQ(e.nameId, s.nameId);
        // With nameOnly the type, point and parameter must be 0, which shows they were left
        // unfilled and not merely ignored.
        EXPECT_EQ(e.typeId, nameOnly ? 0 : s.typeId);
        EXPECT_EQ(e.x, nameOnly ? 0 : 600);
        EXPECT_EQ(e.param0, nameOnly ? 0 : 1);
    }
    // The girl of level 13 or the king: ordered, arrived, done.
    template <class T> void RunSceneOf(const char* type, int arrivalEvent, int dialog, bool nameOnly)
    {
        SCOPED_TRACE(type);
        ClearLevelAndWorker("Worker", 600, 460);
        // The helper runs twice in one test, and the first character's events would otherwise
        // spoil the counts for the second.
        recorder.events.clear();
        T* character = Character<T>("Scene1", type);
        EXPECT_TRUE(character->HasFlag(Map::OBJECT_CLICKABLE));
        EXPECT_TRUE(character->IsOperable());
        OrderAndArrive(character, worker);
        ExpectTriple(*character, 2, 1, 1, OperationKind::GetResource);
        EXPECT_FALSE(character->HasFlag(Map::OBJECT_CLICKABLE)) << "unclickable once ordered";
        // Both are posted at the arrival, the step event before the dialog, while the completion
        // event waits until the work is over.
        EXPECT_EQ(Posted({arrivalEvent, 20}), (std::vector<int>{arrivalEvent, 20}));
        EXPECT_EQ(DialogsShown(), std::vector<int>{dialog});
        EXPECT_TRUE(Heard(GameEvent::ObjectCompleted).empty());
        Play([&] { return character->operation.state == Game::OperationState::Finished; });
        ExpectCompleted(*character, nameOnly);
    }
};

// ---- The girl of level 13 and the mushroom king -------------------------------------------------

TEST_F(ErrandsTest, TheGirlAndTheKingRunTheirScenes)
{
    // The arguments are the arrival event, the dialog and the form of the completion event: the
    // girl's carries all ids and the point, the king's only the name.
    RunSceneOf<cRedhood13>("redhood13", 97, 13, false);
    RunSceneOf<cMushroomKing>("mushroomking", 180, 391, true);
}

TEST_F(ErrandsTest, AnErrandThatCannotBePaidChangesNothing)
{
    const char* types[] = {"redhood13", "mushroomking", "monk"};
    for (const char* type : types) {
        SCOPED_TRACE(type);
        ClearLevelAndWorker("Worker", 600, 460);
        // Both kinds are priced at 50 against 10 held, so the refusal does not depend on which
        // kind a character uses.
        const std::string costs = "Person_Get_Resource_Time_Food=50\nPerson_Repair_Time_Food=50\n";
        Map::cSubjectObject* character = nullptr;
        if (std::string(type) == "redhood13")
            character = Character<cRedhood13>("Scene1", type, costs);
        else if (std::string(type) == "mushroomking")
            character = Character<cMushroomKing>("Scene1", type, costs);
        else
            character = Character<cMonk>("Scene1", type, costs);
        EXPECT_EQ(character->TryStartOperation(true), Map::StartAnswer::Refused);
        EXPECT_EQ(character->operation.state, Game::OperationState::Idle);
        EXPECT_FALSE(character->signShown) << "no yes sign over nothing";
        // A started scene takes this flag away; after a refusal it must remain, or the player
        // could not try again.
        EXPECT_TRUE(character->HasFlag(Map::OBJECT_CLICKABLE));
        EXPECT_EQ(store.amounts[ResourceKind::Food], 10);
        EXPECT_FALSE(character->operation.deliver);
    }
}

TEST_F(ErrandsTest, TheIdleCycleTurnsBetweenSlotZeroAndOneOfTheOthers)
{
    cRedhood13* girl = Character<cRedhood13>("Redhood13", "redhood13");
    const int32_t first = girl->idleTimer.period;
    // The stay in slot 0 is a whole number of its 400 ms loops, from 6 to 10, so 2400 to 4000 ms,
    // and the animation is not cut in the middle.
    EXPECT_EQ(first % 400, 0);
    EXPECT_GE(first, 6 * 400);
    EXPECT_LE(first, 10 * 400);
    EXPECT_EQ(girl->currentAnim, 0);
    Play([&] { return girl->currentAnim != 0; });
    ASSERT_TRUE(girl->currentAnim == 1 || girl->currentAnim == 2) << girl->currentAnim;
    // The other slot plays exactly once: 700 ms for slot 1 or 900 ms for slot 2.
    EXPECT_EQ(girl->idleTimer.period, girl->currentAnim == 1 ? 700 : 900);
    Play([&] { return girl->currentAnim == 0; });
    EXPECT_EQ(girl->currentAnim, 0);
    // A new stay is drawn on the return to slot 0, again in whole loops.
    EXPECT_EQ(girl->idleTimer.period % 400, 0);
}

TEST_F(ErrandsTest, TheKingsBubblesRepeat)
{
    cMushroomKing* king = Character<cMushroomKing>("King1", "mushroomking");
    ASSERT_NE(king->effects[0], nullptr);
    EXPECT_STREQ(king->effects[0]->GetName(), "MushroomBubbles");
    // Still running after the load, unlike an effect that has been told to stop.
    EXPECT_FALSE(king->effects[0]->IsStopped(false));
    EXPECT_EQ(king->effects[1], nullptr);
    char script[64] = {};
    king->GetChildScriptIni(script, sizeof script);
    EXPECT_STREQ(script, "data/bonus/icons.ini");
}

// ---- The girl of level 16 ---------------------------------------------------------------------

TEST_F(ErrandsTest, TheSecondGirlsFirstErrandCallsRagnar)
{
    ClearLevelAndWorker("Worker", 600, 460);
    // Only the repair kind has a price, so the cost read before and after the first errand shows
    // which kind is in force: 0, then 4.
    cRedhood16* girl = Character<cRedhood16>("Redhood16", "redhood16",
                                             "Person_Repair_Time_Food=4\n");
    Game::cResources cost;
    EXPECT_TRUE(girl->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 0) << "the first errand is kind 1";
    EXPECT_TRUE(girl->IsFirstErrand());
    RunErrand(girl, worker);
    ExpectTriple(*girl, 2, 16, 2, OperationKind::GetResource);
    EXPECT_TRUE(girl->operation.deliver);
    ExpectCompleted(*girl, false);
    // One step after the finish is allowed: the phase changes in the update that follows the end
    // of the work, not in the finish itself.
    Play([&] { return girl->phase == 1; }, 25);
    EXPECT_EQ(girl->currentAnim, 1);
    EXPECT_EQ(mapSoundCount("GiantFoodWork"), 1);
    // From here on the order looks for a Ragnar, so an ordinary Worker no longer serves her.
    EXPECT_EQ(girl->workerKindId, Map::mapNameId("Ragnar"));
    EXPECT_FALSE(girl->closed);
    EXPECT_TRUE(girl->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_FALSE(girl->IsFirstErrand());
    // The level's step belongs to the second errand; the first only opens the next one.
    EXPECT_TRUE(Heard(GameEvent::RedhoodStep).empty());
    EXPECT_TRUE(girl->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 4) << "the second errand is kind 2";

    // With nobody on the map the second errand is refused and the operation stays Idle, ready for
    // Ragnar.
    ClearWorkers();
    EXPECT_EQ(girl->TryStartOperation(true), Map::StartAnswer::Refused) << "no Ragnar yet";
    EXPECT_EQ(girl->operation.state, Game::OperationState::Idle);

    Map::cPerson* ragnar = AddWorker(11, 600, 460, false, "Ragnar");
    // Emptied because the first errand has already left a completion event, and ExpectCompleted
    // accepts just one.
    recorder.events.clear();
    RunErrand(girl, ragnar);
    ExpectTriple(*girl, 30, 28, 30, OperationKind::Repair);
    ExpectCompleted(*girl, false);
    Play([&] { return girl->closed; }, 25);
    EXPECT_EQ(girl->currentAnim, 2);
    EXPECT_EQ(Posted({GameEvent::RedhoodStep, GameEvent::ShowQuestDialog}),
              (std::vector<int>{97, 20}));
    EXPECT_EQ(DialogsShown(), std::vector<int>{16});
    // The phase does not go on to 2; after the second errand it is the closed flag that marks the
    // end.
    EXPECT_EQ(girl->phase, 1);
    EXPECT_EQ(mapSoundCount("GiantFoodWork"), 1);
}

// ---- The monks --------------------------------------------------------------------------------

TEST_F(ErrandsTest, TheMonksErrandPaysAndShowsKindTwo)
{
    ClearLevelAndWorker("Worker", 600, 460);
    // The prices are chosen to tell the kinds apart: with 5 Food held, 9 would be refused, while 4
    // is paid and leaves 1.
    cMonk* monk = Character<cMonk>("Monk1", "monk",
                                   "Person_Get_Resource_Time_Food=9\nPerson_Repair_Time_Food=4\n");
    EXPECT_FALSE(monk->IsFirstErrand());
    Game::cResources cost;
    store.amounts = Game::cResources{{0, 5, 0, 0}};
    EXPECT_TRUE(monk->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 4);
    OrderAndArrive(monk, worker);
    ExpectTriple(*monk, 30, 1, 30, OperationKind::Repair);
    EXPECT_TRUE(monk->operation.deliver);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 1);
    // Closed before the work is done, so no second order can come in while the Worker is busy.
    EXPECT_TRUE(monk->closed) << "closed at the arrival";
    Play([&] { return monk->operation.state == Game::OperationState::Finished; });
    ExpectCompleted(*monk, true);
    // At the finish only the completion is out; the talk and its dialog follow within the next 25
    // ms step.
    EXPECT_TRUE(Heard(GameEvent::MonksTalked).empty());
    Play([&] { return !Heard(GameEvent::MonksTalked).empty(); }, 25);
    EXPECT_EQ(
        Posted({GameEvent::ObjectCompleted, GameEvent::MonksTalked, GameEvent::ShowQuestDialog}),
        (std::vector<int>{27, 230, 20}));
    EXPECT_EQ(DialogsShown(), std::vector<int>{24});
}

TEST_F(ErrandsTest, TheMonksRejoiceForGoodOnTheLevelsEnd)
{
    cMonk* monk = Character<cMonk>("Monk1", "monk");
    // One full turn away from slot 0 and back, so the period read next is one drawn by the cycle
    // itself.
    Play([&] { return monk->currentAnim != 0; });
    ASSERT_NE(monk->currentAnim, 0);
    Play([&] { return monk->currentAnim == 0; });
    EXPECT_GE(monk->idleTimer.period, 5000);
    EXPECT_LE(monk->idleTimer.period, 10000);

    gamePostEvent(GameEvent::AllTasksCompleted);
    EXPECT_TRUE(monk->happy);
    EXPECT_EQ(monk->currentAnim, Map::MONK_SLOT_HAPPY);
    EXPECT_EQ(mapSoundCount("MonksHappy"), 1);
    const auto addressed = Heard(GameEvent::QuestAddressesSubjects);
    // The two names are addressed without looking whether such monks are on the map; here only
    // Monk1 is.
    ASSERT_EQ(addressed.size(), 2u) << "posted though neither exists";
    EXPECT_EQ(addressed[0].nameId, Map::mapNameId("Monk21"));
    EXPECT_EQ(addressed[1].nameId, Map::mapNameId("Monk31"));

    // Longer than the longest stay of 10000 ms, so a cycle still running would have changed the
    // slot by now.
    Play([] { return false; }, 12000);
    EXPECT_EQ(monk->currentAnim, Map::MONK_SLOT_HAPPY) << "the idle cycle is over";
    const int32_t before = monk->CurrentPlayer().timer.value;
    // Called directly, since this update is the one meant for the time after the level's end. The
    // values are compared for difference only, as a looping timer may have wrapped.
    monk->UpdateAfterLevelEnd(100);
    EXPECT_NE(monk->CurrentPlayer().timer.value, before) << "the monks go on after the end";
}

TEST_F(ErrandsTest, AMonkNamedOnEventSixDisappears)
{
    cMonk* first = Character<cMonk>("Monk1", "monk");
    // Same class and type as the first monk, so the name alone decides which of them leaves.
    cMonk* other = Load<cMonk>("Monk21", "monk", "monk",
                               std::string("x=700\ny=400\n") + kErrandTestSlots, 41);
    gamePostEvent(GameEvent::AllTasksCompleted);
    EXPECT_TRUE(other->happy);
    Play([&] { return other->IsRemoved(); }, 2000);
    EXPECT_TRUE(other->IsRemoved());
    EXPECT_FALSE(first->IsRemoved());
}

// ---- The sick deer ----------------------------------------------------------------------------

TEST_F(ErrandsTest, TheDeerIsOrderedOnlyWhileSick)
{
    ClearLevelAndWorker("Worker", 600, 460);
    // The price of 30 exceeds the 10 held at first. The bound offsets place the hit effect: 600 +
    // 10 = 610 and 400 - 20 = 380, and the flip does not mirror them.
    cSickAnimal* deer = Character<cSickAnimal>(
        "Deer1", "sickanimal", "Person_Repair_Time_Food=30\nboundX=10\nboundY=-20\nflipX=1\n");
    EXPECT_TRUE(deer->isFlipX);
    EXPECT_EQ(deer->TryStartOperation(true), Map::StartAnswer::Refused) << "cannot be paid";
    // The sound belongs to an accepted order, so a refusal stays without it; the count of 1 below
    // then comes from the paid one.
    EXPECT_EQ(mapSoundCount("SickDeer"), 0);
    const char *title = "x", *spend = "x", *get = "x";
    deer->GetHintKeys(&title, &spend, &get);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(deer->GetHint(), nullptr);

    // Raised to 40 so that the same deer, refused just before, can now be ordered.
    store.amounts = Game::cResources{{0, 40, 0, 0}};
    OrderAndArrive(deer, worker);
    ExpectTriple(*deer, 2, 9, 2, OperationKind::Repair);
    EXPECT_TRUE(deer->operation.deliver);
    EXPECT_EQ(mapSoundCount("SickDeer"), 1);
    EXPECT_TRUE(deer->closed);
    EXPECT_EQ(mapSoundCount("SickDeerHit"), 1);
    ASSERT_EQ(Effects("GirlsPowerHit").size(), 1u);
    const Map::cEffect* hit = Effects("GirlsPowerHit")[0];
    EXPECT_EQ(hit->x, 610);
    EXPECT_EQ(hit->y, 380);
    // One above the deer's layer 2, so the hit shows in front of it.
    EXPECT_EQ(hit->layer, 3);
    EXPECT_LE(hit->lifetime, 0);

    Play([&] { return deer->operation.state == Game::OperationState::Finished; });
    ExpectCompleted(*deer, false);
    EXPECT_EQ(deer->stage, Map::SICKANIMAL_HEALING);
    EXPECT_EQ(deer->currentAnim, Map::SICKANIMAL_SLOT_HEALING);
    EXPECT_EQ(deer->healTimer.period, 900);
    // The healing lasts as long as its animation, 900 ms, counted from the end of the work.
    EXPECT_EQ(Play([&] { return deer->stage == Map::SICKANIMAL_HEALED; }), 900);
    EXPECT_EQ(deer->currentAnim, Map::SICKANIMAL_SLOT_HEALED);

    ClearWorkers();
    // The closing and the finished operation are undone by hand, so that only the healed stage can
    // keep a new order from starting. With the workers gone too, the answer shows that it is given
    // before any worker is needed.
    deer->closed = false;
    deer->operation.state = Game::OperationState::Idle;
    EXPECT_EQ(deer->TryStartOperation(true), Map::StartAnswer::Allowed) << "healed: nothing starts";
    EXPECT_EQ(deer->operation.state, Game::OperationState::Idle);
}

TEST_F(ErrandsTest, TheDeerIdlesSickThenHealed)
{
    cSickAnimal* deer = Character<cSickAnimal>("Deer1", "sickanimal");
    EXPECT_GE(deer->idleTimer.period, 5000);
    EXPECT_LE(deer->idleTimer.period, 15000);
    // While sick the deer waits 5000 to 15000 ms in slot 0, then plays slot 1 once for its 700 ms.
    Play([&] { return deer->currentAnim == 1; });
    EXPECT_EQ(deer->idleTimer.period, 700);
    Play([&] { return deer->currentAnim == 0; });
    EXPECT_EQ(deer->currentAnim, 0);

    // The stage is set directly and the animation with it, since the cycle for the healed deer
    // starts from the healed slot and not from slot 0.
    deer->stage = Map::SICKANIMAL_HEALED;
    deer->SetAnimation(Map::SICKANIMAL_SLOT_HEALED, false);
    Play([&] { return deer->currentAnim != Map::SICKANIMAL_SLOT_HEALED; });
    // The healed cycle picks one of slots 4 and 5 and returns to the healed slot, so the sick
    // slots 0 and 1 no longer appear.
    ASSERT_TRUE(deer->currentAnim == 4 || deer->currentAnim == 5) << deer->currentAnim;
    Play([&] { return deer->currentAnim == Map::SICKANIMAL_SLOT_HEALED; });
    EXPECT_EQ(deer->currentAnim, Map::SICKANIMAL_SLOT_HEALED);
}

} // namespace

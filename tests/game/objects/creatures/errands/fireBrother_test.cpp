// The fire brother: his light, his gestures, the refused clicks, the fire he gives his targets
// one at a time (a Worker called to him, then handed over), a target gone before the hand-over,
// and the dialog path of a brother loaded with showDialog=1.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/fx/cDarkFog.h"
#include "game/map/cIndirectSubjectObject.h"
#include "game/map/mapLevel.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/errands/cFireBrother.h"

#include <functional>

namespace {

using Map::cFireBrother;

// Holds what the brother's tests share: an operations queue, a night layer on request, and makers
// for the brother and for the targets he serves. The queue is a member, so the global pointer to
// it must not outlive the fixture; SetUp sets it and TearDown clears it.
class FireBrotherTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        registry.Subscribe(GameEvent::ShowQuestDialog, &recorder);
        // These lengths come back in the tests: the gesture's 800 and the cast's 600 are the
        // periods expected of gestureEndTimer.
        AddAnimations(
            {{"Brother_Idle", 1000}, {"Brother_Gesture", 800}, {"Brother_Cast", 600}});
        work.Write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=Refuse\n");
        iniFreeAll();
        gOperationsQueue = &queue;
        // The queue has to hear of removed objects too, since one test deletes a target while its
        // errand is still running.
        registry.Subscribe(GameEvent::ObjectRemoved, &queue);
        gWorkerBaseSpeed = gWorkerSpeed = 1.0f;
    }
    void TearDown() override
    {
        // Both globals are cleared before the base teardown, so nothing that runs there can reach
        // the night layer or the queue through them.
        gNightObject = nullptr;
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    // Call it before Brother(): the light joins the night layer while the brother is loaded, so a
    // layer added later would not be the one he links to.
    void AddNight()
    {
        auto* night = new Map::cDarkFog();
        night->id = 2;
        night->SetName("Night");
        gMap->AddObject(night);
        gNightObject = night;
    }
    cFireBrother* Brother(const std::string& keys = "")
    {
        // The extra keys are appended after the common ones. Without showDialog he starts in
        // Ready. His own Person_Repair_Time of 500 matters only on the dialog path, where it
        // becomes the period of dialogTimer.
        return Load<cFireBrother>("Brother1", "firebrother", "firebrother",
                                  "x=300\ny=400\nboundXS=30\nboundYS=40\nsupportY=30\n"
                                  "anim0=Brother_Idle\nanim1=Brother_Gesture\n"
                                  "anim2=Brother_Cast\nPerson_Repair_Time=500\n" +
                                      keys,
                                  30);
    }
    // A plain indirect subject asking for fire, its repair costing one food.
    Map::cIndirectSubjectObject* Target(int id, int x)
    {
        // The id goes into the name as well, so two targets on one level stay distinct. The one
        // food is what the brother's order takes from the store on the target's behalf.
        return Load<Map::cIndirectSubjectObject>(
            "Target" + std::to_string(id), "lights", "lamp",
            "x=" + std::to_string(x) +
                "\ny=600\nPerson_Repair_Time=300\nPerson_Repair_Time_Food=1\n",
            id);
    }
    template <class Condition> int Run(Condition done, int limit = 20000)
    {
        // Gives back the game time spent in ms, counted in steps of 25. With a condition that
        // stays false and a limit of 25 it plays a single step.
        return economyRunWithQueue(queue, done, limit);
    }

    Game::cOperationsQueue queue;
};

TEST_F(FireBrotherTest, HisLightAtLinkTakesTheKeys)
{
    struct Case {
        const char* name;
        const char* keys;
        bool night;
        float radius;
        float intensity;
    };
    // The middle case shows that loading without the keys gives zeros, and not the 200 and 2.5
    // that a constructed brother starts with.
    const Case cases[] = {
        {"the keys", "radius=200\nintensity=2.5\n", true, 200.0f, 2.5f},
        {"no keys", "", true, 0.0f, 0.0f},
        {"no night layer", "radius=200\nintensity=2.5\n", false, 200.0f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevel();
        // The previous case's night layer belonged to the level just cleared. The pointer has to
        // be dropped, or the case without a night would still find one.
        gNightObject = nullptr;
        if (c.night)
            AddNight();
        cFireBrother* brother = Brother(c.keys);
        // Only x takes the screen's side offset; y stays as written in the keys.
        EXPECT_EQ(brother->light.x, 300 + gameSideOffset());
        EXPECT_EQ(brother->light.y, 400);
        EXPECT_FLOAT_EQ(brother->light.radius, c.radius);
        EXPECT_FLOAT_EQ(brother->light.baseIntensity, c.intensity);
        EXPECT_FLOAT_EQ(brother->light.intensity, c.intensity);
        Map::cDarkFog* night = Map::mapNightLayer();
        EXPECT_EQ(night != nullptr, c.night);
        if (night) {
            ASSERT_EQ(night->lights.Count(), 1);
            // The addresses are compared because the layer keeps a pointer to the brother's own
            // light, so later changes to that light are seen by the layer.
            EXPECT_EQ(night->lights.At(0), &brother->light);
        }
        ASSERT_NE(brother->effects[0], nullptr) << "MapFire";
        EXPECT_EQ(brother->state, Map::FireBrotherState::Ready);
    }
    // A brother who was never loaded has the default keys, but his light still has its own radius
    // of 50: the keys reach the light only at link.
    const cFireBrother constructed;
    EXPECT_EQ(constructed.radius, 200);
    EXPECT_FLOAT_EQ(constructed.intensity, 2.5f);
    EXPECT_FLOAT_EQ(constructed.light.radius, 50.0f);
}

TEST_F(FireBrotherTest, HeGesturesAfterALoggedWaitAndRefusesEveryClick)
{
    cFireBrother* brother = nullptr;
    // The load is wrapped so that its random draws are logged. Exactly one is expected, the wait
    // before the first gesture; an extra draw would shift the random sequence for whatever draws
    // next.
    const std::vector<std::string> draws = LoggedDraws([&] { brother = Brother(); });
    EXPECT_EQ(draws, (std::vector<std::string>{"getPeriod"}));
    const int32_t wait = brother->gestureTimer.period;
    EXPECT_GE(wait, 10000);
    EXPECT_LE(wait, 20000);
    EXPECT_EQ(brother->currentAnim, Map::BROTHER_SLOT_IDLE);

    // The limit of 25000 lies above the longest possible wait of 20000, so a late gesture can't be
    // mistaken for a run cut short.
    int ms = Run([&] { return brother->currentAnim == Map::BROTHER_SLOT_GESTURE; }, 25000);
    // Integer division rounds the wait up to a whole step: a wait of 10010 gives 10034 / 25 = 401,
    // so 10025 ms.
    EXPECT_EQ(ms, (wait + 24) / 25 * 25) << "in steps of 25 ms";
    EXPECT_EQ(brother->gestureEndTimer.period, 800);
    ms = Run([&] { return brother->currentAnim == Map::BROTHER_SLOT_IDLE; });
    // The gesture's 800 ms less the 25 ms already counted in the step that started it.
    EXPECT_EQ(ms, 775) << "the step that starts the gesture counts";
    EXPECT_FALSE(brother->gestureTimer.IsStopped()) << "the next wait";

    EXPECT_FALSE(brother->OnClick(true));
    EXPECT_FALSE(brother->OnClick(false));
    EXPECT_EQ(brother->operation.state, Game::OperationState::Idle);
    EXPECT_FALSE(brother->CanCancelByClick());
    // Allowed here does not mean that a click works: OnClick has just refused both ways, and he is
    // not operable.
    EXPECT_EQ(brother->TryStartOperation(true), Map::StartAnswer::Allowed);
    EXPECT_FALSE(brother->IsOperable());
    EXPECT_TRUE(brother->GetOperationCost(nullptr, nullptr, nullptr));
    char script[64];
    brother->GetChildScriptIni(script, sizeof script);
    EXPECT_STREQ(script, "data/bonus/icons.ini");
}

TEST_F(FireBrotherTest, HeCanActInStateOneWhenReachable)
{
    cFireBrother* brother = Brother();
    EXPECT_FALSE(brother->CanAct()) << "no Worker on the level";
    AddWorker(10, 500, 400);
    EXPECT_TRUE(brother->CanAct());
    // The state is set by hand, with the Worker still there, so that the state alone explains the
    // changed answer.
    brother->state = Map::FireBrotherState::WaitingForDialog;
    EXPECT_FALSE(brother->CanAct());
    brother->SetRadius(90);
    brother->SetIntensity(1.5f);
    EXPECT_EQ(brother->GetRadius(), 90);
    EXPECT_FLOAT_EQ(brother->GetIntensity(), 1.5f);
}

// Follows one errand from the order to the hand-over. The steps share the same objects and each
// starts from what the one before left, so their order can't be changed.
TEST_F(FireBrotherTest, HeCallsAWorkerLetsItTakeFireAndHandsItToTheTarget)
{
    Map::cPerson* person = AddWorker(10, 500, 400);
    cFireBrother* brother = Brother();
    Map::cIndirectSubjectObject* target = Target(40, 700);
    store.amounts = Game::cResources{{0, 3, 0, 0}};
    // He is queued beforehand so that the count of 2 after the order shows a second entry being
    // added although he already had one.
    queue.Add(brother->id, false, false);

    struct Step {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    };
    const Step steps[] = {
        {"asked",
         [&] {
             brother->AddTarget(target);
             brother->Update(25);
         },
         [&] {
             EXPECT_EQ(brother->operation.state, Game::OperationState::Started);
             EXPECT_EQ(brother->operation.givenPerson, -1);
             EXPECT_EQ(brother->operation.kind, OperationKind::GetResource);
             // The duration is neither his own repair time of 500 nor the target's 300.
             EXPECT_EQ(brother->operation.duration, 1000);
             EXPECT_EQ(store.amounts[ResourceKind::Food], 2) << "the target's cost reserved";
             EXPECT_FALSE(brother->operation.deliver);
             EXPECT_TRUE(brother->operation.workersStay);
             EXPECT_EQ(brother->operation.walkAction, 2);
             EXPECT_EQ(brother->operation.workAction, 1);
             EXPECT_EQ(brother->operation.releaseMode, 26);
             EXPECT_EQ(queue.Count(), 2) << "at the back, even when queued";
             EXPECT_TRUE(brother->busy);
             EXPECT_EQ(brother->servedTargets.Count(), 1);
         }},
        {"the Worker arrives", [&] { Run([&] { return brother->operation.arrivedWorkers == 1; }); },
         [&] {
             EXPECT_EQ(brother->currentAnim, Map::BROTHER_SLOT_CAST);
             // The cast uses the same end timer as the gesture, now with the cast's length, while
             // the wait for the next gesture is stopped so that none can break in.
             EXPECT_EQ(brother->gestureEndTimer.period, 600);
             EXPECT_TRUE(brother->gestureTimer.IsStopped());
             ASSERT_EQ(brother->arrivedWorkers.Count(), 1);
             EXPECT_EQ(brother->arrivedWorkers.At(0), person->id);
         }},
        {"the fire taken", [&] { Run([&] { return !brother->busy; }, 3000); },
         [&] {
             EXPECT_EQ(brother->operation.state, Game::OperationState::Idle);
             EXPECT_EQ(brother->servedTargets.Count(), 0);
             EXPECT_EQ(brother->arrivedWorkers.Count(), 0);
             // The same Worker goes on to the target, whose own operation is a Repair and not the
             // GetResource he was called for.
             EXPECT_EQ(target->operation.givenPerson, person->id);
             EXPECT_EQ(target->operation.kind, OperationKind::Repair);
             EXPECT_TRUE(queue.IsQueued(target->id));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        step.check();
    }
}

TEST_F(FireBrotherTest, TwoTargetsAreServedOneAfterTheOther)
{
    // Two Workers are at hand, so the second target waits because of the brother's order of
    // service and not for lack of a Worker.
    AddWorker(10, 500, 400);
    AddWorker(11, 520, 400);
    cFireBrother* brother = Brother();
    Map::cIndirectSubjectObject* first = Target(40, 700);
    Map::cIndirectSubjectObject* second = Target(41, 800);
    store.amounts = Game::cResources{{0, 5, 0, 0}};
    brother->AddTarget(first);
    brother->AddTarget(second);
    Run([&] { return false; }, 25);
    EXPECT_EQ(brother->waitingTargets.Count(), 1);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 4) << "one order only";
    // The condition also checks, at each step before the hand-over, that the second target is
    // still waiting. Once the first has its person the check stops, because the second order
    // follows at once.
    Run([&] {
        if (first->operation.givenPerson != -1)
            return true;
        EXPECT_EQ(brother->waitingTargets.Count(), 1) << "the second waits for the hand-over";
        return false;
    });
    ASSERT_EQ(brother->servedTargets.Count(), 1) << "the second order right after it";
    EXPECT_EQ(brother->servedTargets.At(0), second->id);
    Run([&] { return second->operation.givenPerson != -1; });
    EXPECT_EQ(brother->waitingTargets.Count(), 0);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 3);
}

TEST_F(FireBrotherTest, ATargetGoneBeforeTheHandOverIsSkipped)
{
    Map::cPerson* person = AddWorker(10, 500, 400);
    cFireBrother* brother = Brother();
    Map::cIndirectSubjectObject* target = Target(40, 700);
    brother->AddTarget(target);
    Run([&] { return brother->operation.arrivedWorkers == 1; });
    // The Worker has arrived but the fire is not yet handed over, so the brother is left holding a
    // target that no longer exists. He must still finish, clear his list and let the Worker go.
    gMap->DeleteWithChildren(target->id);
    Run([&] { return !brother->busy; }, 3000);
    EXPECT_FALSE(brother->busy);
    EXPECT_EQ(brother->servedTargets.Count(), 0);
    EXPECT_EQ(person->state, Map::PersonState::Released) << "the Worker released";
}

TEST_F(FireBrotherTest, ADialogBrotherIsOrderedByTheClickAndThenServes)
{
    AddWorker(10, 500, 400);
    cFireBrother* brother = Brother("showDialog=1\nPerson_Repair_Time_Food=1\n");
    EXPECT_EQ(brother->state, Map::FireBrotherState::WaitingForDialog);
    EXPECT_FALSE(brother->CanAct());
    EXPECT_TRUE(brother->IsOperable());

    // With an empty store both the click and the direct start are refused; one food, his own cost
    // here, is enough for the click to succeed.
    store.amounts = Game::cResources{};
    EXPECT_FALSE(brother->OnClick(true)) << "unpaid";
    EXPECT_EQ(brother->TryStartOperation(true), Map::StartAnswer::Refused);
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    ASSERT_TRUE(brother->OnClick(true));
    EXPECT_EQ(brother->operation.kind, OperationKind::Repair);
    EXPECT_TRUE(brother->operation.deliver);
    EXPECT_EQ(brother->operation.walkAction, 2);
    EXPECT_EQ(brother->operation.workAction, 1);
    // His own order differs from a fetch for a target: it is a Repair, it delivers, and its
    // release mode is 2 where the fetch has 26.
    EXPECT_EQ(brother->operation.releaseMode, 2);

    queue.Add(brother->id, false, false);
    Run([&] { return !Heard(GameEvent::ShowQuestDialog).empty(); });
    ASSERT_EQ(Heard(GameEvent::ShowQuestDialog).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::ShowQuestDialog)[0].param0, 44);
    EXPECT_EQ(brother->dialogTimer.period, 500);
    EXPECT_EQ(brother->state, Map::FireBrotherState::WaitingForDialog);
    const int ms = Run([&] { return brother->state == Map::FireBrotherState::Ready; });
    // dialogTimer runs for 500 ms, and the step in which the dialog was shown has already used 25
    // of them.
    EXPECT_EQ(ms, 475) << "the arrival's step counts";
    EXPECT_EQ(brother->currentAnim, Map::BROTHER_SLOT_IDLE);
    EXPECT_FALSE(brother->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(brother->workerKindId, Map::mapNameId("Worker"));
    EXPECT_FALSE(brother->OnClick(true));

    // Becoming Ready is not the end of the first operation. The test waits for it to go idle
    // before giving him a target, since CanAct is required next.
    Run([&] { return brother->operation.state == Game::OperationState::Idle; }, 5000);
    Map::cIndirectSubjectObject* target = Target(40, 700);
    ASSERT_TRUE(brother->CanAct());
    brother->AddTarget(target);
    Run([&] { return target->operation.givenPerson != -1; });
    EXPECT_EQ(target->operation.givenPerson, 10);
}

} // namespace

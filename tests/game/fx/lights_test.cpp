// The lights the fire brother lights (torch and light effect): their keys, the light handed to
// the night layer while burning, the weak light of an unlit one whose spot is lit by another,
// the first lighting with GameEvent::ObjectCompleted, a torch burning out and lit again, the
// clicks, the lighting operation, the removal and the deletion without removal.
#include "game/map/workTestKit.h"

#include "fxSoundCapture.h"
#include "game/fx/cDarkFog.h"
#include "game/fx/cLightEffect.h"
#include "game/fx/cTorch.h"
#include "game/map/mapLevel.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/errands/cFireBrother.h"

#include <algorithm>
#include <string>

namespace {

// Loads torches and light effects from a map.ini written by each test and drives them by updates,
// clicks, operations and removal. The state links the tests: 0 is unlit, 1 burning, 2 burning out;
// the timeout takes a torch from 1 to 2, and OnOperationComplete() takes 0 or 2 to 1. The night
// layer lists the address of each object's light, and registered tells whether the object has
// handed it over. SetUp() sets gNightObject before any AddLight(), because a burning object
// registers while it loads. The events posted on lighting and removal end up in recorder.
class LightsTest : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        // The side offset is (1366 - 1024) / 2 = 171, so an object at map x 400 has its light at
        // game-screen x 571.
        gameSetScreenValues(1366, 768, 171);
        for (int type : {GameEvent::ObjectRemoved, GameEvent::ObjectCompleted})
            registry.Subscribe(type, &recorder);
        gOperationsQueue = &queue;
        night = new Map::cDarkFog();
        night->id = 2;
        night->SetName("Night");
        gMap->AddObject(night);
        // Map::mapNightLayer() finds the layer through this global; adding the object to the map
        // is not enough.
        gNightObject = night;
        fxSoundCalls().clear();
    }
    void TearDown() override
    {
        // The global points at a member of this fixture, so it is cleared before that member dies.
        gOperationsQueue = nullptr;
        WorkTest::TearDown();
    }
    // A light of the class loaded from section [Light] (sub-type "lamp") with these keys, at
    // (400, 400) unless the keys say otherwise, joined to the level and loaded.
    template <class T> T* AddLight(const std::string& keys, int id = 20, bool unlit = false)
    {
        work.Write("data/maps/45/map.ini", "[Light]\nx=400\ny=400\n" + keys);
        // Every call writes the same path, so a copy still held from an earlier call would give
        // this light the keys of the one before.
        iniFreeAll();
        auto* light = new T();
        light->typeId = Map::mapNameId("torch");
        light->SetSubType("lamp");
        EXPECT_TRUE(light->LoadFromIni("data/maps/45/map.ini", "Light"));
        light->id = id;
        light->SetName("Light");
        // A light effect comes up burning whatever its keys say, so this is how a test gets an
        // unlit one. It has to happen before OnLevelLoaded(), where a burning light goes to the
        // night layer.
        if (unlit)
            light->SetUnlit(true);
        gMap->AddObject(light);
        light->RegisterInLists(&registry);
        light->OnLevelLoaded();
        // The map deletes the object when it is purged, so the pointer must not be used after
        // that.
        return light;
    }
    // He is built without keys, so his light keeps its radius of 200. His id is fixed at 30: a
    // second one in the same test would share it, and lights counted up from 20 have to stay below
    // it.
    Map::cFireBrother* AddFireBrother(float x, float y,
                                      Map::FireBrotherState state = Map::FireBrotherState::Ready)
    {
        auto* brother = new Map::cFireBrother();
        brother->id = 30;
        brother->x = x;
        brother->y = y;
        brother->typeId = Map::mapNameId("firebrother");
        brother->SetSubType("firebrother");
        brother->state = state;
        gMap->AddObject(brother);
        brother->OnLevelLoaded();
        return brother;
    }
    // Looks for the address in the night layer's own list; the object's registered flag is checked
    // apart, so the two cannot drift away from each other unseen.
    bool Registered(const cLightSource* light) const
    {
        return std::find(night->lights.begin(), night->lights.end(), light) !=
               night->lights.end();
    }
    // Updates the object in steps of 25 ms for ms.
    static void Run(Map::cObject* object, int ms)
    {
        // Small steps let a timer that runs out partway be followed by ordinary updates. ms has to
        // be a multiple of 25: 9990 would make 400 steps, that is 10000 ms.
        for (int t = 0; t < ms; t += 25)
            object->Update(25);
    }
    // Searches from the newest event back and answers null when there is none of the type. The
    // result points into recorder.events, so it has to be read before the events are cleared.
    const Game::cEvent* Last(int type) const
    {
        for (auto it = recorder.events.rbegin(); it != recorder.events.rend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }

    Game::cOperationsQueue queue;
    // Owned by the map; a test that lets the map delete the layer sets this to null itself.
    Map::cDarkFog* night = nullptr;
};

// With state=1 in the keys, loading alone has to do what a lighting does: register the light and
// start the timeout and the glow.
TEST_F(LightsTest, KeysAndTheLightOfABurningOneAtLoad)
{
    Map::cTorch* torch =
        AddLight<Map::cTorch>("state=1\nradius=260\nintensity=2.5\ntimeout=9000\nclickCountMax=4\n");
    EXPECT_EQ(torch->state, 1);
    EXPECT_EQ(torch->GetRadius(), 260);
    EXPECT_FLOAT_EQ(torch->GetIntensity(), 2.5f);
    EXPECT_EQ(torch->GetTimeout(), 9000);
    EXPECT_EQ(torch->GetClickCountMax(), 4);
    EXPECT_FALSE(torch->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(torch->registered);
    ASSERT_TRUE(Registered(&torch->light));
    EXPECT_EQ(torch->light.x, 400 + 171) << "game-screen coordinates";
    EXPECT_EQ(torch->light.y, 400);
    EXPECT_FLOAT_EQ(torch->light.radius, 260.0f);
    EXPECT_FLOAT_EQ(torch->light.baseIntensity, 2.5f);
    EXPECT_FLOAT_EQ(torch->light.from, 2.5f) << "the first drift starts from the intensity";
    EXPECT_EQ(torch->timeoutTimer.period, 9000);
    EXPECT_FALSE(torch->timeoutTimer.IsStopped());
    EXPECT_FALSE(torch->glow.timer.IsStopped());
    EXPECT_EQ(torch->currentAnim, 0);

    struct sCase {
        const char* keys;
        int state;
    } cases[] = {{"", 0}, {"state=1\n", 1}};
    // ++id gives 41 to 44, clear of the first torch's 20.
    int id = 40;
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.keys);
        Map::cTorch* bare = AddLight<Map::cTorch>(c.keys, ++id);
        EXPECT_EQ(bare->state, c.state) << "a torch reads its state";
        EXPECT_EQ(bare->GetRadius(), 0) << "missing keys read 0";
        EXPECT_EQ(bare->GetTimeout(), 0);
        EXPECT_EQ(bare->GetClickCountMax(), 0);
        // In the second case the section holds state=0 and then state=1; the effect has to come up
        // as 1 whichever of the two the reader takes.
        Map::cLightEffect* lamp = AddLight<Map::cLightEffect>("state=0\n" + std::string(c.keys), ++id);
        EXPECT_EQ(lamp->state, 1) << "a light effect always starts burning";
    }
}

TEST_F(LightsTest, ABurningTorchShrinksItsLightAfterItsTimeout)
{
    // Burning out lasts 1500 ms and scales the radius by the share of time left, down to a floor
    // of 100. A radius of 200 gets there at half time, 750 ms; 400 when a quarter is left, 1125
    // ms; 60 starts below the floor and keeps its value.
    struct sCase {
        int radius;
        int reachesFloorMs; // of burning out
        float floor;
    } cases[] = {{200, 750, 100.0f}, {400, 1125, 100.0f}, {60, 0, 60.0f}};
    int id = 20;
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.radius);
        Map::cTorch* torch = AddLight<Map::cTorch>(
            "state=1\ntimeout=10000\nintensity=2.5\nradius=" + std::to_string(c.radius) + "\n",
            ++id);
        // Raised by hand as a click would leave it, so the false below can only come from the
        // timeout.
        torch->closed = true;
        // 399 steps, one short of the timeout, so that the next single step is the one that
        // changes the state.
        Run(torch, 9975);
        EXPECT_EQ(torch->state, 1);
        EXPECT_FLOAT_EQ(torch->light.radius, float(c.radius));
        Run(torch, 25); // 10 s after lighting
        EXPECT_EQ(torch->state, 2) << "burning out";
        EXPECT_FALSE(torch->closed) << "its icons may show again";
        EXPECT_FALSE(torch->burnOutTimer.IsStopped());
        // The step that changes the state leaves the radius whole; the shrinking shows from the
        // next update on.
        EXPECT_FLOAT_EQ(torch->light.radius, float(c.radius));
        if (c.reachesFloorMs > 0) {
            // Stops one step before the floor: a radius of 200 after 725 ms is (1 - 725 / 1500) *
            // 200, about 103.3.
            Run(torch, c.reachesFloorMs - 25);
            EXPECT_GT(torch->light.radius, 100.0f);
            EXPECT_FLOAT_EQ(torch->light.radius,
                            (1.0f - float(c.reachesFloorMs - 25) / 1500.0f) * float(c.radius));
            Run(torch, 25);
            EXPECT_FLOAT_EQ(torch->light.radius, 100.0f) << "reached";
        } else {
            // Scaling alone would give 59 after 25 ms, and a bare floor would lift the radius to
            // 100. It has to stay at 60.
            Run(torch, 25);
            EXPECT_FLOAT_EQ(torch->light.radius, c.floor) << "a small torch is never raised";
        }
        // Runs past the end of the 1500 ms. The stopped timer must leave the last radius alone,
        // and the torch stays in state 2 with its light registered.
        Run(torch, 2000);
        EXPECT_FLOAT_EQ(torch->light.radius, c.floor) << "and stays there";
        EXPECT_TRUE(torch->burnOutTimer.IsStopped());
        EXPECT_EQ(torch->state, 2);
        EXPECT_TRUE(Registered(&torch->light));
    }

    // Its timeout passes three times over in the run below, without effect.
    Map::cLightEffect* lamp = AddLight<Map::cLightEffect>("timeout=1000\nradius=200\n", 50);
    Run(lamp, 3000);
    EXPECT_EQ(lamp->state, 1) << "a light effect never burns out";
    EXPECT_FLOAT_EQ(lamp->light.radius, 200.0f);
}

TEST_F(LightsTest, AnUnlitLightInTheDarkWaitsForAnotherLightOnItsSpot)
{
    Map::cTorch* torch = AddLight<Map::cTorch>("radius=200\nintensity=2.5\ntimeout=10000\n");
    Map::cLightEffect* lamp = AddLight<Map::cLightEffect>("radius=200\n", 21, true);
    EXPECT_TRUE(lamp->IsUnlit());
    // Both classes share cBurningLight, so one loop can check that they wait for light in the same
    // way.
    for (Map::cBurningLight* light : {static_cast<Map::cBurningLight*>(torch),
                                      static_cast<Map::cBurningLight*>(lamp)}) {
        Run(light, 5000);
        EXPECT_FALSE(light->registered);
        EXPECT_FALSE(Registered(&light->light));
    }
    EXPECT_EQ(night->lights.Count(), 0);

    // He stands 30 pixels beside the two lights, well within his radius: the falloff there is (1 -
    // 30 / 200) squared, about 0.72 of his intensity, so their spot is no longer dark.
    Map::cFireBrother* brother = AddFireBrother(430, 400);
    ASSERT_TRUE(Registered(&brother->light)) << "the fire brother's own light";
    EXPECT_FLOAT_EQ(brother->light.radius, 200.0f) << "his radius before any keys";
    for (Map::cBurningLight* light : {static_cast<Map::cBurningLight*>(torch),
                                      static_cast<Map::cBurningLight*>(lamp)}) {
        light->Update(25);
        EXPECT_TRUE(light->registered);
        ASSERT_TRUE(Registered(&light->light)) << "a weak light";
        // The weak light has a fixed size: 70 and 0.7 replace the torch's 200 and 2.5, and the
        // lamp, which has no intensity key, gets the same.
        EXPECT_FLOAT_EQ(light->light.radius, 70.0f);
        EXPECT_FLOAT_EQ(light->light.baseIntensity, 0.7f);
        EXPECT_EQ(light->light.x, 400 + 171);
        EXPECT_EQ(light->state, 0) << "still unlit";
    }
    EXPECT_EQ(night->lights.Count(), 3);
}

TEST_F(LightsTest, TheFirstLightingPostsTwentySevenAndGivesTheFullLight)
{
    // The three ways into a first lighting: the light is already listed and has to grow in place,
    // it has to be added now, or there is no layer to add it to and registered must stay false.
    const struct {
        const char* name;
        bool spotLitBefore; // the weak light registered first
        bool nightLayer;
    } cases[] = {
        {"weak light registered first", true, true},
        {"never registered before", false, true},
        {"a level without a night layer", false, false},
    };
    int id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the torch is made, so loading and lighting both run without a layer in
        // the third case.
        gNightObject = c.nightLayer ? night : nullptr;
        Map::cTorch* torch =
            AddLight<Map::cTorch>("radius=200\nintensity=2.5\ntimeout=10000\n", ++id);
        if (c.spotLitBefore) {
            // Stands on the torch's own spot, 400 + 171 = 571, for one update, which is enough for
            // the weak light to register. It is taken out again before it leaves scope, because
            // the night layer keeps its address.
            cLightSource other;
            other.x = 571;
            other.y = 400;
            other.baseIntensity = other.target = 1.0f;
            other.radius = 120.0f;
            night->AddLight(&other);
            torch->Update(25);
            night->RemoveLight(&other);
            ASSERT_TRUE(Registered(&torch->light));
        }
        // Otherwise Last() could find the ObjectCompleted of the previous case and hide that this
        // one posted none.
        recorder.events.clear();
        EXPECT_TRUE(torch->OnOperationComplete());
        EXPECT_EQ(torch->state, 1);
        EXPECT_EQ(Registered(&torch->light), c.nightLayer);
        EXPECT_EQ(torch->registered, c.nightLayer);
        EXPECT_FLOAT_EQ(torch->light.radius, 200.0f);
        EXPECT_FLOAT_EQ(torch->light.baseIntensity, 2.5f);
        // A drift aims within 15 percent of the intensity, here 2.125 to 2.875; the 1e-5 allows
        // for float rounding.
        EXPECT_GE(torch->light.to, 2.5f * 0.85f - 1e-5f) << "the flicker restarted";
        EXPECT_LE(torch->light.to, 2.5f * 1.15f + 1e-5f);
        EXPECT_FALSE(torch->light.flickerTimer.IsStopped());
        EXPECT_EQ(torch->timeoutTimer.period, 10000);
        EXPECT_EQ(torch->timeoutTimer.value, 0);
        EXPECT_FALSE(torch->glow.timer.IsStopped()) << "the glow restarted";
        const Game::cEvent* completed = Last(GameEvent::ObjectCompleted);
        ASSERT_NE(completed, nullptr);
        // Unlike ObjectRemoved, this event carries no object id, so a listener has to go by name,
        // type and place.
        EXPECT_EQ(completed->objectId, -1);
        EXPECT_EQ(completed->nameId, Map::mapNameId("Light"));
        EXPECT_EQ(completed->typeId, Map::mapNameId("torch"));
        EXPECT_EQ(completed->subTypeId, Map::mapNameId("lamp"));
        EXPECT_EQ(completed->x, 400);
        EXPECT_EQ(completed->y, 400);
        EXPECT_EQ(completed->param0, 1);
        // All cases use the same spot; left burning, this torch would light the place of the next
        // one.
        torch->Remove();
    }
    gNightObject = night;
}

TEST_F(LightsTest, ATorchLitAgainWhileBurningOutBurnsAtFullRadius)
{
    Map::cTorch* torch = AddLight<Map::cTorch>("state=1\nradius=200\nintensity=2.5\ntimeout=10000\n");
    Map::cObject* child = new Map::cObject();
    child->id = 60;
    child->parentId = torch->id;
    child->SetSubType("hint");
    gMap->AddObject(child);
    // The full timeout and then 500 of the 1500 ms of burning out, which leaves a radius of about
    // 133.
    Run(torch, 10000 + 500);
    ASSERT_EQ(torch->state, 2);
    ASSERT_LT(torch->light.radius, 200.0f);
    EXPECT_TRUE(torch->IsOperable());
    recorder.events.clear();
    EXPECT_TRUE(torch->OnOperationComplete());
    EXPECT_EQ(Last(GameEvent::ObjectCompleted), nullptr) << "no event when lit again";
    EXPECT_EQ(torch->state, 1) << "burning again, with its glow";
    EXPECT_FALSE(torch->IsOperable());
    EXPECT_TRUE(torch->closed);
    EXPECT_TRUE(child->IsHidden()) << "its children hidden again";
    EXPECT_TRUE(torch->burnOutTimer.IsStopped());
    EXPECT_FLOAT_EQ(torch->light.radius, 200.0f);
    EXPECT_EQ(torch->timeoutTimer.value, 0);
    // The timeout counts from the second lighting; had the old count been kept, the torch would
    // burn out before these 9975 ms are over.
    Run(torch, 9975);
    EXPECT_EQ(torch->state, 1);
    Run(torch, 25);
    EXPECT_EQ(torch->state, 2) << "the next timeout burns it out again";
}

TEST_F(LightsTest, TheLightingOperationByState)
{
    AddWorker(10, 300, 300);
    struct sCase {
        int state;
        bool operable;
        // The kind separates the two lightings: Repair for a torch not yet lit, GetResource for
        // one that is burning out.
        int kind;
    } cases[] = {{0, true, OperationKind::Repair}, {2, true, OperationKind::GetResource},
                 {1, false, 0}};
    int id = 20;
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.state);
        Map::cTorch* torch = AddLight<Map::cTorch>("Person_Repair_Time=5000\n", ++id);
        // Forced after loading, so the three cases differ in nothing but the state that the
        // operation looks at.
        torch->state = c.state;
        EXPECT_EQ(torch->IsOperable(), c.operable);
        EXPECT_EQ(torch->GetOperationStatus(),
                  c.operable ? Map::OperationStatus::Ready : Map::OperationStatus::Impossible)
            << "impossible while burning";
        if (!c.operable)
            continue;
        queue.Clear();
        EXPECT_TRUE(torch->QueueIndirectOperation(10));
        EXPECT_EQ(torch->operation.kind, c.kind);
        // The key's 5000 does not survive: queueing writes 1000 into the table entry of the chosen
        // kind, and the operation lasts that long.
        EXPECT_EQ(torch->operation.duration, 1000) << "1000 ms at speed 1";
        EXPECT_EQ(torch->operationTable.times[c.kind], 1000);
        EXPECT_EQ(torch->operation.givenPerson, 10);
        EXPECT_EQ(torch->operation.walkAction, 26);
        EXPECT_EQ(torch->operation.workAction, 27);
        EXPECT_EQ(torch->operation.releaseMode, 2);
        EXPECT_TRUE(queue.IsQueued(torch->id));
        EXPECT_EQ(queue.Count(), 1);
        // Cancelled so that the torch can be asked for again; the second request must not leave it
        // in the queue twice.
        torch->operation.Cancel();
        torch->QueueIndirectOperation(10);
        EXPECT_EQ(queue.Count(), 1) << "queued once";
        torch->operation.Cancel();
    }
}

TEST_F(LightsTest, ClicksAskTheFireBrotherForALightThatIsNotBurning)
{
    AddWorker(10, 300, 300);
    Map::cFireBrother* brother = AddFireBrother(900, 600, Map::FireBrotherState::WaitingForDialog);
    Map::cTorch* torch = AddLight<Map::cTorch>("Person_Repair_Time_Food=2\n");
    Map::cObject* child = new Map::cObject();
    child->id = 60;
    child->parentId = torch->id;
    child->SetSubType("hint");
    gMap->AddObject(child);

    // Both answers follow the fire brother's state: while he waits for a dialog there is a hint to
    // show, and once he is Ready the hint is null.
    EXPECT_FALSE(torch->CanActNow()) << "the fire brother cannot act";
    EXPECT_STREQ(torch->GetHint(), "#REPAIR_THE_WELL");
    brother->state = Map::FireBrotherState::Ready;
    EXPECT_TRUE(torch->CanActNow());
    EXPECT_EQ(torch->GetHint(), nullptr);
    // Each pointer starts as the opposite of what is expected, so a result that was merely left
    // alone would fail.
    const char *title = "x", *spend = nullptr, *get = "x";
    torch->GetHintKeys(&title, &spend, &get);
    EXPECT_EQ(title, nullptr);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(get, nullptr);

    // The second amount is Food: 1 against a cost of 2. The refused click must leave no trace,
    // neither on the torch nor in the fire brother's list.
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    EXPECT_FALSE(torch->GetOperationCost(nullptr, nullptr, nullptr));
    EXPECT_EQ(torch->TryStartOperation(true), Map::StartAnswer::Refused) << "kind 2 cannot be paid";
    EXPECT_FALSE(torch->closed);
    EXPECT_EQ(brother->waitingTargets.Count(), 0);

    store.amounts = Game::cResources{{0, 2, 0, 0}};
    EXPECT_TRUE(torch->GetOperationCost(nullptr, nullptr, nullptr));
    EXPECT_EQ(torch->TryStartOperation(true), Map::StartAnswer::Allowed);
    EXPECT_TRUE(torch->closed);
    EXPECT_TRUE(child->IsHidden());
    EXPECT_TRUE(torch->signShown) << "the yes sign";
    // An allowed click only puts the torch's id on his list; he deals with it in his own Update().
    ASSERT_EQ(brother->waitingTargets.Count(), 1);
    EXPECT_EQ(brother->waitingTargets.At(0), torch->id);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 2) << "nothing paid by the click";

    // The torch is opened and the store emptied by hand, so a click that still closed the torch or
    // asked for Food would show.
    torch->state = 1;
    torch->closed = false;
    store.amounts = Game::cResources{};
    EXPECT_TRUE(torch->GetOperationCost(nullptr, nullptr, nullptr)) << "burning: nothing to pay";
    EXPECT_EQ(torch->TryStartOperation(true), Map::StartAnswer::Allowed)
        << "burning: nothing more happens";
    EXPECT_FALSE(torch->closed);
    EXPECT_EQ(brother->waitingTargets.Count(), 1);
}

TEST_F(LightsTest, TheFireBrotherHandsHisFireCarrierToAWaitingLight)
{
    Map::cFireBrother* brother = AddFireBrother(900, 600, Map::FireBrotherState::Ready);
    Map::cTorch* torch = AddLight<Map::cTorch>("");
    // Does directly what an allowed click leads to, without the cost check.
    brother->AddTarget(torch);
    brother->Update(25);
    EXPECT_EQ(brother->waitingTargets.Count(), 0);
    EXPECT_TRUE(brother->busy) << "a Worker called to him first";
    // The Worker took fire and is kept at him.
    AddWorker(10, 900, 600);
    // The walk and the taking of fire are skipped: the finished operation and the arrival are
    // written by hand. The next Update() then finds Worker 10 beside him and passes him on to the
    // torch.
    brother->operation.state = Game::OperationState::FinishedKept;
    brother->arrivedWorkers.PushBack(10);
    brother->Update(25);
    EXPECT_FALSE(brother->busy);
    EXPECT_EQ(torch->operation.givenPerson, 10);
    EXPECT_EQ(torch->operation.kind, OperationKind::Repair);
    EXPECT_TRUE(queue.IsQueued(torch->id));
}

TEST_F(LightsTest, AnArrivalTurnsTheTorch)
{
    AddWorker(10, 400, 430);
    Map::cTorch* torch = AddLight<Map::cTorch>("");
    torch->QueueIndirectOperation(10);
    // Places the operation in the middle of the walk, with Worker 10 on its list, so that the
    // arrival can be reported without moving him.
    torch->operation.state = Game::OperationState::Walking;
    torch->operation.workers.PushBack(10);
    fxSoundCalls().clear();
    EXPECT_TRUE(torch->OnWorkerArrived(10));
    ASSERT_FALSE(fxSoundCalls().empty());
    EXPECT_EQ(fxSoundCalls().back().name, "TurnTorch");
}

TEST_F(LightsTest, RemovalAndDeletionTakeTheLightOutOfTheNightLayer)
{
    Map::cLightEffect* lamp = AddLight<Map::cLightEffect>("radius=260\nintensity=2.5\n");
    Map::cTorch* torch = AddLight<Map::cTorch>("state=1\nradius=200\n", 21);
    ASSERT_EQ(night->lights.Count(), 2);
    // Remove() takes the light out at once, while the object itself lives until the map is purged,
    // so lamp can still be read below.
    lamp->Remove();
    EXPECT_FALSE(Registered(&lamp->light));
    EXPECT_TRUE(lamp->IsRemoved());
    const Game::cEvent* removed = Last(GameEvent::ObjectRemoved);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->objectId, lamp->id);
    EXPECT_EQ(removed->nameId, Map::mapNameId("Light"));

    // Deleted without its Remove: its parent went.
    Map::cObject* parent = new Map::cObject();
    parent->id = 70;
    gMap->AddObject(parent);
    torch->parentId = parent->id;
    gMap->DeleteWithChildren(parent->id);
    // The night layer holds bare addresses, so the deletion itself has to take the light out; an
    // entry left behind would be read by the next Refresh().
    gMap->PurgeRemoved();
    EXPECT_EQ(gMap->FindById(21), nullptr);
    EXPECT_EQ(night->lights.Count(), 0);
    night->Refresh(); // reads no freed light

    Map::cTorch* late = AddLight<Map::cTorch>("state=1\nradius=200\n", 22);
    ASSERT_EQ(night->lights.Count(), 1);
    gMap->DeleteWithChildren(night->id); // the night layer goes first: the reference is cleared
    gMap->PurgeRemoved();
    night = nullptr;
    EXPECT_EQ(gNightObject, nullptr);
    EXPECT_EQ(Map::mapNightLayer(), nullptr);
    // This torch outlives the layer it was registered with: its update and removal have to cope
    // with there being none and must not reach for the deleted one.
    late->Update(25);
    late->Remove();
}

TEST_F(LightsTest, TheSoundSetOfTheSubType)
{
    // The section is named after the sub-type, the "lamp" that AddLight() sets; the light's own
    // section says nothing about sounds.
    work.Write("data/obstacles/sounds.ini", "[lamp]\nsound0=Pick\n");
    iniFreeAll();
    Map::cLightEffect* lamp = AddLight<Map::cLightEffect>("");
    EXPECT_STREQ(lamp->soundSet.Entry(0).name.c_str(), "Pick");
}

} // namespace

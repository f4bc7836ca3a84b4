// The well: its repair with dust, timer and sound, then the water runs that serve the fires one
// after the other, and fires that leave the map while they wait or are served.
#include "game/objects/economyTestKit.h"

#include "game/map/cIndirectSubjectObject.h"
#include "game/map/cObjectFactory.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/buildings/cWell.h"

namespace {

// Stands in for a fire that takes water: ordered, it hands itself to a repaired well; it notes
// the carriers the well hands to it.
class WaterTaker : public Map::cIndirectSubjectObject {
public:
    bool Order(Map::cWell* well)
    {
        // A refused fire is not put in any list, so a test can try this on each update of the
        // repair without leaving anything behind.
        if (!well->IsRepaired())
            return false;
        well->AddFire(this);
        return true;
    }
    bool QueueIndirectOperation(int32_t personId) override
    {
        // Each hand-over adds an entry, so a fire served twice would show as two carriers and one
        // passed over as none.
        carriers.push_back(personId);
        return true;
    }
    std::vector<int32_t> carriers;
};

std::string wellKeys(const std::string& extra = "")
{
    // Layer 10 puts the repair's dust on 11. The extra keys come last and are still part of the
    // well's section.
    return "x=600\ny=400\nlayer=10\nanim0=Well_Broken\nanim1=Well_Whole\n"
           "Person_Repair_Time=2000\nPerson_Repair_Time_Ore=3\n"
           "Person_Get_Resource_Time=500\n" +
           extra;
}

class WellTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The queue and the sound file have to be there before a well is loaded. Entry 0 is the
        // sound of the repair and entry 1 that of the water.
        gOperationsQueue = &queue;
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[Well]\nsound0=WellRepair\n"
                   "sound1=WellWater\n");
        AddAnimations({{"Well_Broken", 1000}, {"Well_Whole", 800}});
    }
    void TearDown() override
    {
        // The wells and fires are destroyed before the queue's pointer is cleared, so their end
        // still finds a queue.
        cMap::Destroy();
        gOperationsQueue = nullptr;
        EconomyTest::TearDown();
    }
    Map::cWell* LoadWell(const std::string& keys = wellKeys())
    {
        return Load<Map::cWell>("Well1", "well", "well", keys, 5);
    }
    // A well repaired by the worker, the worker free again.
    Map::cWell* RepairedWell(const std::string& extra = "")
    {
        Map::cWell* well = LoadWell(wellKeys(extra));
        store.amounts[ResourceKind::Ore] = 3;
        OrderAndArrive(well, worker);
        // Being repaired and having an idle operation are waited for together, as a water run can
        // start only when the repair's operation has been put away.
        Play([&] {
            return well->IsRepaired() && well->operation.state == Game::OperationState::Idle;
        });
        EXPECT_TRUE(well->IsRepaired());
        ClearWorkers();
        recorder.events.clear();
        return well;
    }
    WaterTaker* AddFire(int id, int food)
    {
        auto* fire = new WaterTaker();
        fire->id = id;
        fire->x = 800;
        fire->y = 400;
        // The well charges a water run at the fire's own repair cost, so this entry sets what the
        // run takes from the store; the second of the four values is food.
        fire->operationTable.costs[OperationKind::Repair] = Game::cResources{{0, food, 0, 0}};
        gMap->AddObject(fire);
        return fire;
    }
    void RemoveFromMap(Map::cObject* object)
    {
        gMap->DeleteWithChildren(object->id);
        gMap->PurgeRemoved();
    }
    // The queue sends the well's carrier, who arrives at once; the water is drawn and the
    // updates run until the well hands it over (its lists move on). The carrier's id.
    int32_t DrawWater(Map::cWell* well)
    {
        queue.Update();
        EXPECT_EQ(well->operation.workers.Count(), 1);
        const int32_t carrier = well->operation.FirstWorker();
        Map::cPerson* person = controller.GetPerson(carrier);
        EXPECT_NE(person, nullptr);
        // A missing person has been reported just above; leaving here keeps the lines below from
        // using a null pointer.
        if (!person)
            return -1;
        EXPECT_EQ(person->target, well->id);
        person->ResetAction(); // GameEvent::PersonArrived at the well
        EXPECT_EQ(well->operation.state, Game::OperationState::Arrived);
        Play([&] { return well->carriers.Count() == 0; }, 3000);
        return carrier;
    }

    Game::cOperationsQueue queue;
};

// The rows vary the kind of worker that repairs and the level. Dust lies one layer above the well,
// 10 + 1 = 11, except on level 31, where it is put on 91.
TEST_F(WellTest, RepairRunsKindTwoAndTheWellServesWorkersAfterwards)
{
    struct Case {
        const char* name;
        const char* workerType;
        int level;
        int dustLayer;
    };
    const Case cases[] = {
        {"workers", "Worker", 1, 11},
        {"a warrior repairs it", "Warrior", 1, 11},
        {"underwater level: dust on layer 91", "Worker", 31, 91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevelAndWorker(c.workerType, 450, 400);
        recorder.events.clear();
        // The level has to be set before the repair starts, since the dust takes its layer from
        // it.
        cProfile::Instance()->SetCurrentLevel(c.level, false);
        Map::cWell* well = LoadWell(wellKeys(std::string("workerType=") + c.workerType + "\n"));
        EXPECT_EQ(well->currentAnim, 0);
        EXPECT_EQ(well->workerKindId, Map::mapNameId(c.workerType));
        EXPECT_TRUE(well->IsOperable());
        store.amounts[ResourceKind::Ore] = 3;

        OrderAndArrive(well, worker);
        EXPECT_EQ(well->operation.kind, OperationKind::Repair);
        EXPECT_EQ(store.amounts[ResourceKind::Ore], 0) << "paid";
        EXPECT_TRUE(well->operation.deliver);
        EXPECT_EQ(well->operation.walkAction, 2);
        EXPECT_EQ(well->operation.workAction, 6);
        EXPECT_EQ(well->operation.releaseMode, 2);
        const std::vector<Map::cEffect*> dust = Effects("RepairDust_small");
        ASSERT_EQ(dust.size(), 1u);
        // Dust, repair timer and sound all take the repair's 2000 ms, so they run side by side
        // with the work.
        EXPECT_EQ(dust[0]->lifetime, 2000);
        EXPECT_EQ(dust[0]->layer, c.dustLayer);
        EXPECT_EQ(static_cast<int>(dust[0]->x), 600);
        EXPECT_EQ(well->repairTimer.period, 2000);
        const Core::cTimer& sound = well->soundSet.entries[0].actionTimer;
        EXPECT_FALSE(sound.IsStopped()) << "sound 0 for the repair";
        EXPECT_EQ(sound.period, 2000);

        // Until the repair timer's end the well is not repaired: a fire cannot hand itself over.
        WaterTaker* fire = AddFire(40, 0);
        const int ms = Play([&] {
            // Order is called only while the well is unrepaired, as the left side cuts the test
            // short afterwards. The fire is thus refused on each update and never accepted, which
            // is why the waiting list is still empty below.
            EXPECT_TRUE(well->IsRepaired() || !fire->Order(well));
            return well->IsRepaired();
        });
        // One step of 25 ms either way is allowed around the 2000 ms.
        EXPECT_GE(ms, 1975);
        EXPECT_LE(ms, 2025);
        EXPECT_EQ(well->waitingFires.Count(), 0);
        EXPECT_EQ(well->stage, 1);
        EXPECT_EQ(well->currentAnim, 1);
        // A repaired well takes no more orders by click. From here on its work comes from the
        // fires that hand themselves over, carried out by plain workers even if a warrior did the
        // repair.
        EXPECT_FALSE(well->HasFlag(Map::OBJECT_CLICKABLE));
        EXPECT_EQ(well->workerKindId, Map::mapNameId("Worker")) << "whatever workerType said";
        EXPECT_FALSE(well->IsOperable());
        Game::cResources cost;
        EXPECT_FALSE(well->GetOperationCost(nullptr, &cost, nullptr)) << "nothing to repair";
        EXPECT_EQ(worker->state, Map::PersonState::WalkingHome) << "delivered home";
    }
}

TEST_F(WellTest, TheRepairOrderNeedsTheMeansToPay)
{
    ClearLevelAndWorker();
    Map::cWell* well = LoadWell();
    // One ore short of the price of 3, so the player's order is refused and the operation stays
    // idle.
    store.amounts[ResourceKind::Ore] = 2;
    EXPECT_EQ(well->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(well->operation.state, Game::OperationState::Idle);
    // Without a store there is nothing to pay from, which counts as a refusal too. The pointer is
    // put back at once for the calls that follow.
    gResourceStore = nullptr;
    EXPECT_EQ(well->TryStartOperation(true), Map::StartAnswer::Refused) << "no store";
    gResourceStore = &store;
    // The ore is still short here, so this answer shows that the means to pay are weighed only for
    // the player's own order.
    EXPECT_EQ(well->TryStartOperation(false), Map::StartAnswer::Allowed)
        << "not the player's: the subject's answer";
    Game::cResources cost;
    // The call answers false but fills in the price all the same, so a hint can show the 3 ore
    // that are needed.
    EXPECT_FALSE(well->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Ore], 3);

    const char* title = nullptr;
    const char* spend = nullptr;
    // The pointer starts as a real string, so a null afterwards proves that the well cleared it
    // and did not just leave it alone.
    const char* get = "x";
    well->GetHintKeys(&title, &spend, &get);
    EXPECT_STREQ(title, "#OBJECT_HINT_GET");
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(get, nullptr);
    EXPECT_EQ(well->GetHint(), nullptr);
    char script[64] = "x";
    well->GetChildScriptIni(script, sizeof(script));
    EXPECT_STREQ(script, "data/bonus/icons.ini");
    EXPECT_EQ(well->soundSet.Entry(1).name.c_str(), std::string("WellWater"));
}

// Food goes from 10 to 8 when the first run starts and to 5 when the second does, so a fire's
// water is paid for at its own turn and not when it joins the list.
TEST_F(WellTest, TwoFiresAreServedInOrder)
{
    ClearLevelAndWorker("Worker", 450, 400);
    Map::cWell* well = RepairedWell();
    store.amounts[ResourceKind::Food] = 10;
    WaterTaker* first = AddFire(40, 2);
    WaterTaker* second = AddFire(41, 3);
    ASSERT_TRUE(first->Order(well));
    ASSERT_TRUE(second->Order(well));
    EXPECT_EQ(well->waitingFires.Count(), 2);

    well->Update(25);
    EXPECT_TRUE(well->busy);
    ASSERT_EQ(well->servedFires.Count(), 1);
    EXPECT_EQ(well->servedFires.At(0), 40);
    EXPECT_EQ(well->waitingFires.Count(), 1);
    const Game::cOperation& run = well->operation;
    EXPECT_EQ(run.state, Game::OperationState::Started);
    EXPECT_EQ(run.kind, OperationKind::GetResource);
    // The well's own key asks for 500 ms, yet the run is set to 1000.
    EXPECT_EQ(run.duration, 1000);
    // No carrier is chosen yet; the queue finds one later, when DrawWater updates it.
    EXPECT_EQ(run.givenPerson, -1);
    EXPECT_TRUE(run.workersStay);
    EXPECT_FALSE(run.deliver);
    EXPECT_EQ(run.walkAction, 2);
    EXPECT_EQ(run.workAction, 24);
    EXPECT_EQ(run.releaseMode, 23);
    EXPECT_EQ(run.cost[ResourceKind::Food], 2) << "the fire's repair cost";
    EXPECT_EQ(store.amounts[ResourceKind::Food], 8);
    ASSERT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.At(0).objectId, well->id);

    // While the well is busy an update leaves the waiting list alone. Serving two at once would
    // mix up which carrier belongs to which fire.
    well->Update(25);
    EXPECT_EQ(well->servedFires.Count(), 1) << "the second waits while the first is served";

    const int32_t firstCarrier = DrawWater(well);
    EXPECT_EQ(first->carriers, std::vector<int32_t>{firstCarrier});
    EXPECT_TRUE(second->carriers.empty());
    EXPECT_EQ(worker->state, Map::PersonState::Released) << "the carrier let go";
    ASSERT_EQ(well->servedFires.Count(), 1) << "the second's run starts at the hand-over";
    EXPECT_EQ(well->servedFires.At(0), 41);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 5);

    const int32_t secondCarrier = DrawWater(well);
    EXPECT_EQ(second->carriers, std::vector<int32_t>{secondCarrier});
    EXPECT_EQ(first->carriers.size(), 1u);
    // With no fire left the second hand-over starts nothing, so the well is no longer busy and its
    // operation is idle.
    EXPECT_FALSE(well->busy);
    EXPECT_EQ(well->servedFires.Count(), 0);
    EXPECT_EQ(well->waitingFires.Count(), 0);
    EXPECT_EQ(well->operation.state, Game::OperationState::Idle);
}

TEST_F(WellTest, AWaterRunJoinsTheQueueAtTheBackOrAtTheFrontForSeveralWorkers)
{
    // The queue starts with 99, and the well's id is 5. A run for one worker is added behind it,
    // giving 99, 5; a run for two goes in front, giving 5, 99. A well that is queued already is
    // added again, so 5, 99 becomes 5, 99, 5.
    struct Case {
        const char* name;
        int required;
        bool queuedAlready;
        std::vector<int32_t> queued;
    };
    const Case cases[] = {
        {"one worker: at the back", 1, false, {99, 5}},
        {"two workers: at the front", 2, false, {5, 99}},
        {"queued already: once more", 1, true, {5, 99, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevelAndWorker("Worker", 450, 400);
        // The queue belongs to the fixture and lives on between the rows, so entries of the row
        // before have to go.
        queue.Clear();
        Map::cWell* well = RepairedWell();
        // Set only after the repair, which a single worker has done; the water run is the one that
        // reads it.
        well->requiredWorkers = c.required;
        if (c.queuedAlready)
            queue.Add(well->id, false, false);
        queue.Add(99, false, false);
        // The fire costs nothing, so the run starts whatever the store holds.
        ASSERT_TRUE(AddFire(40, 0)->Order(well));
        well->Update(25);
        std::vector<int32_t> queued;
        for (int i = 0; i < queue.Count(); ++i)
            queued.push_back(queue.At(i).objectId);
        EXPECT_EQ(queued, c.queued);
    }
}

TEST_F(WellTest, FiresThatLeftTheMapAreSkipped)
{
    // Three fires are ordered and the first is being served when one of them goes. If the second
    // goes, the first still gets its carrier and the third is next, with none waiting. If the
    // first goes, its carrier is released, the second is next and the third still waits.
    struct Case {
        const char* name;
        bool servedGoes; // else the waiting one goes
    };
    const Case cases[] = {
        {"a waiting fire goes: the next is served", false},
        {"the served fire goes: its carrier is let go", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevelAndWorker("Worker", 450, 400);
        queue.Clear();
        Map::cWell* well = RepairedWell();
        WaterTaker* first = AddFire(40, 0);
        WaterTaker* second = AddFire(41, 0);
        WaterTaker* third = AddFire(42, 0);
        first->Order(well);
        second->Order(well);
        third->Order(well);
        well->Update(25);
        ASSERT_EQ(well->servedFires.At(0), 40);
        // Both branches need one common type, so the first is cast to the base class and the
        // second converts to it.
        RemoveFromMap(c.servedGoes ? static_cast<Map::cObject*>(first) : second);
        const int32_t carrier = DrawWater(well);
        EXPECT_EQ(worker->state, Map::PersonState::Released);
        if (c.servedGoes) {
            EXPECT_EQ(well->servedFires.At(0), 41) << "the next fire's run";
        } else {
            EXPECT_EQ(first->carriers, std::vector<int32_t>{carrier});
            EXPECT_EQ(well->servedFires.At(0), 42) << "the gone one skipped";
        }
        EXPECT_EQ(well->waitingFires.Count(), c.servedGoes ? 1 : 0);
        // In both rows the carrier leaves the well's list, whether or not there was a fire to take
        // it.
        EXPECT_EQ(well->carriers.Count(), 0);
    }
}

TEST_F(WellTest, TheFactoryMakesTheWell)
{
    cObjectFactory factory;
    Map::cObject* object = factory.Create("well", "well");
    // The cast gives null for a missing object as well as for one of another class, so this one
    // check covers both.
    ASSERT_NE(dynamic_cast<Map::cWell*>(object), nullptr);
    EXPECT_TRUE(object->HasFlag(Map::OBJECT_CLICKABLE));
    Map::mapDeleteObject(object);
}

} // namespace

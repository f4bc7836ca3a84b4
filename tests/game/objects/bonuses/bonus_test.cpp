// Bonuses and triple bonuses: the take rule and its refusal, the events of a take, the lifetime
// paused by a request, the take effects by worker kind, the appearance and the three charges.
#include "game/objects/economyTestKit.h"

#include "game/objects/bonuses/cBonus.h"
#include "game/map/cObjectFactory.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/bonuses/cTripleBonus.h"

namespace {

// Fixture for bonuses taken by workers and heroes, with a sound table and a standard gold bag
// whose keys a test can extend.
class BonusTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The [goldbag] section is the one named by soundKey=goldbag in Bag, so it has to be on
        // disk before a bag is loaded.
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[goldbag]\nsound0=BagDust\n");
    }
    // Level 1's gold bag (take time and extra keys given).
    Map::cBonus* Bag(const std::string& extra = "", int takeMs = 1500, int id = 20)
    {
        // The bag stands at (600, 400), and supportY=25 puts its work point at (600, 425). The id
        // is also part of the name, so tests that load several bags pass a new id for each.
        return Load<Map::cBonus>("Gold" + std::to_string(id), "bonus", "goldbag",
                                 "x=600\ny=400\nresource=Gold\nresourceValue=10\nsoundKey=goldbag\n"
                                 "Person_Get_Resource_Time=" +
                                     std::to_string(takeMs) +
                                     "\nboundXS=25\nboundYS=25\nsupportY=25\n" + extra,
                                 id);
    }
};

TEST_F(BonusTest, KeysOfABonus)
{
    Map::cBonus* bag = Bag("lifeTime=5000\nisSmoothAppear=1\n");
    EXPECT_EQ(bag->core.resourceKind, ResourceKind::Gold);
    EXPECT_EQ(bag->core.resourceValue, 10);
    EXPECT_EQ(bag->core.lifeTimer.period, 5000);
    EXPECT_TRUE(bag->core.isSmoothAppear);
    // One side is a std::string, so the characters are compared. Two plain C strings would compare
    // their addresses.
    EXPECT_EQ(bag->core.soundSet.Entry(0).name.c_str(), std::string("BagDust"));
    EXPECT_EQ(bag->core.spawnerId, -1);
    EXPECT_TRUE(bag->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(bag->IsOperable());
    EXPECT_TRUE(bag->IsRemovedWhenTaken());

    // Silver is no known resource, so the 7 in resourceValue is dropped along with the name.
    auto* odd = Load<Map::cBonus>("Odd", "bonus", "thing", "resource=Silver\nresourceValue=7\n", 21);
    EXPECT_EQ(odd->core.resourceKind, ResourceKind::None) << "an unknown name gives nothing";
    EXPECT_EQ(odd->core.resourceValue, 0) << "read only with a known resource";
}

TEST_F(BonusTest, AKindThatMayNotBeGatheredIsRefused)
{
    ClearLevelAndWorker();
    auto* food = Load<Map::cBonus>("Food3", "bonus", "foodbag",
                                   "x=600\ny=400\nresource=Food\nresourceValue=3\n", 20);
    // Switching off the gathering of food is enough to block the bonus. The status turns
    // Impossible, a click is refused and posts BonusNotNow, and a direct start is refused too,
    // with the operation still Idle.
    store.gathering[ResourceKind::Food] = 0;
    EXPECT_EQ(food->GetOperationStatus(), Map::OperationStatus::Impossible);
    EXPECT_FALSE(food->OnClick(true));
    EXPECT_EQ(food->operation.state, Game::OperationState::Idle);
    const Game::cEvent* refused = Last(GameEvent::BonusNotNow);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->resourceKind, ResourceKind::Food);
    EXPECT_STREQ(food->GetBlockedHint(), "#OBJECT_HINT_CANT_HARVERST");
    EXPECT_EQ(food->TryStartOperation(true), Map::StartAnswer::Refused);

    store.gathering[ResourceKind::Food] = 1;
    EXPECT_NE(food->GetOperationStatus(), Map::OperationStatus::Impossible);
    // Food may be gathered again at this point, so the refusal comes from the absent store alone.
    gResourceStore = nullptr;
    EXPECT_FALSE(food->IsOperationAllowed()) << "no store: only kind 4";
    gResourceStore = &store;
}

TEST_F(BonusTest, HintsAndCostOfATake)
{
    Map::cBonus* bag = Bag("Person_Get_Resource_Time_Food=2\n");
    const char* title = nullptr;
    const char* spend = nullptr;
    // Filled with a dummy text, so that the null expected below proves GetHintKeys wrote to it.
    const char* get = "x";
    bag->GetHintKeys(&title, &spend, &get);
    EXPECT_STREQ(title, "#OBJECT_HINT_GET");
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(get, nullptr);
    Game::cResources gain;
    Game::cResources cost;
    // The second amount is food: 1 in the store against a cost of 2. The cost call therefore
    // answers false, yet still fills in the gain and the cost. It accepts null for the stock that
    // is not wanted.
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    EXPECT_FALSE(bag->GetOperationCost(&gain, &cost, nullptr));
    EXPECT_EQ(gain[ResourceKind::Gold], 10);
    EXPECT_EQ(cost[ResourceKind::Food], 2);

    Map::cBonus* free = Bag("", 1500, 21);
    // Null is accepted for the keys a caller does not need. spend still holds the text from the
    // first bag, so the null found afterwards was written by this call.
    free->GetHintKeys(nullptr, &spend, nullptr);
    EXPECT_EQ(spend, nullptr) << "nothing to spend";
    // The state is set by hand, with no worker involved, to reach the hint shown while a take is
    // running.
    free->operation.state = Game::OperationState::Working;
    EXPECT_STREQ(free->GetBlockedHint(), "#OBJECT_HINT_HARVEST");
}

TEST_F(BonusTest, ATakeEndsByKindWithItsEventAndTheFade)
{
    struct Case {
        const char* name;
        std::string keys;
        std::vector<int> events; // of 25, 51, 83, 108 from the arrival on
    };
    // The order of events matters. A gathered bonus posts 51 at the start of the work, then 83 for
    // a resource or 108 for nothing, and 25 after its fade. With work action 7 there is no 51, and
    // 25 comes before 83.
    const Case cases[] = {
        {"gold, gathered", "resource=Gold\nresourceValue=10\n", {51, 83, 25}},
        {"nothing, gathered", "", {51, 108, 25}},
        {"gold, another work action", "resource=Gold\nresourceValue=10\npersonVisibleState=7\n",
         {25, 83}},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevelAndWorker();
        recorder.events.clear();
        ++id;
        auto* bonus = Load<Map::cBonus>("Bonus" + std::to_string(id), "bonus", "goldbag",
                                        "x=600\ny=400\nisObstacle=1\nobstacleXS=10\n"
                                        "obstacleYS=10\nsupportY=30\n"
                                        "Person_Get_Resource_Time=1500\n" +
                                            c.keys,
                                        id);
        gMap->Sort();
        OrderAndArrive(bonus, worker);
        // The cargo is handed over on arrival, before the take time of 1500 ms has run.
        if (bonus->core.resourceKind != ResourceKind::None) {
            EXPECT_EQ(worker->GetCargo().amount, 10) << "the cargo at the arrival";
        }
        // The id is looked up first because a bonus that leaves at once is gone from the map, and
        // its pointer must not be followed then.
        RunUntil([&] {
            return !gMap->FindById(id) || bonus->operation.state == Game::OperationState::Finished;
        });
        if (gMap->FindById(id))
            gMap->Update(25);
        // This holds for both ways of ending. For a fading bonus it shows that the way is open
        // again before the fade is over.
        EXPECT_FALSE(gPathFinder->Record(cPathFinder::ColumnOf(600), cPathFinder::RowOf(400), 0)
                         .walkClass &
                     PATH_WALK_OBSTACLE)
            << "the cells freed at the take";
        // A list that ends with 25 belongs to a bonus that fades. Otherwise the bonus has left the
        // map by the time the run stops.
        if (c.events.back() != 25) {
            EXPECT_EQ(gMap->FindById(id), nullptr) << "gone at once";
        } else {
            // While fading, the bonus is still on the map but can no longer be clicked or block
            // the way. Event 25 follows when the 500 ms are over.
            EXPECT_FALSE(bonus->HasFlag(Map::OBJECT_OBSTACLE));
            EXPECT_TRUE(bonus->core.fading);
            EXPECT_TRUE(bonus->closed);
            EXPECT_FALSE(bonus->HasFlag(Map::OBJECT_CLICKABLE));
            const int ms = Play([&] { return !PostedAbout(id, {25}).empty(); }, 1000);
            EXPECT_EQ(ms, 500) << "the fade";
        }
        EXPECT_EQ(PostedAbout(id, {25, 51, 83, 108}), c.events);
        // The list compared above settles which events came. These two blocks look at the contents
        // of those that did, so an absent one is simply passed over.
        if (const Game::cEvent* driven = Last(GameEvent::DrivenAway)) {
            EXPECT_EQ(driven->param0, 1);
            EXPECT_EQ(driven->nameId, bonus->nameId);
            EXPECT_EQ(driven->x, 600);
        }
        if (const Game::cEvent* gathered = Last(GameEvent::ObjectGathered)) {
            EXPECT_EQ(gathered->objectId, id);
            EXPECT_EQ(gathered->resourceKind, ResourceKind::Gold);
            EXPECT_EQ(gathered->amount, 10);
            EXPECT_EQ(gathered->y, 400);
        }
    }
}

TEST_F(BonusTest, TheLifetimeRunsWhileNobodyIsOnTheWay)
{
    struct Case {
        const char* name;
        int lifeTime;
        int requestAt, cancelAt; // -1: never
        int goneAt;              // -1: still there at 8000
    };
    // In the second case 3000 ms of life are used before the request, the next 1000 ms do not
    // count, and the remaining 2000 ms run from 4000 to 6000. A lifeTime of 0 means no end.
    const Case cases[] = {
        {"untouched", 5000, -1, -1, 5000},
        {"requested at 3000, cancelled at 4000", 5000, 3000, 4000, 6000},
        {"forever", 0, -1, -1, -1},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevelAndWorker();
        Map::cBonus* bag = Bag("lifeTime=" + std::to_string(c.lifeTime) + "\n", 1500, ++id);
        store.amounts = Game::cResources{};
        int ms = 0;
        int gone = -1;
        while (ms < 8000 && gone < 0) {
            // The actions come before the step, so a request at 3000 is made after exactly 3000 ms
            // of life. ms starts at 0 and grows, so a time of -1 never matches.
            if (ms == c.requestAt) {
                ASSERT_TRUE(bag->OnClick(true));
                // The click alone does not stop the lifetime. It is the request for a worker that
                // pauses it, as the refund test below shows from the other side.
                bag->RequestWorkers();
            }
            if (ms == c.cancelAt)
                bag->CancelOperation();
            gMap->Update(25);
            // Counted before the lookup, so gone includes the step in which the bag left.
            ms += 25;
            if (!gMap->FindById(id))
                gone = ms;
        }
        EXPECT_EQ(gone, c.goneAt);
    }
}

TEST_F(BonusTest, ALifetimeEndingAfterAPaidOrderRefundsIt)
{
    ClearLevelAndWorker();
    Map::cBonus* bag = Bag("lifeTime=1000\nPerson_Get_Resource_Time_Food=3\n");
    store.amounts = Game::cResources{{0, 3, 0, 0}};
    // The click takes the 3 food at once. RequestWorkers is not called, so nobody is on the way
    // and the lifetime of 1000 ms runs on with the order open.
    ASSERT_TRUE(bag->OnClick(true));
    EXPECT_EQ(store.amounts[ResourceKind::Food], 0) << "paid; the queue has not asked yet";
    // The limit of 2000 ms leaves twice the lifetime. The bag must give the price back as it goes,
    // or the food would be lost with it.
    RunUntil([&] { return !gMap->FindById(20); }, 2000);
    EXPECT_EQ(gMap->FindById(20), nullptr);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 3) << "refunded before leaving";
}

TEST_F(BonusTest, TheTakeEffectFollowsTheTakeTime)
{
    struct Case {
        const char* name;
        int takeMs;
        int level;
        const char* effect;
        int layer, lifetime;
        bool dusty; // 51 and the sound
    };
    // The bag's layer is 10. Both effects lie one layer above it, and on level 31 the dust lies 81
    // above. The dust lasts as long as the take, while -1 shows that the quick effect got no such
    // lifetime.
    const Case cases[] = {
        {"quick take", 400, 1, "ResourceCollecting", 11, -1, false},
        {"dusty take", 600, 1, "ObstacleDust", 11, 600, true},
        {"dusty take on level 31", 600, 31, "ObstacleDust", 91, 600, true},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevelAndWorker();
        recorder.events.clear();
        mapPlayedSounds().clear();
        // The level is set before the bag is loaded and ordered, because the layer of the dust
        // depends on it.
        cProfile::Instance()->SetCurrentLevel(c.level, false);
        Map::cBonus* bag = Bag("layer=10\n", c.takeMs, ++id);
        OrderAndArrive(bag, worker);
        const std::vector<Map::cEffect*> effects = Effects(c.effect);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0]->layer, c.layer);
        EXPECT_EQ(effects[0]->lifetime, c.lifetime);
        EXPECT_EQ(static_cast<int>(effects[0]->x), 600);
        if (c.dusty) {
            ASSERT_NE(Last(GameEvent::TimedWorkStarted), nullptr);
            EXPECT_EQ(Last(GameEvent::TimedWorkStarted)->param0, c.takeMs);
            EXPECT_EQ(Last(GameEvent::TimedWorkStarted)->objectId2, id);
            // The sound's own timer is checked here: it runs for the length of the take when there
            // is dust and stays stopped for a quick take.
            const Core::cTimer& sound = bag->core.soundSet.entries[0].actionTimer;
            EXPECT_FALSE(sound.IsStopped()) << "sound 0 plays for the take";
            EXPECT_EQ(sound.period, c.takeMs);
        } else {
            EXPECT_TRUE(Posted({GameEvent::TimedWorkStarted}).empty());
            EXPECT_TRUE(bag->core.soundSet.entries[0].actionTimer.IsStopped());
        }
    }
}

TEST_F(BonusTest, HeroesTakeWithTheirOwnEffects)
{
    struct Case {
        const char* kind;
        const char* effect;
        int event;
        int layer, dy;
    };
    // An event of 0 means that none is expected. The warrior's effect shares the bag's layer 10
    // and lies one unit lower, at y 401; the other two lie on layer 11 at the bag's own y.
    const Case cases[] = {
        {"Warrior", "WarriorAttack", 129, 10, 1},
        {"Exorcist", "ExorcistSpell", 130, 11, 0},
        {"Cracksman", "ObstacleDust", 0, 11, 0},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ClearLevelAndWorker(c.kind);
        recorder.events.clear();
        // Person_Repair_Time differs from the take time of 1500, so the 900 found on the
        // cracksman's dust shows which of the two times it follows.
        Map::cBonus* bag =
            Bag(std::string("layer=10\nworkerType=") + c.kind + "\nPerson_Repair_Time=900\n",
                1500, ++id);
        OrderAndArrive(bag, worker);
        EXPECT_TRUE(bag->operation.deliver) << "a hero goes back to the controller";
        const std::vector<Map::cEffect*> effects = Effects(c.effect);
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0]->layer, c.layer);
        EXPECT_EQ(static_cast<int>(effects[0]->y), 400 + c.dy);
        // Heroes with an event of their own post it at the place of the bag. The one without is
        // checked by the lifetime of the effect instead.
        if (c.event) {
            ASSERT_NE(Last(c.event), nullptr);
            EXPECT_EQ(Last(c.event)->x, 600);
        } else {
            EXPECT_EQ(effects[0]->lifetime, 900) << "the repair time";
        }
    }
}

TEST_F(BonusTest, ADragonBreathesFiftyMillisecondsAfterItsArrival)
{
    ClearLevelAndWorker("Dragon", 500, 400); // comes from the left: walking right
    Map::cBonus* bag = Bag("workerType=Dragon\n");
    OrderAndArrive(bag, worker);
    EXPECT_TRUE(bag->operation.deliver);
    // The event comes with the arrival, but the effect needs two more steps of 25 ms. The check
    // between the steps makes sure it does not come early.
    ASSERT_NE(Last(GameEvent::DragonBreathesFire), nullptr);
    EXPECT_TRUE(Effects("Dragon_r").empty());
    gMap->Update(25);
    EXPECT_TRUE(Effects("Dragon_r").empty());
    gMap->Update(25);
    const std::vector<Map::cEffect*> breath = Effects("Dragon_r");
    ASSERT_EQ(breath.size(), 1u);
    EXPECT_EQ(breath[0]->lifetime, 1200);
    // The breath starts from the dragon at x 500, not from the bag at x 600. The worker has not
    // been moved in this test.
    EXPECT_EQ(static_cast<int>(breath[0]->x), 500);
}

TEST_F(BonusTest, TheDragonBreathesTheWayItWalked)
{
    // The bag lies at (600, 400) with its work point at (600, 425); the dragon's walk there
    // starts at the point given and it stands on the work point when it arrives.
    const struct {
        float fromX, fromY;
        const char* breath;
    } approaches[] = {
        {400, 425, "Dragon_r"}, {800, 425, "Dragon_l"}, {600, 700, "Dragon_u"}, {600, 200, "Dragon_d"}};
    for (const auto& approach : approaches) {
        SCOPED_TRACE(approach.breath);
        ClearLevelAndWorker("Dragon", approach.fromX, approach.fromY);
        Map::cBonus* bag = Bag("workerType=Dragon\n");
        // The steps are written out instead of calling OrderAndArrive, because the worker has to
        // be moved between the request and the arrival.
        ASSERT_TRUE(bag->OnClick(true));
        bag->RequestWorkers();
        ASSERT_EQ(worker->target, bag->id);
        // The dragon now stands on the work point in all four cases, so the direction can come
        // just from where its walk began.
        worker->SetPosition(gPointF{600, 425});
        worker->ResetAction(); // GameEvent::PersonArrived at the bag
        // Two steps make up the 50 ms between the arrival and the breath.
        gMap->Update(25);
        gMap->Update(25);
        EXPECT_EQ(Effects(approach.breath).size(), 1u);
    }
}

TEST_F(BonusTest, ASmoothBonusFadesInOverTwoSeconds)
{
    Map::cBonus* bag = Bag("isSmoothAppear=1\n");
    EXPECT_EQ(bag->core.AppearAlpha(), 0);
    // 40 steps of 25 ms are half of the fade, and 255 * 1000 / 2000 gives 127.5, hence the
    // tolerance of 1.
    for (int ms = 0; ms < 1000; ms += 25)
        gMap->Update(25);
    EXPECT_NEAR(bag->core.AppearAlpha(), 128, 1);
    for (int ms = 1000; ms < 2000; ms += 25)
        gMap->Update(25);
    // AppearAlpha answers -1 once the fade is done, so a caller must not take its result for an
    // alpha without checking. The stored value stays at 255.
    EXPECT_EQ(bag->core.AppearAlpha(), -1) << "done: drawn at 255";
    EXPECT_FLOAT_EQ(bag->core.appearAlpha, 255.0f);
    const Map::sDrawContext context;
    // No result is checked here; the call shows that a bonus can be drawn after its fade.
    bag->Draw(&context);
}

TEST_F(BonusTest, ATripleBonusGivesThreeTakes)
{
    ClearLevelAndWorker();
    auto* triple = Load<Map::cTripleBonus>("Triple1", "triplebonus", "ore",
                                           "x=600\ny=400\nresource=Ore\nresourceValue=2\n"
                                           "Person_Get_Resource_Time=300\n",
                                           20);
    // The cast starts from cObject so that the real type is tested at run time. A triple bonus has
    // a core like a cBonus but is not one, so code that searches by casting to cBonus passes it
    // over.
    EXPECT_EQ(dynamic_cast<Map::cBonus*>(static_cast<Map::cObject*>(triple)), nullptr);
    EXPECT_EQ(triple->charges, 3);
    // The slot shown is one below the number of charges, so a full one shows slot 2.
    EXPECT_EQ(triple->currentAnim, 2);
    const char* get = nullptr;
    triple->GetHintKeys(nullptr, nullptr, &get);
    EXPECT_STREQ(get, "#OBJECT_HINT_STOCK");
    Game::cResources gain;
    Game::cResources stock;
    // The gain is that of a single take, while the stock counts the remaining charges: 3 times 2
    // ore.
    triple->GetOperationCost(&gain, nullptr, &stock);
    EXPECT_EQ(gain[ResourceKind::Ore], 2);
    EXPECT_EQ(stock[ResourceKind::Ore], 6);

    std::vector<int> slots;
    for (int take = 0; take < 3; ++take) {
        SCOPED_TRACE(take);
        ClearWorkers();
        OrderAndArrive(triple, worker);
        RunUntil([&] { return triple->operation.state == Game::OperationState::Finished; }, 2000);
        gMap->Update(25);
        slots.push_back(triple->currentAnim);
        // The first two takes post no ObjectGathered and leave the bonus open for the next order.
        // The third posts the event and closes it.
        EXPECT_EQ(Posted({GameEvent::ObjectGathered}).size(), take == 2 ? 1u : 0u);
        EXPECT_EQ(triple->closed, take == 2);
    }
    // With 2 charges left the slot is 1, with 1 left it is 0. At no charges it stays at 0 instead
    // of falling to -1.
    EXPECT_EQ(slots, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(triple->charges, 0);
    EXPECT_TRUE(triple->core.fading);
    Play([&] { return !PostedAbout(20, {25}).empty(); }, 1000);
    // Event 25 is posted while the object may still be on the map, so one more step is run before
    // it is looked up.
    gMap->Update(25);
    EXPECT_EQ(gMap->FindById(20), nullptr);
}

TEST_F(BonusTest, AHeroTripleBonusWorksQuicklyOnLateLevels)
{
    struct Case {
        int level;
        int action, takeMs;
    };
    int id = 20;
    // The levels on both sides of the change. On 46 the 1500 ms of the key are kept; on 47 the
    // time becomes 600 and another work action is used.
    for (const Case c : {Case{47, 9, 600}, Case{46, 8, 1500}}) {
        SCOPED_TRACE(c.level);
        // Set before the load, since the action and the time are read right after it, with no
        // order given.
        cProfile::Instance()->SetCurrentLevel(c.level, false);
        ++id;
        auto* triple = Load<Map::cTripleBonus>("Triple" + std::to_string(id), "triplebonus", "x",
                                               "workerType=Warrior\nPerson_Get_Resource_Time=1500\n",
                                               id);
        EXPECT_EQ(triple->workAction, c.action);
        EXPECT_EQ(triple->operationTable.Time(OperationKind::GetResource), c.takeMs);
    }
}

} // namespace

namespace {

// Fixture for bonuses created while the game runs, which need the object factory behind its global
// pointer.
class SpawnedBonus : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        gObjectFactory = new cObjectFactory();
        // The ids given out start well above those from 20 up that tests in this file assign by
        // hand.
        gObjectFactory->nextId = 100;
    }
    void TearDown() override
    {
        // The objects are destroyed while the factory still exists. It is deleted afterwards and
        // its pointer cleared, so nothing later finds a dead one.
        cMap::Destroy();
        delete gObjectFactory;
        gObjectFactory = nullptr;
        EconomyTest::TearDown();
    }
};

TEST_F(SpawnedBonus, ASpawnedBonusNeverExpiresByTime)
{
    // The section name is what mapSpawnBonus is given. The lifeTime of 5000 is there to be
    // ignored.
    work.Write("data/bonus/bonuses.ini",
               "[Gold5]\ntype=bonus\nsubType=goldbag\nresource=Gold\nresourceValue=5\n"
               "lifeTime=5000\n");
    // Ini data already loaded is freed, so that the spawn reads the file just written.
    iniFreeAll();
    const int32_t id = mapSpawnBonus("Gold5", gPoint{300, 200}, nullptr);
    auto* bonus = dynamic_cast<Map::cBonus*>(gMap->FindById(id));
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->core.resourceValue, 5);
    // The period is 0 in spite of the key, which for a bonus means that its lifetime has no end.
    EXPECT_EQ(bonus->core.lifeTimer.period, 0);
    // The condition stays false, so the full 6000 ms pass, 1000 more than the lifetime in the
    // file.
    RunUntil([] { return false; }, 6000);
    EXPECT_EQ(gMap->FindById(id), bonus);
}

} // namespace

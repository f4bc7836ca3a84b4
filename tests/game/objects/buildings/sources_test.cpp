// The resource sources other than the food bush: the apple tree's gathers, the fishing place's
// catches and nodes, the berries' appearance and pick, the mushroom's events and removal, the
// rose bushes (the ice roses' break, thaw and second order), and the factory rows.
#include "game/objects/economyTestKit.h"

#include "core/anim/N_Animation.h"
#include "core/fx/cSimplePyro.h"
#include "core/util/cAllocator.h"
#include "game/fx/fxQuadCapture.h"
#include "game/map/cObjectFactory.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/buildings/cAppleTree.h"
#include "game/objects/buildings/cBerry.h"
#include "game/objects/buildings/cFishingPlace.h"
#include "game/objects/buildings/cIceRoses.h"
#include "game/objects/buildings/cMushroom.h"
#include "game/objects/buildings/cSimpleRoses.h"
#include "tools/demodata/anm2Writer.h"

#include <typeinfo>

namespace {

namespace Stage = Map::SourceStage;
namespace Fishing = Map::FishingStage;

class Sources : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The cases below count or read these four event types, so the recorder has to be
        // subscribed before a source is loaded and worked. The worker then stands 10 above the
        // point (400, 400) where the sources are placed.
        for (int type : {GameEvent::QuestAddressesSubjects, GameEvent::BerriesPicked,
                         GameEvent::HeartPicked, GameEvent::KeyPartTaken})
            registry.Subscribe(type, &recorder);
        ClearLevelAndWorker("Worker", 400, 390);
    }
    // 25 ms steps of the object alone until the condition holds; the ms run.
    template <class Condition> int Step(Map::cObject* object, Condition done, int limit = 20000)
    {
        int ms = 0;
        while (!done() && ms < limit) {
            // Update runs before UpdateAnimation, so an animation begun in Update already counts
            // 25 ms in the same step. The mushroom's fade is measured with that in mind.
            object->Update(25);
            object->UpdateAnimation(25);
            ms += 25;
        }
        return ms;
    }
    // The worker free and empty-handed for the next order.
    void Free()
    {
        ClearWorkers();
        worker->cargo = Game::cResourcePair{};
        worker->bagKind = 0;
    }
};

TEST_F(Sources, AppleTreeGathersUntilNoneAreLeft)
{
    // One row gathers the tree's last growth and the other leaves one. With growingTimes=1 the
    // gather brings the count to 0 and the tree stays in Regrowing with nothing to give; with 2 it
    // drops to 1 and the tree ripens again with 4 food.
    struct Case {
        int growingTimes;
        int stageAfterRegrowth;
        bool operable;
        int32_t stock; // after the gather
    };
    const std::vector<Case> cases = {{1, Stage::Regrowing, false, 0}, {2, Stage::Ripe, true, 4}};
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.growingTimes);
        Free();
        auto* tree = Load<Map::cAppleTree>(
            "Tree", "appletree", "",
            "x=400\ny=400\ngatherValue=4\ngrowingPeriod=1000\nPerson_Get_Resource_Time=500\n"
            "growingTimes=" + std::to_string(c.growingTimes) + "\n",
            id++);
        OrderAndArrive(tree, worker);
        EXPECT_EQ(tree->operation.workAction, 28);
        // The cargo can be read as soon as the worker arrives, before the 500 ms of gathering have
        // run.
        EXPECT_EQ(worker->GetCargo().amount, 4);
        Step(tree, [&] { return tree->stage == Stage::Regrowing; }, 1000);
        EXPECT_EQ(Last(GameEvent::ObjectGathered)->amount, 4);
        EXPECT_EQ(tree->growingTimes, c.growingTimes - 1);
        // Sounds played so far are dropped, so that the count below holds only those of the
        // regrowth.
        mapPlayedSounds().clear();
        // The condition is never true, so this runs the full 1100 ms, 44 steps, which is past the
        // growing period of 1000. The tree that has no growth left needs the same wait to show
        // that it does not ripen.
        Step(tree, [] { return false; }, 1100);
        EXPECT_EQ(tree->stage, c.stageAfterRegrowth);
        EXPECT_EQ(mapSoundCount("BerryGrow"), c.operable ? 1 : 0);
        EXPECT_EQ(tree->GetOperationStatus() == Map::OperationStatus::Busy, !c.operable);
        EXPECT_EQ(tree->IsOperable(), c.operable);
        Game::cResources gain;
        Game::cResources stock;
        // The price is not asked for, hence the null in the middle. Gain and stock are both 0 for
        // the used-up tree and both 4 for the ripe one.
        tree->GetOperationCost(&gain, nullptr, &stock);
        EXPECT_EQ(stock[ResourceKind::Food], c.stock);
        EXPECT_EQ(gain[ResourceKind::Food], c.operable ? 4 : 0);
    }
}

class FishingPlace : public Sources {
protected:
    // A node animation with the named children (no keys, no sprites).
    void WriteAnimation(const std::vector<std::string>& nodes)
    {
        sAnm2Node root;
        root.name = "root";
        root.channelCount = 0;
        for (const std::string& name : nodes) {
            sAnm2Node child;
            child.name = name;
            child.channelCount = 0;
            root.children.push_back(child);
        }
        work.Write("data/fishing/place.anm2", anm2EncodeNode(root));
    }
    // A stock of 10 with catches of 4 does not divide evenly, which shows how the last catch is
    // treated. The extra lines go at the end and may name the animation.
    Map::cFishingPlace* LoadPlace(const std::string& lines, int id)
    {
        return Load<Map::cFishingPlace>(
            "Fish", "FishingPlace", "",
            "x=400\ny=400\nresourceMax=10\ngatherValue=4\ngrowingPeriod=1000\n"
            "Person_Get_Resource_Time=500\n" + lines,
            id);
    }
    static bool Visible(Map::cFishingPlace* place, const char* name)
    {
        // A place without a tree and a node that is not found both count as not visible. A false
        // answer therefore proves something only where the node is known to exist, which is why
        // the callers check for the set of four nodes first.
        N_Animation* node = place->tree ? place->tree->FindNode(name) : nullptr;
        return node && node->m_visible;
    }
    static std::string Current(Map::cFishingPlace* place)
    {
        // No current node, or one without a name, reads as an empty string, which the cases
        // without usable nodes expect.
        return place->currentNode && place->currentNode->m_name ? place->currentNode->m_name : "";
    }
};

TEST_F(FishingPlace, CatchesUntilTheStockIsTakenSwitchingItsNodes)
{
    // The rows differ in which nodes the animation offers. When the regrowing node is absent the
    // place keeps showing fishing1, and when neither node exists it has no current node at all,
    // yet the catches must come out the same in every row.
    struct Case {
        const char* what;
        std::vector<std::string> nodes; // empty: no newAnim
        const char* regrowNode;         // current while regrowing
        const char* readyNode;          // current when ready again
    };
    const std::vector<Case> cases = {
        {"every node", {"fishing0", "fishing0H", "fishing1", "fishing1H"}, "fishing0", "fishing1"},
        {"no regrowing node", {"fishing1"}, "fishing1", "fishing1"},
        {"no nodes", {"other"}, "", ""},
        {"no animation", {}, "", ""},
    };
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.nodes.empty())
            WriteAnimation(c.nodes);
        Free();
        auto* place = LoadPlace(c.nodes.empty() ? "" : "newAnim=data/fishing/place.anm2\n"
                                                       "animationDirectory=data/fishing/\n",
                                id++);
        EXPECT_EQ(place->tree != nullptr, !c.nodes.empty());
        EXPECT_EQ(Current(place), c.readyNode);
        if (c.nodes.size() == 4) {
            EXPECT_FALSE(Visible(place, "fishing0"));
        }
        std::vector<int32_t> catches;
        // Three rounds use up the stock; the fourth is room for a catch too many to show up in the
        // list. The running total goes 4, 8, 12: after 4 and 8 the place regrows, and at 12 it has
        // passed 10 and is exhausted.
        for (int round = 0; round < 4 && place->stage == Fishing::Ready; ++round) {
            Free();
            OrderAndArrive(place, worker);
            EXPECT_EQ(place->operation.workAction, 0);
            catches.push_back(worker->GetCargo().amount);
            Step(place, [&] { return place->stage != Fishing::Fishing; }, 1000);
            // An exhausted place does not regrow, so the checks of the regrowing stage below would
            // not apply to it.
            if (place->stage == Fishing::Exhausted)
                break;
            EXPECT_EQ(place->stage, Fishing::Regrowing);
            EXPECT_EQ(Current(place), c.regrowNode);
            EXPECT_FALSE(place->OnClick(true)) << "only a ready place takes an order";
            // Regrowing takes 1000 ms; the limit of 1100 leaves four steps over before the checks
            // below fail.
            Step(place, [&] { return place->stage != Fishing::Regrowing; }, 1100);
            EXPECT_EQ(Current(place), c.readyNode);
            if (c.nodes.size() == 4) {
                EXPECT_TRUE(Visible(place, "fishing1"));
                EXPECT_FALSE(Visible(place, "fishing0"));
            }
        }
        EXPECT_EQ(catches, (std::vector<int32_t>{4, 4, 4}));
        // The last catch is not cut down to the 2 that were left, so the total taken ends above
        // resourceMax.
        EXPECT_EQ(place->taken, 12);
        EXPECT_EQ(place->stage, Fishing::Exhausted);
        EXPECT_TRUE(place->closed);
        EXPECT_FALSE(place->IsOperable());
    }
}

// Shows that the hover node follows two paths. Highlighting takes effect in the next Draw, while
// SwitchNode hides the old hover node at once, without a frame in between.
TEST_F(FishingPlace, TheHoverNodeShowsWhileHighlighted)
{
    gamefxtest::QuadCapture capture;
    capture.Start(work, 1024);
    WriteAnimation({"fishing0", "fishing0H", "fishing1", "fishing1H"});
    auto* place = LoadPlace("newAnim=data/fishing/place.anm2\n", 30);
    Map::sDrawContext context;
    capture.Frame([&] { place->Draw(&context); });
    EXPECT_FALSE(Visible(place, "fishing1H"));
    place->SetHighlight(true);
    capture.Frame([&] { place->Draw(&context); });
    EXPECT_TRUE(Visible(place, "fishing1H"));
    place->SwitchNode("fishing0");
    EXPECT_FALSE(Visible(place, "fishing1H")) << "the old hover node goes with its node";
    // The highlight is still on after the switch, so the next frame shows the hover node that
    // belongs to the new current node.
    capture.Frame([&] { place->Draw(&context); });
    EXPECT_TRUE(Visible(place, "fishing0H"));
    // A name the tree does not have leaves the current node as it was. The case without a
    // regrowing node relies on the same rule.
    place->SwitchNode("missing");
    EXPECT_EQ(Current(place), "fishing0");
    cMap::Destroy();
    capture.Stop();
}

TEST_F(Sources, BerriesAppearOnTheBeatThenArePicked)
{
    // The rows cover a berry that grows on the beat, one that is also hidden until the beat, and
    // one that is ready from the start and which the beat leaves alone.
    struct Case {
        const char* lines;
        int stageAfterBeat;
    };
    const std::vector<Case> cases = {{"berriesAppear=1\n", Map::BerryStage::Appearing},
                                     {"berriesAppear=1\nbushAppear=1\n", Map::BerryStage::Appearing},
                                     {"", Map::BerryStage::Ready}};
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Free();
        auto* berry = Load<Map::cBerry>("Berry1", "berry", "berry",
                                        std::string("x=400\ny=400\nPerson_Get_Resource_Time=400\n") +
                                            c.lines,
                                        id++);
        // The expected answer is read from the row's own keys: only bushAppear hides the berry
        // before the beat.
        EXPECT_EQ(berry->IsHidden(), std::string(c.lines).find("bushAppear") != std::string::npos);
        gamePostEvent(GameEvent::DrumsBeat);
        EXPECT_EQ(berry->stage, c.stageAfterBeat);
        EXPECT_FALSE(berry->IsHidden());
        if (c.stageAfterBeat == Map::BerryStage::Appearing) {
            EXPECT_TRUE(berry->closed);
            // While it appears the berry is closed to orders. It opens after exactly 2000 ms, 80
            // steps, and the appearing mark is cleared, so that the second beat below does not
            // start the growth again.
            const int ms = Step(berry, [&] { return berry->stage == Map::BerryStage::Ready; });
            EXPECT_EQ(ms, 2000);
            EXPECT_FALSE(berry->closed);
            EXPECT_FALSE(berry->appearing);
        }
        gamePostEvent(GameEvent::DrumsBeat);
        EXPECT_EQ(berry->stage, Map::BerryStage::Ready) << "a second beat changes nothing";

        OrderAndArrive(berry, worker);
        // The stage turns to Picked on the worker's arrival, but the berry closes and posts its
        // event only when the 400 ms of picking are over.
        EXPECT_EQ(berry->stage, Map::BerryStage::Picked);
        EXPECT_EQ(worker->bagKind, Map::mapNameId("berry"));
        EXPECT_TRUE(berry->operation.deliver);
        // The recorder keeps the events of the earlier rows, so the count before the pick is taken
        // and one more is expected.
        const size_t picked = Posted({GameEvent::BerriesPicked}).size();
        Step(berry, [&] { return berry->closed; }, 1000);
        EXPECT_EQ(Posted({GameEvent::BerriesPicked}).size(), picked + 1);
        EXPECT_EQ(Last(GameEvent::BerriesPicked)->objectId, berry->id);
        EXPECT_FALSE(Effects("ResourceCollecting").empty());
    }
}

TEST_F(Sources, AMushroomSendsThreeSubjectsAwayAndGoes)
{
    auto* mushroom = Load<Map::cMushroom>("Mushroom1", "berry", "mushroom",
                                          "x=400\ny=400\nPerson_Get_Resource_Time=300\n", 30);
    OrderAndArrive(mushroom, worker);
    EXPECT_EQ(mushroom->operation.workAction, 12);
    // The worker's id is noted on arrival because the event at the end of the pick has to name the
    // worker who did it.
    EXPECT_EQ(mushroom->lastWorker, worker->id);
    EXPECT_EQ(worker->bagKind, Map::mapNameId("mushroom"));
    // Only events from this index on are examined, which leaves out those of the order and the
    // arrival.
    const size_t mark = recorder.events.size();
    Step(mushroom, [&] { return mushroom->closed; }, 1000);
    std::vector<int> types;
    std::vector<int32_t> names;
    for (size_t i = mark; i < recorder.events.size(); ++i) {
        const Game::cEvent& e = recorder.events[i];
        // Other event types may come between these, so they are filtered out and only the order of
        // the three types is compared.
        if (e.type == GameEvent::QuestAddressesSubjects || e.type == GameEvent::KeyPartTaken ||
            e.type == GameEvent::ObjectGathered)
            types.push_back(e.type);
        if (e.type == GameEvent::QuestAddressesSubjects)
            names.push_back(e.nameId);
        if (e.type == GameEvent::KeyPartTaken) {
            EXPECT_EQ(e.objectId2, worker->id);
        }
        if (e.type == GameEvent::ObjectGathered) {
            EXPECT_EQ(e.resourceKind, ResourceKind::None);
        }
    }
    EXPECT_EQ(types, (std::vector<int>{GameEvent::QuestAddressesSubjects,
                                       GameEvent::QuestAddressesSubjects,
                                       GameEvent::QuestAddressesSubjects, GameEvent::KeyPartTaken,
                                       GameEvent::ObjectGathered}));
    EXPECT_EQ(names, (std::vector<int32_t>{Map::mapNameId("WoodStone61"), Map::mapNameId("Food17"),
                                           Map::mapNameId("Ore1")}));
    // The fade started in the step that ended the pick, whose animation step counted 25 ms.
    const int ms = Step(mushroom, [&] { return mushroom->IsRemoved(); }, 1000);
    // The loop itself counts 175 ms, seven steps; with the 25 ms that the pick's last step gave
    // the fade, this makes 200.
    EXPECT_EQ(25 + ms, 200);
}

TEST_F(Sources, SimpleRosesArePickedOnce)
{
    auto* roses = Load<Map::cSimpleRoses>("Roses1", "simpleroses", "",
                                          "x=400\ny=400\nPerson_Get_Resource_Time=300\n", 30);
    EXPECT_EQ(roses->currentAnim, 0);
    // The name is read through this pointer on the next line, so a missing effect has to end the
    // test here.
    ASSERT_NE(roses->effects[0], nullptr);
    EXPECT_STREQ(roses->effects[0]->GetName(), "SnowSparkles");
    EXPECT_STREQ(roses->effects[1]->GetName(), "RoseBush");
    OrderAndArrive(roses, worker);
    EXPECT_EQ(worker->bagKind, Map::mapNameId("roses_bush"));
    Step(roses, [&] { return roses->closed; }, 1000);
    ASSERT_EQ(Posted({GameEvent::HeartPicked}).size(), 1u);
    EXPECT_EQ(roses->currentAnim, 1);
    // With the clickable flag gone the bush can take no second order by a click, which is what
    // makes the pick happen once.
    EXPECT_FALSE(roses->HasFlag(Map::OBJECT_CLICKABLE));
}

// One click leads to two operations: the first breaks the ice, then the roses thaw and start the
// picking by themselves. Each costs 2 food, so the 4 in the store go to 2 and then to 0.
TEST_F(Sources, IceRosesBreakThawAndAreOrderedAgain)
{
    Game::cOperationsQueue queue;
    // The global points at a queue local to this test, so it has to be cleared before the function
    // returns.
    gOperationsQueue = &queue;
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    auto* roses = Load<Map::cIceRoses>("Ice1", "roses_bush", "ice_roses_bush",
                                       "x=400\ny=400\nPerson_Get_Resource_Time=1000\n"
                                       "Person_Get_Resource_Time_Food=2\n",
                                       30);
    EXPECT_TRUE(roses->IsOperable());
    OrderAndArrive(roses, worker);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 2);
    EXPECT_EQ(roses->operation.workAction, 10);
    EXPECT_EQ(roses->operation.releaseMode, 1);
    EXPECT_TRUE(roses->operation.workersStay);
    // The picture changes 350 ms into the work of 1000 ms, at the fourteenth step, well before the
    // operation ends.
    const int breakMs = Step(roses, [&] { return roses->currentAnim == 1; }, 1000);
    EXPECT_EQ(breakMs, 350);
    EXPECT_EQ(Effects("IceHeart_blow").size(), 1u);
    Step(roses, [&] { return !roses->frozen; }, 1000);
    EXPECT_EQ(roses->operation.state, Game::OperationState::FinishedKept)
        << "the workers stay: the record keeps them";
    // The thaw takes 2400 ms, 96 steps, counted from the end of the break. It ends when the second
    // operation is in the Started state, with no order given by the test.
    const int thawMs = Step(
        roses, [&] { return roses->operation.state == Game::OperationState::Started; }, 3000);
    EXPECT_EQ(thawMs, 2400);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 0) << "the picking paid again";
    // The break used the 1000 ms from the keys; for the picking the table entry itself has been
    // set to 200.
    EXPECT_EQ(roses->operationTable.Time(OperationKind::GetResource), 200);
    ASSERT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.At(0).objectId, roses->id);
    // The worker is still held from the break. It is let go here so that the second operation can
    // call it, and ResetAction then stands for its arrival.
    Free();
    roses->RequestWorkers();
    worker->ResetAction();
    EXPECT_EQ(worker->bagKind, Map::mapNameId("roses_bush"));
    const int pickMs = Step(roses, [&] { return roses->closed; }, 1000);
    // The picking lasts 200 ms; two further steps are allowed for noticing its end.
    EXPECT_LE(pickMs, 250);
    EXPECT_EQ(Posted({GameEvent::HeartPicked}).size(), 1u);
    EXPECT_EQ(roses->currentAnim, 2);
    gOperationsQueue = nullptr;
}

class SourceRows : public Sources {};

// The flag column shows that an arena in the factory does not decide everything: both berry rows
// and the ice roses are still owned by the heap. For the type "berry" the subtype picks the class.
TEST_F(SourceRows, TheFactoryMakesTheSources)
{
    struct Case {
        const char* type;
        const char* subType;
        const std::type_info& made;
        bool arena;
    };
    const std::vector<Case> cases = {
        {"FoodBush", "bush", typeid(Map::cFoodBush), true},
        {"appletree", "", typeid(Map::cAppleTree), true},
        {"FishingPlace", "", typeid(Map::cFishingPlace), true},
        {"berry", "berry", typeid(Map::cBerry), false},
        {"berry", "mushroom", typeid(Map::cMushroom), false},
        {"simpleroses", "", typeid(Map::cSimpleRoses), true},
        {"roses_bush", "stone_roses_bush", typeid(Map::cIceRoses), false},
    };
    cObjectFactory factory;
    cArenaAllocator arena;
    factory.allocator = &arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Map::cObject* object = factory.Create(c.type, c.subType);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(typeid(*object), c.made);
        EXPECT_EQ(object->HasFlag(Map::OBJECT_HEAP_OWNED), !c.arena);
        EXPECT_TRUE(object->HasFlag(Map::OBJECT_CLICKABLE));
        // The buffer starts out empty, so the path compared below can only have come from the
        // call.
        char script[40] = "";
        object->GetChildScriptIni(script, sizeof script);
        EXPECT_STREQ(script, "data/bonus/icons.ini");
        // Heap and arena objects go through the same call, so the caller does not have to know how
        // an object was made.
        Map::mapDeleteObject(object);
    }
}

} // namespace

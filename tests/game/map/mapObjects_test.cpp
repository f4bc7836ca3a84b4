// The map's object lists: adding, lookups, draw order, drawing and picking, the update step,
// removal with children and the purge.
#include "game/fx/cFireWorks.h"
#include "game/map/cPathFinder.h"
#include "mapTestKit.h"

#include "core/util/strHash.h"

namespace {

using Map::cObject;

// Checks how the map keeps its objects in two lists, one by id for lookups and one in drawing
// order for drawing, picking and updating. Probe objects note their draws, updates and deletions
// in a journal, and the recorder collects posted events, so a test can compare the exact order of
// calls. Removal has two stages: an object is first marked, by its own answer, by Remove or by its
// parent going, and the purge then deletes it from both lists. Tests that place objects by hand
// call Sort before they rely on the order.
class MapObjects : public MapTest {};

TEST_F(MapObjects, AddingKeepsIdOrderAndLookupsFindObjects)
{
    // The ids come as 7, 2, 11 on purpose: the list by id has to place each newcomer, giving 2, 7,
    // 11, and not just append it.
    cObject* b = Add("b", 7);
    cObject* a = Add("a", 2);
    cObject* c = Add("c", 11);
    a->SetName("Barn1");
    a->typeId = static_cast<int32_t>(strHashSafe("building"));
    a->SetSubType("barn");
    c->typeId = a->typeId;
    c->SetSubType("barn");
    ASSERT_EQ(gMap->idOrder.Count(), 3);
    EXPECT_EQ(gMap->idOrder[0], a);
    EXPECT_EQ(gMap->idOrder[2], c);
    EXPECT_EQ(gMap->IndexOfId(7), 1);
    EXPECT_EQ(gMap->IndexOfId(8), -1);
    EXPECT_EQ(gMap->FindById(11), c);
    EXPECT_EQ(gMap->FindById(-1), nullptr);
    EXPECT_EQ(gMap->FindByType("building", "barn"), a); // the first in draw order
    EXPECT_EQ(gMap->FindByType("building", ""), nullptr);
    EXPECT_EQ(gMap->FindByName("Barn1"), a);
    EXPECT_EQ(gMap->FindByName(""), b); // the first object without a name
    // A null object is refused with -1 and leaves the lists as they were, hence the count of 3
    // below.
    EXPECT_EQ(gMap->AddObject(nullptr), -1);
    EXPECT_EQ(gMap->drawOrder.Count(), 3);
    EXPECT_EQ(gMap->drawOrder.Capacity(), cObjectList::kReserved);
}

TEST_F(MapObjects, JoiningPostsEvent24AndTakesTheDebugSwitches)
{
    struct Case {
        const char* switches;
        int debugDraw;
    };
    // The switches combine as bits: bound and id together give 5, the support point alone gives 2.
    const Case cases[] = {
        {"", 0},
        {"Game_Map_Show_Object_Bound=1\nGame_Map_Show_Object_Id=1\n", 5},
        {"Game_Map_Show_Object_Support_Point=1\n", 2},
    };
    int id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        // The switches have to be set before the object is added, since it takes them over on
        // joining. The id counts up because the earlier cases' objects are still in the same map.
        SetSwitches(c.switches);
        recorder.events.clear();
        cObject* object = Add("o", id);
        EXPECT_EQ(object->debugDraw, c.debugDraw);
        ASSERT_EQ(recorder.Types(), (std::vector<int>{GameEvent::ObjectJoinedMap}));
        EXPECT_EQ(recorder.events[0].objectId, id);
        ++id;
    }
}

TEST_F(MapObjects, DrawOrder)
{
    struct Spec {
        const char* label;
        int id, layer;
        float x, y;
        bool hidden;
    };
    struct Case {
        const char* what;
        std::vector<Spec> objects; // added in this order
        std::vector<std::string> order;
    };
    // In each case the keys that rank lower speak for the other order, so only the key under test
    // can give the result. The y values 80.5 and 80.25 differ by a fraction: compared as whole
    // numbers they would tie, and the smaller x would put "down" first.
    const Case cases[] = {
        {"a hidden object goes after every visible one",
         {{"h", 1, 0, 0, 0, true}, {"v", 2, 9, 900, 700, false}}, {"v", "h"}},
        {"the lower layer first", {{"hi", 1, 5, 0, 0, false}, {"lo", 2, 1, 500, 500, false}},
         {"lo", "hi"}},
        {"then the smaller y", {{"down", 1, 3, 0, 80.5f, false}, {"up", 2, 3, 500, 80.25f, false}},
         {"up", "down"}},
        {"then the smaller x", {{"right", 1, 3, 41, 80, false}, {"left", 2, 3, 40.5f, 80, false}},
         {"left", "right"}},
        {"then the lower id", {{"second", 9, 3, 40, 80, false}, {"first", 4, 3, 40, 80, false}},
         {"first", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty map, otherwise the objects of the case before would show
        // up in the order.
        cMap::Create();
        for (const Spec& s : c.objects)
            Add(s.label, s.id, s.layer, s.x, s.y)->SetHidden(s.hidden);
        journal.clear();
        gMap->Draw();
        // The order is read from the debug marks, not the draws, because a hidden object isn't
        // drawn but still leaves its mark.
        std::vector<std::string> order;
        for (const std::string& label : Noted("debug"))
            order.push_back(label);
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(MapObjects, HiddenAndRemovedObjectsAreNotDrawnButShowTheirDebugMarks)
{
    Add("shown", 1, 0, 10, 10);
    Add("hidden", 2, 0, 20, 20)->SetHidden(true);
    Add("removed", 3, 0, 30, 30)->SetFlag(Map::OBJECT_REMOVED, true);
    gMap->Draw();
    EXPECT_EQ(Noted("draw"), (std::vector<std::string>{"shown"}));
    // The removed flag doesn't affect sorting: "removed" keeps its place among the visible
    // objects, while "hidden" goes last despite its smaller y.
    EXPECT_EQ(Noted("debug"), (std::vector<std::string>{"shown", "removed", "hidden"}));
}

TEST_F(MapObjects, PickObjectAnswersTheClickableObjectDrawnLast)
{
    // The bounds reach 50 to either side of the position.
    auto box = [](cObject* o) {
        o->boundXS = 50;
        o->boundYS = 50;
        o->SetFlag(Map::OBJECT_CLICKABLE, true);
        return o;
    };
    cObject* back = box(Add("back", 1, 0, 100, 100));
    cObject* front = box(Add("front", 2, 0, 110, 120));
    cObject* top = Add("top", 3, 5, 100, 100); // drawn last but not clickable
    top->boundXS = top->boundYS = 50;
    cObject* hidden = box(Add("hidden", 4, 9, 100, 100));
    hidden->SetHidden(true);
    gMap->Sort();
    // The point lies in all four boxes. "top" isn't clickable and "hidden" is skipped, and of the
    // other two "front" has the larger y and is drawn later.
    EXPECT_EQ(gMap->PickObject(gPoint{105, 105}), front);
    // 60,60 is 40 away from "back" on both axes, within its 50, but 60 away from "front" in y.
    EXPECT_EQ(gMap->PickObject(gPoint{60, 60}), back);
    EXPECT_EQ(gMap->PickObject(gPoint{300, 300}), nullptr);
}

TEST_F(MapObjects, RemovingAParentTakesItsDescendantsInTheSameUpdate)
{
    ProbeObject* parent = Add("parent", 1);
    Add("child", 2)->parentId = 1;
    Add("grandchild", 3)->parentId = 2;
    Add("stranger", 4)->parentId = 9;
    Add("loose", 5);
    // The probe's Update now returns true, which asks the map to remove it; the mark then passes
    // from 1 to 2 and from 2 to 3.
    parent->answer = true;
    recorder.events.clear();
    gMap->Update(25);
    EXPECT_EQ(Noted("deleted"), (std::vector<std::string>{"parent", "child", "grandchild"}));
    ASSERT_EQ(gMap->Count(), 2);
    EXPECT_EQ(gMap->idOrder.Count(), 2);
    EXPECT_EQ(gMap->FindById(2), nullptr);
    EXPECT_NE(gMap->FindById(4), nullptr);
    // The marked children were not updated after their parent marked them.
    EXPECT_EQ(Noted("update"), (std::vector<std::string>{"parent", "stranger", "loose"}));
}

// One object removing another that the pass has updated already (Rollo taking the merman away):
// the removed one's obstacle cells are freed and its children go with it in the same step.
TEST_F(MapObjects, AnObjectRemovedAfterItsTurnFreesItsCellsAndTakesItsChildren)
{
    // The grid has to exist before the sort below, which writes the merman's obstacle cells into
    // it.
    gPathFinder->CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, nullptr);
    ProbeObject* merman = Add("merman", 1, 0, 400, 100);
    merman->obstacleXS = merman->obstacleYS = 20;
    merman->SetFlag(Map::OBJECT_OBSTACLE, true);
    Add("icon", 2, 0, 400, 300)->parentId = 1;
    ProbeObject* rollo = Add("rollo", 3, 0, 450, 200);
    Add("loose", 4, 0, 500, 400);
    gMap->Sort(); // merman, rollo, icon, loose; marks the merman's cells
    const int column = cPathFinder::ColumnOf(400);
    const int row = cPathFinder::RowOf(100);
    ASSERT_EQ(gPathFinder->Record(column, row, 0).obstacleId, 1);
    // Only the flag is set, without a call to Remove, so freeing the cells and taking the icon
    // along is left to the map's own update.
    rollo->onUpdate = [merman] { merman->SetFlag(Map::OBJECT_REMOVED, true); };
    gMap->Update(25);
    EXPECT_EQ(Noted("deleted"), (std::vector<std::string>{"merman", "icon"}));
    EXPECT_EQ(gPathFinder->Record(column, row, 0).obstacleId, -1);
    EXPECT_EQ(gPathFinder->Record(column, row, 0).walkClass & PATH_WALK_OBSTACLE, 0);
    EXPECT_EQ(gMap->Count(), 2);
}

// The registry is handed plain observer pointers; one left behind after the delete would make the
// next event of that type call a freed object.
TEST_F(MapObjects, DeletedObjectsLeaveTheRegistry)
{
    ProbeObject* object = Add("gone", 1);
    registry.Subscribe(GameEvent::ObjectCompleted, object);
    registry.Subscribe(GameEvent::ObjectGathered, object);
    object->Remove();
    gMap->Update(25);
    EXPECT_FALSE(Subscribed(GameEvent::ObjectCompleted, object));
    EXPECT_FALSE(Subscribed(GameEvent::ObjectGathered, object));
    EXPECT_EQ(Noted("deleted"), (std::vector<std::string>{"gone"}));
}

// The pass can't work from a count taken at its start: the list grows from one object to two while
// the spawner has its turn.
TEST_F(MapObjects, AnObjectAddedDuringTheUpdateIsUpdatedInTheSamePass)
{
    ProbeObject* spawner = Add("spawner", 1);
    spawner->onUpdate = [this, spawner] {
        spawner->onUpdate = nullptr;
        Add("spawned", 2);
    };
    gMap->Update(25);
    EXPECT_EQ(Noted("update"), (std::vector<std::string>{"spawner", "spawned"}));
}

// -1 means both "no id" and "no parent". If the witch's id were used to look for children,
// "rootless" and the other parentless objects would go with her, and a removal by id could hit the
// wrong object.
TEST_F(MapObjects, ObjectsWithoutAnIdAreRemovedAloneAndThePurgeEnds)
{
    Add("keeper", 5);
    ProbeObject* witch = Add("witch", -1);
    ProbeObject* rootless = Add("rootless", 6); // parent id -1 is no parent
    Add("other", -1);
    witch->answer = true;
    gMap->Update(25);
    EXPECT_EQ(Noted("deleted"), (std::vector<std::string>{"witch"}));
    EXPECT_EQ(gMap->Count(), 3);
    EXPECT_EQ(gMap->idOrder.Count(), 3);
    EXPECT_FALSE(rootless->IsRemoved());
    EXPECT_EQ(gMap->RemoveById(-1), -1);
}

// Objects 1 and 2 name each other as parent and 3 names itself, so a walk that entered marked
// objects again would never end. DeleteWithChildren only marks: the objects can still be found
// until the purge.
TEST_F(MapObjects, ParentTagsInACycleEndTheRemoval)
{
    Add("a", 1)->parentId = 2;
    Add("b", 2)->parentId = 1;
    Add("self", 3)->parentId = 3;
    gMap->DeleteWithChildren(1);
    gMap->DeleteWithChildren(3);
    EXPECT_TRUE(gMap->FindById(1)->IsRemoved());
    EXPECT_TRUE(gMap->FindById(2)->IsRemoved());
    gMap->PurgeRemoved();
    EXPECT_EQ(gMap->Count(), 0);
}

// The answer is the place the object had in the draw order, or -1 when the id isn't there. Both
// lists close the gap, so 3 moves from index 2 to 1.
TEST_F(MapObjects, RemoveByIdAnswersTheFormerDrawIndex)
{
    Add("a", 1);
    Add("b", 2);
    Add("c", 3);
    EXPECT_EQ(gMap->RemoveById(2), 1);
    EXPECT_EQ(gMap->RemoveById(2), -1);
    EXPECT_EQ(gMap->Count(), 2);
    EXPECT_EQ(gMap->IndexOfId(3), 1);
}

TEST_F(MapObjects, UpdateAnimationsSkipRemovedObjects)
{
    AddAnimations({{"Loop", 100}});
    cObject* live = Add("live", 1);
    cObject* gone = Add("gone", 2);
    for (cObject* o : {live, gone}) {
        o->SetAnimationSlot(0, Core::gAnimationManager.Get("Loop"));
        o->SetAnimation(0, false);
    }
    gone->SetFlag(Map::OBJECT_REMOVED, true);
    // Both calls advance the animation, 40 + 30 = 70 ms, which stays below its length of 100 so
    // that the timer doesn't wrap.
    gMap->UpdateAnimations(40);
    gMap->UpdateAfterLevelEnd(30);
    EXPECT_EQ(live->anims[0].timer.value, 70);
    EXPECT_EQ(gone->anims[0].timer.value, 0);
}

TEST_F(MapObjects, DestroyDeletesEveryObjectAndClearsTheGlobals)
{
    Add("a", 1);
    Add("b", -1);
    cMap::Destroy();
    EXPECT_EQ(gMap, nullptr);
    EXPECT_EQ(gLevelArena, nullptr);
    // "b" has no id and is deleted all the same.
    EXPECT_EQ(Noted("deleted"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(MapObjects, DestroyStopsTheFireworksAtOnce)
{
    FxManager::gFireWorks = new FxManager::cFireWorks();
    FxManager::gFireWorks->Start();
    ASSERT_TRUE(FxManager::gFireWorks->IsRunning());
    cMap::Destroy();
    EXPECT_EQ(FxManager::gFireWorks->GetState(), FxManager::FireWorksState::Idle)
        << "idle, not stopping";
    // Destroy leaves the fireworks object itself alive, so the test frees it and clears the
    // global, which would otherwise dangle into later tests.
    delete FxManager::gFireWorks;
    FxManager::gFireWorks = nullptr;
}

} // namespace

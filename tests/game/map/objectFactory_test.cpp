// cObjectFactory and cChildObjectTable: the creation table's rows, arena and heap objects,
// identity and the creation log, event registration, children from the icons files.
#include "factoryTestKit.h"

#include "core/util/cAllocator.h"
#include "core/util/strHash.h"
#include "game/fx/cBubbles.h"
#include "game/fx/cCaustic.h"
#include "game/fx/cDarkness.h"
#include "game/fx/cColdEffect.h"
#include "game/fx/cDarkFog.h"
#include "game/fx/cDrumFire.h"
#include "game/fx/cEvilSmoke.h"
#include "game/fx/cFlies.h"
#include "game/fx/cFlyingMessage.h"
#include "game/fx/cFloatingIcon.h"
#include "game/fx/cHighlighter.h"
#include "game/fx/cLight.h"
#include "game/fx/cLightEffect.h"
#include "game/fx/cTorch.h"
#include "game/objects/creatures/errands/cAutumnChains.h"
#include "game/objects/creatures/builders/cCastle.h"
#include "game/objects/creatures/dragons/cDome.h"
#include "game/objects/creatures/builders/cDrums.h"
#include "game/objects/creatures/scenes/cGiant_10lvl.h"
#include "game/objects/creatures/scenes/cTroll.h"
#include "game/objects/creatures/dragons/cDragon.h"
#include "game/objects/creatures/errands/cFireBrother.h"
#include "game/fx/cMagicTree.h"
#include "game/fx/cMultiply.h"
#include "game/fx/cReflection.h"
#include "game/fx/cTentacles.h"
#include "game/fx/cTree.h"
#include "game/fx/cTrollCloud.h"
#include "game/fx/cWeather.h"
#include "game/interface/cBar.h"
#include "game/interface/cObjectHintMarker.h"
#include "game/interface/cFocusMarker.h"
#include "game/interface/cObjectInfo.h"
#include "game/interface/cUpgradeInfo.h"
#include "game/interface/cUpgradeLevel.h"
#include "game/interface/cUpgradeTrumpets.h"
#include "game/map/cBack.h"
#include "game/map/objectCreation.h"
#include "game/rules/gameEvents.h"

#include <cstdio>
#include <typeinfo>

namespace {

// Gives each test its own factory, so ids, allocator and child tables start afresh. Objects the
// factory returns belong to the test: they are either handed to Keep or deleted with
// mapDeleteObject.
class ObjectFactory : public FactoryTest {
protected:
    cObjectFactory factory;
};

struct sRowCase {
    const char* type;
    const char* subType;
    const char* className; // "" for a plain object
};

// Looks rows up without creating objects. A subtype with a row of its own gets that class, as
// bonus/wolf does, while bonus/unknown falls to the row for the type as a whole. The type has to
// match too: nosuchtype/back finds nothing although simple/back has a row.
TEST_F(ObjectFactory, CreationTableChoosesTheFirstMatchingRow)
{
    const sRowCase cases[] = {
        {"building", "Warehouse", ""}, // names are compared by case-sensitive ids
        {"building", "warehouse", "Map::cWarehouse"},
        {"bonus", "unknown", "Map::cBonus"},
        {"bonus", "wolf", "Map::cObstacleCreature"},
        {"bonus", "catapult", "Map::cCatapult"},
        {"brokenPath", "unknown", "Map::cBrokenPathPatch"},
        {"brokenPath", "barrikada3", "Map::cBarrikade"},
        {"brokenPath", "roadcrack", "Map::cBrokenPathPatch"},
        {"icon", "unknown", "Map::cIcon"},
        {"icon", "operation", "Icon::cOperationBar"},
        {"person", "Worker", "Map::cPerson"},
        {"person", "", "Map::cPerson"},
        {"person", "DaughtersSpell", "Map::cDaughtersSpell"},
        {"creature", "unknown", ""},
        {"simple", "marker", ""},
        {"simple", "back", "Map::cBack"},
        {"fx", "snow", "Fx::cSnow"},
        {"fx", "mapeffect", "Map::cEffect"},
        {"Snowball", "anything", "Map::cSnowball"},
        {"heart", "cave", "Map::cCaveWithKey"},
        {"catcher", "", "Map::cSlowDown"},
        {"firetorch", "x", "Map::cFireTorch"},
        {"lighteffect", "lamp", "Map::cLightEffect"},
        {"night", "night", "Map::cDarkFog"},
        {"nosuchtype", "back", ""},
        {"", "", ""},
    };
    for (const sRowCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.subType);
        const sCreationRow* row = mapFindCreationRow(strHashSafe(c.type), strHashSafe(c.subType));
        // A missing row counts as an empty class name, which is how the table of cases writes a
        // plain object.
        EXPECT_EQ(row ? row->className : "", std::string(c.className));
    }
}

TEST_F(ObjectFactory, ObjectsOfRowsAndOfPlainNames)
{
    Map::cObject* plain = Keep(factory.Create("building", "Warehouse"));
    // typeid compares the exact class, so a derived object would fail here, where a dynamic_cast
    // would let it pass.
    EXPECT_EQ(typeid(*plain), typeid(Map::cObject));
    Map::cObject* back = Keep(factory.Create("simple", "back"));
    EXPECT_NE(dynamic_cast<Map::cBack*>(back), nullptr);
}

TEST_F(ObjectFactory, EffectAndIconRowsMakeTheirClasses)
{
    struct sClassCase {
        const char* type;
        const char* subType;
        // A reference, because type_info can't be copied; the objects typeid refers to live until
        // the program ends.
        const std::type_info& made;
    } cases[] = {
        {"fx", "mapeffect", typeid(Map::cEffect)},
        {"fx", "evilsmoke", typeid(Map::cEvilSmoke)},
        {"fx", "drumfire", typeid(Map::cDrumFire)},
        {"trollCloud", "", typeid(Map::cTrollCloud)},
        {"coldeffect", "", typeid(Map::cColdEffect)},
        {"bubbles", "", typeid(Map::cBubbles)},
        {"simple", "multiply", typeid(Map::cMultiply)},
        {"tentacles", "", typeid(Map::cTentacles)},
        {"simple", "reflection", typeid(Map::cReflection)},
        {"MagicTree", "", typeid(Map::cMagicTree)},
        {"icon", "brokenicon", typeid(Map::cIcon)},
        {"floatingicon", "", typeid(Map::cFloatingIcon)},
        {"highlighter", "", typeid(Map::cHighlighter)},
        {"icon", "bar", typeid(Icon::cOperationBar)},
        {"icon", "operation", typeid(Icon::cOperationBar)},
        {"icon", "upgradeLevel", typeid(Icon::cUpgradeLevel)},
        {"icon", "UpgradeTrumpets", typeid(Icon::cUpgradeTrumpets)},
        {"icon", "objectHintMarker", typeid(Icon::cObjectHintMarker)},
        {"icon", "focusMarker", typeid(Icon::cFocusMarker)},
        {"icon", "upgradeHint", typeid(Icon::cUpgradeInfo)},
        {"fx", "rain", typeid(Fx::cRain)},
        {"fx", "snow", typeid(Fx::cSnow)},
        {"fx", "darkness", typeid(Fx::cDarkness)},
        {"fx", "caustic", typeid(Fx::cCaustic)},
        {"fx", "flies", typeid(Fx::cFlies)},
        {"fx", "flyingMessage", typeid(Fx::cFlyingMessage)},
        {"simple", "tree", typeid(Map::cTree)},
        {"night", "night", typeid(Map::cDarkFog)},
        {"light", "", typeid(Map::cLight)},
        {"lighteffect", "lamp", typeid(Map::cLightEffect)},
        {"torch", "torch", typeid(Map::cTorch)},
        {"firebrother", "firebrother", typeid(Map::cFireBrother)},
        {"dome", "dome", typeid(Map::cDome)},
        {"dragon", "dragon", typeid(Map::cDragon)},
        {"castle", "castle", typeid(Map::cCastle)},
        {"AutumnChains", "AutumnChains", typeid(Map::cAutumnChains)},
        {"drums", "drums", typeid(Map::cDrums)},
        {"troll", "troll", typeid(Map::cTroll)},
        {"giant_10lvl", "giant_10lvl", typeid(Map::cGiant_10lvl)},
    };
    cArenaAllocator arena;
    // With an allocator set, rows that use the arena take their memory from it, while the others
    // still use the heap. The loop needn't know which is which, as mapDeleteObject takes both.
    factory.allocator = &arena;
    for (const sClassCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.subType);
        Map::cObject* object = factory.Create(c.type, c.subType);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(typeid(*object), c.made);
        // Deleted within the loop and not handed to Keep: the arena is a local that is gone before
        // TearDown runs.
        Map::mapDeleteObject(object);
    }
}

TEST_F(ObjectFactory, BothHintIconsGetTheFactorysPanel)
{
    for (const char* subType : {"hint", "upgradeHint"}) {
        SCOPED_TRACE(subType);
        // The cast covers both subtypes, since the class made for upgradeHint is also a
        // cObjectInfo. It gives null for any other class, which the assertion below catches before
        // panel is read.
        auto* icon = dynamic_cast<Icon::cObjectInfo*>(factory.Create("icon", subType));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->panel, factory.hintInfo);
        Map::mapDeleteObject(icon);
    }
}

// Every row of the creation table makes its own class: none is left making a plain object.
TEST_F(ObjectFactory, RowsStillWithoutTheirClass)
{
    // The pending rows are printed before the check, so a failing run names the classes concerned.
    const std::vector<const sCreationRow*> pending = mapPendingCreationRows();
    std::printf("Creation rows whose class is not built yet (%zu of %zu):\n", pending.size(),
                mapCreationRows().size());
    for (const sCreationRow* row : pending)
        std::printf("  %s/%s -> %s\n", row->type, row->subType ? row->subType : "*",
                    row->className);
    EXPECT_TRUE(pending.empty());
    for (const sCreationRow& row : mapCreationRows()) {
        Map::cObject* made = factory.Create(row.type, row.subType ? row.subType : row.type);
        ASSERT_NE(made, nullptr) << row.className;
        EXPECT_NE(typeid(*made), typeid(Map::cObject)) << row.className;
        Map::mapDeleteObject(made);
    }
}

// An allocator that gives no memory, used to reach the factory's fallback for a failed allocation.
class RefusingArena : public cAllocator {
public:
    void* Alloc(int32_t) override { return nullptr; }
};

// Goes through four cases in turn: an arena row with an arena, a heap row with an arena, an arena
// row without an allocator, and an arena row whose allocator fails. The ownership flags tell where
// each object's memory came from.
TEST_F(ObjectFactory, ArenaRowsComeFromTheAllocatorOnlyWhileItIsSet)
{
    cArenaAllocator arena;
    factory.allocator = &arena;
    Map::cObject* back = factory.Create("simple", "back");
    EXPECT_FALSE(back->HasFlag(Map::OBJECT_HEAP_OWNED));
    EXPECT_TRUE(back->HasFlag(Map::OBJECT_ARENA_OWNED));
    EXPECT_GT(arena.Used(), 0);
    Map::mapDeleteObject(back); // destroyed only: the arena keeps the memory

    // Measured after the first object is deleted, so an unchanged figure later shows that the heap
    // row took nothing from the arena.
    const int used = arena.Used();
    Map::cObject* unknown = Keep(factory.Create("bonus", "unknown")); // a heap row
    EXPECT_TRUE(unknown->HasFlag(Map::OBJECT_HEAP_OWNED));
    EXPECT_EQ(arena.Used(), used);

    // Without an allocator the same row still makes its own class, only on the heap.
    factory.allocator = nullptr;
    Map::cObject* heapBack = Keep(factory.Create("simple", "back"));
    EXPECT_TRUE(heapBack->HasFlag(Map::OBJECT_HEAP_OWNED));
    EXPECT_NE(dynamic_cast<Map::cBack*>(heapBack), nullptr);

    RefusingArena failing;
    factory.allocator = &failing;
    // When the arena gives null, the factory still returns an object: a plain cObject on the heap
    // in place of cBack. It keeps the requested names, so its subType says back although its class
    // does not.
    Map::cObject* fallback = Keep(factory.Create("simple", "back"));
    EXPECT_EQ(typeid(*fallback), typeid(Map::cObject));
    EXPECT_TRUE(fallback->HasFlag(Map::OBJECT_HEAP_OWNED));
    EXPECT_STREQ(fallback->subType.c_str(), "back");
}

TEST_F(ObjectFactory, IdTypeAndSubTypeAndTheCreationLog)
{
    SetSwitches("Game_Log_On_Playback=1\n");
    OpenLog();
    // Ids are handed out one by one from nextId: barn takes 7, bare takes 8, and 9 is left for the
    // next object.
    factory.nextId = 7;
    Map::cObject* barn = Keep(factory.Create("building", "barn"));
    Map::cObject* bare = Keep(factory.Create("simple", nullptr));
    EXPECT_EQ(barn->id, 7);
    EXPECT_EQ(bare->id, 8);
    EXPECT_EQ(factory.nextId, 9);
    EXPECT_STREQ(barn->type.c_str(), "building");
    // The stored ids are signed while the hash is unsigned, so the cast keeps the comparison
    // between equal types.
    EXPECT_EQ(barn->typeId, static_cast<int32_t>(strHashSafe("building")));
    EXPECT_STREQ(barn->subType.c_str(), "barn");
    EXPECT_EQ(barn->subTypeId, static_cast<int32_t>(strHashSafe("barn")));
    // A null subtype is accepted and leaves the id at 0.
    EXPECT_EQ(bare->subTypeId, 0);
    EXPECT_NE(LogText().find("ObjectCreated. id:7 type:building subtype:barn\n"), std::string::npos);
}

TEST_F(ObjectFactory, RegistrationByTypeAndSubType)
{
    // Each case names the one event, if any, that its object should be subscribed to. The last
    // case shows that the subtype bar counts only together with the type icon.
    struct sCase {
        const char* type;
        const char* subType;
        int event; // 0: none of 83, 51, 30
    } cases[] = {{"bonusPlace", "x", GameEvent::ObjectGathered},
                 {"icon", "bar", GameEvent::TimedWorkStarted},
                 {"icon", "operation", GameEvent::TimedWorkStarted},
                 {"icon", "upgradeLevel", GameEvent::BuildingUpgraded},
                 {"icon", "hint", 0},
                 {"building", "bar", 0}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.subType);
        Map::cObject* object = Keep(factory.Create(c.type, c.subType));
        // Registration is a separate step here, made after Create has set the type and subtype it
        // depends on.
        factory.RegisterObject(object);
        // All three events are checked for each object, so a subscription to a wrong one fails as
        // well as a missing one.
        for (int event : {GameEvent::ObjectGathered, GameEvent::TimedWorkStarted,
                          GameEvent::BuildingUpgraded})
            EXPECT_EQ(Subscribed(event, object), event == c.event) << event;
    }
    gEventRegistry = nullptr;
    Map::cObject* late = Keep(factory.Create("bonusPlace", "x"));
    factory.RegisterObject(late); // no registry: nothing
    factory.RegisterObject(nullptr);
    // Put back before the teardown. The check below doesn't depend on it, as it is given the
    // fixture's own registry through Subscribed.
    gEventRegistry = &registry;
    EXPECT_FALSE(Subscribed(GameEvent::ObjectGathered, late));
}

// Adds child lists and level sections written to the work folder. Loading the child table in SetUp
// already creates template objects and uses up ids, which the tests have to allow for.
class ChildTables : public ObjectFactory {
protected:
    void SetUp() override
    {
        ObjectFactory::SetUp();
        // The parent list skips number 3, so Lost is never reached, and notalist has no isList
        // line. The list named extra is found only through the include.
        work.Write("data/kids/icons.ini", "[Include]\n0=data/kids/more.ini\n"
                                          "[parent]\nisList=1\n1=Bar\n2=Plate\n4=Lost\n"
                                          "[Bar]\ntype=icon\nsubType=bar\nx=20\ny=-90\n"
                                          "[Plate]\ntype=icon\nsubType=upgradeLevel\nx=-10\ny=-60\n"
                                          "[Lost]\ntype=icon\nsubType=hint\n"
                                          "[notalist]\n1=Bar\n");
        work.Write("data/kids/more.ini", "[extra]\nisList=1\n1=Far\n"
                                         "[Far]\ntype=icon\nsubType=focusMarker\ny=-5\n");
        // P1 and P2 differ only in the mirroring. P3 names its list with childsKey, and P4 has the
        // same subtype as P1 but no childScript.
        work.Write("data/level.ini",
                   "[P1]\ntype=building\nsubType=parent\nx=500\ny=300\nisFlipX=1\n"
                   "childScript=data/kids/icons.ini\n"
                   "[P2]\ntype=building\nsubType=parent\nx=500\ny=300\n"
                   "childScript=data/kids/icons.ini\n"
                   "[P3]\ntype=building\nsubType=other\nchildsKey=extra\nx=40\ny=50\n"
                   "childScript=data/kids/icons.ini\n"
                   "[P4]\ntype=building\nsubType=parent\nx=500\ny=300\n");
        // Loaded after both icons files are written, since it reads the included one as well.
        factory.LoadChildTable("data/kids/icons.ini");
    }
    void TearDown() override
    {
        // The objects must be handed over before the list is freed and before the base teardown,
        // or their pointers would be lost to the test's deletion.
        KeepList();
        list.Free();
        ObjectFactory::TearDown();
    }
    // Hands the listed objects to the test's deletion and empties the list.
    void KeepList()
    {
        for (Map::cObject* object : list)
            Keep(object);
        list.Clear();
    }
    std::vector<int> Xs() const
    {
        // The list holds the parent first and then its children in the order of their numbers. The
        // positions used here are whole, so the cast to int loses nothing.
        std::vector<int> xs;
        for (Map::cObject* object : list)
            xs.push_back(static_cast<int>(object->x));
        return xs;
    }

    gArray<Map::cObject*> list;
    // The id under which the tables are looked up: that of the file given to LoadChildTable, also
    // for lists that come from an included file.
    const uint32_t file = strHashSafe("data/kids/icons.ini");
};

TEST_F(ChildTables, ListsEndAtTheFirstMissingNumberAndFollowIncludes)
{
    EXPECT_EQ(factory.childTables.Count(file, strHashSafe("parent")), 2);
    EXPECT_EQ(factory.childTables.Count(file, strHashSafe("extra")), 1);
    EXPECT_EQ(factory.childTables.Count(file, strHashSafe("notalist")), 0);
    // The included file has no tables under its own id; its list was counted above under the file
    // that includes it.
    EXPECT_EQ(factory.childTables.Count(strHashSafe("data/kids/more.ini"), strHashSafe("extra")), 0);
    // Indexes start at 0 while the file numbers from 1, so the two children are 0 and 1. An index
    // past the end or below zero gives null.
    EXPECT_EQ(factory.childTables.Get(file, strHashSafe("parent"), 2), nullptr);
    EXPECT_EQ(factory.childTables.Get(file, strHashSafe("parent"), -1), nullptr);
    Map::cObject* bar = factory.childTables.Get(file, strHashSafe("parent"), 0);
    ASSERT_NE(bar, nullptr);
    EXPECT_STREQ(bar->subType.c_str(), "bar");
    EXPECT_EQ(bar->x, 20.0f);
    // Templates take ids like any object.
    EXPECT_EQ(bar->id, 1);
    // Three templates were made, Bar, Plate and Far, with ids 1 to 3. Lost took none, as it lies
    // behind the gap.
    EXPECT_EQ(factory.nextId, 4);
}

TEST_F(ChildTables, ChildrenFollowTheirParentMirroredOrNot)
{
    // Loading the templates had moved nextId to 4; setting it back gives the parent id 1 and the
    // children 2 and 3.
    factory.nextId = 1;
    Map::cObject* mirrored = factory.CreateFromSection("data/level.ini", "P1", &list, gPoint{0, 0});
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], mirrored);
    // Mirroring turns the sign of a child's x: 500 - 20 = 480 and 500 + 10 = 510. The y offsets
    // are added as they are, giving 300 - 90 = 210 and 300 - 60 = 240.
    EXPECT_EQ(Xs(), (std::vector<int>{500, 480, 510}));
    EXPECT_EQ(list[1]->y, 210.0f);
    EXPECT_EQ(list[2]->y, 240.0f);
    EXPECT_EQ(mirrored->id, 1);
    // An object created straight from a section has no parent, marked by -1.
    EXPECT_EQ(mirrored->parentId, -1);
    EXPECT_EQ(list[1]->id, 2);
    EXPECT_EQ(list[2]->id, 3);
    EXPECT_EQ(list[1]->parentId, 1);
    EXPECT_EQ(list[2]->parentId, 1);
    EXPECT_TRUE(Subscribed(GameEvent::TimedWorkStarted, list[1])); // children are registered
    EXPECT_TRUE(Subscribed(GameEvent::BuildingUpgraded, list[2]));
}

TEST_F(ChildTables, UnmirroredChildrenOffsetsChildsKeyAndNoScript)
{
    Map::cObject* plain =
        factory.CreateFromSection("data/level.ini", "P2", &list, gPoint{10, 5});
    EXPECT_EQ(plain->x, 510.0f);
    EXPECT_EQ(plain->y, 305.0f);
    // The children start from the parent's shifted place, so the offset (10, 5) reaches them too:
    // 510 + 20 = 530 and 510 - 10 = 500.
    EXPECT_EQ(Xs(), (std::vector<int>{510, 530, 500}));

    // Emptying the list lets the next count cover P3 and its children alone.
    KeepList();
    factory.CreateFromSection("data/level.ini", "P3", &list, gPoint{0, 0});
    ASSERT_EQ(list.Count(), 2);
    // The subtype other has no list in the file, so the child can only come from childsKey, which
    // names extra.
    EXPECT_STREQ(list[1]->subType.c_str(), "focusMarker");
    // The parent's y of 50 and the child's -5 give 45.
    EXPECT_EQ(list[1]->y, 45.0f);

    KeepList();
    // The list for the subtype parent is already loaded, yet without a childScript in the section
    // it isn't used.
    factory.CreateFromSection("data/level.ini", "P4", &list, gPoint{0, 0});
    EXPECT_EQ(list.Count(), 1); // no childScript: no children
}

} // namespace

// Moving a subject with its children, and bonuses spawned from the bonus table at a subject.
#include "factoryTestKit.h"

#include "game/map/mapSubjectHelpers.h"
#include "game/rules/gameEvents.h"

namespace {

// Fixture that creates the map and subscribes a recorder to ObjectJoinedMap before a test places
// anything, so objects placed by SetUp or by a test are recorded too. A fixture that places
// objects itself has to clear the record afterwards.
class SubjectGroup : public FactoryTest {
protected:
    void SetUp() override
    {
        FactoryTest::SetUp();
        cMap::Create();
        registry.Subscribe(GameEvent::ObjectJoinedMap, &added);
    }
    // The id, parent and position are set before AddObject, so the object is already complete when
    // it joins the map. A parent of -1 means it has none.
    Map::cObject* Put(int id, int parent, float x, float y)
    {
        auto* object = new Map::cObject();
        object->id = id;
        object->parentId = parent;
        object->x = x;
        object->y = y;
        gMap->AddObject(object);
        return object;
    }
    // Ids of the objects added to the map since the start of the test, in order.
    std::vector<int> AddedIds() const
    {
        std::vector<int> ids;
        for (const Game::cEvent& e : added.events)
            ids.push_back(e.objectId);
        return ids;
    }

    class Recorder : public Game::cObserver {
    public:
        // Stores a copy, because the event is passed by reference and the tests read it after the
        // call has ended.
        void OnEvent(const Game::cEvent& event) override { events.push_back(event); }
        std::vector<Game::cEvent> events;
    } added;
};

// Children move by the same difference as the subject: (150.5 - 100, 80 - 100) = (50.5, -20). So
// 110, 90 becomes 160.5, 70 and 100, 130 becomes 150.5, 110. These values are exact in a float,
// which is why plain equality works.
TEST_F(SubjectGroup, ChildrenKeepTheirPlacesAroundTheMovedSubject)
{
    Map::cObject* subject = Put(5, -1, 100.0f, 100.0f);
    Map::cObject* above = Put(6, 5, 110.0f, 90.0f);
    Map::cObject* below = Put(7, 5, 100.0f, 130.0f);
    // Its parent is object 6, which does move, so this catches a move that goes down more than one
    // level.
    Map::cObject* grandchild = Put(8, 6, 40.0f, 40.0f);
    Map::cObject* stranger = Put(9, -1, 20.0f, 20.0f);

    mapMoveSubjectGroup(subject, gPointF{150.5f, 80.0f});

    EXPECT_EQ(subject->x, 150.5f);
    EXPECT_EQ(subject->y, 80.0f);
    EXPECT_EQ(above->x, 160.5f);
    EXPECT_EQ(above->y, 70.0f);
    EXPECT_EQ(below->x, 150.5f);
    EXPECT_EQ(below->y, 110.0f);
    // Only the subject's own children follow.
    EXPECT_EQ(grandchild->x, 40.0f);
    EXPECT_EQ(stranger->x, 20.0f);
    EXPECT_EQ(stranger->y, 20.0f);

    mapMoveSubjectGroup(nullptr, gPointF{1.0f, 1.0f}); // nothing happens
}

TEST_F(SubjectGroup, AnUnnumberedSubjectMovesAlone)
{
    // The subject's id of -1 equals the parentId of objects without a parent. Matching children on
    // that value alone would drag object 3 along by (10, 5), and would match the subject itself as
    // its own child.
    Map::cObject* subject = Put(-1, -1, 10.0f, 10.0f);
    Map::cObject* parentless = Put(3, -1, 30.0f, 30.0f);
    mapMoveSubjectGroup(subject, gPointF{20.0f, 15.0f});
    EXPECT_EQ(subject->x, 20.0f);
    EXPECT_EQ(subject->y, 15.0f);
    EXPECT_EQ(parentless->x, 30.0f);
    EXPECT_EQ(parentless->y, 30.0f);
}

// Adds a factory, a child table, two bonus sections and a subject with supports and a fog area.
// The subject's values differ from those in the sections, so a test can tell which source a
// spawned bonus took them from.
class SpawnBonus : public SubjectGroup {
protected:
    void SetUp() override
    {
        SubjectGroup::SetUp();
        // The [gold] list is named after the bonus's subType and leads to one child, Tag, placed
        // 50 above its parent.
        work.Write("data/bonus/kids.ini", "[gold]\nisList=1\n1=Tag\n"
                                          "[Tag]\ntype=icon\nsubType=tag\nx=0\ny=-50\n");
        work.Write("data/bonus/bonuses.ini",
                   "[GoldBag]\ntype=bonus\nsubType=gold\nlifeTime=5000\n"
                   "removeBlockName=Gate\nsupportX=9\nsupportY=9\n"
                   "childScript=data/bonus/kids.ini\n"
                   "[Plain]\ntype=bonus\nsubType=plain\n");
        gObjectFactory = new cObjectFactory();
        gObjectFactory->LoadChildTable("data/bonus/kids.ini");
        // A known next id lets a test show that a refused spawn used none up.
        gObjectFactory->nextId = 40;
        subject = Put(5, -1, 300.0f, 200.0f);
        subject->supports[0] = gPoint{1, 2};
        subject->supports[1] = gPoint{3, 4};
        subject->supports[2] = gPoint{5, 6};
        subject->SetFlag(Map::OBJECT_FOG_AREA, true);
        subject->fogAreaDeltaX = 7;
        subject->fogAreaDeltaY = -8;
        subject->fogAreaRadius = 120;
        subject->fogAreaRadius2 = 90;
        // Placing the subject was recorded as well; clearing leaves only what the spawn adds.
        added.events.clear();
    }

    Map::cObject* subject = nullptr;
};

TEST_F(SpawnBonus, TheBonusTakesTheSubjectsSupportsAndFogAreaAndJoinsFirst)
{
    const int32_t id = mapSpawnBonus("GoldBag", gPoint{320, 210}, subject);

    Map::cObject* bonus = gMap->FindById(id);
    ASSERT_NE(bonus, nullptr);
    EXPECT_STREQ(bonus->subType.c_str(), "gold");
    EXPECT_EQ(bonus->x, 320.0f);
    EXPECT_EQ(bonus->y, 210.0f);
    // The section says 9, 9 for the supports, so equality here means the subject's offsets
    // replaced the section's.
    for (int i = 0; i < Map::kObjectSupports; ++i) {
        EXPECT_EQ(bonus->GetSupportOffset(i).x, subject->GetSupportOffset(i).x) << i;
        EXPECT_EQ(bonus->GetSupportOffset(i).y, subject->GetSupportOffset(i).y) << i;
    }
    EXPECT_TRUE(bonus->HasFlag(Map::OBJECT_FOG_AREA));
    EXPECT_EQ(bonus->fogAreaDeltaX, 7);
    EXPECT_EQ(bonus->fogAreaDeltaY, -8);
    EXPECT_EQ(bonus->fogAreaRadius, 120);
    EXPECT_EQ(bonus->fogAreaRadius2, 90);

    // The bonus joins first, then its child; both were told the level is loaded (the bonus's
    // remove-block name subscribes it).
    ASSERT_EQ(AddedIds().size(), 2u);
    EXPECT_EQ(AddedIds()[0], id);
    Map::cObject* tag = gMap->FindById(AddedIds()[1]);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->parentId, id);
    // The child is placed from the bonus's final position: 210 - 50 = 160.
    EXPECT_EQ(tag->y, 160.0f);
    EXPECT_TRUE(Subscribed(GameEvent::ObjectCompleted, bonus));
}

// With a null subject nothing is copied over, so the supports stay at the section's 9, 9 and no
// fog area flag is set.
TEST_F(SpawnBonus, WithoutASubjectTheSectionsOwnKeysStay)
{
    const int32_t id = mapSpawnBonus("GoldBag", gPoint{50, 60}, nullptr);
    Map::cObject* bonus = gMap->FindById(id);
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->GetSupportOffset(0).x, 9);
    EXPECT_EQ(bonus->GetSupportOffset(0).y, 9);
    EXPECT_FALSE(bonus->HasFlag(Map::OBJECT_FOG_AREA));
    EXPECT_EQ(bonus->x, 50.0f);
}

// An empty or null section name answers -1, while a missing factory or map answers 0. In each case
// the call ends before an object is made or an id is taken.
TEST_F(SpawnBonus, AnswersForMissingPieces)
{
    EXPECT_EQ(mapSpawnBonus("", gPoint{1, 1}, subject), -1);
    EXPECT_EQ(mapSpawnBonus(nullptr, gPoint{1, 1}, subject), -1);

    // The global is kept aside and put back, since the checks at the end still read the factory.
    cObjectFactory* factory = gObjectFactory;
    gObjectFactory = nullptr;
    EXPECT_EQ(mapSpawnBonus("Plain", gPoint{1, 1}, subject), 0);
    gObjectFactory = factory;

    cMap* map = gMap;
    gMap = nullptr;
    EXPECT_EQ(mapSpawnBonus("Plain", gPoint{1, 1}, subject), 0);
    gMap = map;
    EXPECT_TRUE(added.events.empty());
    EXPECT_EQ(gObjectFactory->nextId, 40); // nothing was made
}

} // namespace

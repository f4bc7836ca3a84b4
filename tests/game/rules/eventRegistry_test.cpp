// Game events: subscription, synchronous nested delivery, the observer base and its children,
// removal of an object's every subscription, and the rule "no level, no event".
#include "core/util/dbgLog.h"
#include "rulesTestKit.h"

#include <cstddef>
#include <memory>

namespace {

using Game::cEvent;
using Game::cEventRegistry;

// Fixture whose observers write what they hear into one shared journal, as name, type and, when it
// is not 0, a dot and param0: "a5.1" is observer a hearing type 5 with param0 1. Comparing the
// journal therefore checks both who was called and in which order.
class EventRegistryTest : public RulesTest {
public:
    // An observer living until the end of the test (the delivery cases make theirs too).
    JournalObserver* Make(const char* name)
    {
        // The vector owns the observers through pointers. When it grows, only the pointers move,
        // so the raw addresses handed out and kept in registries stay valid.
        observers.push_back(std::make_unique<JournalObserver>(&journal, name));
        return observers.back().get();
    }

protected:
    // Opens the game log with Game_Log_On_Playback on; CloseLog returns its text.
    void OpenLog()
    {
        SetSwitches("Game_Log_On_Playback=1\n");
        dbgLogOpen("log.txt");
        dbgLogEnable();
    }
    std::string CloseLog()
    {
        dbgLogClose();
        return work.Read("log.txt");
    }
    void TearDown() override
    {
        // Closes the log for a test that stopped before CloseLog. After a normal CloseLog this is
        // a second close, which must do no harm.
        dbgLogClose();
        RulesTest::TearDown();
    }
    std::vector<std::unique_ptr<JournalObserver>> observers;
};

// Each case fills a registry of its own, posts one event and compares the whole journal, so a
// missing, extra or misplaced call fails alike.
TEST_F(EventRegistryTest, Delivery)
{
    struct Case {
        const char* what;
        std::function<void(EventRegistryTest&, cEventRegistry&)> setUp;
        int type;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"subscription order is delivery order",
         [](EventRegistryTest& t, cEventRegistry& r) {
             for (const char* name : {"b", "a", "c"})
                 r.Subscribe(5, t.Make(name));
         },
         5,
         {"b5", "a5", "c5"}},
        {"a handler posting the same type nests: the inner delivery runs through the list first",
         [](EventRegistryTest& t, cEventRegistry& r) {
             JournalObserver* a = t.Make("a");
             a->action = [](const cEvent& e) {
                 // Only the outer event, with param0 0, posts again; without this test the handler
                 // would recurse without end. The order is a5, then the inner a5.1 and b5.1, and
                 // only then b5 for the outer event.
                 if (e.param0 == 0)
                     gamePostEvent(GameEvent::TaskRowsLayout,
                                   [](cEvent& inner) { inner.param0 = 1; });
             };
             r.Subscribe(5, a);
             r.Subscribe(5, t.Make("b"));
         },
         5,
         {"a5", "a5.1", "b5.1", "b5"}},
        {"an observer subscribed by a handler to the type being delivered hears that event",
         [](EventRegistryTest& t, cEventRegistry& r) {
             JournalObserver* a = t.Make("a");
             JournalObserver* late = t.Make("late");
             // The list grows while it is being walked, so delivery must notice entries appended
             // during the walk and must survive the list moving its storage.
             a->action = [&r, late](const cEvent&) { r.Subscribe(5, late); };
             r.Subscribe(5, a);
         },
         5,
         {"a5", "late5"}},
        {"an observer subscribed twice hears each event twice",
         [](EventRegistryTest& t, cEventRegistry& r) {
             JournalObserver* a = t.Make("a");
             r.Subscribe(27, a);
             r.Subscribe(27, t.Make("b"));
             r.Subscribe(27, a);
         },
         27,
         {"a27", "b27", "a27"}},
        {"other types are not heard",
         [](EventRegistryTest& t, cEventRegistry& r) { r.Subscribe(6, t.Make("a")); },
         5,
         {}},
        {"type 258 reaches nobody",
         [](EventRegistryTest& t, cEventRegistry& r) {
             // The observers at 257 and -1 would show up in the journal if the type out of range
             // were mapped onto another list.
             r.Subscribe(257, t.Make("a"));
             r.Subscribe(258, t.Make("b"));
             r.Subscribe(-1, t.Make("c"));
         },
         258,
         {}},
        {"a list grows past its ten reserved places",
         [](EventRegistryTest& t, cEventRegistry& r) {
             // Eleven names, one more than the reserved ten. Each entry is the name followed by
             // type 2, so the last one, "102", is observer 10.
             for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})
                 r.Subscribe(2, t.Make(name));
         },
         2,
         {"02", "12", "22", "32", "42", "52", "62", "72", "82", "92", "102"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEventRegistry level;
        gEventRegistry = &level;
        // The previous case's registry has already been destroyed, so no list still points at the
        // observers freed here.
        observers.clear();
        journal.clear();
        c.setUp(*this, level);
        gamePostEvent(c.type);
        EXPECT_EQ(journal, c.heard);
        // The registry is local to this pass of the loop; the global must be cleared before it
        // goes out of scope.
        gEventRegistry = nullptr;
    }
}

// With no registry the event is not even built: the filler is not called, so a filler must not
// carry side effects that the caller relies on.
TEST_F(EventRegistryTest, NoRegistryBuildsAndDeliversNothing)
{
    registry.Subscribe(79, Make("a"));
    gEventRegistry = nullptr;
    bool filled = false;
    gamePostEvent(GameEvent::ResourcesAdded, [&filled](cEvent&) { filled = true; });
    gamePostEvent(GameEvent::ResourcesAdded);
    EXPECT_FALSE(filled);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventRegistryTest, EventRecordStartsEmpty)
{
    const cEvent e(42);
    EXPECT_EQ(e.type, 42);
    EXPECT_EQ(e.objectId, -1);
    EXPECT_EQ(e.objectId2, -1);
    EXPECT_EQ(e.objectId3, -1);
    // 4 lies just past the resource kinds 0..3 and so stands for no kind; 0 would name a real one.
    EXPECT_EQ(e.resourceKind, 4);
    for (int32_t value : {e.nameId, e.value1, e.typeId, e.subTypeId, e.x, e.y, e.value6, e.value7,
                          e.amount, e.param0, e.param1, e.param2, e.param3, e.param4})
        EXPECT_EQ(value, 0);
    // The fields' order is the record's contract (19 int32 values).
    EXPECT_EQ(offsetof(cEvent, nameId), 4 * sizeof(int32_t));
    EXPECT_EQ(offsetof(cEvent, resourceKind), 12 * sizeof(int32_t));
    // The last of the 19 values: index 18, at byte 72 of a 76-byte record.
    EXPECT_EQ(offsetof(cEvent, param4), 18 * sizeof(int32_t));
}

TEST_F(EventRegistryTest, EveryListHasRoomForTen)
{
    for (int type = 0; type < GameEvent::Count; ++type) {
        ASSERT_NE(registry.List(type), nullptr);
        EXPECT_EQ(registry.List(type)->Capacity(), 10) << type;
        EXPECT_EQ(registry.List(type)->Count(), 0) << type;
    }
    // Types outside the range give null instead of a list, so callers with an unchecked type must
    // test the result.
    EXPECT_EQ(registry.List(GameEvent::Count), nullptr);
    EXPECT_EQ(registry.List(-1), nullptr);
}

// A map object that subscribes itself to 27 and also carries a remove-block name is in the
// list of 27 twice; the map unsubscribes it before deleting it. Every entry must go, or the
// next GameEvent::ObjectCompleted reaches freed memory.
TEST_F(EventRegistryTest, UnsubscribeLeavesNoEntryOfADeletedObject)
{
    auto object = std::make_unique<JournalObserver>(&journal, "object");
    JournalObserver* other = Make("other");
    registry.Subscribe(27, object.get()); // its own number
    registry.Subscribe(27, other);
    registry.Subscribe(83, object.get());
    registry.Subscribe(27, object.get()); // its remove-block name
    registry.Subscribe(108, object.get());
    gamePostEvent(GameEvent::ObjectCompleted);
    // The object holds the first and third entries of the list of 27, so one event calls it twice,
    // around the other observer.
    EXPECT_EQ(journal, (std::vector<std::string>{"object27", "other27", "object27"}));

    // The order matters: the registry holds bare pointers, so every entry has to go while the
    // object still exists.
    registry.Unsubscribe(object.get());
    object.reset();
    // An empty list passes this loop without a single check, which is why counts are compared as
    // well.
    for (int type : {27, 83, 108})
        for (Game::cObserver* entry : *registry.List(type))
            EXPECT_EQ(entry, other) << "type " << type;
    EXPECT_EQ(registry.List(27)->Count(), 1);
    EXPECT_EQ(registry.List(83)->Count(), 0);

    journal.clear();
    for (int type : {27, 83, 108})
        gamePostEvent(type);
    EXPECT_EQ(journal, (std::vector<std::string>{"other27"}));
    // Null is accepted and removes nothing; the entry of the other observer goes only with the
    // next call.
    registry.Unsubscribe(nullptr);
    registry.Unsubscribe(other);
    EXPECT_EQ(registry.List(27)->Count(), 0);
}

// The list of 30 starts as a, b, a and becomes b, a after one removal; the entry of a under 31 is
// untouched. The three calls that follow, with null, a type out of range and a type without the
// observer, must change nothing.
TEST_F(EventRegistryTest, UnsubscribeFromTypeRemovesTheFirstOccurrenceOnly)
{
    JournalObserver* a = Make("a");
    JournalObserver* b = Make("b");
    registry.Subscribe(30, a);
    registry.Subscribe(30, b);
    registry.Subscribe(30, a);
    registry.Subscribe(31, a);
    registry.UnsubscribeFromType(30, a);
    registry.UnsubscribeFromType(30, nullptr);
    registry.UnsubscribeFromType(258, a);
    registry.UnsubscribeFromType(32, a); // not subscribed there
    gamePostEvent(GameEvent::BuildingUpgraded);
    gamePostEvent(GameEvent::BuildingBuilt);
    EXPECT_EQ(journal, (std::vector<std::string>{"b30", "a30", "a31"}));
    // A null observer is not stored, so the count stays at the two left above.
    registry.Subscribe(30, nullptr);
    EXPECT_EQ(registry.List(30)->Count(), 2);
}

TEST_F(EventRegistryTest, ObserverPassesEventsToItsChildren)
{
    Game::cObserver parent; // the base alone: passes every event on
    // Made first, so it takes observers[0]. The child c0 is then observers[1], the one that gets
    // the action below; changing the order of creation would break that index.
    JournalObserver* late = Make("late");
    for (const char* name : {"c0", "c1", "c2", "c3", "c4", "c5"}) // past the five inline places
        parent.AddChild(Make(name));
    parent.AddChild(nullptr);
    EXPECT_EQ(parent.ChildCount(), 6);
    // A child added while the children hear an event hears it too.
    observers[1]->action = [&parent, late](const cEvent&) { parent.AddChild(late); };
    registry.Subscribe(62, &parent);
    // Only the parent is subscribed. The children get the same event from it, param0 included,
    // which gives the ".3" in each entry.
    gamePostEvent(GameEvent::PersonStartsWalk, [](cEvent& e) { e.param0 = 3; });
    EXPECT_EQ(journal, (std::vector<std::string>{"c062.3", "c162.3", "c262.3", "c362.3", "c462.3",
                                                 "c562.3", "late62.3"}));
}

TEST_F(EventRegistryTest, PlaybackLogNamesEveryEventAndEveryObserverCall)
{
    JournalObserver* a = Make("a");
    registry.Subscribe(5, a);
    OpenLog();
    gamePostEvent(GameEvent::TaskRowsLayout);
    // Types that reach no list are still logged as posted, but have no [OnEvent] line since no
    // observer is called.
    gamePostEvent(258);
    gamePostEvent(1000);
    EXPECT_EQ(CloseLog(), "[Event] 5\n[OnEvent] 5\n[Event] 258\n[Event] 1000\n");
    EXPECT_EQ(journal, (std::vector<std::string>{"a5"}));

    // The log is opened and enabled as before, so the empty file can only be due to the switch.
    SetSwitches("");
    dbgLogOpen("quiet.txt");
    dbgLogEnable();
    gamePostEvent(GameEvent::TaskRowsLayout);
    dbgLogClose();
    EXPECT_EQ(work.Read("quiet.txt"), "") << "nothing is logged with the switch off";
}

} // namespace

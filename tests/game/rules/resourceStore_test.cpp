// The resource store: caps from the balance record, the events of every change, spending, the
// extra capacity and Game_Many_Resources.
#include "game/rules/cBalance.h"
#include "game/rules/cResourceStore.h"
#include "rulesTestKit.h"

namespace {

using Game::cEvent;
using Game::cResources;
using namespace ResourceKind;

// Writes "<type>" plus " k<kind>" when a kind is set, " n<amount>" and " p<param0>" when not 0.
class StoreListener : public Game::cObserver {
public:
    explicit StoreListener(std::vector<std::string>* journal) : m_journal(journal) {}
    void OnEvent(const cEvent& e) override
    {
        std::string line = std::to_string(e.type);
        if (e.resourceKind != None)
            line += " k" + std::to_string(e.resourceKind);
        if (e.amount)
            line += " n" + std::to_string(e.amount);
        if (e.param0)
            line += " p" + std::to_string(e.param0);
        // The position is added when either coordinate is not 0, so type 79 with kind 3, amount 10
        // and param0 1 at 7,9 becomes "79 k3 n10 p1 @7,9".
        if (e.x || e.y)
            line += " @" + std::to_string(e.x) + "," + std::to_string(e.y);
        m_journal->push_back(line);
    }

private:
    // Borrowed, not owned: the vector must outlive the listener.
    std::vector<std::string>* m_journal;
};

// Fixture that points the global balance and store at its own members, with a cap of 30 for each
// kind, and records the five resource events as text lines.
class ResourceStoreTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        for (int type :
             {GameEvent::ResourcesChanged, GameEvent::ResourcesAdded, GameEvent::ResourcesSpent,
              GameEvent::AllResourcesAtCap, GameEvent::ResourceAtCap})
            registry.Subscribe(type, &listener);
        balance.caps = cResources{{30, 30, 30, 30}};
        gBalance = &balance;
        gResourceStore = &store;
    }
    void TearDown() override
    {
        // The globals point at members of this fixture, so they are cleared before those are
        // destroyed.
        gBalance = nullptr;
        gResourceStore = nullptr;
        RulesTest::TearDown();
    }
    using Lines = std::vector<std::string>;

    StoreListener listener{&journal};
    Game::cBalance balance;
    Game::cResourceStore store;
};

// The expected order is one 120 for each of Food, Ore and Gold at its cap, then 119 if all three
// are, then 78 and 79. The 79 carries the amount asked for, not what fitted: gold 25 + 10 stops at
// 30 but reports 10. Its param0 is the gathered flag.
TEST_F(ResourceStoreTest, AddCapsAndAnnouncesEveryKindAtItsCap)
{
    struct Case {
        const char* what;
        int32_t extra; // with the balance caps of Food, Ore and Gold, 30 in all
        cResources before;
        int kind;
        int32_t amount;
        int32_t gathered;
        cResources after;
        Lines posted;
    };
    const Case cases[] = {
        {"gold fills up to its cap",
         0,
         {{0, 0, 0, 25}},
         Gold,
         10,
         1,
         {{0, 0, 0, 30}},
         {"120 k3", "78", "79 k3 n10 p1 @7,9"}},
        {"a kind already at its cap is announced too",
         0,
         {{0, 30, 0, 25}},
         Gold,
         10,
         0,
         {{0, 30, 0, 30}},
         {"120 k1", "120 k3", "78", "79 k3 n10 @7,9"}},
        {"all three at their caps add 119",
         5,
         {{0, 30, 29, 30}},
         Ore,
         1,
         1,
         {{0, 30, 30, 30}},
         {"120 k1", "120 k2", "120 k3", "119 p5", "78", "79 k2 n1 p1 @7,9"}},
        {"a Worker addition announces no cap",
         0,
         {{29, 30, 30, 30}},
         Worker,
         4,
         0,
         {{30, 30, 30, 30}},
         {"78", "79 k0 n4 @7,9"}},
        {"below the cap nothing is announced",
         0,
         {{0, 0, 0, 0}},
         Food,
         3,
         1,
         {{0, 3, 0, 0}},
         {"78", "79 k1 n3 p1 @7,9"}},
        {"a kind outside 0..3 changes nothing",
         0,
         {{1, 2, 3, 4}},
         7,
         5,
         0,
         {{1, 2, 3, 4}},
         {"78", "79 k7 n5 @7,9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        store.amounts = c.before;
        store.extraCapacity = c.extra;
        // The record's caps are lowered by the extra capacity, so the sum stays 30 in each case:
        // 25 + 5 with an extra of 5. Worker keeps a plain 30 because the extra does not apply to
        // it.
        balance.caps = cResources{{30, 30 - c.extra, 30 - c.extra, 30 - c.extra}};
        store.Add(c.kind, c.amount, c.gathered, gPoint{7, 9});
        for (int kind = 0; kind < kResourceKinds; ++kind)
            EXPECT_EQ(store.amounts[kind], c.after[kind]) << kind;
        EXPECT_EQ(journal, c.posted);
    }
}

// An extra of 10 raises Food, Ore and Gold from 30 to 40 but leaves Worker at 30.
TEST_F(ResourceStoreTest, CapsOfTheBalanceRecordAndTheExtraCapacity)
{
    store.extraCapacity = 10;
    EXPECT_EQ(store.Cap(Worker), 30);
    for (int kind : {Food, Ore, Gold})
        EXPECT_EQ(store.Cap(kind), 40);
    store.Add(Food, 100, 0);
    store.Add(Worker, 100, 0);
    EXPECT_EQ(store.amounts[Food], 40);
    EXPECT_EQ(store.amounts[Worker], 30);

    // Without a record the same additions are not cut: 40 + 1000 gives 1040 and 30 + 100 gives
    // 130. Cap then returns -1, which means no limit and must not be compared as an amount.
    gBalance = nullptr;
    store.Add(Food, 1000, 0);
    store.Add(Worker, 100, 0);
    EXPECT_EQ(store.amounts[Food], 1040) << "no balance record, no cap";
    EXPECT_EQ(store.amounts[Worker], 130);
    EXPECT_EQ(store.Cap(Food), -1);
}

// Kinds with 0 or a negative amount are skipped entirely, with no change and no event, so the -1
// for Gold takes nothing away. Each remaining kind posts its own pair of 78 and 79.
TEST_F(ResourceStoreTest, AddAmountsAddsEachPositiveKindAsNotGathered)
{
    store.AddAmounts(cResources{{2, 0, 3, -1}}, gPoint{1, 2});
    EXPECT_EQ(journal, (Lines{"78", "79 k0 n2 @1,2", "78", "79 k2 n3 @1,2"}));
    EXPECT_EQ(store.amounts[Worker], 2);
    EXPECT_EQ(store.amounts[Ore], 3);
    EXPECT_EQ(store.amounts[Gold], 0);
}

// Ore has 3 and is asked for 5: the amount stops at 0 but the event still says 5, so a listener
// cannot add up events to get the stock. Kinds with a cost of 0 post nothing.
TEST_F(ResourceStoreTest, SpendNeverGoesBelowZeroAndReportsWhatWasAsked)
{
    store.amounts = cResources{{4, 10, 3, 0}};
    store.Spend(cResources{{0, 4, 5, 0}});
    EXPECT_EQ(store.amounts[Food], 6);
    EXPECT_EQ(store.amounts[Ore], 0);
    EXPECT_EQ(store.amounts[Worker], 4);
    EXPECT_EQ(journal, (Lines{"78", "80 k1 n4 p1", "78", "80 k2 n5 p1"}));
}

TEST_F(ResourceStoreTest, ManyResourcesSpendsNothingAndExtraCapacityAdds500)
{
    SetSwitches("Game_Many_Resources=1\n");
    store.amounts = cResources{{1, 2, 3, 4}};
    store.Spend(cResources{{1, 2, 3, 4}});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(store.amounts[Gold], 4);

    // With the record in place the cap would be 30 + 10 = 40 and would hide the gift; without it
    // the full 500 shows, as in 2 + 500 = 502. Worker gets none.
    gBalance = nullptr;
    store.SetExtraCapacity(10);
    EXPECT_EQ(store.extraCapacity, 10);
    EXPECT_EQ(store.amounts[Worker], 1);
    EXPECT_EQ(store.amounts[Food], 502);
    EXPECT_EQ(store.amounts[Ore], 503);
    EXPECT_EQ(store.amounts[Gold], 504);
    EXPECT_EQ(journal, (Lines{"78", "79 k1 n500", "78", "79 k2 n500", "78", "79 k3 n500"}));

    // With the switch off only the capacity changes: no amount is added and no event posted.
    SetSwitches("");
    journal.clear();
    store.SetExtraCapacity(20);
    EXPECT_EQ(store.extraCapacity, 20);
    EXPECT_EQ(store.amounts[Food], 502);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ResourceStoreTest, NewStoreAndNoLevelRegistry)
{
    const Game::cResourceStore fresh;
    for (int kind = 0; kind < kResourceKinds; ++kind) {
        EXPECT_EQ(fresh.amounts[kind], 0);
        EXPECT_EQ(fresh.production[kind], 0);
        // Gathering starts at 1, not at 0 like the other figures.
        EXPECT_EQ(fresh.gathering[kind], 1);
    }
    EXPECT_EQ(fresh.extraCapacity, 0);

    // The arithmetic does not depend on a registry: 40 gold is cut to the cap of 30, and spending
    // 5 leaves 25, with nothing announced.
    gEventRegistry = nullptr;
    store.Add(Gold, 40, 1);
    store.Spend(cResources{{0, 0, 0, 5}});
    EXPECT_EQ(store.amounts[Gold], 25);
    EXPECT_TRUE(journal.empty());
}

} // namespace

// The main builder of level 21: refused (the giant pointed at, nothing to pay) until
// GameEvent::Giant20Dead names his target; then ordered (3, 1, 2) OperationKind::Repair; a worker's
// arrival plays slot 2, and its end posts GameEvent::MainBuilderCalls naming him before the idle
// returns.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/objects/creatures/builders/cMainBuilder21.h"

namespace {

using Map::cMainBuilder21;

// Takes the builder through a refused click, the event that frees him, and a paid order that ends
// in his call. The fixture puts a giant and a worker on the map, Builder loads him with that giant
// as target, and GiantGone posts the event he waits for. GiantGone has to come before
// OrderAndArrive, since a click before it is refused. The recorder, the store and the sound list
// are shared, and the tests read the results from them.
class MainBuilder21Test : public CreatureTest {
protected:
    void SetUp() override
    {
        // The base clears the level in its SetUp, so the giant and the worker have to be added
        // after it.
        CreatureTest::SetUp();
        // The work slot (1500 ms) is longer than the repair time (1000 ms), so the timing check
        // can tell the slot's end from the work's end.
        AddAnimations({{"MB_Idle", 800}, {"MB_Turn", 700}, {"MB_Work", 1500}});
        for (int type : {GameEvent::MainBuilderCalls, GameEvent::Giant20Dead})
            registry.Subscribe(type, &recorder);
        store.amounts = Game::cResources{{0, 10, 0, 0}};
        giant = new Map::cObject();
        giant->id = 60;
        giant->SetName("Giant20");
        gMap->AddObject(giant);
        worker = AddWorker(10, 300, 440, true); // at home: he wants workers from there
    }
    cMainBuilder21* Builder(const std::string& keys = "targetTag=Giant20\n", int id = 40)
    {
        // The extra keys go last in the text, so a test can leave out targetTag or give another
        // one.
        return Load<cMainBuilder21>("MainB21", "mainbuilder21", "mainbuilder21",
                                    "x=300\ny=400\nsupportY=40\nanim0=MB_Idle\nanim1=MB_Turn\n"
                                    "anim2=MB_Work\nPerson_Repair_Time=1000\n"
                                    "Person_Repair_Time_Food=4\n" +
                                        keys,
                                    id);
    }
    void GiantGone(const char* name)
    {
        const int32_t id = Map::mapNameId(name);
        gamePostEvent(GameEvent::Giant20Dead, [&](Game::cEvent& e) { e.nameId = id; });
    }

    Map::cObject* giant = nullptr;
};

TEST_F(MainBuilder21Test, BeforeTheGiantIsGoneAClickPointsAtItAndCostsNothing)
{
    cMainBuilder21* builder = Builder();
    EXPECT_TRUE(builder->WantsWorkerFromHome()) << "only workers out on the map";
    EXPECT_EQ(builder->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_TRUE(giant->HasFlag(Map::OBJECT_HIGHLIGHTED));
    EXPECT_EQ(builder->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 10);
    EXPECT_STREQ(builder->GetHint(), "#DRIVE_AWAY_GIANT_FIRST") << "no text: the key";
    // Filled with ones, so a Food of 0 afterwards proves that the call wrote it.
    Game::cResources cost{{1, 1, 1, 1}};
    EXPECT_TRUE(builder->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 0) << "nothing to pay";
    // Preset to a text for the same reason: a null second key must come from the call.
    const char* keys[3] = {"x", "x", "x"};
    builder->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[1], nullptr);

    // Unlit again, so that the check below shows whether the builder without a target lights the
    // giant.
    giant->SetHighlight(false);
    EXPECT_EQ(Builder("", 41)->TryStartOperation(true), Map::StartAnswer::Refused)
        << "no target: only refused";
    EXPECT_FALSE(giant->HasFlag(Map::OBJECT_HIGHLIGHTED));

    // The event carries a name id, and one that differs from the target's must leave the builder
    // refusing.
    GiantGone("Giant99");
    EXPECT_FALSE(builder->giantGone) << "another giant";
    GiantGone("Giant20");
    EXPECT_TRUE(builder->giantGone);
    EXPECT_EQ(builder->GetHint(), nullptr);
    builder->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    EXPECT_TRUE(builder->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 4);
}

TEST_F(MainBuilder21Test, TheWorkedBuilderCallsTheBuildersAfterSlotTwo)
{
    cMainBuilder21* builder = Builder();
    GiantGone("Giant20");
    // Forgets earlier sounds, so the one counted below belongs to this order.
    mapPlayedSounds().clear();
    OrderAndArrive(builder, worker);
    EXPECT_EQ(builder->operation.kind, OperationKind::Repair);
    EXPECT_EQ(builder->operation.walkAction, 3);
    EXPECT_EQ(builder->operation.workAction, 1);
    EXPECT_EQ(builder->operation.releaseMode, 2);
    // 10 Food less the repair's 4.
    EXPECT_EQ(store.amounts[ResourceKind::Food], 6);
    EXPECT_EQ(builder->stage, Map::MAINBUILDER_WORKED);
    EXPECT_EQ(builder->currentAnim, Map::MAINBUILDER_WORKED);
    EXPECT_TRUE(builder->closed);
    EXPECT_FALSE(builder->IsOperable());
    EXPECT_EQ(mapSoundCount("Mainbuilder"), 1);

    Play([&] { return builder->operation.state == Game::OperationState::Working; }, 100);
    builder->clicked = true;
    EXPECT_STREQ(builder->GetBlockedHint(), "#OBJECT_HINT_REPAIR") << "while working";
    EXPECT_TRUE(Heard(GameEvent::MainBuilderCalls).empty());
    // Slot 2 lasts 1500 ms from the arrival; the wait for the Working state above has already used
    // 25 of them.
    EXPECT_EQ(Play([&] { return !Heard(GameEvent::MainBuilderCalls).empty(); }), 1475)
        << "slot 2 from the arrival";
    ASSERT_EQ(Heard(GameEvent::MainBuilderCalls).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::MainBuilderCalls)[0].nameId, builder->nameId);
    EXPECT_EQ(builder->stage, Map::MAINBUILDER_IDLE);
    EXPECT_EQ(builder->currentAnim, Map::MAINBUILDER_IDLE);
    EXPECT_TRUE(builder->IsOperable());
}

} // namespace

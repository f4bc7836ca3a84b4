// The key cave: the gate's work, the search that follows by itself, and the lottery that places
// the key among the level's caves.
#include "game/objects/creatures/creatureTestKit.h"

#include "engine/config/iniApi.h"
#include "game/objects/creatures/quests/cCaveWithKey.h"

namespace {

// Opens caves and searches them in simulated time, and checks which cave gives up the key. A
// cave's gate is worked open first; when that work ends, the cave settles whether it holds the key
// and orders its own search, which ends in CaveKeyFound or FoundEmpty. The choice rests on the
// static sKeyCaveCount and sKeyAssigned, on the number of caves and on a random draw, so
// OpenAndSearch sets the random state right before the update that opens the cave. The order of
// openings matters, since the count carries over from cave to cave.
class KeyCaveTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        for (int type : {GameEvent::CaveKeyFound, GameEvent::FoundEmpty})
            registry.Subscribe(type, &recorder);
        gOperationsQueue = &queue;
        AddAnimations({{"Cave_Shut", 1000}, {"Cave_Open", 1000}});
        ClearLevelAndWorker();
    }
    void TearDown() override
    {
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    // The gate's work is the 5000 ms Repair, the search the 2000 ms GetResource. Support point 1
    // has y 10 against supportY 40, so a test can see the switch when the cave opens.
    Map::cCaveWithKey* Cave(const std::string& name, int x, int id)
    {
        auto* cave = Load<Map::cCaveWithKey>(
            name, "heart", "cave",
            "x=" + std::to_string(x) +
                "\ny=300\nsupportY=40\nsupport1X=0\nsupport1Y=10\nisObstacle=1\nobstacleXS=20\n"
                "obstacleYS=10\nanim0=Cave_Shut\nanim1=Cave_Open\neffect=CaveGateDust\n"
                "Person_Repair_Time=5000\nPerson_Get_Resource_Time=2000\n",
            id);
        gMap->Sort();
        return cave;
    }
    // A game-stream state whose next draw of 0..99 is above 86 (or not).
    static uint32_t StateDrawing(bool high)
    {
        // Tries seeds in turn and steps a copy of the state, so the state returned is the one
        // before the draw and the caller's next draw repeats it. The shared random state is left
        // changed.
        for (int32_t seed = 1; seed < 10000; ++seed) {
            Random::Init(seed);
            uint32_t probe = Random::gGameState;
            // Scales a step of 0..32767 to 0..99 in whole numbers: 28508 gives 86, which is not
            // above the limit, and 28509 gives 87, which is.
            const int32_t r = Random::Step(probe) * 100 / 32768;
            if ((r > 86) == high)
                return Random::gGameState;
        }
        return 0;
    }
    // The gate opened and searched with the worker; the draw, when the opening draws, comes from
    // the state given. Whether the search found the key.
    bool OpenAndSearch(Map::cCaveWithKey* cave, uint32_t drawState)
    {
        ClearWorkers();
        OrderAndArrive(cave, worker);
        Play([&] { return cave->operation.state == Game::OperationState::Finished; }, 10000);
        // The record steps to state 1 first (its kept workers' idle draws), then the lottery
        // draws from the state given in the cave's update.
        cave->operation.Update(25);
        Random::gGameState = drawState;
        cave->Update(25);
        EXPECT_EQ(cave->stage, Map::CAVE_OPEN);
        ClearWorkers();
        cave->RequestWorkers();
        worker->ResetAction();
        const size_t found = Posted({GameEvent::CaveKeyFound, GameEvent::FoundEmpty}).size();
        Play(
            [&] {
                return Posted({GameEvent::CaveKeyFound, GameEvent::FoundEmpty}).size() > found;
            },
            5000);
        // A search that times out gives false, because the count has not grown. The newest event
        // decides, since an earlier cave's CaveKeyFound may still be in the list.
        return Last(GameEvent::CaveKeyFound) &&
               Posted({GameEvent::CaveKeyFound, GameEvent::FoundEmpty}).size() > found &&
               recorder.events.back().type == GameEvent::CaveKeyFound;
    }

    Game::cOperationsQueue queue;
};

TEST_F(KeyCaveTest, TheGateOpensThenTheSearchStartsByItselfAtTheFront)
{
    Map::cCaveWithKey* cave = Cave("Cave1", 400, 50);
    Cave("Cave2", 600, 51); // still shut: the first cave stays empty
    EXPECT_TRUE(cave->IsOperable());
    queue.Add(77, false, false);
    OrderAndArrive(cave, worker);
    EXPECT_EQ(cave->operation.kind, OperationKind::Repair);
    EXPECT_EQ(cave->operation.walkAction, 2);
    EXPECT_EQ(cave->operation.workAction, 10);
    EXPECT_EQ(cave->operation.releaseMode, 1);
    EXPECT_TRUE(cave->operation.workersStay);
    ASSERT_EQ(Heard(GameEvent::TimedWorkStarted).size(), 1u);
    EXPECT_EQ(Heard(GameEvent::TimedWorkStarted)[0].objectId, cave->id);
    EXPECT_EQ(Heard(GameEvent::TimedWorkStarted)[0].objectId2, cave->id);
    EXPECT_EQ(Heard(GameEvent::TimedWorkStarted)[0].param0, 5000);

    // The gate begins to fade 650 ms before its 5000 ms work ends. The open picture is there at
    // 4350 + 375 = 4725 ms, while the stage still reads closed.
    EXPECT_EQ(Play([&] { return !cave->gateFadeTimer.IsStopped(); }, 6000), 4350);
    EXPECT_EQ(Effects("CaveGateDust").size(), 1u);
    EXPECT_EQ(Play([&] { return cave->currentAnim == 1; }, 1000), 375)
        << "400 ms; the update that started the fade counted 25 ms";
    EXPECT_EQ(cave->stage, Map::CAVE_CLOSED) << "until the gate work ends";

    Play([&] { return cave->stage == Map::CAVE_OPEN; }, 2000);
    EXPECT_EQ(cave->GetSupportOffset(0).y, 10) << "support point 0 takes support point 1";
    // With one cave of two opened the key is held back, and the search is set up as an empty one:
    // release mode 1 and no delivery, against 3 and a delivery for a keyed cave.
    EXPECT_EQ(Map::cCaveWithKey::sKeyCaveCount, 1);
    EXPECT_FALSE(cave->holdsKey);
    EXPECT_EQ(worker->state, Map::PersonState::Released);
    EXPECT_EQ(cave->operation.state, Game::OperationState::Started);
    EXPECT_EQ(cave->operation.kind, OperationKind::GetResource);
    EXPECT_EQ(cave->operation.walkAction, 2);
    EXPECT_EQ(cave->operation.workAction, 0);
    EXPECT_EQ(cave->operation.releaseMode, 1);
    EXPECT_FALSE(cave->operation.deliver);
    EXPECT_FALSE(cave->operation.workersStay);
    ASSERT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.At(0).objectId, cave->id);

    ClearWorkers();
    cave->RequestWorkers();
    worker->ResetAction();
    ASSERT_EQ(Heard(GameEvent::TimedWorkStarted).size(), 2u);
    EXPECT_EQ(Heard(GameEvent::TimedWorkStarted)[1].param0, 2000);
    EXPECT_EQ(worker->bagKind, 0) << "an empty cave: nothing carried";
    Play([&] { return !Posted({GameEvent::CaveKeyFound, GameEvent::FoundEmpty}).empty(); }, 5000);
    EXPECT_EQ(Posted({GameEvent::CaveKeyFound, GameEvent::FoundEmpty}), (std::vector<int>{137}));
    EXPECT_EQ(Last(GameEvent::FoundEmpty)->objectId, cave->id);
    EXPECT_TRUE(cave->closed);
    EXPECT_FALSE(cave->HasFlag(Map::OBJECT_CLICKABLE));
}

TEST_F(KeyCaveTest, AKeyedSearchCarriesTheKeyAndGlowsBeforeItEnds)
{
    Map::cCaveWithKey* cave = Cave("Cave1", 400, 50); // alone: it holds the key
    OrderAndArrive(cave, worker);
    Play([&] { return cave->stage == Map::CAVE_OPEN; }, 10000);
    EXPECT_TRUE(cave->holdsKey);
    EXPECT_EQ(cave->operation.releaseMode, 3);
    EXPECT_TRUE(cave->operation.deliver);
    ClearWorkers();
    cave->RequestWorkers();
    worker->ResetAction();
    // The key is in the bag on arrival, before the 2000 ms search has been played and CaveKeyFound
    // is posted.
    EXPECT_EQ(worker->bagKind, Map::mapNameId("Key"));
    EXPECT_EQ(Play([&] { return cave->glowTimer.IsStopped(); }, 3000), 1200)
        << "800 ms before the 2000 ms search ends";
    Play([&] { return !Posted({GameEvent::CaveKeyFound, GameEvent::FoundEmpty}).empty(); }, 5000);
    EXPECT_EQ(Posted({GameEvent::CaveKeyFound, GameEvent::FoundEmpty}), (std::vector<int>{136}));
}

// The rule behind the table: the first cave opened stays empty unless it is the only one; the
// second gets the key on a draw above 86 or when it is the last; otherwise the third gets it. What
// counts is the place in the opening order, not the cave's index.
TEST_F(KeyCaveTest, TheLotteryPlacesTheKeyByTheDrawAndTheOpeningOrder)
{
    const uint32_t high = StateDrawing(true);
    const uint32_t low = StateDrawing(false);
    const struct {
        const char* what;
        int caves;
        std::vector<int> order; // indexes of the caves in opening order
        bool highDraw;
        std::vector<bool> keyed; // per opening
    } cases[] = {
        {"three, high draw", 3, {0, 1, 2}, true, {false, true, false}},
        {"three, low draw", 3, {0, 1, 2}, false, {false, false, true}},
        {"three, another order", 3, {2, 0, 1}, true, {false, true, false}},
        {"three, another order, low", 3, {1, 2, 0}, false, {false, false, true}},
        {"two, low draw: the last cave", 2, {0, 1}, false, {false, true}},
        {"two, high draw", 2, {1, 0}, true, {false, true}},
        {"one: the only cave", 1, {0}, false, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLevelAndWorker();
        recorder.events.clear();
        std::vector<Map::cCaveWithKey*> caves;
        // The caves stand at x 300, 450 and 600 with ids 50, 51 and 52. The whole set is loaded
        // before the first opening, as their number decides which one is last.
        for (int i = 0; i < c.caves; ++i)
            caves.push_back(Cave("Cave" + std::to_string(i + 1), 300 + 150 * i, 50 + i));
        for (size_t n = 0; n < c.order.size(); ++n) {
            SCOPED_TRACE(n);
            Map::cCaveWithKey* cave = caves[static_cast<size_t>(c.order[n])];
            EXPECT_EQ(OpenAndSearch(cave, c.highDraw ? high : low), c.keyed[n]);
            EXPECT_EQ(cave->holdsKey, c.keyed[n]);
        }
        EXPECT_EQ(Posted({GameEvent::CaveKeyFound}).size(), 1u) << "one key";
    }
}

TEST_F(KeyCaveTest, TheGlowsPointIsSavedAndSetByTheEditor)
{
    Map::cCaveWithKey* cave =
        Load<Map::cCaveWithKey>("Cave1", "heart", "cave",
                                "x=400\ny=300\nflashX=420\nflashY=280\neffect=CaveGateDust\n", 50);
    cave->SaveToIni("data/maps/2/map.ini");
    EXPECT_EQ(iniGetInt("data/maps/2/map.ini", "Cave1", "flashX", 0), 420);
    EXPECT_EQ(iniGetInt("data/maps/2/map.ini", "Cave1", "flashY", 0), 280);
    EXPECT_STREQ(iniGetString("data/maps/2/map.ini", "Cave1", "effect", ""), "CaveGateDust");
    // The point is stored as given, (350, 250), in place of the loaded (420, 280), and the next
    // save overwrites both keys in the same file.
    cave->EditSupportPoint('1', gPoint{350, 250});
    cave->SaveToIni("data/maps/2/map.ini");
    EXPECT_EQ(iniGetInt("data/maps/2/map.ini", "Cave1", "flashX", 0), 350);
    EXPECT_EQ(iniGetInt("data/maps/2/map.ini", "Cave1", "flashY", 0), 250);
}

TEST_F(KeyCaveTest, LoadingTheLevelAgainResetsTheLottery)
{
    Map::cCaveWithKey* cave = Cave("Cave1", 400, 50);
    // Set by hand to stand for an earlier level. Both are static and outlive the caves, so without
    // the reset the new level would start counting at 2.
    Map::cCaveWithKey::sKeyCaveCount = 2;
    Map::cCaveWithKey::sKeyAssigned = true;
    cave->OnLevelLoaded();
    EXPECT_EQ(Map::cCaveWithKey::sKeyCaveCount, 0);
    EXPECT_FALSE(Map::cCaveWithKey::sKeyAssigned);

    // The draw at the second cave is logged.
    Cave("Cave2", 600, 51);
    Cave("Cave3", 800, 52);
    // The draw belongs to the second opening of three, so the first cave has to be opened before
    // the logged part begins.
    OpenAndSearch(cave, StateDrawing(true));
    auto* second = dynamic_cast<Map::cCaveWithKey*>(gMap->FindById(51));
    const std::vector<std::string> draws =
        LoggedDraws([&] { OpenAndSearch(second, StateDrawing(true)); });
    EXPECT_EQ(std::count(draws.begin(), draws.end(), "get"), 1);
}

} // namespace

// The bats: the 100 ms delay after an event naming their target, the flight of slot 0's length
// and the removal, the events and names that do nothing (bats without a target never show), a
// shown swarm after the level's end. The gophers: popping out, the click, the turn passed on by
// a draw of the game stream among the others in reverse order, the inactive and the only gopher.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/util/Random.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/wild/cBats.h"
#include "game/objects/creatures/wild/cGopher.h"
#include "game/rules/cEventRegistry.h"

#include <set>

namespace {

// Checks two small creatures that run on timers and animation lengths. A swarm of bats waits
// hidden until an event carries its target's name id, shows after a delay, flies for one animation
// and leaves the map. Gophers hand a turn around: knocking the active one down starts its last
// animation, at whose end a random draw picks the next. Bats advance through the map's Update,
// gophers through UpdateAnimations, so the tests step them differently.
class BatsTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        AddAnimations({{"Bats_Fly", 1200}});
    }
    // The target is passed as a whole ini line, so an empty string loads a swarm with no target
    // key at all. The id is also part of the section name.
    Map::cBats* Bats(const std::string& target, int id = 20)
    {
        return Load<Map::cBats>("Bats" + std::to_string(id), "bats", "",
                                "x=500\ny=300\nanim0=Bats_Fly\n" + target, id);
    }
    // The event as an object of that section name would post it.
    static void Post(int type, const char* section)
    {
        gamePostEvent(type, [section](Game::cEvent& e) { e.nameId = Map::mapNameId(section); });
    }
    // Only addresses are compared and the object is never read, so a swarm that the map has
    // already removed can still be asked about.
    static bool OnMap(const Map::cObject* object)
    {
        for (int i = 0; i < gMap->Count(); ++i)
            if (gMap->At(i) == object)
                return true;
        return false;
    }
};

TEST_F(BatsTest, TheyShowAHundredMsAfterTheirTargetsEventAndLeaveAfterTheirFlight)
{
    // Any one of the three event types is enough. Each round loads a swarm with its own id (47,
    // 103 and 128), and the last one has left the map by then.
    for (const int type : {27, 83, 108}) {
        SCOPED_TRACE(type);
        Map::cBats* bats = Bats("target=Gold1\n", 20 + type);
        EXPECT_FALSE(bats->HasFlag(Map::OBJECT_CLICKABLE));
        EXPECT_STREQ(bats->GetTarget(), "Gold1");
        EXPECT_FALSE(bats->shown);
        gMap->Update(25);
        // The animation is moved away from its start, so that the later check for 0 proves that
        // showing the swarm rewinds it.
        bats->anims[0].timer.value = 700; // somewhere in its loop
        Post(type, "Gold1");
        // Three updates bring the delay to 75 ms with the swarm still hidden; the fourth reaches
        // 100 ms and shows it.
        for (int ms = 25; ms < 100; ms += 25) {
            gMap->Update(25);
            EXPECT_FALSE(bats->shown) << ms;
        }
        gMap->Update(25);
        EXPECT_TRUE(bats->shown) << "100 ms after the event";
        EXPECT_EQ(bats->currentAnim, 0);
        EXPECT_EQ(bats->anims[0].timer.value, 0) << "from its start";
        EXPECT_EQ(bats->flight.period, 1200);
        // The flight counts from the moment of showing: 47 updates make 1175 ms with the swarm on
        // the map, and the 48th completes 1200 ms and removes it.
        for (int ms = 25; ms < 1200; ms += 25) {
            gMap->Update(25);
            ASSERT_TRUE(OnMap(bats)) << ms;
        }
        gMap->Update(25);
        EXPECT_FALSE(OnMap(bats)) << "gone after the flight";
    }
}

TEST_F(BatsTest, OtherEventsAndNamesAndBatsWithoutATargetNeverShow)
{
    Map::cBats* named = Bats("target=Gold1\n", 20);
    Map::cBats* nameless = Bats("", 21);
    EXPECT_STREQ(nameless->GetTarget(), "");
    const struct {
        int type;
        const char* section; // "" posts name id 0
    } cases[] = {{27, "Gold2"}, {31, "Gold1"}, {63, "Gold1"}, {27, ""}, {83, ""}, {108, ""}};
    // The cases fail in different ways: a right type with another name, a right name with another
    // type, and name id 0, which must not match the swarm whose target is empty.
    for (const auto& c : cases)
        Post(c.type, c.section);
    // A full second is ten times the start delay, so a swarm set off by mistake would have shown
    // by now.
    for (int ms = 0; ms < 1000; ms += 25)
        gMap->Update(25);
    EXPECT_FALSE(named->shown);
    EXPECT_FALSE(nameless->shown) << "an empty target names nothing";
    EXPECT_TRUE(named->startDelay.IsStopped());
    EXPECT_TRUE(nameless->startDelay.IsStopped());
    // The target is plain text, cut to 99 characters.
    nameless->SetTarget(("%d" + std::string(150, 't')).c_str());
    // The text passed in has 2 + 150 = 152 characters, of which 99 are kept.
    EXPECT_EQ(std::string(nameless->GetTarget()).size(), 99u);
}

TEST_F(BatsTest, ASwarmWithoutATargetIsLoggedOnceAtLink)
{
    // The log is open only while the two swarms load, and is closed before it is read back. Only
    // the swarm without a target may leave a [Bats] line, so exactly one is expected.
    const std::vector<std::string> lines = [&] {
        dbgLogOpen("log.txt");
        dbgLogEnable();
        Bats("", 20);
        Bats("target=Gold1\n", 21);
        dbgLogClose();
        std::vector<std::string> found;
        std::istringstream in(work.Read("log.txt"));
        for (std::string line; std::getline(in, line);)
            if (line.find("[Bats]") != std::string::npos)
                found.push_back(line);
        return found;
    }();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Bats20"), std::string::npos) << lines[0];
}

TEST_F(BatsTest, AShownSwarmStaysAfterTheLevelsEnd)
{
    Map::cBats* bats = Bats("target=Gold1\n");
    Post(GameEvent::ObjectGathered, "Gold1");
    for (int ms = 0; ms < 100; ms += 25)
        gMap->Update(25);
    ASSERT_TRUE(bats->shown);
    // 5000 ms is more than four times the flight of 1200 ms, yet the swarm stays, because
    // UpdateAfterLevelEnd does not bring its flight to an end.
    for (int ms = 0; ms < 5000; ms += 25)
        gMap->UpdateAfterLevelEnd(25);
    EXPECT_TRUE(OnMap(bats));
    EXPECT_TRUE(bats->shown);
}

// The four animations stand for the gopher's phases, and their lengths set the times in the tests:
// 400 ms to pop out and 500 ms for the knock.
class GopherTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        AddAnimations({{"Gopher_Hole", 1000},
                       {"Gopher_Up", 400},
                       {"Gopher_Wait", 800},
                       {"Gopher_Hit", 500}});
        // A fixed seed makes the draws the same on every run, which the check for at least two
        // different gophers relies on.
        Random::Init(77);
    }
    Map::cGopher* Gopher(int id, bool active, const std::string& more = "")
    {
        return Load<Map::cGopher>("Gopher" + std::to_string(id), "gopher", "",
                                  "x=" + std::to_string(100 * id) +
                                      "\ny=500\nboundXS=20\nboundYS=20\nanim0=Gopher_Hole\n"
                                      "anim1=Gopher_Up\nanim2=Gopher_Wait\nanim3=Gopher_Hit\n"
                                      "isActive=" +
                                      (active ? "1\n" : "0\n") + more,
                                  id);
    }
    // Only the animation pass is run, which is enough to carry a gopher through its phases. Times
    // should be multiples of 25, as a remainder is rounded up to a whole step.
    static void Animate(int ms)
    {
        for (int t = 0; t < ms; t += 25)
            gMap->UpdateAnimations(25);
    }
};

TEST_F(GopherTest, AnActiveGopherPopsOutAndWaitsOutside)
{
    Map::cGopher* gopher = Gopher(1, true, "scale=0\nflipX=1\n");
    EXPECT_TRUE(gopher->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_FLOAT_EQ(gopher->objectScale, 1.0f) << "scale 0 means 1";
    EXPECT_TRUE(gopher->isFlipX);
    EXPECT_TRUE(gopher->isActive);
    EXPECT_EQ(gopher->currentAnim, Map::GOPHER_SLOT_POPPING);
    EXPECT_EQ(gopher->phaseTimer.period, 400);
    // The popping animation lasts 400 ms: at 375 ms it still runs, and the next 25 ms bring the
    // gopher out.
    Animate(375);
    EXPECT_EQ(gopher->currentAnim, Map::GOPHER_SLOT_POPPING);
    Animate(25);
    EXPECT_EQ(gopher->currentAnim, Map::GOPHER_SLOT_OUT);
    EXPECT_TRUE(gopher->phaseTimer.IsStopped()) << "it waits without a timer";
    // Being out has no time limit: without a click the gopher is still there long after the 800 ms
    // of its waiting animation.
    Animate(5000);
    EXPECT_EQ(gopher->currentAnim, Map::GOPHER_SLOT_OUT);
    EXPECT_FALSE(gopher->Update(25));

    Map::cGopher* inactive = Gopher(2, false, "scale=1.5\n");
    EXPECT_FALSE(inactive->isActive);
    EXPECT_EQ(inactive->currentAnim, Map::GOPHER_SLOT_HOLE);
    EXPECT_FLOAT_EQ(inactive->objectScale, 1.5f);
    EXPECT_FALSE(inactive->OnClick(true));
    EXPECT_EQ(inactive->currentAnim, Map::GOPHER_SLOT_HOLE) << "a click on it does nothing";
    EXPECT_TRUE(inactive->phaseTimer.IsStopped());
}

TEST_F(GopherTest, AKnockedGopherPassesTheTurnByADrawAmongTheOthers)
{
    std::vector<Map::cGopher*> all = {Gopher(1, true), Gopher(2, false), Gopher(3, false),
                                      Gopher(4, false)};
    Animate(400);
    // The gopher that a draw of r would choose: the others in reverse draw order, n × r / 32768.
    auto expected = [&](Map::cGopher* knocked) {
        std::vector<Map::cGopher*> others;
        // Each gopher found is inserted at the front, which turns the map's order around. With
        // gophers 1 to 4 in that order and 1 knocked, the list is 4, 3, 2.
        for (int i = 0; i < gMap->Count(); ++i)
            if (auto* g = dynamic_cast<Map::cGopher*>(gMap->At(i)); g && g != knocked)
                others.insert(others.begin(), g);
        // The draw is made on a copy of the state, so predicting it does not use up the number
        // that the game will draw itself.
        uint32_t state = Random::gGameState;
        const int32_t r = Random::Step(state);
        // The product is scaled down to an index. With three others, a draw of 20000 gives 3 ×
        // 20000 / 32768 = 1, the second in the list.
        return others[static_cast<size_t>(static_cast<int64_t>(others.size()) * r / 32768)];
    };
    Map::cGopher* out = all[0];
    std::set<Map::cGopher*> seen;
    for (int turn = 0; turn < 8; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(out->isActive);
        EXPECT_FALSE(out->OnClick(true)) << "never queued";
        EXPECT_FALSE(out->isActive);
        EXPECT_EQ(out->currentAnim, Map::GOPHER_SLOT_KNOCKED);
        EXPECT_EQ(out->phaseTimer.period, 500);
        out->OnClick(true);
        EXPECT_EQ(out->phaseTimer.value, 0) << "a second click does nothing";
        // The turn passes in the step that completes the 500 ms of the knock. The prediction has
        // to be made just before it, while the game stream still stands where that draw will find
        // it.
        Animate(475);
        Map::cGopher* next = expected(out);
        Animate(25);
        EXPECT_EQ(out->currentAnim, Map::GOPHER_SLOT_HOLE);
        EXPECT_FALSE(out->isActive);
        ASSERT_NE(next, out);
        EXPECT_TRUE(next->isActive);
        EXPECT_EQ(next->currentAnim, Map::GOPHER_SLOT_POPPING);
        // The chosen gopher has to be fully out before the next round, which starts by knocking
        // it.
        Animate(400);
        EXPECT_EQ(next->currentAnim, Map::GOPHER_SLOT_OUT);
        seen.insert(next);
        out = next;
    }
    EXPECT_GE(seen.size(), 2u) << "the draw picks different gophers";
}

TEST_F(GopherTest, TheDrawIsLoggedOnTheGameStream)
{
    Map::cGopher* first = Gopher(1, true);
    Gopher(2, false);
    Gopher(3, false);
    Animate(400);
    // The logged span runs from the click to the end of the knock. Passing the turn costs exactly
    // one draw there, and an extra one would shift every later result on the game stream.
    const std::vector<std::string> draws = LoggedDraws([&] {
        first->OnClick(true);
        Animate(500);
    });
    EXPECT_EQ(draws, std::vector<std::string>{"get"});
}

TEST_F(GopherTest, AllInactiveShowNoneAndTheOnlyGopherNeverReturns)
{
    std::vector<Map::cGopher*> idle = {Gopher(1, false), Gopher(2, false)};
    Animate(3000);
    for (Map::cGopher* g : idle) {
        EXPECT_EQ(g->currentAnim, Map::GOPHER_SLOT_HOLE);
        EXPECT_FALSE(g->isActive);
    }
    // The two inactive gophers have to go, otherwise one of them would be chosen when the next
    // gopher is knocked.
    ClearLevel();
    Map::cGopher* only = Gopher(1, true);
    Animate(400);
    only->OnClick(true);
    Animate(500);
    EXPECT_EQ(only->currentAnim, Map::GOPHER_SLOT_HOLE);
    // With no others to draw from, the turn goes to nobody, and the knocked gopher does not get it
    // back however long the level runs.
    Animate(10000);
    EXPECT_EQ(only->currentAnim, Map::GOPHER_SLOT_HOLE) << "it never pops out again";
    EXPECT_FALSE(only->isActive);
    // After the level's end the gophers go on animating.
    only->PopOut();
    // These updates carry the gopher through its 400 ms of popping out, whereas a swarm of bats
    // stays as it is under the same calls.
    for (int ms = 0; ms < 400; ms += 25)
        gMap->UpdateAfterLevelEnd(25);
    EXPECT_EQ(only->currentAnim, Map::GOPHER_SLOT_OUT);
}

TEST_F(GopherTest, SeveralActiveGophersAreOutAtOnce)
{
    // The turn does not limit how many are active at the load: each gopher marked active pops out
    // by itself, and the inactive one stays in its hole.
    std::vector<Map::cGopher*> all = {Gopher(1, true), Gopher(2, true), Gopher(3, false)};
    Animate(400);
    EXPECT_EQ(all[0]->currentAnim, Map::GOPHER_SLOT_OUT);
    EXPECT_EQ(all[1]->currentAnim, Map::GOPHER_SLOT_OUT);
    EXPECT_EQ(all[2]->currentAnim, Map::GOPHER_SLOT_HOLE);
}

} // namespace

// Traps: the catch rule on the game stream, who is caught and in which pose, the freeing
// clicks, one roll per entry into the trap's box and the catch timeout shared by every trap.
#include "game/objects/obstacleTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/objects/bonuses/cSlowDown.h"
#include "game/rules/cBalance.h"

namespace {

using Map::cSlowDown;

// The tests drive a trap either by calling TryCatchWorker directly or by letting map time run.
// What outlives a single trap, the gBalance pointer and the static catchBlocked, is reset here so
// that one test cannot decide the outcome of the next.
class TrapTest : public ObstacleTest {
protected:
    void SetUp() override
    {
        ObstacleTest::SetUp();
        balance.catchTimeout = 10000;
        // The global points into this fixture, so TearDown has to null it before the fixture is
        // destroyed.
        gBalance = &balance;
    }
    void TearDown() override
    {
        gBalance = nullptr;
        // The flag is static: a test that ends while the catch timeout still runs would leave it
        // set, and the traps of the next test could not catch.
        cSlowDown::catchBlocked = false;
        ObstacleTest::TearDown();
    }
    // A trap of box 280 < x < 320, 280 < y < 320 with the extra keys.
    cSlowDown* Trap(const std::string& keys = "", int id = 20, int x = 300)
    {
        // The extra keys go last and need their own line ends. The box follows x, so x = 500 gives
        // 480 < x < 520. The id is part of the section name too, which keeps several traps in one
        // level apart.
        return Load<cSlowDown>(
            "Trap" + std::to_string(id), "catcher", "catcher",
            "x=" + std::to_string(x) + "\ny=300\nboundXS=20\nboundYS=20\n" + keys, id);
    }
    // A person of the kind walking right along y = 300 from x, at 0.1 px/ms.
    Map::cPerson* Walker(int id, const char* kind = "Worker", float x = 250,
                         int action = PersonAction::Move)
    {
        Map::cPerson* person = AddWorker(id, x, 300, false, kind);
        person->SetAction(action);
        // The path ends at x = 600, well beyond a trap at 300, so a walker that is not caught
        // passes right through the box. A step of 25 ms covers 2.5 px.
        person->WalkTo(Line({{static_cast<int32_t>(x), 300, 0}, {600, 300, 0}}), -1, false, 0.1f);
        return person;
    }
    // Caught at once (chance 0) and the catch animation played out.
    void CatchAndHold(cSlowDown* trap, Map::cPerson* person)
    {
        // Needs a trap with chance=0 and a clear catchBlocked, otherwise the catch is not certain.
        // A failing ASSERT leaves only this helper; the calling test goes on.
        trap->TryCatchWorker(person);
        ASSERT_EQ(trap->trapState, Map::TRAP_CATCHING);
        Play([&] { return trap->trapState == Map::TRAP_HOLDING; });
        ASSERT_EQ(trap->trapState, Map::TRAP_HOLDING);
    }

    Game::cBalance balance;
};

TEST_F(TrapTest, KeysAndEffectsOfATrap)
{
    struct Case {
        const char* keys;
        int chance;
        int clicks;
    };
    // Without keys a trap has chance 10 and 3 clicks; a click count below 1 is raised to 1.
    const Case cases[] = {
        {"", 10, 3},           {"chance=4\nclick=5\n", 4, 5},
        {"click=1\n", 10, 1},  {"click=0\n", 10, 1}, // no clicks would hold the worker for ever
        {"click=-2\n", 10, 1},
    };
    // The level is not cleared between these cases, so each trap gets its own id.
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Has to be taken before the load: it is the state the stream must show once the trap has
        // drawn exactly one number.
        const uint32_t idleDraw = AfterOneDraw();
        cSlowDown* trap = Trap(c.keys, id++);
        EXPECT_EQ(Random::gGameState, idleDraw) << "the idle timer's first period is drawn";
        EXPECT_GE(trap->idleTimer.period, 6000);
        EXPECT_LE(trap->idleTimer.period, 15000);
        EXPECT_EQ(trap->chance, c.chance);
        EXPECT_EQ(trap->clicks, c.clicks);
        EXPECT_EQ(trap->trapState, Map::TRAP_IDLE);
        ASSERT_NE(trap->effects[0], nullptr);
        ASSERT_NE(trap->effects[1], nullptr);
        EXPECT_STREQ(trap->effects[0]->GetName(), "WaterGrass");
        EXPECT_STREQ(trap->effects[1]->GetName(), "BubblesCatcher");
        EXPECT_EQ(trap->effects[0]->GetState(), FxManager::PyroState::Stopped)
            << "started only by a catch";
    }
}

// The cases fit one rule: the person is caught when r * chance / 32768 is below one half. With
// chance 10, r = 1638 gives 0.4999 and r = 1639 gives 0.5002. With chance 0 the product is 0
// whatever r is, so the catch is certain. A larger chance therefore means fewer catches.
TEST_F(TrapTest, OneDrawOfTheGameStreamDecidesTheCatch)
{
    struct Case {
        const char* name;
        int chance;
        int32_t r;
        bool caught;
    };
    const Case cases[] = {
        {"chance 10, r 1638", 10, 1638, true},
        {"chance 10, r 1639", 10, 1639, false},
        {"chance 10, r 0", 10, 0, true},
        {"chance 0 catches every entry", 0, 32767, true},
        {"chance 1 just below a half", 1, 16383, true},
        {"chance 1 just above a half", 1, 16384, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevel();
        // Events and sounds pile up over the loop, and the counts below are meant for one case.
        recorder.events.clear();
        mapPlayedSounds().clear();
        cSlowDown* trap = Trap("chance=" + std::to_string(c.chance) + "\n");
        // A case that ends in a catch leaves the flag set, which would stop the next one before
        // its roll.
        cSlowDown::catchBlocked = false;
        Map::cPerson* person = Walker(10, "Worker", 290);
        // Has to follow the loading of the trap, because that draws the idle timer's period from
        // the same stream and would use up the prepared number.
        NextGameDrawIs(c.r);
        trap->TryCatchWorker(person);
        // The prepared draw leaves r in the upper 16 bits of the state; a second draw would have
        // moved it on.
        EXPECT_EQ(Random::gGameState, static_cast<uint32_t>(c.r) << 16) << "one draw";
        if (!c.caught) {
            EXPECT_EQ(person->state, Map::PersonState::Walking);
            EXPECT_EQ(trap->trapState, Map::TRAP_IDLE);
            // A failed roll does not start the timeout, so the next person can be rolled at once.
            EXPECT_FALSE(cSlowDown::catchBlocked);
            EXPECT_TRUE(All(240).empty());
            continue;
        }
        EXPECT_EQ(person->state, Map::PersonState::Held);
        EXPECT_EQ(person->action, PersonAction::None);
        // The action is put aside, not lost: the person gets it back when the trap lets go.
        EXPECT_EQ(person->rememberedAction, PersonAction::Move);
        EXPECT_EQ(trap->heldWorkerId, 10);
        EXPECT_EQ(trap->clicksNeeded, 3);
        EXPECT_EQ(trap->trapState, Map::TRAP_CATCHING);
        EXPECT_TRUE(cSlowDown::catchBlocked);
        EXPECT_EQ(trap->catchTimeoutTimer.period, 10000);
        EXPECT_FALSE(trap->catchTimeoutTimer.IsStopped());
        EXPECT_EQ(trap->currentAnim, 0);
        // The catching phase lasts as long as its animation, since the state timer takes over that
        // period.
        EXPECT_EQ(trap->stateTimer.period, trap->anims[0].timer.period);
        EXPECT_FALSE(trap->stateTimer.IsStopped());
        const std::vector<Game::cEvent> caught = About(240, trap->id);
        ASSERT_EQ(caught.size(), 1u);
        EXPECT_EQ(caught[0].typeId, trap->typeId);
        EXPECT_EQ(caught[0].subTypeId, trap->subTypeId);
        EXPECT_EQ(caught[0].x, 300);
        EXPECT_EQ(trap->effects[0]->GetState(), FxManager::PyroState::Playing);
        EXPECT_EQ(trap->effects[1]->GetState(), FxManager::PyroState::Playing);
        EXPECT_EQ(mapSoundCount("WorkerCatched"), 1);
    }
}

TEST_F(TrapTest, WhoIsCaughtAndInWhichPose)
{
    struct Case {
        const char* kind;
        int action;
        bool caught;
        int pose; // the trap's pose before is 1
    };
    const Case cases[] = {
        {"Worker", PersonAction::Move, true, 0},
        {"Worker", PersonAction::MoveWithBag, true, 1},
        {"Warrior", PersonAction::Move, true, 2},
        {"Cracksman", PersonAction::Move, true, 1}, // keeps the trap's pose
        {"Exorcist", PersonAction::Move, false, 1},
        {"Ragnar", PersonAction::Move, false, 1},
        {"Worker", PersonAction::SuperMove, false, 1},
        {"Warrior", PersonAction::RagnarRun, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " in action " + std::to_string(c.action));
        ClearLevel();
        cSlowDown* trap = Trap("chance=0\n");
        cSlowDown::catchBlocked = false;
        // A preset that differs from the poses of a plain Worker (0) and a Warrior (2) shows who
        // changes it; a Cracksman and those who are refused leave it at 1.
        trap->pose = 1;
        Map::cPerson* person = Walker(10, c.kind, 290, c.action);
        // Taken after the trap is loaded, so that the draw of its idle timer is not counted as the
        // roll.
        const uint32_t oneDraw = AfterOneDraw();
        trap->TryCatchWorker(person);
        EXPECT_EQ(Random::gGameState, oneDraw) << "the roll is drawn whoever walks in";
        EXPECT_EQ(person->state == Map::PersonState::Held, c.caught);
        EXPECT_EQ(trap->trapState, c.caught ? Map::TRAP_CATCHING : Map::TRAP_IDLE);
        EXPECT_EQ(trap->pose, c.pose);
        if (c.caught) {
            // Each pose has four animations in a row: catching, held, struggling, letting go. Pose
            // 2 thus starts at 8, and pose 1 covers 4 to 7.
            EXPECT_EQ(trap->currentAnim, 4 * c.pose);
            EXPECT_EQ(person->rememberedAction, c.action);
        }
    }
}

// OnClick answers false throughout, whether or not the click counted, so its effect is read from
// the sounds, the animation and the trap's state.
TEST_F(TrapTest, ClicksFreeTheHeldWorker)
{
    struct Case {
        const char* keys;
        int clicks;
    };
    const Case cases[] = {
        {"chance=0\n", 3}, {"chance=0\nclick=1\n", 1}, {"chance=0\nclick=0\n", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ClearLevel();
        recorder.events.clear();
        mapPlayedSounds().clear();
        cSlowDown* trap = Trap(c.keys);
        cSlowDown::catchBlocked = false;
        EXPECT_FALSE(trap->OnClick(true)) << "nobody held: nothing";
        EXPECT_EQ(mapSoundCount("WorkerUncatch"), 0);
        Map::cPerson* person = Walker(10, "Worker", 290, PersonAction::MoveWithBag);
        CatchAndHold(trap, person);
        EXPECT_EQ(trap->currentAnim, 5) << "held, with a bag";
        // Runs through the clicks that do not yet free the worker: two of them for clicks = 3,
        // none for clicks = 1.
        for (int click = 1; click < c.clicks; ++click) {
            EXPECT_FALSE(trap->OnClick(true));
            EXPECT_EQ(mapSoundCount("WorkerUncatch"), click);
            EXPECT_EQ(trap->currentAnim, 6) << "struggling";
            EXPECT_EQ(trap->struggleTimer.period, trap->anims[6].timer.period);
            // The struggle has its own timer beside the state timer; when it stops, the held
            // animation of the pose returns.
            Play([&] { return trap->struggleTimer.IsStopped(); });
            EXPECT_EQ(trap->currentAnim, 5) << "held again after the struggle";
            EXPECT_EQ(person->state, Map::PersonState::Held);
        }
        EXPECT_TRUE(All(241).empty());
        EXPECT_FALSE(trap->OnClick(true));
        EXPECT_EQ(mapSoundCount("WorkerUncatched"), 1);
        // The freeing click plays its own sound instead of the struggle sound, so the latter stays
        // one short of the click count.
        EXPECT_EQ(mapSoundCount("WorkerUncatch"), c.clicks - 1);
        EXPECT_EQ(trap->trapState, Map::TRAP_RELEASING);
        EXPECT_EQ(trap->currentAnim, 7) << "letting go";
        EXPECT_TRUE(trap->effects[0]->IsStopped(false)) << "playing out";
        EXPECT_TRUE(trap->effects[1]->IsStopped(false));
        EXPECT_EQ(About(241, trap->id).size(), 1u);
        EXPECT_FALSE(trap->OnClick(true)) << "a further click does nothing";
        EXPECT_EQ(mapSoundCount("WorkerUncatched"), 1);
        EXPECT_EQ(About(241, trap->id).size(), 1u);
        EXPECT_EQ(person->state, Map::PersonState::Held) << "until the let-go animation ends";
        // The worker is let go by the passing of time, not by the click: both he and the trap
        // change state when animation 7 ends.
        const int ms = Play([&] { return trap->trapState == Map::TRAP_IDLE; });
        EXPECT_EQ(ms, trap->anims[7].timer.period);
        EXPECT_EQ(person->state, Map::PersonState::Walking);
        EXPECT_EQ(person->action, PersonAction::MoveWithBag) << "the bag walk resumes";
        EXPECT_EQ(trap->heldWorkerId, -1);
    }
}

// Here the map's updates find the walker, so this covers the entry into the box and not just the
// roll.
TEST_F(TrapTest, AWalkerIsRolledOncePerEntryIntoTheBox)
{
    balance.catchTimeout = 0; // every catch may be followed by the next at once
    ClearLevel();
    cSlowDown* trap = Trap("chance=0\n");
    Map::cPerson* person = Walker(10, "Worker", 250);
    Play([&] { return person->state == Map::PersonState::Held; }, 5000);
    ASSERT_EQ(person->state, Map::PersonState::Held);
    EXPECT_GT(person->x, 280.0f);
    // From 250 in steps of 2.5 px the walker stands at 280 exactly, which is still outside, and
    // then at 282.5, the first position inside.
    EXPECT_LT(person->x, 285.0f) << "caught on entering";
    // The clicks need not wait for the catch animation or for a struggle to end.
    for (int i = 0; i < 3; ++i)
        trap->OnClick(true);
    Play([&] { return trap->trapState == Map::TRAP_IDLE; });
    ASSERT_EQ(person->state, Map::PersonState::Walking);
    EXPECT_FALSE(cSlowDown::catchBlocked);
    // The freed walker is still inside the box and the timeout is over, so only the memory of this
    // entry keeps him from being rolled again.
    const uint32_t before = Random::gGameState;
    Play([&] { return person->x > 330.0f; }, 5000);
    EXPECT_EQ(person->state, Map::PersonState::Walking) << "no second catch inside the box";
    EXPECT_EQ(Random::gGameState, before) << "no second roll";
    // The mark is dropped once he has left the box, which is what allows a new roll on the way
    // back.
    EXPECT_FALSE(person->caught) << "out of the box";

    person->WalkTo(Line({{static_cast<int32_t>(person->x), 300, 0}, {200, 300, 0}}), -1, false,
                   0.1f);
    Play([&] { return person->state == Map::PersonState::Held; }, 5000);
    EXPECT_EQ(person->state, Map::PersonState::Held) << "entering again rolls again";
    EXPECT_EQ(About(240, trap->id).size(), 2u);
}

TEST_F(TrapTest, NoTrapCatchesWhileTheCatchTimeoutRuns)
{
    ClearLevel();
    cSlowDown* trap = Trap("chance=0\n");
    // Its box is 480 < x < 520, so the third worker at 490 stands in this trap and the other two
    // in the first.
    cSlowDown* other = Trap("chance=0\n", 30, 500);
    Map::cPerson* first = AddWorker(10, 290, 300);
    Map::cPerson* second = AddWorker(11, 290, 300);
    Map::cPerson* third = AddWorker(12, 490, 300);
    trap->TryCatchWorker(first);
    for (int i = 0; i < 3; ++i)
        trap->OnClick(true);
    int ms = Play([&] { return trap->trapState == Map::TRAP_IDLE; });
    ASSERT_NE(first->state, Map::PersonState::Held);
    // The condition never holds, so the limit alone ends the play. Together with the time of the
    // release this makes 9975 ms since the catch, one step short of the timeout.
    ms += Play([&] { return false; }, 10000 - 25 - ms);
    ASSERT_EQ(ms, 9975);
    const uint32_t before = Random::gGameState;
    trap->TryCatchWorker(second);
    other->TryCatchWorker(third);
    EXPECT_NE(second->state, Map::PersonState::Held);
    EXPECT_NE(third->state, Map::PersonState::Held) << "the flag is shared by every trap";
    EXPECT_EQ(Random::gGameState, before) << "nothing drawn while the timeout runs";
    Play([&] { return !cSlowDown::catchBlocked; }, 25);
    ASSERT_FALSE(cSlowDown::catchBlocked);
    // With chance=0 a roll cannot fail, so the refusals above were due to the flag alone.
    other->TryCatchWorker(third);
    EXPECT_EQ(third->state, Map::PersonState::Held) << "at tCatchTimeout after the catch";

    // Set by hand, so that the check does not depend on the catch just made.
    cSlowDown::catchBlocked = true;
    trap->OnLevelLoaded();
    EXPECT_FALSE(cSlowDown::catchBlocked) << "a level load clears the flag";
}

TEST_F(TrapTest, TheIdleTimerDrawsItsNextPeriodFromTheGameStream)
{
    cSlowDown* trap = Trap();
    // One step short of the end, so that the single update of 25 ms below completes the period.
    trap->idleTimer.value = trap->idleTimer.period - 25;
    // The highest draw gives the upper end of the range, 15000 ms. It is prepared after the load,
    // which takes a draw of its own.
    NextGameDrawIs(32767);
    gMap->Update(25);
    EXPECT_EQ(trap->idleTimer.period, 15000);
    EXPECT_EQ(trap->idleTimer.value, 0);
    EXPECT_FALSE(trap->idleTimer.IsStopped());
    EXPECT_EQ(trap->trapState, Map::TRAP_IDLE) << "nothing else follows from it";
}

} // namespace

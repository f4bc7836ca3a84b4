// Persons walking: the effective speed by kind and action, the start of a walk and its events,
// segments and turns, arrival, the walk cycle's pace, the animation keys and voice sets.
#include "personTestKit.h"

#include <cmath>

namespace {

// Sends persons along short hand-written paths and checks their speed, facing, events and
// animation timers. A walking test adds a person with AddWorker, picks the action, hands WalkTo a
// path and then runs the updates itself in 25 ms steps, so nothing moves between two checks.
// WalkTest sets the base speed and the persons' speed to 0.1 pixels per ms before each test, so
// 100 pixels take 1000 ms. Directions count clockwise in eighths: 0 is up, 2 right, 4 down, 6
// left. Posted events pile up in the recorder, where the checks read them by type.
class PersonWalk : public WalkTest {};

// The expected speeds are the person's 0.125 times a factor: 0.7 for Dragon and Aquaman (0.0875),
// 0.4 for action 30 (0.05) and 0.6 for action 32 (0.075). The action's factor replaces the kind's:
// a Dragon at action 30 gets 0.05, not 0.125 x 0.7 x 0.4 = 0.035.
TEST_F(PersonWalk, TheEffectiveSpeedDependsOnKindAndAction)
{
    SetSpeeds(0.125f, 0.125f);
    struct Case {
        const char* kind;
        int action;
        float speed; // pixels per ms
    } cases[] = {
        {"Worker", 2, 0.125f},    {"Warrior", 3, 0.125f},  {"Dragon", 2, 0.0875f},
        {"Aquaman", 2, 0.0875f},  {"Worker", 30, 0.05f},   {"Dragon", 30, 0.05f},
        {"Worker", 32, 0.075f},   {"Aquaman", 32, 0.075f},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " action " + std::to_string(c.action));
        recorder.events.clear();
        Map::cPerson* person = AddWorker(id++, 100, 100, false, c.kind);
        person->SetAction(c.action);
        person->WalkTo(Path({{100, 100, 0}, {1100, 100, 0}}), -1, false, 0.0f);
        EXPECT_FLOAT_EQ(person->follower.speed, c.speed);
        person->Update(25);
        person->Update(25);
        EXPECT_NEAR(person->x, 100.0f + 50.0f * c.speed, 1e-3);
        const std::vector<Game::cEvent> steps = Events(GameEvent::PersonWalkedStep);
        ASSERT_EQ(steps.size(), 2u);
        // The event carries the speed times 1000 before the factors: 125 for a Dragon too, though
        // it covers ground at 0.0875.
        EXPECT_EQ(steps[0].param0, 125) << "the person's own speed";
        gMap->DeleteWithChildren(person->id);
        gMap->PurgeRemoved();
    }
}

// The walk cycle is paced by the person's speed over the base speed, here 0 / 0. Rate and timer
// must stay 0 instead of turning into NaN, and the person stays Walking since it gets no nearer to
// the path's end.
TEST_F(PersonWalk, WithoutABaseSpeedPersonsStand)
{
    SetSpeeds(0.0f, 0.0f);
    Map::cPerson* person = AddWorker(10, 100, 100);
    GiveWalkAnimation(person);
    person->SetAction(2);
    person->WalkTo(Path({{100, 100, 0}, {300, 100, 0}}), -1, false, 0.0f);
    for (int i = 0; i < 10; ++i) {
        person->Update(25);
        person->UpdateAnimation(25);
    }
    EXPECT_FLOAT_EQ(person->follower.rate, 0.0f);
    EXPECT_FLOAT_EQ(person->x, 100.0f);
    EXPECT_EQ(person->state, Map::PersonState::Walking);
    EXPECT_EQ(person->Player(2, person->direction).timer.value, 0) << "no walk cycle at 0 / 0";
    EXPECT_EQ(Events(GameEvent::PersonWalkedStep).back().param0, 0);
}

TEST_F(PersonWalk, WalkToStartsTheWalkAndPostsItsEvent)
{
    Map::cPerson* person = AddWorker(10, 100, 100, false, "Dragon");
    person->walkSpeedFactor = 2.0f;
    person->WalkTo(Path({{100, 100, 0}, {100, 40, 0}}), barn->id, true, 0.0f);
    EXPECT_EQ(person->state, Map::PersonState::WalkingHome);
    EXPECT_EQ(person->target, barn->id);
    EXPECT_FLOAT_EQ(person->walkSpeedFactor, 1.0f);
    EXPECT_FLOAT_EQ(person->speed, 0.1f) << "speed 0 keeps the person's";
    EXPECT_EQ(person->direction, 0);
    // The first segment counts in full as soon as the walk starts: from y 100 to y 40 is 60, with
    // no update run yet.
    EXPECT_EQ(person->walkedDistance, 60);
    std::vector<Game::cEvent> started = Events(GameEvent::PersonStartsWalk);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].objectId, 10);
    EXPECT_EQ(started[0].typeId, Map::mapNameId("Dragon"));
    EXPECT_EQ(started[0].param0, 1);

    // A second WalkTo during a walk takes over at once with its own state and facing, and a speed
    // above 0 becomes the person's own.
    person->WalkTo(Path({{100, 100, 0}, {160, 100, 0}}), 77, false, 0.2f);
    EXPECT_EQ(person->state, Map::PersonState::Walking);
    EXPECT_FLOAT_EQ(person->speed, 0.2f);
    EXPECT_EQ(person->direction, 2);
    started = Events(GameEvent::PersonStartsWalk);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].param0, 0);
}

// The segments measure 100, 50 and 50 pixels (the last is a 30-40-50 triangle), 200 in all or 2000
// ms at 0.1. Each segment may use up to one more step at its end, which gives the upper limit of
// 2075 ms.
TEST_F(PersonWalk, APersonArrivesAtThePathsEndWithinOneStepPerSegment)
{
    Map::cPerson* person = AddWorker(10, 100, 100);
    const cPath path = Path({{100, 100, 0}, {200, 100, 0}, {200, 150, 0}, {170, 190, 0}});
    person->WalkTo(path, 55, false, 0.0f);
    EXPECT_EQ(person->walkedDistance, 100);
    std::vector<int> directions;
    const int ms = Step(person, [&] {
        if (directions.empty() || directions.back() != person->direction)
            directions.push_back(person->direction);
        return person->state == Map::PersonState::Free;
    });
    EXPECT_GE(ms, 2000) << "200 pixels at 0.1";
    EXPECT_LE(ms, 2000 + 3 * 25);
    EXPECT_EQ(directions, (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(person->walkedDistance, 200);
    EXPECT_FLOAT_EQ(person->x, 170.0f);
    EXPECT_FLOAT_EQ(person->y, 190.0f);
    const std::vector<Game::cEvent> arrived = Events(GameEvent::PersonArrived);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].objectId, 10);
    EXPECT_EQ(arrived[0].objectId2, 55);
}

// With one point there is no segment to walk or face. Arrival still waits for the next Update, so
// the caller of WalkTo does not get PersonArrived from inside its own call. The person ends on the
// point itself.
TEST_F(PersonWalk, APathOfOnePointArrivesOnTheNextUpdate)
{
    Map::cPerson* person = AddWorker(10, 100, 100);
    person->WalkTo(Path({{120, 130, 0}}), 55, false, 0.0f);
    EXPECT_EQ(person->direction, 4) << "nothing to face";
    EXPECT_TRUE(Events(GameEvent::PersonArrived).empty());
    person->Update(25);
    EXPECT_EQ(Events(GameEvent::PersonArrived).size(), 1u);
    EXPECT_EQ(person->state, Map::PersonState::Free);
    EXPECT_FLOAT_EQ(person->x, 120.0f);
}

TEST_F(PersonWalk, ATurnKeepsTheWalkCyclesFrame)
{
    Map::cPerson* person = AddWorker(10, 100, 100);
    GiveWalkAnimation(person);
    person->SetAction(2);
    person->WalkTo(Path({{100, 100, 0}, {200, 100, 0}, {200, 300, 0}}), -1, false, 0.0f);
    EXPECT_EQ(person->Player(2, 2).timer.value, 0);
    EXPECT_FALSE(person->Player(2, 2).timer.IsStopped());
    // 1000 ms to the turn: the cycle of 800 ms is at 200 ms, frame 2 of 8.
    for (int step = 0; step < 100 && person->direction == 2; ++step) {
        // The animation goes first, so the old direction's player has already counted the step in
        // which the turn comes: 40 steps give 1000 ms, and 1000 - 800 = 200.
        person->UpdateAnimation(25);
        person->Update(25);
    }
    EXPECT_EQ(person->direction, 4);
    EXPECT_EQ(person->Player(2, 2).GetFrame(), 2);
    EXPECT_EQ(person->Player(2, 4).GetFrame(), 2);
    // The turn hands over the frame, not the exact time: frame 2 starts at 2 x 800 / 8 = 200 ms,
    // and the new player begins there.
    EXPECT_EQ(person->Player(2, 4).timer.value, 200) << "the frame's start";
}

// The player's step is 25 ms times the person's speed over the base speed, times the wind's scale:
// 0.2 / 0.1 doubles it to 50, and 11.25 loses its fraction. For action 6 the speed factor changes
// it: 1 gives 25, 2 gives 50.
TEST_F(PersonWalk, TheWalkCycleKeepsPaceWithTheGroundSpeed)
{
    struct Case {
        float speed;      // of the person; the base speed is 0.1
        bool windHole;    // walking through a wind hole
        int action;
        float speedFactor;
        int advanced;     // ms of the player per 25 ms step
    } cases[] = {
        {0.15f, true, 2, 1.0f, 11}, // 25 x 1.5 x 0.3 = 11.25
        {0.2f, false, 3, 1.0f, 50},
        {0.1f, false, 2, 1.0f, 25},
        {0.1f, false, 6, 2.0f, 50},  // work at the fast-operations pace
        {0.1f, false, 6, 1.0f, 25},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        Map::cPerson* person = AddWorker(id, 300, 300);
        GiveWalkAnimation(person);
        person->speed = c.speed;
        if (c.windHole)
            AddLink<Map::cWindHole>(id + 100, "windhole", "windhole", 300, 300, 200, 200);
        person->SetAction(c.action);
        person->WalkTo(Path({{300, 300, 0}, {350, 300, 0}}), -1, false, 0.0f);
        // WalkTo resets the factor to 1, so it has to be set after the call.
        person->walkSpeedFactor = c.speedFactor;
        person->Update(25); // enters the wind
        EXPECT_FLOAT_EQ(person->speedScale, c.windHole ? 0.3f : 1.0f);
        Core::cAnimationPlayer& player = person->Player(c.action, person->direction);
        // GiveWalkAnimation fills the players of the two walking actions, not the one of action 6,
        // so the timer is set running by hand for all cases.
        player.timer.flags &= static_cast<uint8_t>(~Core::TIMER_STOPPED);
        const int before = player.timer.value;
        person->UpdateAnimation(25);
        EXPECT_EQ(player.timer.value - before, c.advanced);
        gMap->DeleteWithChildren(id);
        gMap->DeleteWithChildren(id + 100);
        gMap->PurgeRemoved();
        ++id;
    }
}

// The timer is set to phase x period / frames: 3 x 800 / 8 = 300. A countdown timer runs the other
// way, 800 - 300 = 500. Phase 8 lies past the last frame and gives 800, or 799 when the animation
// sticks on its end, which is still inside frame 7.
TEST_F(PersonWalk, SelectingAnAnimationSetsThePlayersTimerToThePhase)
{
    AddAnimations({{"Cycle", 800}});
    Core::cAnimationPlayer* record = Core::gAnimationManager.Get("Cycle");
    record->frames = 8;
    Map::cPerson* person = AddWorker(10, 100, 100);
    struct Case {
        int frames;
        bool countdown;
        bool stickOnEnd;
        int phase;
        int value;
    } cases[] = {
        {8, false, false, 3, 300}, {8, true, false, 3, 500},  {8, false, true, 8, 799},
        {8, false, false, 8, 800}, {0, false, false, 3, 0},   // no frames: starts at 0
        {0, true, false, 3, 800},
    };
    for (const Case& c : cases) {
        Core::cAnimationPlayer& player = person->Player(6, 1);
        player = *record;
        player.frames = static_cast<uint8_t>(c.frames);
        if (c.countdown)
            player.timer.flags |= Core::TIMER_COUNTDOWN;
        player.SetFlag(Core::ANIM_STICK_ON_END, c.stickOnEnd);
        player.Stop();
        person->SetActionAnimation(6, 1, c.phase);
        EXPECT_EQ(player.timer.value, c.value) << c.frames << " " << c.phase;
        EXPECT_FALSE(player.timer.IsStopped());
    }
    // Outside the table: the shared empty player.
    EXPECT_EQ(&person->Player(41, 0), &mapEmptyAnimationPlayer());
    EXPECT_EQ(&person->Player(-1, 0), &mapEmptyAnimationPlayer());
    // Directions run from 0 to 7 and actions from 0 to 40; either one out of range gives the
    // shared player.
    EXPECT_EQ(&person->Player(2, 8), &mapEmptyAnimationPlayer());
    person->SetActionAnimation(41, 9, 3);
    EXPECT_STREQ(mapPersonActionName(41), "");
    EXPECT_STREQ(mapPersonActionName(40), "superstartclimb");
    EXPECT_STREQ(mapPersonActionName(0), "");
}

TEST_F(PersonWalk, TheSectionsKeysGiveTheAnimationsAndTheGatherSounds)
{
    AddAnimations({{"Walk", 800}, {"Stand", 1000}});
    work.Write("data/person/sounds.ini", "[Worker]\nsound0=WorkerYes\n[WorkerGather]\nsound0=Pick\n"
                                         "[Dragon]\nsound0=Roar\n");
    // A key is the action's name, _anim and the direction. move_anim4=NULL and the unknown
    // NoSuchAnimation both leave id 0, and direction 8 is one past the last.
    work.Write("data/person/persons.ini",
               "[Worker1]\ntype=person\nsubType=Worker\nGatherSoundKey=WorkerGather\n"
               "move_anim3=Walk\nmove_anim4=NULL\nstay_anim0=Stand\nhappy_anim1=NoSuchAnimation\n"
               "superstartclimb_anim7=Walk\nsuperstartclimb_anim8=Walk\nanim0=Stand\n");
    Map::cPerson* person = AddWorker(10, 100, 100);
    ASSERT_TRUE(person->LoadFromIni("data/person/persons.ini", "Worker1"));
    const uint32_t walk = Core::gAnimationManager.Get("Walk")->id;
    const uint32_t stand = Core::gAnimationManager.Get("Stand")->id;
    EXPECT_EQ(person->animations[2].players[3].id, walk);
    EXPECT_EQ(person->animations[2].players[4].id, 0u);
    EXPECT_EQ(person->animations[1].players[0].id, stand);
    EXPECT_EQ(person->animations[4].players[1].id, 0u);
    EXPECT_EQ(person->animations[40].players[7].id, walk);
    EXPECT_EQ(person->anims[0].id, 0u) << "persons keep no slot animations";
    EXPECT_FALSE(person->Player(1, 4).timer.IsStopped()) << "the current action selected";
    EXPECT_STREQ(person->gatherSounds.section.c_str(), "WorkerGather");
    EXPECT_STREQ(person->gatherSounds.entries[0].name.c_str(), "Pick");

    // The sounds file has sections for Worker and Dragon. Kinds without one, such as Archer, fall
    // back to Worker's voices, while the kind itself stays as set.
    struct Case {
        const char* kind;
        const char* voice;
        int counter;
    } cases[] = {{"Worker", "Worker", 1}, {"Dragon", "Dragon", 0}, {"Archer", "Worker", 1},
                 {"DaughtersSpell", "Worker", 1}, {"", "Worker", 1}};
    int id = 20;
    for (const Case& c : cases) {
        auto* other = new Map::cPerson();
        other->id = id++;
        gMap->AddObject(other);
        other->SetKind(Map::mapNameId(c.kind));
        EXPECT_EQ(other->kind, Map::mapNameId(c.kind));
        EXPECT_STREQ(other->voiceSounds.section.c_str(), c.voice) << c.kind;
        EXPECT_EQ(other->orderVoiceCounter, c.counter) << c.kind;
    }
}

TEST_F(PersonWalk, FacingTheTargetAndTheWalkDirection)
{
    Map::cPerson* person = AddWorker(10, 100.7f, 100.2f);
    NotingSubject* subject = AddSubject(20, 100, 150, 100);
    person->target = subject->id;
    person->FaceTarget();
    EXPECT_EQ(person->direction, 4);
    // The bounds offset moves the point to face: 100 - 60 = 40 and 150 - 50 = 100, so from (100,
    // 100) it lies straight left.
    subject->boundX = -60;
    subject->boundY = -50;
    person->FaceTarget();
    EXPECT_EQ(person->direction, 6) << "(-60, 0) from truncated positions";
    person->target = 999;
    person->FaceTarget();
    EXPECT_EQ(person->direction, 6) << "no target: unchanged";

    EXPECT_EQ(person->GetWalkDirection().x, 0.0f);
    person->WalkTo(Path({{100, 100, 0}, {130, 140, 0}}), -1, false, 0.0f);
    EXPECT_FLOAT_EQ(person->GetWalkDirection().x, 0.6f);
    EXPECT_FLOAT_EQ(person->GetWalkDirection().y, 0.8f);
    // The path is still there; the state alone makes the direction zero.
    person->state = Map::PersonState::Working;
    EXPECT_FLOAT_EQ(person->GetWalkDirection().y, 0.0f);
}

// effects[1] is the bag's and must move on for actions 0 and 3 but not for 2, 1 and 6; effects[0]
// moves on in all five cases.
TEST_F(PersonWalk, TheBagEffectAdvancesOnlyStandingOrWalkingWithTheBag)
{
    // Effects without particles stop at their first step: a stopped effect has been advanced.
    struct Case {
        int action;
        bool bagAdvanced;
    } cases[] = {{0, true}, {3, true}, {2, false}, {1, false}, {6, false}};
    for (const Case& c : cases) {
        Map::cPerson* person = AddWorker(10, 100, 100);
        for (FxManager::cSimplePyro*& effect : person->effects) {
            effect = new FxManager::cSimplePyro("NoParticles");
            effect->Start();
        }
        person->SetAction(c.action);
        person->UpdateAnimation(25);
        EXPECT_EQ(person->effects[0]->GetState(), FxManager::PyroState::Stopped) << c.action;
        EXPECT_EQ(person->effects[1]->GetState(),
                  c.bagAdvanced ? FxManager::PyroState::Stopped : FxManager::PyroState::Playing)
            << c.action;
        gMap->DeleteWithChildren(10);
        gMap->PurgeRemoved();
    }
}

// UpdateAfterLevelEnd does the work of both Update and UpdateAnimation: four calls of 25 ms move
// the person 100 x 0.1 = 10 pixels and the walk cycle 100 ms.
TEST_F(PersonWalk, PersonsGoOnAfterTheLevelEnded)
{
    Map::cPerson* person = AddWorker(10, 100, 100);
    GiveWalkAnimation(person);
    person->SetAction(2);
    person->WalkTo(Path({{100, 100, 0}, {300, 100, 0}}), -1, false, 0.0f);
    for (int i = 0; i < 4; ++i)
        person->UpdateAfterLevelEnd(25);
    EXPECT_FLOAT_EQ(person->x, 110.0f);
    EXPECT_EQ(person->Player(2, 2).timer.value, 100);
}

} // namespace

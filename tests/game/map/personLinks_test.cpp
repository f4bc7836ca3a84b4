// The path links a walking person crosses: ladders (both ways, with a bag and after
// "super_move"), ropes, teleporters, eagle portals, wind holes and catchers; the Aquaman's own
// rules; where a climbing person is drawn.
#include "personTestKit.h"

#include "game/objects/creatures/wild/cEaglePortal.h"

#include <cmath>
#include <set>

namespace {

// The tests here put a link on the map, send a person across it with WalkTo, and use the condition
// given to Step both to stop at a moment and to look on between updates. WalkNoting returns a
// whole walk as comparable pairs and fills climbingDirections as a side effect.
class PersonLinks : public WalkTest {
protected:
    // The person's (action, speed scale) each time either changes, from the walk's start until
    // it arrives.
    std::vector<std::pair<int, float>> WalkNoting(Map::cPerson* person, const cPath& path)
    {
        // The first pair is taken after WalkTo and before any update, so the list is never empty
        // and back() below is valid from the first check.
        person->WalkTo(path, -1, false, 0.0f);
        std::vector<std::pair<int, float>> seen{{person->action, person->speedScale}};
        // The condition doubles as the probe: whenever Step asks it, it compares the person with
        // the last pair noted, so a pair is added on a change of action, of scale or of both, and
        // equal neighbours are folded into one.
        Step(person, [&] {
            if (seen.back() != std::make_pair(person->action, person->speedScale))
                seen.push_back({person->action, person->speedScale});
            // Directions are appended and not cleared here; a test that walks several persons must
            // clear the list before each walk.
            if (person->climbing)
                climbingDirections.push_back(person->direction);
            return person->state == Map::PersonState::Free;
        });
        return seen;
    }
    // Where Draw puts the person: the screen point effect 0 is moved to.
    std::pair<int, int> Drawn(Map::cPerson* person)
    {
        // Drawing moves effect 0, so the effect has to exist. The side offset is taken off x to
        // get back to map coordinates; y has no such offset. The casts drop fractions.
        Map::sDrawContext context;
        person->Draw(&context);
        const gPointF at = person->effects[0]->GetPosition();
        return {static_cast<int>(at.x) - gameSideOffset(), static_cast<int>(at.y)};
    }

    std::vector<int> climbingDirections;
};

// The list of pairs pins the order of the phases. For action 2 from above it is 2 at full speed,
// 19 at 0.35, 17 at 0.25, 2 at full speed again, then 0 on arrival; from below the two ladder
// phases swap places.
TEST_F(PersonLinks, ALadderIsClimbedInTwoPhasesAndLeftWithTheWalkRestored)
{
    using Seen = std::vector<std::pair<int, float>>;
    struct Case {
        int action;
        bool fromAbove;
        bool flipX;
        Seen seen;
        // The anchor lies 8 to the side of the ladder's x of 300: 300 + 8 = 308 unflipped, 300 - 8
        // = 292 flipped. The climbing direction changes with it, 6 against 2.
        int anchorX;
        int direction; // while climbing
    } cases[] = {
        {2, true, false, Seen{{2, 1.0f}, {19, 0.35f}, {17, 0.25f}, {2, 1.0f}, {0, 1.0f}}, 308, 6},
        {3, true, false, Seen{{3, 1.0f}, {20, 0.35f}, {18, 0.25f}, {3, 1.0f}, {0, 1.0f}}, 308, 6},
        {32, true, true, Seen{{32, 1.0f}, {40, 0.35f}, {39, 0.25f}, {32, 1.0f}, {0, 1.0f}}, 292, 2},
        {2, false, false, Seen{{2, 1.0f}, {17, 0.25f}, {19, 0.35f}, {2, 1.0f}, {0, 1.0f}}, 308, 6},
        {3, false, true, Seen{{3, 1.0f}, {18, 0.25f}, {20, 0.35f}, {3, 1.0f}, {0, 1.0f}}, 292, 2},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        Map::cObject* ladder = AddLink(id + 100, "brokenPath", "VLadder", 300, 300, 10, 60);
        // The flip has to be set before the walk, as the anchor and the direction are taken from
        // it when the person reaches the ladder.
        ladder->isFlipX = c.flipX;
        // Both ends of the walk, 200 and 450, lie more than the ladder's 60 away from its y of
        // 300, so the person walks normally before and after the climb.
        Map::cPerson* person = AddWorker(id, 300, c.fromAbove ? 200 : 450);
        person->SetAction(c.action);
        climbingDirections.clear();
        const cPath path = c.fromAbove ? Path({{300, 200, 0}, {300, 450, 0}})
                                       : Path({{300, 450, 0}, {300, 200, 0}});
        EXPECT_EQ(WalkNoting(person, path), c.seen);
        EXPECT_EQ(person->ladderAnchorX, c.anchorX);
        EXPECT_EQ(person->ladderAnchorY, 300);
        EXPECT_EQ(person->ladderGoingUp, !c.fromAbove);
        // Without this check the loop below would pass for a person that never climbed.
        ASSERT_FALSE(climbingDirections.empty());
        for (int d : climbingDirections)
            EXPECT_EQ(d, c.direction);
        EXPECT_FALSE(person->climbing);
        EXPECT_FLOAT_EQ(person->y, c.fromAbove ? 450.0f : 200.0f);
        // The next case puts its ladder on the same spot, so this one has to be off the map first.
        gMap->DeleteWithChildren(id);
        gMap->DeleteWithChildren(id + 100);
        gMap->PurgeRemoved();
        ++id;
    }
}

// The ladder turns the person sideways, to 6. The path runs down the map, which is direction 4, so
// that is what must be back once the climb ends.
TEST_F(PersonLinks, LeavingALadderFacesTheSegmentAgain)
{
    AddLink(100, "brokenPath", "VLadder", 300, 300, 10, 60);
    Map::cPerson* person = AddWorker(10, 300, 200);
    person->SetAction(2);
    person->WalkTo(Path({{300, 200, 0}, {300, 450, 0}}), -1, false, 0.0f);
    Step(person, [&] { return person->climbing; });
    EXPECT_EQ(person->direction, 6);
    Step(person, [&] { return !person->climbing; });
    EXPECT_EQ(person->direction, 4);
    // The animation of the restored direction has to be running too; a changed direction with a
    // stopped player would show a frozen picture.
    EXPECT_FALSE(person->Player(2, 4).timer.IsStopped());
}

// On the top phase the picture stands at a fixed place by the anchor; on the lower phase its y
// follows the person while x stays at the anchor's 308.
TEST_F(PersonLinks, AClimbingPersonIsDrawnAtTheLaddersAnchor)
{
    struct Case {
        int action;
        // Measured from the anchor's y of 300, actions 2 and 3 are drawn 40 higher (260) and
        // action 32 is drawn 20 lower (320).
        int firstY;  // while on the ladder's top (actions 19, 20, 40)
    } cases[] = {{2, 260}, {3, 260}, {32, 320}};
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        AddLink(id + 100, "brokenPath", "VLadder", 300, 300, 10, 60);
        Map::cPerson* person = AddWorker(id, 300, 200);
        person->OnLevelLoaded();
        person->SetAction(c.action);
        person->WalkTo(Path({{300, 200, 0}, {300, 450, 0}}), -1, false, 0.0f);
        Step(person, [&] { return person->climbing; });
        EXPECT_EQ(Drawn(person), (std::pair<int, int>{308, c.firstY}));
        // The scale tells the phases apart: 0.25 belongs to the lower part of the ladder, 0.35 to
        // the top.
        Step(person, [&] { return person->speedScale == 0.25f; });
        const int y = static_cast<int>(std::lrintf(person->y));
        EXPECT_EQ(Drawn(person), (std::pair<int, int>{308, y})) << "climbing on";
        gMap->DeleteWithChildren(id);
        gMap->DeleteWithChildren(id + 100);
        gMap->PurgeRemoved();
        ++id;
    }
}

// The rope does not move the person gradually. It holds it at the near end for the length of the
// rope animation, puts it on the far end and plans a new path to the old goal.
TEST_F(PersonLinks, ARopeHoldsThePersonOnItsNearEndThenItsFarEnd)
{
    Map::cObject* rope = AddLink(100, "brokenPath", "vRope", 300, 300, 10, 60);
    rope->supportsAmount = 2;
    // Supports are offsets from the rope's own position: the ends are at y 300 + 50 = 350 and 300
    // - 80 = 220, and the box reaches 60 up and down, from 240 to 360. Coming from 450, the person
    // meets the lower end first.
    rope->supports[0] = gPoint{0, 50};  // below
    rope->supports[1] = gPoint{0, -80}; // above, outside its box
    struct Case {
        int action;
        int onRope;
    } cases[] = {{2, 21}, {3, 22}, {32, 38}};
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Map::cPerson* person = AddWorker(id, 300, 450);
        person->OnLevelLoaded();
        person->SetAction(c.action);
        // The hold lasts as long as this animation, so fixing its period gives the 600 ms expected
        // below.
        person->Player(c.onRope, 0).timer.period = 600;
        person->WalkTo(Path({{300, 450, 0}, {300, 100, 0}}), 77, false, 0.0f);
        Step(person, [&] { return person->onRope; });
        EXPECT_EQ(person->action, c.onRope);
        EXPECT_FLOAT_EQ(person->speedScale, 0.0f);
        EXPECT_NE(person->effects[0]->GetState(), FxManager::PyroState::Playing)
            << "the running trail stops";
        EXPECT_EQ(person->ropeId, rope->id);
        EXPECT_FLOAT_EQ(person->y, 350.0f) << "the near end";
        EXPECT_EQ(Step(person, [&] { return person->y != 350.0f; }), 600);
        EXPECT_FALSE(person->onRope) << "put on the far end, it leaves the rope";
        EXPECT_EQ(person->action, c.action);
        EXPECT_FLOAT_EQ(person->speedScale, 1.0f);
        // The far end, 220, is above the box's upper edge of 240. A bound is checked rather than
        // 220 itself, since the person may already have walked on in the same update.
        EXPECT_LT(person->y, 240.0f);
        EXPECT_EQ(person->direction, 0);
        const sPathPoint end = person->follower.LastPoint();
        EXPECT_LE(std::abs(end.x - 300), 5);
        EXPECT_LE(std::abs(end.y - 100), 5) << "a new path to the old last point";
        Step(person, [&] { return person->state == Map::PersonState::Free; });
        EXPECT_LE(std::abs(person->y - 100.0f), 5.0f);
        ASSERT_FALSE(Events(GameEvent::PersonArrived).empty());
        // The events are not cleared between the cases, so back() picks this one's arrival. Its 77
        // is the target given to WalkTo, which must survive the change of path on the rope.
        EXPECT_EQ(Events(GameEvent::PersonArrived).back().objectId2, 77);
        // The rope stays for the next case; the person alone is replaced, under a new id.
        gMap->DeleteWithChildren(id++);
        gMap->PurgeRemoved();
    }
}

// An Aquaman is used here, which the eagle portal, ladders and ropes let pass: the teleporter
// takes him as well.
TEST_F(PersonLinks, ATeleporterSendsThePersonOnAfterHalfASecond)
{
    Map::cObject* teleporter = AddLink(100, "brokenPath", "teleporter", 300, 300, 20, 20);
    // The exit is an offset too: 300 + 200 = 500. The check on x is a lower bound because the walk
    // goes on from there.
    teleporter->supports[0] = gPoint{200, 0};
    Map::cPerson* person = AddWorker(10, 200, 300, false, "Aquaman");
    person->SetAction(3);
    person->WalkTo(Path({{200, 300, 0}, {700, 300, 0}}), -1, false, 0.0f);
    Step(person, [&] { return person->onTeleporter; });
    EXPECT_EQ(person->action, 0);
    EXPECT_FLOAT_EQ(person->speedScale, 0.0f);
    const float heldAt = person->x;
    EXPECT_EQ(Step(person, [&] { return person->x != heldAt; }), 500);
    EXPECT_FALSE(person->onTeleporter);
    EXPECT_EQ(person->action, 3);
    EXPECT_FLOAT_EQ(person->speedScale, 1.0f);
    EXPECT_GE(person->x, 500.0f);
    Step(person, [&] { return person->state == Map::PersonState::Free; });
    EXPECT_LE(std::abs(person->x - 700.0f), 5.0f);
}

// The portal differs from the teleporter in that another map object does the carrying, so the
// whole map is updated until the person has been set down.
TEST_F(PersonLinks, AnEaglePortalCarriesThePersonButNotAnAquaman)
{
    auto* portal = AddLink<Map::cEaglePortal>(100, "portal", "eagleportal", 300, 300, 20, 20);
    portal->supports[0] = gPoint{200, 100};
    Map::cPerson* person = AddWorker(10, 200, 300);
    person->SetAction(2);
    person->WalkTo(Path({{200, 300, 0}, {700, 300, 0}}), -1, false, 0.0f);
    Step(person, [&] { return person->onPortal; });
    EXPECT_EQ(person->action, 1);
    EXPECT_FLOAT_EQ(person->speedScale, 0.0f);
    const gPointF heldAt{person->x, person->y};
    // The eagle sent flies in, picks the person up and sets it down at (500, 400); meanwhile the
    // portal holds the person where it stood.
    int ms = 0;
    // Before the pick-up and after the set-down person->carried is false alike; this latch tells
    // them apart. The loop also ends at 20 s, which is why the latch is asserted afterwards.
    bool carried = false;
    while (!(carried && !person->carried) && ms < 20000) {
        gMap->Update(25); // the person and the eagle
        carried = carried || person->carried;
        if (person->carried) {
            EXPECT_FLOAT_EQ(person->x, heldAt.x);
            EXPECT_FLOAT_EQ(person->y, heldAt.y);
            EXPECT_TRUE(person->onPortal);
        }
        ms += 25;
    }
    ASSERT_TRUE(carried) << "picked up";
    EXPECT_GT(ms, 500) << "the eagle flies in from beyond the screen first";
    EXPECT_FLOAT_EQ(person->x, 500.0f);
    EXPECT_FLOAT_EQ(person->y, 400.0f);
    // The set-down is followed by one update of the person itself before the hold is expected to
    // be over and action 2 to be back.
    person->Update(25);
    EXPECT_FALSE(person->onPortal);
    EXPECT_EQ(person->action, 2);
    Step(person, [&] { return person->state == Map::PersonState::Free; });
    EXPECT_LE(std::abs(person->x - 700.0f), 5.0f);
    EXPECT_LE(std::abs(person->y - 300.0f), 5.0f);

    // The y of exactly 300 shows he was not taken to 400, and the set of actions shows he did not
    // even pause, as the hold would have added action 1.
    Map::cPerson* aquaman = AddWorker(11, 200, 300, false, "Aquaman");
    aquaman->SetAction(2);
    aquaman->WalkTo(Path({{200, 300, 0}, {700, 300, 0}}), -1, false, 0.0f);
    std::set<int> walked; // the actions while walking (the arrival takes action 0)
    Step(aquaman, [&] {
        if (aquaman->state == Map::PersonState::Walking)
            walked.insert(aquaman->action);
        return aquaman->state == Map::PersonState::Free;
    });
    EXPECT_FLOAT_EQ(aquaman->y, 300.0f);
    EXPECT_EQ(walked, std::set<int>{2});
}

// On the way back over the portal (walking away from its target) the person walks on: carried,
// it would be set down behind itself and cross the portal again for ever.
TEST_F(PersonLinks, AnEaglePortalLeavesAPersonWalkingAwayFromItsTarget)
{
    auto* portal = AddLink<Map::cEaglePortal>(100, "portal", "eagleportal", 300, 300, 20, 20);
    // The target is x 500. Walking from 700 to 100, the person has it 200 behind when it reaches
    // the portal at 300.
    portal->supports[0] = gPoint{200, 0};
    Map::cPerson* person = AddWorker(10, 700, 300);
    person->SetAction(2);
    person->WalkTo(Path({{700, 300, 0}, {100, 300, 0}}), -1, false, 0.0f);
    // Noted at each check, because a person held and let go again would look the same at the end
    // of the walk.
    bool held = false;
    Step(person, [&] {
        held = held || person->onPortal;
        return person->state == Map::PersonState::Free;
    });
    EXPECT_FALSE(held);
    EXPECT_EQ(person->state, Map::PersonState::Free) << "the walk ended";
    EXPECT_LE(std::abs(person->x - 100.0f), 5.0f);
}

// Both end points inside the rope's box: the person still comes off at the far end and walks
// on, without taking the rope again.
TEST_F(PersonLinks, ARopeWhoseEndsLieInsideItsBoxReleasesThePersonAtTheFarEnd)
{
    Map::cObject* rope = AddLink(100, "brokenPath", "vRope", 300, 300, 10, 60);
    rope->supportsAmount = 2;
    rope->supports[0] = gPoint{0, 50};  // below, inside
    // The far end is y 250, still within the box's 240 to 360, so the person is released while
    // standing inside the rope's own box.
    rope->supports[1] = gPoint{0, -50}; // above, inside
    Map::cPerson* person = AddWorker(10, 300, 450);
    person->OnLevelLoaded();
    person->SetAction(2);
    person->Player(21, 0).timer.period = 600;
    person->WalkTo(Path({{300, 450, 0}, {300, 100, 0}}), 77, false, 0.0f);
    Step(person, [&] { return person->onRope; });
    EXPECT_FLOAT_EQ(person->y, 350.0f) << "the near end";
    EXPECT_EQ(Step(person, [&] { return person->y != 350.0f; }), 600);
    EXPECT_FALSE(person->onRope) << "released at the far end";
    EXPECT_EQ(person->action, 2);
    EXPECT_FLOAT_EQ(person->speedScale, 1.0f);
    Step(person, [&] { return person->state == Map::PersonState::Free; });
    EXPECT_EQ(person->state, Map::PersonState::Free) << "the walk ends";
    EXPECT_LE(std::abs(person->y - 100.0f), 5.0f);
    EXPECT_FALSE(person->onRope);
}

// The walk from 450 to 100 passes straight through the ladder around 300 and the rope around 150,
// so both would catch another kind of person.
TEST_F(PersonLinks, AnAquamanPostsItsPointAndCrossesNoLadderOrRope)
{
    AddLink(100, "brokenPath", "VLadder", 300, 300, 10, 60);
    Map::cObject* rope = AddLink(101, "brokenPath", "vRope", 300, 150, 10, 20);
    rope->supports[0] = gPoint{0, 500};
    Map::cPerson* person = AddWorker(10, 300, 450, false, "Aquaman");
    person->SetAction(2);
    person->WalkTo(Path({{300, 450, 0}, {300, 100, 0}}), -1, false, 0.0f);
    // Each update posts one point, and the first is still the start. A full step is 2.5 in 25 ms,
    // so his is 0.7 * 2.5 = 1.75 and the second point is 450 - 1.75 = 448.25.
    person->Update(25);
    person->Update(25);
    const std::vector<Game::cEvent> moved = Events(GameEvent::AquamanMoved);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].param0, 300);
    EXPECT_EQ(moved[0].param1, 450);
    EXPECT_EQ(moved[1].param1, 448) << "448.25 (0.7 of the speed), truncated";
    std::set<int> walked; // the actions while walking (the arrival takes action 0)
    Step(person, [&] {
        if (person->state == Map::PersonState::Walking)
            walked.insert(person->action);
        return person->state == Map::PersonState::Free;
    });
    EXPECT_FALSE(person->climbing);
    EXPECT_FALSE(person->onRope);
    EXPECT_EQ(walked, std::set<int>{2});
    EXPECT_FLOAT_EQ(person->y, 100.0f);
}

TEST_F(PersonLinks, AWindHoleSlowsEveryKindWhileInside)
{
    for (const char* kind : {"Worker", "Aquaman"}) {
        SCOPED_TRACE(kind);
        AddLink<Map::cWindHole>(100, "windhole", "windhole", 400, 300, 50, 50);
        Map::cPerson* person = AddWorker(10, 300, 300, false, kind);
        // Read before the walk, since the kinds differ in speed and the hole's 0.3 applies to
        // whichever speed the person has.
        const float full = person->EffectiveSpeed();
        person->WalkTo(Path({{300, 300, 0}, {600, 300, 0}}), -1, false, 0.0f);
        Step(person, [&] { return person->inWindHole; });
        EXPECT_FLOAT_EQ(person->speedScale, 0.3f);
        EXPECT_FLOAT_EQ(person->follower.speed, full * 0.3f);
        // The rate is the speed divided by the path's length, here 600 - 300 = 300. It must change
        // along with the speed, both on entry and on leaving.
        EXPECT_NEAR(person->follower.rate, full * 0.3f / 300.0f, 1e-9);
        Step(person, [&] { return !person->inWindHole; });
        // The hole reaches 50 to each side of 400, so the person is out from 450 on.
        EXPECT_GE(person->x, 450.0f);
        EXPECT_FLOAT_EQ(person->speedScale, 1.0f);
        EXPECT_NEAR(person->follower.rate, full / 300.0f, 1e-9);
        gMap->DeleteWithChildren(10);
        gMap->DeleteWithChildren(100);
        gMap->PurgeRemoved();
    }
}

// A catcher is asked on entry, not on each update spent inside, and it asks about every kind, the
// Aquaman too.
TEST_F(PersonLinks, ACatcherIsAskedOncePerEntryWithTheExactPosition)
{
    auto* trap = AddLink<NotingTrap>(100, "catcher", "catcher", 300, 300, 10, 10);
    Map::cPerson* worker = AddWorker(10, 283, 300);
    Map::cPerson* aquaman = AddWorker(11, 283, 300, false, "Aquaman");
    worker->WalkTo(Path({{283, 300, 0}, {400, 300, 0}}), -1, false, 0.0f);
    // At 2.5 an update the worker stands at 285.5, 288 and then 290.5. The box begins at 290, and
    // 290.5 rounded to the nearest even whole number would lie on that edge, not inside.
    for (int i = 0; i < 4; ++i)
        worker->Update(25);
    ASSERT_EQ(trap->asked.size(), 1u) << "at 290.5, inside only unrounded";
    EXPECT_EQ(trap->asked[0].personId, 10);
    EXPECT_FLOAT_EQ(trap->asked[0].x, 290.5f);
    EXPECT_TRUE(worker->caught);
    Step(worker, [&] { return worker->state == Map::PersonState::Free; });
    // The mark has to be dropped on leaving, or the walk back would not count as a second entry.
    EXPECT_FALSE(worker->caught);
    EXPECT_EQ(trap->asked.size(), 1u);
    worker->WalkTo(Path({{400, 300, 0}, {250, 300, 0}}), -1, false, 0.0f);
    Step(worker, [&] { return worker->state == Map::PersonState::Free; });
    EXPECT_EQ(trap->asked.size(), 2u) << "a second entry";

    aquaman->WalkTo(Path({{283, 300, 0}, {400, 300, 0}}), -1, false, 0.0f);
    Step(aquaman, [&] { return aquaman->state == Map::PersonState::Free; });
    ASSERT_EQ(trap->asked.size(), 3u);
    EXPECT_EQ(trap->asked[2].personId, 11);
}

} // namespace

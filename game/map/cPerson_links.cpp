// The path links a walking person crosses: ladders, ropes, teleporters, eagle portals, wind
// holes and catchers.
#include "game/map/cPerson.h"

#include "game/map/cMap.h"
#include "game/map/cObjectQuery.h"
#include "game/map/cPathFinder.h"
#include "game/map/mapDirection.h"
#include "game/objects/creatures/wild/cEaglePortal.h"
#include "game/objects/bonuses/cSlowDown.h"
#include "game/objects/bonuses/cWindHole.h"

#include <cmath>

namespace Map {

namespace {

// Notices when a walking person enters or leaves a path link and changes its action, pace and
// position to suit. Ladder, rope, portal and teleporter checks save the action on entry, set
// speedScale and pass the new EffectiveSpeed to the follower; on leaving they bring the action
// back. They share a single rememberedAction and speedScale, so the last link to write them
// decides. Links that move the person finish by building a new path, since the old segments no
// longer start where it stands. UpdateLinkTimers makes the jumps for ropes and teleporters, ahead
// of the walking step.
constexpr int kLinkLadderAnchorX = 8;
constexpr float kLinkClimbUpScale = 0.25f;
constexpr float kLinkClimbDownScale = 0.35f;
constexpr float kLinkSwitchFrom = 39.0f; // below the ladder's top, pixels
constexpr float kLinkSwitchTo = 41.0f;
constexpr int32_t kLinkTeleportMs = 500;
constexpr float kLinkWindScale = 0.3f;

// The climbing action for the remembered one: with a bag, after "super_move", or plain.
int linkClimbAction(int remembered, int withBag, int plain, int super)
{
    // Whatever is remembered other than MoveWithBag and SuperMove gets the plain action.
    if (remembered == PersonAction::MoveWithBag)
        return withBag;
    return remembered == PersonAction::SuperMove ? super : plain;
}

gPoint linkTruncated(float x, float y)
{
    return gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

float linkDistance(gPoint a, gPoint b)
{
    return std::hypot(static_cast<float>(a.x - b.x), static_cast<float>(a.y - b.y));
}

// Whether the eagle's carry from at to to brings a person nearer the end of its walk. A person
// walking away from the portal's target (the way back over the portal) is not carried: it would
// be set down behind itself, walk over the portal again and be carried for ever.
bool linkCarryHelps(gPoint at, gPoint to, const cPathFollower& follower)
{
    // Without path points there is no end to compare with, so the carry is allowed.
    if (follower.points.Count() == 0)
        return true;
    const sPathPoint& last = follower.LastPoint();
    const gPoint end{last.x, last.y};
    // With the person at x 100, the landing at 400 and the end at 500 on one row, 100 is less than
    // 400 and the carry goes ahead. With the end at 50 it is 350 against 50, and the person walks
    // on. Equal distances do not carry.
    return linkDistance(to, end) < linkDistance(at, end);
}

// The first object of the query whose hit test takes the point; null when none.
cObject* linkFirstContaining(cObjectQuery query, gPoint point)
{
    while (cObject* object = query.Next())
        if (object->HitTest(point))
            return object;
    return nullptr;
}

} // namespace

void cPerson::CheckLadders()
{
    static const cObjectQuery kLadders("brokenPath", "VLadder");
    cObject* ladder = linkFirstContaining(kLadders, linkTruncated(x, y));
    if (!ladder) {
        if (!climbing)
            return;
        // Cleared before SetAction, which returns early for walking actions while climbing is set
        // and would leave the person in its climbing action.
        climbing = false;
        SetAction(rememberedAction);
        speedScale = 1.0f;
        // The climb had replaced the walking direction, so it is worked out again from the current
        // segment. Without a segment the ladder's direction stays.
        if (follower.HasSegment()) {
            const gPoint v = follower.GetDirection();
            direction = mapDirectionFromVector(static_cast<float>(v.x), static_cast<float>(v.y));
        }
        SetActionAnimation(action, direction, 0);
        return;
    }
    if (!climbing) {
        ladderDirection = ladder->isFlipX ? 2 : 6;
        direction = ladderDirection;
        // Saved before action is overwritten below; linkClimbAction picks the bag, super or plain
        // climb from it.
        rememberedAction = action;
        // A ladder at x 300 gives an anchor at 292 when flipped and 308 when not.
        ladderAnchorX = static_cast<int32_t>(ladder->x) +
                        (ladder->isFlipX ? -kLinkLadderAnchorX : kLinkLadderAnchorX);
        ladderAnchorY = static_cast<int32_t>(ladder->y);
        // Screen y grows downwards, so a person below the ladder's origin is going up. This is
        // settled once on entry, because y passes the anchor during the climb.
        ladderGoingUp = y > static_cast<float>(ladderAnchorY);
        if (ladderGoingUp) {
            speedScale = kLinkClimbUpScale;
            action = linkClimbAction(rememberedAction, PersonAction::ClimbWithBag,
                                     PersonAction::Climb, PersonAction::SuperClimb);
        } else {
            speedScale = kLinkClimbDownScale;
            action = linkClimbAction(rememberedAction, PersonAction::StartClimbWithBag,
                                     PersonAction::StartClimb, PersonAction::SuperStartClimb);
        }
        SetActionAnimation(action, ladderDirection, 0);
        climbing = true;
        follower.SetSpeed(EffectiveSpeed());
        return;
    }
    // Near the top the climb changes over: onto the ladder's top going up, into the climb
    // going down.
    const float belowTop = y - static_cast<float>(ladderAnchorY - ladder->boundYS);
    // With an anchor at 200 and a boundYS of 60 the top is at 140, so the change happens while y
    // is between 179 and 181. Outside this band the climb goes on unchanged.
    if (belowTop < kLinkSwitchFrom || belowTop > kLinkSwitchTo)
        return;
    int next;
    if (ladderGoingUp) {
        speedScale = kLinkClimbDownScale;
        next = linkClimbAction(rememberedAction, PersonAction::StartClimbWithBag,
                               PersonAction::StartClimb, PersonAction::SuperStartClimb);
    } else {
        speedScale = kLinkClimbUpScale;
        next = linkClimbAction(rememberedAction, PersonAction::ClimbWithBag, PersonAction::Climb,
                               PersonAction::SuperClimb);
    }
    // The person can spend several updates inside the band; the test keeps the animation from
    // starting over on each of them.
    if (next != action) {
        action = next;
        SetActionAnimation(action, direction, 0);
    }
    follower.SetSpeed(EffectiveSpeed());
}

void cPerson::CheckRopes()
{
    static const cObjectQuery kRopes("brokenPath", "vRope");
    cObject* rope = linkFirstContaining(kRopes, linkTruncated(x, y));
    // The mark holds as long as the rope just crossed is still the one found here. Once the person
    // is clear of it, or another rope is found first, the same rope can be entered again.
    if (!rope || rope->id != ropeLeftId)
        ropeLeftId = -1;
    if (rope && !onRope && rope->id != ropeLeftId) {
        StopEffect(0);
        rememberedAction = action;
        action = linkClimbAction(rememberedAction, PersonAction::RopeClimbBag,
                                 PersonAction::RopeClimb, PersonAction::SuperRopeClimb);
        // The hold lasts one period of the climbing animation, so the jump to the far end comes as
        // the cycle finishes. The action must be set before this line, as it selects the player.
        ropeTimer.SetPeriod(Player(action, direction).timer.period);
        ropeTimer.Start(0);
        // A scale of 0 makes EffectiveSpeed 0, so the follower does not pull the person off the
        // rope meanwhile.
        speedScale = 0.0f;
        follower.SetSpeed(EffectiveSpeed());
        // Puts the person on the near end: point 0 when below the rope's origin, else point 1.
        // UpdateLinkTimers uses the reverse choice to find the far end, so the two must stay
        // mirrored, and point 0 has to lie below the origin.
        SetPositionInt(rope->GetSupportPoint(y > rope->y ? 0 : 1));
        onRope = true;
        ropeId = rope->id;
    } else if (onRope && (!rope || ropeTimer.IsStopped())) {
        // Off the rope, or put on its far end (which may lie inside the rope's box).
        onRope = false;
        ropeLeftId = ropeId;
        ropeId = -1;
        SetAction(rememberedAction);
        // Must come before the restart, which starts the follower at EffectiveSpeed; with the
        // scale still 0 the person would stay where it is.
        speedScale = 1.0f;
        RestartToPathEnd();
    }
}

void cPerson::CheckPortals()
{
    static const cObjectQuery kPortals("portal", "eagleportal");
    cObjectQuery query = kPortals;
    const gPoint at = linkTruncated(x, y);
    cEaglePortal* portal = nullptr;
    while (cObject* object = query.Next()) {
        portal = dynamic_cast<cEaglePortal*>(object);
        if (portal && portal->HitTest(at))
            break;
        // Reset after a miss, so that a non-null portal after the loop means the person is inside
        // it.
        portal = nullptr;
    }
    if (portal && !onPortal && linkCarryHelps(at, portal->GetSupportPoint(0), follower)) {
        rememberedAction = action;
        // Set directly and not through SetAction, which would begin a random idle spell.
        action = PersonAction::Stay;
        speedScale = 0.0f;
        follower.SetSpeed(EffectiveSpeed());
        onPortal = true;
        portal->SendEagle(at, portal->GetSupportPoint(0), this);
    } else if (!portal && onPortal) {
        onPortal = false;
        SetAction(rememberedAction);
        speedScale = 1.0f;
        RestartToPathEnd();
    }
}

void cPerson::CheckTeleporters()
{
    static const cObjectQuery kTeleporters("brokenPath", "teleporter");
    cObject* teleporter = linkFirstContaining(kTeleporters, linkTruncated(x, y));
    if (teleporter && !onTeleporter) {
        rememberedAction = action;
        // Draw shows no body for None, so the person vanishes for the 500 ms before
        // UpdateLinkTimers moves it.
        action = PersonAction::None;
        teleportTimer.SetPeriod(kLinkTeleportMs);
        teleportTimer.Start(0);
        speedScale = 0.0f;
        follower.SetSpeed(EffectiveSpeed());
        onTeleporter = true;
        teleporterId = teleporter->id;
    } else if (!teleporter && onTeleporter) {
        onTeleporter = false;
        teleporterId = -1;
        SetAction(rememberedAction);
        speedScale = 1.0f;
        RestartToPathEnd();
    }
}

void cPerson::CheckWindHoles()
{
    static const cObjectQuery kWindHoles("windhole", "windhole");
    cObjectQuery query = kWindHoles;
    const gPoint at = linkTruncated(x, y);
    bool inside = false;
    while (cObject* object = query.Next()) {
        const auto* hole = dynamic_cast<const cWindHole*>(object);
        if (hole && hole->ContainsPoint(at)) {
            inside = true;
            break;
        }
    }
    // Acts only on a change, so a person outside wind holes does not have the scale of a ladder or
    // rope overwritten at each step.
    if (inside == inWindHole)
        return;
    inWindHole = inside;
    // The action is left alone; at speed 0.1 and an action factor of 1 the person moves at 0.03
    // pixels per ms.
    speedScale = inside ? kLinkWindScale : 1.0f;
    follower.SetSpeed(EffectiveSpeed());
}

void cPerson::CheckCatchers()
{
    static const cObjectQuery kCatchers("catcher", "catcher");
    cObjectQuery query = kCatchers;
    cSlowDown* trap = nullptr;
    while (cObject* object = query.Next()) {
        trap = dynamic_cast<cSlowDown*>(object);
        if (trap && !trap->IsHidden()) {
            // The bound box around the rounded centre, strictly, with the unrounded position.
            const float cx = static_cast<float>(std::lrintf(trap->x + static_cast<float>(trap->boundX)));
            const float cy = static_cast<float>(std::lrintf(trap->y + static_cast<float>(trap->boundY)));
            const float hx = static_cast<float>(trap->boundXS);
            const float hy = static_cast<float>(trap->boundYS);
            // Both sides are strict: with a centre at 200 and a half width of 20, x 180 is outside
            // and 180.1 is inside.
            if (cx - hx < x && x < cx + hx && cy - hy < y && y < cy + hy)
                break;
        }
        trap = nullptr;
    }
    if (!trap) {
        // Leaving the box, or the catcher becoming hidden, makes the next entry count as a new
        // one.
        caught = false;
        return;
    }
    if (caught)
        return;
    // Tried once per stay in the box; the flag set below stops further tries until the person has
    // left.
    trap->TryCatchWorker(this);
    caught = true;
}

void cPerson::UpdateLinkTimers(int dt)
{
    // The objects are looked up again by id at the end of the timer, because they may have gone
    // meanwhile; then the person is not moved.
    if (ropeTimer.Update(dt) && gMap)
        if (const cObject* rope = gMap->FindById(ropeId))
            SetPositionInt(rope->GetSupportPoint(y > rope->y ? 1 : 0));
    if (teleportTimer.Update(dt) && gMap)
        if (const cObject* teleporter = gMap->FindById(teleporterId))
            SetPositionInt(teleporter->GetSupportPoint(0));
}

void cPerson::RestartToPathEnd()
{
    const gPoint from = linkTruncated(x, y);
    cPath path;
    bool found = false;
    // The end is read from the follower's own points, so the new path is built in a separate local
    // and replaces them only at Start.
    if (follower.points.Count() > 0 && gPathFinder) {
        const sPathPoint& end = follower.LastPoint();
        found = gPathFinder->FindPath(&path, from, gPoint{end.x, end.y}, PATH_MODE_ALL, nullptr) &&
                path.Count() > 0;
    }
    // The search may fail after filling part of the path, so it is emptied first. The single point
    // where the person stands then makes the walk end there.
    if (!found) {
        path.Clear();
        path.PushBack(sPathPoint{from.x, from.y, 0});
    }
    follower.Start(EffectiveSpeed(), path);
    EnterSegment(true);
}

} // namespace Map

// The creature walker: the follower, the direction slots and their carried phase.
#include "game/objects/creatures/wild/cCreatureWalker.h"

#include "game/map/cObject.h"
#include "game/map/mapDirection.h"
#include "game/map/mapSubjectHelpers.h"

#include <cmath>

namespace Map {

// Moves a follower along a path and keeps a walking animation matched to the direction of its
// current segment. Start must come before Step; each Step advances the follower, and a waypoint
// with more path leads to Turn, which changes the stored direction and hands the old animation's
// progress to the new one. Player finds the animation from that stored direction, either in the
// directional set or in the owner's slots, so updating, drawing and turning agree on it.
void creatureCarryPhase(const Core::cAnimationPlayer& from, Core::cAnimationPlayer& to)
{
    const int32_t fromFrames = from.FrameCount();
    const int32_t frame =
        from.timer.period == 0
            ? 0
            : static_cast<int32_t>(static_cast<float>(from.timer.value) /
                                   static_cast<float>(from.timer.period) *
                                   static_cast<float>(fromFrames));
    const int32_t toFrames = to.FrameCount();
    // At 550 of 800 ms with 8 frames the old player is in frame 5; a new one of 1200 ms and 8
    // frames continues at 5 x 1200 / 8 = 750. The product is 64-bit so that it cannot overflow
    // before the division.
    to.timer.value = toFrames == 0 ? 0
                                   : static_cast<int32_t>(static_cast<int64_t>(frame) *
                                                          to.timer.period / toFrames);
    to.timer.flags &= static_cast<uint8_t>(~Core::TIMER_STOPPED);
}

void cCreatureWalker::Start(cObject& owner, const cPath& path)
{
    follower.Start(speed, path);
    Show(owner);
}

void cCreatureWalker::Show(cObject& owner)
{
    if (follower.HasSegment())
        Turn(owner, true);
}

WalkerStep cCreatureWalker::Step(cObject& owner, int dt)
{
    const bool reached = follower.Advance(static_cast<float>(dt));
    // Done before the end is tested, so the group also reaches the path's last point.
    if (moveGroup)
        mapMoveSubjectGroup(&owner, follower.GetPosition());
    if (!reached)
        return WalkerStep::Walking;
    if (follower.ended)
        return WalkerStep::Ended;
    Turn(owner, false);
    return WalkerStep::Waypoint;
}

bool cCreatureWalker::AdvanceOwn(cObject& owner, int dt)
{
    return Player(owner).Update(dt);
}

void cCreatureWalker::DrawOwn(cObject& owner, const sDrawContext* context)
{
    const gPointF at = follower.GetPosition();
    // DrawFrame takes an offset from the owner, so a walker at x 130 with its owner at 100 passes
    // 30.
    owner.DrawFrame(context, &Player(owner), static_cast<int>(std::lround(at.x - owner.x)),
                    static_cast<int>(std::lround(at.y - owner.y)));
}

Core::cAnimationPlayer& cCreatureWalker::Player(cObject& owner) const
{
    if (set)
        return set->Get(direction);
    const int slot = Slot();
    // A slot out of range falls back to the owner's current player, so the reference is valid for
    // any baseSlot.
    return slot >= 0 && slot < kObjectAnimSlots ? owner.anims[slot] : owner.CurrentPlayer();
}

void cCreatureWalker::Turn(cObject& owner, bool first)
{
    const gPoint vector = follower.GetDirection();
    const int d = mapDirectionFromVector(static_cast<float>(vector.x), static_cast<float>(vector.y));
    if (set) {
        TurnSet(d, first);
        return;
    }
    if (baseSlot + d < 0 || baseSlot + d >= kObjectAnimSlots)
        return;
    if (first) {
        direction = d;
        if (mode != WalkerMode::Own)
            owner.SetAnimation(Slot(), false);
        else
            Player(owner).timer.Start(0);
        return;
    }
    if (d == direction)
        return;
    // Must be taken before direction changes, because Player looks the slot up by it.
    const Core::cAnimationPlayer& old = Player(owner);
    direction = d;
    if (mode == WalkerMode::Copy)
        Player(owner).timer = old.timer;
    else
        creatureCarryPhase(old, Player(owner));
    if (mode != WalkerMode::Own)
        owner.currentAnim = Slot();
}

void cCreatureWalker::TurnSet(int d, bool first)
{
    if (first) {
        direction = d;
        mapStartPlayerAtFrame(set->Get(d), 0);
        return;
    }
    // The same direction keeps its player running untouched, so a straight waypoint causes no jump
    // in the walk.
    if (d == direction)
        return;
    const Core::cAnimationPlayer& old = set->Get(direction);
    direction = d;
    creatureCarryPhase(old, set->Get(d));
}

} // namespace Map

// Map::cCreatureWalker: walks a creature along a path with a walking animation per direction.
// The owner (the creature) keeps one as a field and passes itself to each call.
//
// The walking animation of direction d (0..7, mapDirectionFromVector of the current segment,
// map/mapDirection.h) is the owner's animation slot baseSlot + d. When the direction changes at
// a waypoint, the new slot takes over the phase of the old one: it continues from the start of
// the frame the old slot had reached (frame = value / period x frames, truncated; the new time
// is frame x its period / its frames), its timer running. How the slot is shown is the mode:
//   - WalkerMode::Switch: the slot becomes the owner's current animation (the first one through
//     SetAnimation, from its start).
//   - WalkerMode::Own: the owner keeps showing another slot; the walker restarts the slot's own
//     frame timer on the first segment (AdvanceOwn advances it), and the owner draws it at the
//     walker's point (DrawOwn).
//   - WalkerMode::Copy: as Switch, but at a turn the new slot takes the old slot's frame timer
//     as it stands (value, period and flags) instead of the frame reached.
// With moveGroup set, each Step moves the owner and the objects of its group to the walker's
// point (mapMoveSubjectGroup); otherwise the owner stays where it is.
// Game-loop thread only.
#pragma once

#include "game/map/cDirectionalAnimation.h"
#include "game/map/cPathFollower.h"
#include "game/map/sDrawContext.h"

#include <cstdint>

namespace Core {
class cAnimationPlayer;
}

namespace Map {

class cObject;

// How the walking slot is shown (see above).
enum class WalkerMode : uint8_t {
    Switch, // the owner's current animation
    Own,    // carried beside the owner's current animation, drawn at the walker's point
    Copy,   // the owner's current animation; a turn copies the old slot's frame timer
};

// What one Step reports.
enum class WalkerStep : uint8_t {
    Walking,  // between waypoints
    Waypoint, // a waypoint reached and the path goes on (the direction was updated)
    Ended,    // the path's last point reached (or the walk could not start)
};

constexpr int kWalkerStartDirection = 4; // facing down the screen

class cCreatureWalker {
public:
    cCreatureWalker() = default;
    cCreatureWalker(float pixelsPerMs, int walkBaseSlot, WalkerMode walkMode, bool moveWithGroup)
        : speed(pixelsPerMs), baseSlot(walkBaseSlot), mode(walkMode), moveGroup(moveWithGroup)
    {
    }

    // Starts the follower on a copy of the path at speed and shows the first segment's slot
    // (Switch: SetAnimation; Own: its frame timer restarted). The direction is kept when the
    // path has no segment.
    void Start(cObject& owner, const cPath& path);
    // The player of the current segment's direction shown from its start (as the first segment
    // of Start); nothing without a segment.
    void Show(cObject& owner);
    // Advances the follower by dt (ms) and, with moveGroup, moves the owner's group there. At a
    // waypoint with more path: the slot of the new segment's direction (Turn).
    WalkerStep Step(cObject& owner, int dt);
    // Own mode: advances the walking slot's frame timer (restarted at its end when it loops);
    // whether it fired.
    bool AdvanceOwn(cObject& owner, int dt);
    // Own mode: the walking slot drawn at the walker's point with the owner's look.
    void DrawOwn(cObject& owner, const sDrawContext* context);

    // The walking slot of the stored direction.
    int Slot() const { return baseSlot + direction; }
    Core::cAnimationPlayer& Player(cObject& owner) const;
    gPointF GetPosition() const { return follower.GetPosition(); }
    bool HasEnded() const { return follower.ended; }

    // ---- Data, in order -----------------------------------------------------------------------
    cPathFollower follower;
    float speed = 0.0f; // pixels per ms
    int32_t baseSlot = 0;
    int32_t direction = kWalkerStartDirection; // 0..7, the last shown
    WalkerMode mode = WalkerMode::Switch;
    bool moveGroup = true;
    // With a directional set the walking players are that set's instead of slots: the player of
    // direction d is set->Get(d), started at frame 0 on the first segment and carrying the
    // phase at a turn; the mode and the owner's slots play no part (the owner draws it).
    cDirectionalAnimation* set = nullptr;

private:
    // The slot of the current segment's direction; first: shown from its start; later: when the
    // direction differs, it takes over the old slot's phase.
    void Turn(cObject& owner, bool first);
    void TurnSet(int d, bool first); // the same for the players of set
};

// The new player continues from the start of the frame the old one reached, its timer running.
void creatureCarryPhase(const Core::cAnimationPlayer& from, Core::cAnimationPlayer& to);

} // namespace Map

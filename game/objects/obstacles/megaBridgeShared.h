// What the mega bridge and its handrail do alike with their node animations: the track names of
// the bridge's states, loading, switching and looping a track, and the drawing point.
#pragma once

#include "engine/base/gPoint.h"

#include <cstdint>

class N_Animation;

namespace Map {

class cObject;
struct sDrawContext;

// The bridge's states, in the order it runs them; the value indexes the track tables.
enum class MegaBridgeState : int32_t {
    Intact = 0,
    Collapsing = 1,     // the collapse track's duration
    Collapsed = 2,      // waiting for the first order (a repair)
    Rebuilding1 = 3,    // the rebuilding tracks' durations
    WaitingUpgrade = 4, // waiting for the second order (an upgrade), work point 1
    Rebuilding2 = 5,
    WaitingUpgrade2 = 6, // waiting for the third order (the second upgrade), work point 2
    Rebuilding3 = 7,
    Rebuilt = 8, // the path freed
};

constexpr int32_t kMegaBridgeRebuilt = static_cast<int32_t>(MegaBridgeState::Rebuilt); // the last
// The state after s.
MegaBridgeState megaBridgeNextState(MegaBridgeState s);
constexpr int32_t kMegaBridgeDrawRise = 50; // the animations are drawn this far above y

// The track node name of a state in the bridge's and in the handrail's animation; "" outside
// the states and for the handrail's states without a track (no node has an empty name).
const char* megaBridgeTrack(MegaBridgeState state);
const char* megaBridgeHandrailTrack(MegaBridgeState state);

// A new node animation read from directory + name (sprites named from directory); null for an
// empty name.
N_Animation* megaBridgeLoadAnimation(const char* directory, const char* name);

// Hides the current track node, shows the node named name (when found) and returns it (null
// when not found); the animation's varied channels go back to their start values. Nothing
// without an animation.
N_Animation* megaBridgeSwitchTrack(N_Animation* anim, N_Animation* current, const char* name);

// The track's time advanced by dt ms (seconds), back at 0 once it reaches the track's duration;
// unchanged without a track.
float megaBridgeAdvanceTrack(N_Animation* track, float time, int dt);

// (int)x + side offset + context x, round((int)y - 50) + context y.
gPoint megaBridgeDrawPoint(const cObject& object, const sDrawContext& context);

} // namespace Map

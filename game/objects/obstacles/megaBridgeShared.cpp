// Track names, loading, track switching and the drawing point of the mega bridge and its
// handrail.
#include "game/objects/obstacles/megaBridgeShared.h"

#include "core/anim/N_Animation.h"
#include "core/util/gameScreen.h"
#include "game/map/cObject.h"
#include "game/map/sDrawContext.h"

#include <string>

namespace Map {

namespace {

// Maps bridge states to animation tracks and does the loading, switching, timing and placing of
// those tracks. An owner loads one animation, looks up the track name for its state, passes the
// name to megaBridgeSwitchTrack, and then feeds the returned node and its own time to
// megaBridgeAdvanceTrack. No state is kept here; the caller holds the animation, the current node
// and the time.
constexpr const char* kMegaBridgeTracks[kMegaBridgeRebuilt + 1] = {
    "State_Initial",
    "State_Destruction",
    "State_Destructed",
    "State_Construction1",
    "State_Construction1_Idle",
    "State_Construction2",
    "State_Construction2_Idle",
    "State_Construction3",
    "State_Initial",
};

constexpr const char* kMegaBridgeHandrailTracks[kMegaBridgeRebuilt + 1] = {
    "State_Initial_VeryTop",
    "State_Destruction_VeryTop",
    "",
    "",
    "",
    "",
    "State_Construction2_VeryTop",
    "State_Construction3",
    "State_Initial_VeryTop",
};

} // namespace

MegaBridgeState megaBridgeNextState(MegaBridgeState s)
{
    // There is no clamp at the last state: Rebuilt (8) gives 9, which both track lookups treat as
    // out of range.
    return static_cast<MegaBridgeState>(static_cast<int32_t>(s) + 1);
}

const char* megaBridgeTrack(MegaBridgeState state)
{
    const int32_t n = static_cast<int32_t>(state);
    return n >= 0 && n <= kMegaBridgeRebuilt ? kMegaBridgeTracks[n] : "";
}

const char* megaBridgeHandrailTrack(MegaBridgeState state)
{
    const int32_t n = static_cast<int32_t>(state);
    return n >= 0 && n <= kMegaBridgeRebuilt ? kMegaBridgeHandrailTracks[n] : "";
}

N_Animation* megaBridgeLoadAnimation(const char* directory, const char* name)
{
    if (!name || !*name)
        return nullptr;
    const std::string path = std::string(directory ? directory : "") + name;
    auto* anim = new N_Animation(0);
    anim->Load(path.c_str(), nullptr, 1, directory);
    return anim;
}

N_Animation* megaBridgeSwitchTrack(N_Animation* anim, N_Animation* current, const char* name)
{
    if (!anim)
        return nullptr;
    // Hiding comes before the search, so switching to the same track shows it again, and a name
    // that is not found leaves the old track hidden.
    if (current)
        current->SetFlagTree(0);
    N_Animation* next = anim->FindNode(name);
    if (next)
        next->SetFlagTree(1);
    anim->ResetInstances();
    return next;
}

float megaBridgeAdvanceTrack(N_Animation* track, float time, int dt)
{
    if (!track)
        return time;
    time += static_cast<float>(dt) / 1000.0f;
    // The overshoot is dropped, not carried over: with a 2 s track, 1.99 s plus 20 ms gives 2.01 s
    // and restarts at 0, not at 0.01.
    if (track->CalcDuration() <= time)
        time = 0.0f;
    return time;
}

gPoint megaBridgeDrawPoint(const cObject& object, const sDrawContext& context)
{
    return gPoint{static_cast<int32_t>(object.x) + gameSideOffset() + context.x,
                  static_cast<int32_t>(object.y) - kMegaBridgeDrawRise + context.y};
}

} // namespace Map

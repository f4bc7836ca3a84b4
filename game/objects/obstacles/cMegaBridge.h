// Map::cMegaBridge (level type "megabridge"): a bridge drawn with a node animation whose named
// track nodes are the states of its collapse and rebuilding. GameEvent::GiantHitBridge makes it
// collapse; three orders (a repair, an upgrade, the second upgrade) rebuild it; rebuilt, the path
// over it is free.
//
//   state            track                      meaning
//   Intact           State_Initial              intact
//   Collapsing       State_Destruction          collapsing (the track's duration)
//   Collapsed        State_Destructed           waiting for the first order (a repair)
//   Rebuilding1      State_Construction1        rebuilding (the track's duration)
//   WaitingUpgrade   State_Construction1_Idle   waiting for the second order, work point 1
//   Rebuilding2      State_Construction2        rebuilding
//   WaitingUpgrade2  State_Construction2_Idle   waiting for the third order, work point 2
//   Rebuilding3      State_Construction3        rebuilding
//   Rebuilt          State_Initial              GameEvent::ObjectCompleted, the path freed
//
// Its handrail (Map::cMegaBridgeHandrail) is a map object of its own; the two know each other by
// id through the map, so either may leave first. Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gFixedString.h"
#include "game/map/cSubjectObject.h"
#include "game/objects/obstacles/megaBridgeShared.h"

#include <cstdint>

class N_Animation;

namespace Map {

class cMegaBridgeHandrail;

constexpr int32_t kMegaBridgeHitMs = 1000; // from GameEvent::GiantHitBridge to the collapse

class cMegaBridge : public cSubjectObject {
public:
    cMegaBridge();           // the random state from the engine clock
    ~cMegaBridge() override; // the node animation; the handrail stays with the map

    // ---- Overrides ----------------------------------------------------------------------------
    void OnEvent(const Game::cEvent& event) override; // the subject's; 159: timer and shake
    // The subject's keys, animationDirectory and newAnim (loaded and instantiated), then the
    // handrail.
    bool LoadFromIni(const char* file, const char* section) override;
    // The looping track time, then the subject's.
    bool UpdateAnimation(int dt) override;
    // The subject's update; the state timer moves the timed states on.
    bool Update(int dt) override;
    // The track at (x, y - 50), its "H" node set for the next frame, the sign.
    void Draw(const sDrawContext* context) override;
    void OnLevelLoaded() override;       // the root shown, intact, one work point
    void SetHighlight(bool on) override; // the bridge's, then the handrail's
    void RegisterInLists(Game::cEventRegistry* registry) override; // the subject's, then 159
    bool OnMouseOver(gPoint point) override; // the subject's while waiting for an order
    bool IsOperable() override;              // waiting for an order
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void GetHintKeys(const char** title, const char** spend, const char** get) override;
    const char* GetHint() override;        // null
    const char* GetBlockedHint() override; // "#OBJECT_HINT_REPAIR" while working
    // The subject's; GameEvent::TimedWorkStarted and "RepairDust_big" for the order's work time.
    bool OnWorkerArrived(int32_t personId) override;
    // The hint hidden, the next (rebuilding) state timed by its track (0 ms without one), the
    // subject's.
    bool OnOperationComplete() override;
    // Waiting for an order and ordered by the player: Refused when unpaid, else Started.
    StartAnswer TryStartOperation(bool byPlayer) override;

    // ---- Non-virtual operations ---------------------------------------------------------------
    // The state's track shown from its start (the handrail's too) and what the state brings.
    void SetState(MegaBridgeState n);
    // The handrail from the factory, joined to the map at the bridge; nothing without the
    // factory or the map, or when the bridge already has one.
    void CreateHandrail();
    cMegaBridgeHandrail* GetHandrail() const; // null once it has left the map
    bool WaitsForOrder() const;               // Collapsed, WaitingUpgrade, WaitingUpgrade2

    // ---- Data, in order -----------------------------------------------------------------------
    MegaBridgeState state = MegaBridgeState::Intact;
    int32_t handrailId = -1;
    N_Animation* nodeAnim = nullptr;
    N_Animation* trackNode = nullptr; // in nodeAnim
    gFixedString<100> newAnim;
    gFixedString<100> animationDirectory;
    int32_t randomState = 0; // the generator state the animation's copies draw from
    float time = 0.0f;       // seconds in the current track
    Core::cTimer stateTimer;
    int32_t operationKind = 2;
};

} // namespace Map
